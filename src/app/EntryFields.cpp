/*
 * Moves one contact between the window's boxes and plain values: show spreads the stored columns
 * over the boxes, read gathers the boxes into a ContactEntry, and clear readies them for a new
 * contact. The class keeps no state of its own; what no box can hold stays on the window, such as
 * shownBandOnly, which show sets, clear resets and read hands on. Dates and times pass through the
 * window's utcTime box, which gives the UTC texts to show when UTC entry is on, and the local
 * texts again when the entry is read.
 */
#include "app/EntryFields.h"

#include "app/DXMain.h"
#include "app/ConfirmationFields.h"
#include "logging/BandPlan.h"
#include "logging/EquipmentSummary.h"
#include "app/UtcTimeBox.h"
#include "logging/ContactWriter.h"
#include "logging/EquipmentDialog.h"
#include "shared/DateText.h"
#include "shared/LongText.h"
#include "shared/NumText.h"
#include "store/DbEngine.h"
#include "store/LogSchema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <algorithm>

namespace dx {

// An editable box takes the text as it is and its list stays unchanged. A fixed list can show only
// its own items, so empty text selects none (index -1) and unknown text is appended first. The
// match respects case: with "SSB" in the list, a stored "ssb" becomes a second item instead of
// being rewritten on the next save.
void EntryFields::setComboText(QComboBox* box, const QString& text)
{
    if (box->isEditable()) {
        box->setEditText(text);
        return;
    }
    if (text.isEmpty()) {
        box->setCurrentIndex(-1);
        return;
    }
    int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) {
        box->addItem(text);
        i = box->count() - 1;
    }
    box->setCurrentIndex(i);
}

// Asks field for one column at a time. Name, Grid and the UTC column may be missing; a DbError for
// another column read directly here leaves the method with the earlier boxes already changed.
void EntryFields::show(DXMain& w, const std::function<QVariant(const QString&)>& field, bool fromSearch)
{
    auto text = [&](const char* name) {
        const QVariant v = field(QString::fromLatin1(name));
        return v.isNull() ? QString() : v.toString();
    };
    EquipmentDialog* eq = w.equipment();
    if (fromSearch)
        w.lblID->setText(QString::number(field(QStringLiteral("ID")).toLongLong()));
    const QString frequency = decimalText(field(QStringLiteral("Frequency")));
    w.txtFreq->setText(frequency);
    setComboText(w.cboCallSign, text("CallSign"));
    // A log or record set without the columns shows them empty.
    auto optional = [&](const char* name) {
        try {
            return text(name);
        } catch (const DbError&) {
            return QString();
        }
    };
    w.txtName->setText(optional("Name"));
    w.txtGrid->setText(optional("Grid"));
    setComboText(w.cboState, text("State"));
    w.txtDate->setText(shortDateFromStored(field(QStringLiteral("ContactDate"))));
    setComboText(w.cboLocation, text("Location"));
    w.txtqsl_mgr->setText(text("QSL_Mgr"));
    w.txtTime->setText(text("ContactTime"));
    QVariant utc;
    try {
        utc = field(contactUtcColumn());
    } catch (const DbError&) {
        // A set without the column: the time is read from the local one.
    }
    // Both branches read the date and time back from their boxes, so these must already hold the
    // stored local texts. With UTC entry on, the boxes are then overwritten with the UTC pair.
    if (w.utcTime->utcEntry()) {
        const auto [utcDate, utcTime] = w.utcTime->showStoredAsUtc(w.txtDate->text(), w.txtTime->text(), utc);
        w.txtDate->setText(utcDate);
        w.txtTime->setText(utcTime);
    } else {
        w.utcTime->showStored(w.txtDate->text(), w.txtTime->text(), utc);
    }
    w.chkQSL->setChecked(field(QStringLiteral("QSL")).toLongLong() != 0);
    w.confirmations->show(field);
    showText(w.txtComment, text("Comment"));
    w.txtSignal->setText(text("Signal"));
    w.RSTr->setText(text("RSTr"));
    setComboText(w.cboMode, text("Mode"));
    w.txtUS->setText(text("US"));
    setComboText(w.cboLocType, text("LocType"));
    if (!fromSearch)
        w.lblID->setText(QString::number(field(QStringLiteral("ID")).toLongLong()));
    const QString band = decimalText(field(QStringLiteral("Band")));
    // A band number the plan lacks still gets a caption: 999 would show as "999 Meters".
    if (!band.isEmpty())
        w.lblFreq->setText(BandPlan::byNumber(band.toInt()) ? BandPlan::caption(band.toInt())
                                                             : band + QCoreApplication::translate("DXMain", " Meters"));
    else if (!fromSearch)
        w.lblFreq->setText(QCoreApplication::translate("DXMain", "Band"));
    // A contact with a band of the plan and no frequency is known by its band.
    const int number = band.toInt();
    const bool planBand = std::any_of(BandPlan::rows().begin(), BandPlan::rows().end(),
                                      [&](const BandRow& r) { return r.number == number; });
    // Zero stands for "not a band-only contact". A missing band also reads as 0, so it cannot be
    // mistaken for one. If 20 is in the plan, band 20 without a frequency gives 20, and with a
    // frequency gives 0.
    w.shownBandOnly = frequency.isEmpty() && planBand ? number : 0;
    // An antenna text that matches no option chooses none.
    w.shownAntenna = text("Antenna");
    eq->chooseAntennaText(w.shownAntenna);
    eq->txtAntOther->setText(text("AntennaOther"));
    eq->setPowerText(decimalText(field(QStringLiteral("Power"))));
    eq->txtRig->setText(text("Rig"));
    w.lblEquipment->refresh();
}

