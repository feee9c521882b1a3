#pragma once
// Labels that show a value (a count, a status, a band) are heard by screen
// readers as "caption: value", following every change of their text.
#include <QString>

class QLabel;
class QObject;

namespace dx {

// The label's accessible name becomes caption followed by its text ("Contacts:
// 2,000"; just the caption while the text is empty).  The accessible name
// property is cleared, so every change of the text is announced.
void exposeValue(QLabel* label, const QString& caption);

// What a screen reader hears as the name of a widget.
QString accessibleNameOf(QObject* object);

} // namespace dx
