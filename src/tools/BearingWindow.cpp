/*
 * Shows the bearing and distance from the home locator to a typed call sign, prefix or locator,
 * with both great-circle paths drawn on a globe. Each edit runs txtTarget_Change(), which reads
 * the home locator again, resolves the text, fills the labels and ends in drawPath(). The home and
 * target positions are kept in members so that drawPath() can use them, and either may be absent.
 * pathPixmap() does the drawing and depends on nothing in the window.
 */
#include "tools/BearingWindow.h"

#include "entities/CallResolver.h"
#include "entities/GreatCircle.h"
#include "entities/HomeLocation.h"
#include "platform/Accessible.h"
#include "shared/AppPaths.h"
#include "shared/Routines.h"
#include "tools/SplashWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace dx {

// Without a target the plain globe is returned. Otherwise the long path, the short path and the
// end points are painted over it.
QPixmap pathPixmap(int size, const GeoPoint& home, const std::optional<GeoPoint>& target)
{
    QPixmap pm = globePixmap(size);
    if (!target)
        return pm;
    // Orthographic view centred on home: x east, y north, z towards the viewer.
    const double r = size / 2.0 - 2;
    const QPointF c(size / 2.0, size / 2.0);
    const double rad = M_PI / 180.0;
    const double la0 = home.lat * rad, lo0 = home.lon * rad;
    // Turns a position into a pixel. Home itself gives x = 0, y = 0 and z = 1, the middle of the
    // picture; a point 90 degrees away has z = 0 and falls on the rim. A negative z lies on the
    // far side and is reported as not visible.
    auto project = [&](const GeoPoint& p, bool& visible) {
        const double la = p.lat * rad, dl = p.lon * rad - lo0;
        const double x = std::cos(la) * std::sin(dl);
        const double y = std::cos(la0) * std::sin(la) - std::sin(la0) * std::cos(la) * std::cos(dl);
        const double z = std::sin(la0) * std::sin(la) + std::cos(la0) * std::cos(la) * std::cos(dl);
        visible = z >= 0;
        // Screen y grows downwards, so north needs the minus sign.
        return QPointF(c.x() + x * r, c.y() - y * r);
    };
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    auto drawPath = [&](bool longPath, const QPen& pen) {
        p.setPen(pen);
        QPainterPath path;
        bool drawing = false;
        for (const GeoPoint& g : greatCirclePoints(home, *target, 180, longPath)) {
            bool visible = false;
            const QPointF q = project(g, visible);
            if (!visible) {
                // A hidden point ends the current stretch, and the next visible one starts with
                // moveTo. Otherwise a straight line would cut across the globe between the places
                // where the path leaves and returns.
                drawing = false;
                continue;
            }
            if (drawing)
                path.lineTo(q);
            else
                path.moveTo(q);
            drawing = true;
        }
        p.drawPath(path);
    };
    QPen longPen(QColor(255, 220, 60), 1.5, Qt::DashLine);
    drawPath(true, longPen);
    // Drawn after the long path, so the solid short path lies on top where they meet.
    drawPath(false, QPen(QColor(230, 30, 30), 2.5));
    bool visible = false;
    // Home is always the centre of the view, so its visible flag needs no test, unlike the
    // target's below.
    const QPointF h = project(home, visible);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(h, 3.5, 3.5);
    const QPointF t = project(*target, visible);
    if (visible) {
        p.setBrush(QColor(230, 30, 30));
        p.drawEllipse(t, 3.5, 3.5);
    }
    return pm;
}

} // namespace dx

