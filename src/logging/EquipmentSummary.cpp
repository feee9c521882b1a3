/*
 * Turns the equipment values into one line of text and paints it shortened to the label's width.
 * Each refresh asks the callbacks for the dialog and the stored antenna, builds the text with
 * describe and sets it on the label. The first refresh that finds a dialog also connects to its
 * controls, and their changes then refresh by themselves. The creation of the dialog and a change
 * of the stored antenna raise no signal here, so the owner has to call refresh for them.
 */
#include "logging/EquipmentSummary.h"

#include "logging/EquipmentDialog.h"
#include "platform/Accessible.h"
#include "shared/NumText.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace dx {

// Both callbacks may be called before the constructor ends, through refresh, so what they use must
// exist by then.
EquipmentSummary::EquipmentSummary(std::function<EquipmentDialog*()> equipment,
                                   std::function<QString()> storedAntenna, QWidget* parent)
    : QLabel(parent), equipment_(std::move(equipment)), storedAntenna_(std::move(storedAntenna))
{
    setObjectName(QStringLiteral("lblEquipment"));
    setWordWrap(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The layout ignores the width hint, so a long summary cannot widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    setFont(f);
    exposeValue(this, tr("Equipment saved with the contact"));
    refresh();
}

// Blank parts drop out together with their separator. "Other" with " Loop ", rig "K3" and a power
// of 100 gives "Loop · K3 · 100 W"; with a blank free name the word "Other" itself stays.
QString EquipmentSummary::describe(const QString& antenna, const QString& otherAntenna, const QString& rig,
                                   const QString& power)
{
    QStringList parts;
    const QString ant = antenna == QLatin1String("Other") && !otherAntenna.trimmed().isEmpty()
                            ? otherAntenna.trimmed()
                            : antenna;
    if (!ant.isEmpty())
        parts << ant;
    if (!rig.trimmed().isEmpty())
        parts << rig.trimmed();
    const double watts = typedNumericValue(power);
    if (watts > 0)
        parts << QString::number(watts, 'g', 15) + QStringLiteral("\u00a0W"); // "100 W" never splits
    return parts.isEmpty() ? tr("No equipment") : parts.join(QStringLiteral(" \u00b7 "));
}

void EquipmentSummary::follow(EquipmentDialog* eq)
{
    followed_ = eq;
    connect(eq->antennaGroup, &QButtonGroup::idToggled, this, &EquipmentSummary::refresh);
    for (QLineEdit* e : {eq->txtAntOther, eq->txtRig, eq->txtPower})
        connect(e, &QLineEdit::textChanged, this, &EquipmentSummary::refresh);
    // Forgetting a destroyed dialog lets a new one be followed even if it gets the same address.
    connect(eq, &QObject::destroyed, this, [this] { followed_ = nullptr; });
}

void EquipmentSummary::refresh()
{
    EquipmentDialog* eq = equipment_ ? equipment_() : nullptr;
    // Connecting again on each refresh would pile up connections and repeat the work for every
    // change.
    if (eq && eq != followed_)
        follow(eq);
    const QString stored = storedAntenna_ ? storedAntenna_() : QString();
    if (!eq) {
        // The dialog is made on first use with nothing chosen or typed.
        showSummary(describe(stored, QString(), QString(), QString()));
        return;
    }
    const int chosen = eq->chosenAntenna();
    const QString antenna = chosen >= 0 ? EquipmentDialog::antennaCaptions().at(chosen) : stored;
    showSummary(describe(antenna, eq->txtAntOther->text(), eq->txtRig->text(), eq->txtPower->text()));
}

void EquipmentSummary::showSummary(const QString& summary)
{
    setText(summary);
    setToolTip(summary);
}

QSize EquipmentSummary::sizeHint() const { return minimumSizeHint(); }

QSize EquipmentSummary::minimumSizeHint() const
{
    // One line high; the width is the one the window gives.
    const int m = 2 * (frameWidth() + margin());
    return {m + fontMetrics().averageCharWidth() * 4, m + fontMetrics().height()};
}

// The label's text stays whole and only the painted copy is cut. A very narrow label could make
// the width negative, hence the floor of 0.
QString EquipmentSummary::shownText() const
{
    const int width = contentsRect().width() - 2 * margin();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(width, 0));
}

// The base class would draw the full text, so the frame and the shortened text are drawn here.
void EquipmentSummary::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&p, r, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), shownText(),
                          foregroundRole());
}

} // namespace dx
