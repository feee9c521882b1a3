/*
 * Runs a small modal dialog that converts between solar flux and sunspot number, in the direction
 * given by the box that was typed in. The event filter on both boxes sets a mark when a key
 * arrives, Calculate reads the marks, writes the opposite box and clears them. Text set by the
 * program raises no key event, so results and the zeros written on showing leave the marks alone.
 * One window is kept and reused through fluxWindow().
 */
#include "tools/SolarFluxCalculator.h"

#include "shared/NumText.h"
#include "shared/Routines.h"
#include "tools/SolarFlux.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

SolarFluxCalculator::SolarFluxCalculator(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXFlux"));
    // No title text and no control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setWindowTitle(QString());
    setModal(true);

    lblInstruction = new QLabel(tr("Enter either Solar Flux or Sunspot number values."), this);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    lblInstruction->setWordWrap(true);
    lblFlux = new QLabel(tr("Solar Flux Value"), this);
    txtFlux = new QLineEdit(this);
    txtFlux->setObjectName(QStringLiteral("txtFlux"));
    txtFlux->setAccessibleName(tr("Solar Flux Value"));
    lblFlux->setBuddy(txtFlux);
    lblSunspot = new QLabel(tr("Sunspot Number"), this);
    txtSunspot = new QLineEdit(this);
    txtSunspot->setObjectName(QStringLiteral("txtSunspot"));
    txtSunspot->setAccessibleName(tr("Sunspot Number"));
    lblSunspot->setBuddy(txtSunspot);
    cmdCalculate = new QPushButton(tr("&Calculate"), this);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    cmdCalculate->setAccessibleName(tr("Calculate"));
    // Buttons in a dialog are auto-default unless told otherwise; with this off for both, Enter in
    // a text box presses neither.
    cmdCalculate->setAutoDefault(false);
    cmdReturn = new QPushButton(tr("&Return"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setAccessibleName(tr("Return"));
    cmdReturn->setAutoDefault(false);

    auto* box = new QVBoxLayout(this);
    box->addWidget(lblInstruction);
    auto* fields = new QGridLayout;
    fields->addWidget(lblFlux, 0, 0);
    fields->addWidget(txtFlux, 0, 1);
    fields->addWidget(lblSunspot, 1, 0);
    fields->addWidget(txtSunspot, 1, 1);
    box->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCalculate);
    buttons->addWidget(cmdReturn);
    box->addLayout(buttons);
    resize(dx::twips(3570), dx::twips(3240));

    // The filter sees the events of both boxes before the boxes do, which is how typing is told
    // from text set by code.
    txtFlux->installEventFilter(this);
    txtSunspot->installEventFilter(this);
    connect(cmdCalculate, &QPushButton::clicked, this, &SolarFluxCalculator::cmdCalculate_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &SolarFluxCalculator::cmdReturn_Click);
}

void SolarFluxCalculator::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Every activation starts from zeros; the marks keep their state.
    txtFlux->setText(QStringLiteral("0"));
    txtSunspot->setText(QStringLiteral("0"));
    txtFlux->setFocus();
}

bool SolarFluxCalculator::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtFlux || watched == txtSunspot) {
        // Keys that carry no text, such as the arrows or Shift alone, do not count as typing.
        if (e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->text().isEmpty()) {
            (watched == txtFlux ? fluxTyped : sunspotTyped) = true;
        } else if (e->type() == QEvent::MouseButtonRelease) {
            // A click selects the whole text so that typing replaces it; done
            // once the box has handled the click itself, which would move the cursor.
            auto* box = static_cast<QLineEdit*>(watched);
            // The box is also the timer's context object, so the call is dropped if the box is
            // destroyed first.
            QTimer::singleShot(0, box, [box] { dx::SelectAllText(box); });
        }
    }
    return QDialog::eventFilter(watched, e);
}

void SolarFluxCalculator::cmdCalculate_Click()
{
    // Typing 100 as the sunspot number gives 63.75 + 72.8 + 8.9 = 145.45 in the flux box. This
    // step must stay ahead of the flux step, which may read its result.
    if (sunspotTyped) {
        const double r = dx::typedNumericValue(txtSunspot->text());
        txtFlux->setText(dx::flux::formatFlux(dx::flux::fluxFromSunspot(r)));
    }
    if (fluxTyped) {
        // Reads the flux box as it is now: the value just written when both were typed.
        const double f = dx::typedNumericValue(txtFlux->text());
        txtSunspot->setText(dx::flux::formatSunspot(dx::flux::sunspotFromFlux(f)));
    }
    // With both marks cleared, pressing Calculate again changes nothing until another key is
    // typed.
    fluxTyped = false;
    sunspotTyped = false;
}

void SolarFluxCalculator::cmdReturn_Click() { hide(); }

namespace dx {

SolarFluxCalculator* fluxWindow(QWidget* parent)
{
    // The pointer turns null when the window is deleted, for instance with its parent, and the
    // next call then builds a new one. While the window exists, the parent argument is ignored.
    static QPointer<SolarFluxCalculator> window;
    if (!window)
        window = new SolarFluxCalculator(parent);
    return window;
}

} // namespace dx