BearingWindow::BearingWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXBearing"));
    setWindowTitle(tr("Bearings"));
    setMinimumWidth(dx::twips(6000));
    auto* caption = new QLabel(tr("Call sign, prefix or locator:"), this);
    txtTarget = new QLineEdit(this);
    txtTarget->setObjectName(QStringLiteral("txtTarget"));
    txtTarget->setAccessibleName(tr("Call sign, prefix or locator"));
    txtTarget->setMaxLength(20);
    caption->setBuddy(txtTarget);
    auto value = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lblHome = value("lblHome");
    lblEntity = value("lblEntity");
    lblEntity->setWordWrap(true);
    lblShortPath = value("lblShortPath");
    lblLongPath = value("lblLongPath");
    dx::exposeValue(lblHome, tr("From"));
    dx::exposeValue(lblEntity, tr("To"));
    dx::exposeValue(lblShortPath, tr("Short path"));
    dx::exposeValue(lblLongPath, tr("Long path"));
    picPath = new QLabel(this);
    picPath->setObjectName(QStringLiteral("picPath"));
    picPath->setAlignment(Qt::AlignCenter);
    picPath->setFrameShape(QFrame::Box);
    cmdClose = new QPushButton(tr("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAccessibleName(tr("Close"));
    // Push buttons in a dialog react to Enter by default. Turning that off keeps Enter in the text
    // field from closing the window.
    cmdClose->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(caption, txtTarget);
    form->addRow(tr("From:"), lblHome);
    form->addRow(tr("To:"), lblEntity);
    form->addRow(tr("Short path:"), lblShortPath);
    form->addRow(tr("Long path:"), lblLongPath);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    // The stretch factor gives spare height to the picture.
    v->addWidget(picPath, 1);
    v->addLayout(buttons);

    connect(txtTarget, &QLineEdit::textChanged, this, &BearingWindow::txtTarget_Change);
    connect(cmdClose, &QPushButton::clicked, this, &BearingWindow::cmdClose_Click);
    // Connecting does not emit the signal, so the first fill of the labels and the picture is done
    // by hand.
    txtTarget_Change();
}

void BearingWindow::setValue(QLabel* label, const QString&, const QString& value)
{
    label->setText(value);
}

void BearingWindow::txtTarget_Change()
{
    const QString text = txtTarget->text().trimmed();
    const QString homeLoc = dx::homeLocator(dx::iniPath());
    // Stays empty when no centre can be derived from the home locator. The From label then shows a
    // hint, and no path is worked out.
    home_ = dx::locatorCentre(homeLoc);
    // Cleared first, so that empty or unknown text does not keep the target of the previous edit.
    target_.reset();
    setValue(lblHome, tr("From"),
             home_ ? dx::normalLocator(homeLoc)
                   : tr("no home locator: enter it in File > Personalize"));
    QString entity;
    if (text.isEmpty()) {
        entity.clear();
    } else if (dx::isValidLocator(text)) {
        // Locators are tested before call signs, so text that is valid as a locator is not looked
        // up as a call.
        target_ = dx::locatorCentre(text);
        entity = tr("locator %1").arg(dx::normalLocator(text));
    } else {
        const auto resolver = dx::countryResolver();
        // The text is tried as a full call sign first, and as a bare prefix only when that finds
        // nothing.
        dx::CallInfo info = resolver->resolve(text);
        if (!info.known())
            info = resolver->resolvePrefix(text);
        if (info.known()) {
            target_ = info.position;
            entity = QStringLiteral("%1 (%2), %3, CQ %4, ITU %5")
                         .arg(info.name, info.prefix, info.continent)
                         .arg(info.cq)
                         .arg(info.itu);
        } else {
            entity = QStringLiteral("unknown");
        }
    }
    setValue(lblEntity, tr("To"), entity);
    // Both ends are needed. If one is missing, the two path lines are emptied so that no figures
    // from an earlier target remain.
    if (home_ && target_) {
        const dx::PathInfo p = dx::greatCircle(*home_, *target_);
        auto km = [](double v) {
            // Miles are computed from the unrounded kilometres, so the two figures are rounded
            // separately.
            return QStringLiteral("%1 km / %2 mi").arg(qRound64(v)).arg(qRound64(v / dx::kKmPerMile));
        };
        const QString any = p.anyDirection ? tr(", any direction") : QString();
        setValue(lblShortPath, tr("Short path"),
                 QStringLiteral("%1°, %2%3").arg(dx::bearingText(p.shortPath), km(p.shortKm), any));
        setValue(lblLongPath, tr("Long path"),
                 QStringLiteral("%1°, %2").arg(dx::bearingText(p.longPath), km(p.longKm)));
    } else {
        setValue(lblShortPath, tr("Short path"), QString());
        setValue(lblLongPath, tr("Long path"), QString());
    }
    drawPath();
}

void BearingWindow::drawPath()
{
    const int size = dx::twips(3600);
    // A missing home leaves no centre for the view, so the plain globe is shown; a missing target
    // is handled inside pathPixmap().
    picPath->setPixmap(home_ ? dx::pathPixmap(size, *home_, target_) : dx::globePixmap(size));
    picPath->setAccessibleName(target_ && home_ ? tr("Great-circle path on the globe")
                                                : tr("Globe"));
}

// The window is kept with its typed text, which showEvent() works out again at the next opening.
void BearingWindow::cmdClose_Click() { hide(); }

void BearingWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The home locator may have changed since the last opening.
    txtTarget_Change();
    // Centring happens on the first show only, so later openings do not move the window again.
    if (!centred_) {
        centred_ = true;
        dx::CenterForm(this);
    }
    // Puts the cursor in the input field at each opening, ready for typing.
    txtTarget->setFocus();
}