// The mode and location type are not touched here, so a new contact starts with those of the one
// before it.
QDateTime EntryFields::clear(DXMain& w)
{
    // One reading of the clock for the date, the time and the UTC hint.
    const QDateTime now = w.now().toLocalTime();
    w.cboCallSign->setEditText(QString());
    w.txtName->clear();
    w.txtGrid->clear();
    w.cboLocation->setEditText(QString());
    w.cboState->setEditText(QString());
    w.txtDate->clear();
    w.txtTime->clear();
    w.txtFreq->clear();
    w.txtSignal->clear();
    w.RSTr->clear();
    w.txtComment->clear();
    // The date has to follow the same clock as the time: late in the evening west of Greenwich,
    // the UTC date is already the next day.
    const bool utc = w.utcTime->utcEntry();
    w.txtDate->setText(shortDate(utc ? now.toUTC().date() : now.date()));
    w.txtqsl_mgr->clear();
    w.confirmations->clear();
    w.utcTime->startNew(now.toUTC());
    w.txtTime->setText(utc ? UtcTimeBox::utcTimeText(now.toUTC().time()) : timeAmPm(now.time()));
    w.txtUS->clear();
    // Without this reset, read would hand the band of the contact shown before to the new one.
    w.shownBandOnly = 0;
    w.txtFreq->setFocus();
    return now;
}

ContactEntry EntryFields::read(const DXMain& w)
{
    ContactEntry e;
    e.isNew = w.IsNew;
    e.id = w.lblID->text();
    e.frequency = w.txtFreq->text();
    e.bandOnly = w.shownBandOnly;
    e.callSign = w.cboCallSign->currentText();
    e.withNameGrid = true;
    e.name = w.txtName->text();
    e.grid = w.txtGrid->text();
    e.date = w.txtDate->text();
    e.time = w.txtTime->text();
    e.utc = w.utcTime->valueToStore();
    e.utcSkipped = w.utcTime->state() == UtcTimeBox::State::Skipped;
    // UTC entry: the local columns are derived from the boxes' UTC.
    if (const auto local = w.utcTime->localTexts()) {
        e.date = local->first;
        e.time = local->second;
    }
    e.location = w.cboLocation->currentText();
    e.state = w.cboState->currentText();
    e.us = w.txtUS->text();
    e.locType = w.cboLocType->currentText();
    e.mode = w.cboMode->currentText();
    e.signal = w.txtSignal->text();
    e.rstr = w.RSTr->text();
    e.comment = boxText(w.txtComment);
    e.qsl = w.chkQSL->isChecked();
    e.qslManager = w.txtqsl_mgr->text();
    w.confirmations->read(e);
    return e;
}

} // namespace dx
