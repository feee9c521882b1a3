#include "app/EntityPanel.h"
#include "shared/BandNumber.h"

#include "app/LogView.h"
#include "entities/GreatCircle.h"
#include "entities/HomeLocation.h"
#include "entities/LogStandings.h"
#include "platform/Accessible.h"
#include "shared/AppPaths.h"
#include "shared/NumText.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace dx {

namespace {

// Local time at a place offset from UTC by `hours`.
QString localTimeText(double hours)
{
    const QDateTime there = QDateTime::currentDateTimeUtc().addSecs(qint64(hours * 3600));
    return there.toString(QStringLiteral("hh:mm AP ddd"));
}

QString offsetText(double hours)
{
    const int minutes = int(std::lround(hours * 60));
    const int h = std::abs(minutes) / 60, m = std::abs(minutes) % 60;
    QString t = QStringLiteral("UTC") + (minutes < 0 ? u'-' : u'+') + QString::number(h);
    if (m)
        t += u':' + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return t;
}

// The values of a stored contact the standings count.
LoggedContact loggedContact(const ContactValues& v)
{
    auto field = [&](const char* name) {
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    LoggedContact c;
    c.call = field("CallSign").toString();
    c.band = bandNumber(field("Band"));
    c.mode = field("Mode").toString();
    c.card = field("QSL").toLongLong() != 0;
    c.lotw = confirmedForDxcc(false, field("LotwRcvd").toString());
    c.asked = field("QslSent").toString().trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0
              || field("LotwSent").toString().trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
    const QVariant id = field("ID");
    c.id = id.isNull() ? -1 : id.toLongLong();
    return c;
}

} // namespace

void EntityPanel::followLog(LogView* view)
{
    if (!view)
        return;
    LogStandings* s = &LogStandings::instance();
    connect(view, &LogView::contactInserted, s,
            [s](const ContactValues& now) { s->contactAdded(loggedContact(now)); });
    connect(view, &LogView::contactUpdated, s, [s](const ContactValues& before, const ContactValues& now) {
        s->contactRemoved(loggedContact(before));
        s->contactAdded(loggedContact(now));
    });
    connect(view, &LogView::contactDeleted, s,
            [s](const ContactValues& before) { s->contactRemoved(loggedContact(before)); });
    connect(view, &LogView::logReloaded, s, [s] { s->logChanged(); });
}

EntityPanel::EntityPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlEntity"));
    setAccessibleName(tr("Call sign information"));
    setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout(this);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(2);
    auto add = [&](QLabel*& label, const char* name, const QString& caption) {
        label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        // A long value is cut at the panel's edge rather than widening the window.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setProperty("caption", caption);
        // Screen readers hear the caption with the value.
        exposeValue(label, caption);
        auto* c = new QLabel(caption + u':', this);
        c->setBuddy(label);
        form->addRow(c, label);
    };
    add(lblEntity, "lblEntity", tr("Entity"));
    add(lblContinent, "lblContinent", tr("Continent"));
    add(lblZones, "lblZones", tr("CQ / ITU"));
    add(lblLocalTime, "lblLocalTime", tr("Local time"));
    add(lblShortPath, "lblShortPath", tr("Short path"));
    add(lblLongPath, "lblLongPath", tr("Long path"));
    add(lblDistance, "lblDistance", tr("Distance"));
    add(lblStanding, "lblStanding", tr("Standing"));
    add(lblCallContacts, "lblCallContacts", tr("Logged"));
    QFont bold = lblStanding->font();
    bold.setBold(true);
    lblStanding->setFont(bold);
    // The panel keeps its size whatever it shows, so the window never moves
    // while a call sign is typed.
    setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);

    pending_.setSingleShot(true);
    connect(&pending_, &QTimer::timeout, this, [this] {
        // While the log is being read in slices the answer waits for the
        // read's end (changed()), rather than reading the log at once.
        if (LogStandings::instance().isReading() && callSign_ && !callSign_->currentText().trimmed().isEmpty()) {
            call_ = callSign_->currentText().trimmed().toUpper();
            return;
        }
        refresh();
    });
    clock_.setInterval(15000);
    connect(&clock_, &QTimer::timeout, this, &EntityPanel::showLocalTime);
    clock_.start();
    // A reread log answers again; a log still waiting for its reread does not
    // make the answer read it at once.
    LogStandings& standings = LogStandings::instance();
    connect(&standings, &LogStandings::changed, this, [this] {
        if (LogStandings::instance().isCurrent() && !call_.isEmpty())
            schedule();
    });
}

