/*
 * Picks text and background colours that stay readable and keeps them so while the palette
 * changes. Contrast is computed from relative luminance, and a colour that reads badly is blended
 * step by step towards white or black. The result is applied as a style sheet by a function that a
 * PaletteFollower owned by the widget runs at once and again on later changes. setAccent and
 * setFormBackground share that one follower per widget, so the later call on a widget replaces the
 * earlier.
 */
#include "platform/AccentColours.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <cmath>
#include <functional>

namespace dx {

namespace {

double channel(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// A t of 0 gives from and 1 gives to; blue a quarter of the way to white is (0.25, 0.25, 1).
QColor mix(const QColor& from, const QColor& to, double t)
{
    const QColor a = from.toRgb(), b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Runs apply again whenever the application's palette or style changes
// under the widget.  The widget's own palette changes (which apply itself
// causes through its style sheet) are left alone.
class PaletteFollower : public QObject {
public:
    // The widget is the parent, so the follower dies with it.
    PaletteFollower(QWidget* w, std::function<void()> apply) : QObject(w), apply_(std::move(apply))
    {
        w->installEventFilter(this);
        apply_();
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        // Setting a style sheet sends a StyleChange back to the widget; without applying_ that
        // would start apply_ again from inside itself. A new parent counts as a change because the
        // colour behind the widget may differ.
        if ((e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::StyleChange ||
             e->type() == QEvent::ParentChange) &&
            !applying_) {
            applying_ = true;
            apply_();
            applying_ = false;
        }
        return false;
    }

private:
    std::function<void()> apply_;
    bool applying_ = false;
};

constexpr char kFollower[] = "dxPaletteFollower";

// Deleting the old follower also removes its event filter. An apply function must not call this
// for its own widget, as that would delete the follower running it.
void follow(QWidget* w, std::function<void()> apply)
{
    // One follower per widget: a second call replaces the first.
    if (auto* old = w->property(kFollower).value<QObject*>())
        delete old;
    auto* f = new PaletteFollower(w, std::move(apply));
    w->setProperty(kFollower, QVariant::fromValue<QObject*>(f));
}

// The window colour of the application's palette for the widget (what its
// parent shows through it), ignoring the widget's own style sheet colour.
QColor backgroundBehind(const QWidget* w)
{
    // The widget's own palette counts only if it fills its background; otherwise its direct parent
    // decides, and without a parent the application's palette does.
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (p != w || p->autoFillBackground())
            return p->palette().color(QPalette::Window);
    }
    return QApplication::palette(w).color(QPalette::Window);
}

} // namespace

QColor designedColour(Accent accent)
{
    switch (accent) {
    case Accent::Blue: return QColor(0x00, 0x00, 0xff);
    case Accent::Navy: return QColor(0x00, 0x00, 0x80);
    case Accent::Maroon: return QColor(0x80, 0x00, 0x00);
    }
    return {};
}

QColor designedBackground() { return QColor(0xc0, 0xc0, 0xc0); }

// The lighter colour goes on top, so the order of arguments does not matter: black and white give
// 1.05 / 0.05 = 21.
double contrastRatio(const QColor& a, const QColor& b)
{
    double la = luminance(a), lb = luminance(b);
    if (la < lb)
        std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

QColor readableAccent(Accent accent, const QColor& background)
{
    return readableColour(designedColour(accent), background);
}

QColor readableColour(const QColor& designed, const QColor& background)
{
    // Towards whichever end of the scale reads better on the background.
    const QColor end = contrastRatio(Qt::white, background) > contrastRatio(Qt::black, background)
                           ? QColor(Qt::white)
                           : QColor(Qt::black);
    // Step 0 is the designed colour itself. Blue on silver has about 4.7 and stays; on black it
    // has about 2.4 and first passes at step 8, 40 % of the way to white.
    for (int step = 0; step <= 20; ++step) {
        const QColor c = mix(designed, end, step / 20.0);
        if (contrastRatio(c, background) >= kReadableContrast)
            return c.toRgb();
    }
    return end;
}

void setAccent(QWidget* widget, Accent accent) { setAccent(widget, designedColour(accent)); }

void setAccent(QWidget* widget, const QColor& designed)
{
    QPointer<QWidget> w(widget);
    follow(widget, [w, designed] {
        if (!w)
            return;
        // This replaces the widget's whole style sheet, so other rules set on it are lost.
        const QString sheet =
            QStringLiteral("color: %1;").arg(readableColour(designed, backgroundBehind(w)).name());
        if (w->styleSheet() != sheet)
            w->setStyleSheet(sheet);
    });
}

void setFormBackground(QWidget* window, const QString& selector)
{
    QPointer<QWidget> w(window);
    follow(window, [w, selector] {
        if (!w)
            return;
        const QPalette pal = QApplication::palette(w);
        // Black text on silver has about 11.5 and keeps the silver; white text has about 1.8, and
        // the empty sheet then removes it.
        const bool silverReads = contrastRatio(pal.color(QPalette::WindowText), designedBackground()) >=
                                 kReadableContrast;
        const QString sheet = silverReads ? QStringLiteral("%1 { background-color: %2; }")
                                                .arg(selector, designedBackground().name())
                                          : QString();
        if (w->styleSheet() != sheet)
            w->setStyleSheet(sheet);
    });
}

} // namespace dx
