#pragma once
// The program's few colours of its own (blue and navy captions, maroon
// counts, the silver of the main window) taken together with the desktop's
// palette: as designed where the palette is light, a lighter readable shade
// where it is dark, and kept so when the palette changes while the program runs.
#include <QColor>
#include <QString>

class QPalette;
class QWidget;

namespace dx {

enum class Accent { Blue, Navy, Maroon };

// The designed colour of an accent (#0000ff, #000080, #800000).
QColor designedColour(Accent accent);
// The silver the main window is designed with (#c0c0c0).
QColor designedBackground();

// WCAG contrast ratio of two colours (1 to 21); 4.5 is enough for text.
double contrastRatio(const QColor& a, const QColor& b);
constexpr double kReadableContrast = 4.5;

// The accent as text on the background: the designed colour when it reads
// well there, else the nearest shade towards white (on dark backgrounds) or
// black (on light ones) that does.
QColor readableAccent(Accent accent, const QColor& background);
QColor readableColour(const QColor& designed, const QColor& background);

// Gives the widget's text the accent, readable on the window colour of its
// palette, now and after every change of the application's palette or style.
void setAccent(QWidget* widget, Accent accent);
void setAccent(QWidget* widget, const QColor& designed);

// Gives the window the designed silver behind its controls (style sheet
// selector names which widgets) while the palette's text reads on silver;
// with a palette whose text does not (a dark one) the palette's own window
// colour shows.  Followed on every palette change like setAccent.
void setFormBackground(QWidget* window, const QString& selector);

} // namespace dx
