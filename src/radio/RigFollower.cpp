#include "radio/RigFollower.h"

#include "app/DXMain.h"
#include "logging/BandPlan.h"
#include "radio/Rig.h"
#include "shared/NumText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dx {

namespace {

QString inList(const QStringList& list, const QString& name)
{
    for (const QString& l : list)
        if (l.compare(name, Qt::CaseInsensitive) == 0)
            return l;
    return {};
}

bool isLogDataMode(const QString& mode)
{
    static const QStringList data{QStringLiteral("RTTY"),  QStringLiteral("Packet"),
                                  QStringLiteral("PSK31"), QStringLiteral("PSK63"),
                                  QStringLiteral("FT8"),   QStringLiteral("FT4"),
                                  QStringLiteral("JS8"),   QStringLiteral("SSTV"),
                                  QStringLiteral("Amtor"), QStringLiteral("Wetor")};
    return !inList(data, mode).isEmpty();
}

} // namespace

QString logModeForRig(const QString& rigModeIn, const QStringList& logModes, const QString& current)
{
    const QString m = rigModeIn.trimmed().toUpper();
    if (m.isEmpty())
        return {};
    QString name;
    if (m == QLatin1String("USB") || m == QLatin1String("LSB") || m == QLatin1String("AM") ||
        m == QLatin1String("FM") || m == QLatin1String("CW") || m == QLatin1String("RTTY"))
        name = m;
    else if (m == QLatin1String("CWR"))
        name = QStringLiteral("CW");
    else if (m == QLatin1String("RTTYR"))
        name = QStringLiteral("RTTY");
    else if (m == QLatin1String("SAM") || m == QLatin1String("AMS") || m == QLatin1String("DSB") ||
             m == QLatin1String("SAL") || m == QLatin1String("SAH") || m == QLatin1String("AMN"))
        name = QStringLiteral("AM");
    else if (m == QLatin1String("WFM") || m == QLatin1String("FMN"))
        name = QStringLiteral("FM");
    else if (m.startsWith(QLatin1String("PKT"))) {
        // The rig says "data", not which data mode: keep the operator's.
        if (isLogDataMode(current) && !inList(logModes, current).isEmpty())
            return inList(logModes, current);
        name = QStringLiteral("FT8");
    } else
        return {};
    return inList(logModes, name);
}

RigFollower::RigFollower(DXMain& main) : QObject(&main), main_(main)
{
    connect(main_.txtFreq, &QLineEdit::textEdited, this, [this] {
        if (main_.IsNew)
            freqTyped_ = true;
    });
    connect(main_.cboMode, &QComboBox::activated, this, [this] {
        if (main_.IsNew)
            modePicked_ = true;
    });
    // Connected after the window's own handler, so it runs once the entry is cleared.
    connect(main_.cmdNew, &QPushButton::clicked, this, &RigFollower::entryStarted);
}

void RigFollower::setRig(Rig* rig)
{
    if (rig_)
        disconnect(rig_, nullptr, this, nullptr);
    rig_ = rig;
    if (rig_) {
        connect(rig_, &Rig::changed, this, &RigFollower::follow);
        follow();
    }
}

void RigFollower::entryStarted()
{
    freqTyped_ = false;
    modePicked_ = false;
    wasNew_ = main_.IsNew;
    follow();
}

void RigFollower::follow()
{
    if (!main_.IsNew) {
        wasNew_ = false;
        return;
    }
    if (!wasNew_) {
        // An entry began some other way (the first contact of an empty log).
        wasNew_ = true;
        freqTyped_ = false;
        modePicked_ = false;
    }
    if (!rig_ || !rig_->isOpen() || rig_->frequency() <= 0)
        return;
    if (!freqTyped_) {
        const QString text = formatFrequency(rig_->frequency() / 1e6);
        if (main_.txtFreq->text() != text)
            main_.txtFreq->setText(text);
        if (auto row = BandPlan::find(numericValue(text))) {
            main_.lblFreq->setText(row->label);
            main_.lblFreq->setProperty("tag", QString::number(row->number));
        } else {
            // Shown as such; the save's band check refuses it with its message.
            main_.lblFreq->setText(kOutOfBand);
            main_.lblFreq->setProperty("tag", QString());
        }
    }
    if (!modePicked_) {
        QStringList modes;
        for (int i = 0; i < main_.cboMode->count(); ++i)
            modes << main_.cboMode->itemText(i);
        const QString name = logModeForRig(rig_->mode(), modes, main_.cboMode->currentText());
        if (!name.isEmpty() && name != main_.cboMode->currentText())
            main_.cboMode->setCurrentIndex(
                main_.cboMode->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

} // namespace dx