void EntityPanel::watch(QComboBox* callSign, QLabel* band, QComboBox* mode)
{
    callSign_ = callSign;
    band_ = band;
    mode_ = mode;
    if (callSign)
        connect(callSign, &QComboBox::editTextChanged, this, &EntityPanel::schedule);
    if (mode)
        connect(mode, &QComboBox::currentTextChanged, this, &EntityPanel::schedule);
    // The band is a property of its caption: watch its changes.
    if (band)
        band->installEventFilter(this);
}

bool EntityPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == band_ && event->type() == QEvent::DynamicPropertyChange)
        schedule();
    return QFrame::eventFilter(watched, event);
}

void EntityPanel::schedule()
{
    // While the log waits to be read again (after a reload, and at start-up)
    // the answer waits with it, so that the start-up and a reload do not
    // read the log at once; otherwise it comes as soon as the program is idle.
    if (!pending_.isActive())
        pending_.start(LogStandings::instance().isCurrent() ? 0 : LogStandings::kRereadDelayMs);
}

void EntityPanel::setValue(QLabel* label, const QString&, const QString& value)
{
    label->setText(value);
    label->setToolTip(value); // whole, should the panel cut it
}

void EntityPanel::showLocalTime()
{
    const QString caption = tr("Local time");
    if (!standing_.info.known()) {
        setValue(lblLocalTime, caption, QString());
        return;
    }
    setValue(lblLocalTime, caption,
             localTimeText(standing_.info.utcOffset) + QStringLiteral(" (")
                 + offsetText(standing_.info.utcOffset) + u')');
}

void EntityPanel::refresh()
{
    pending_.stop();
    call_ = callSign_ ? callSign_->currentText().trimmed().toUpper() : QString();
    const int band = band_ ? int(numericValue(band_->property("tag").toString())) : 0;
    const QString mode = mode_ ? mode_->currentText() : QString();
    standing_ = call_.isEmpty() ? Standing{} : LogStandings::instance().index().standing(call_, band, mode);
    const CallInfo& info = standing_.info;
    auto set = [this](QLabel* l, const QString& v) { setValue(l, l->property("caption").toString(), v); };

    if (call_.isEmpty()) {
        for (QLabel* l : {lblEntity, lblContinent, lblZones, lblLocalTime, lblShortPath, lblLongPath,
                          lblDistance, lblStanding, lblCallContacts})
            set(l, QString());
        return;
    }
    const int n = standing_.contactsWithCall;
    set(lblCallContacts, n == 0 ? tr("none") : n == 1 ? tr("1 contact")
                                                                  : tr("%1 contacts").arg(n));
    if (!info.known()) {
        set(lblEntity, QStringLiteral("unknown"));
        for (QLabel* l : {lblContinent, lblZones, lblLocalTime, lblShortPath, lblLongPath, lblDistance,
                          lblStanding})
            set(l, QString());
        return;
    }
    set(lblEntity, QStringLiteral("%1 (%2)").arg(info.name, info.prefix));
    set(lblContinent, info.continent);
    set(lblZones, QStringLiteral("%1 / %2").arg(info.cq).arg(info.itu));
    showLocalTime();
    set(lblStanding, standingText(standing_.kind));

    const auto home = homePosition(iniPath());
    if (!home) {
        set(lblShortPath, tr("no home locator"));
        set(lblLongPath, QString());
        set(lblDistance, QString());
        return;
    }
    const PathInfo p = greatCircle(*home, info.position);
    auto km = [](double v) {
        return QStringLiteral("%1 km / %2 mi").arg(qRound64(v)).arg(qRound64(v / kKmPerMile));
    };
    if (p.samePlace) {
        set(lblShortPath, QStringLiteral("here"));
        set(lblLongPath, QString());
        set(lblDistance, km(0));
        return;
    }
    const QString any = p.anyDirection ? tr(" (any direction)") : QString();
    set(lblShortPath, bearingText(p.shortPath) + QStringLiteral("°") + any);
    set(lblLongPath, bearingText(p.longPath) + QStringLiteral("° (") + km(p.longKm) + u')');
    set(lblDistance, km(p.shortKm));
}

} // namespace dx
