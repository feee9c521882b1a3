/*
 * Builds the start-up splash and paints its globe in code, without an image file. The constructor
 * lays out the picture and three labels, fixes the size, and then shows and centres the window, so
 * a caller gets it already visible. globePixmap() keeps no state and can be used on its own, but
 * like any pixmap code it needs a running GUI application.
 */
#include "tools/SplashWindow.h"

#include "platform/Ui.h"
#include "shared/Routines.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <cmath>

SplashWindow::SplashWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGlobe"));
    // Fixed single border, no control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);

    picGlobe = new QLabel(this);
    picGlobe->setObjectName(QStringLiteral("picGlobe"));
    picGlobe->setAccessibleName(tr("Globe"));
    picGlobe->setFrameShape(QFrame::Box);
    picGlobe->setAlignment(Qt::AlignCenter);
    picGlobe->setPixmap(dx::globePixmap(dx::twips(2700)));
    lblTitle = new QLabel(QStringLiteral("VO Verirudi Skyvane"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(14.25);
    f.setBold(true);
    f.setItalic(true);
    lblTitle->setFont(f);
    lblAuthor = new QLabel(tr("by the DX Skyvane developers"), this);
    lblAuthor->setObjectName(QStringLiteral("lblAuthor"));
    lblAuthor->setAlignment(Qt::AlignCenter);
    lblCopyright = new QLabel(tr("Copyright (c) 2026 The DX Skyvane developers"), this);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    lblCopyright->setAlignment(Qt::AlignCenter);
    lblCopyright->setWordWrap(true);

    auto* box = new QVBoxLayout(this);
    box->addWidget(picGlobe, 1);
    box->addWidget(lblTitle);
    box->addWidget(lblAuthor);
    box->addWidget(lblCopyright);
    // Set before showing, so that centring works with the final size.
    setFixedSize(dx::twips(3930), dx::twips(4785));

    // Shows itself at once, lets the screen repaint, then centres itself.
    show();
    // Pending events are handled inside the constructor, so other handlers can run before it
    // returns.
    dx::ui().processEvents();
    dx::CenterForm(this);
}

namespace dx {

QPixmap globePixmap(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin of 2 pixels keeps the outline's stroke inside the pixmap. The size must be above
    // 4 for a positive radius; 180 gives 88.
    const qreal r = size / 2.0 - 2;
    const QPointF c(size / 2.0, size / 2.0);
    // The light centre sits up and to the left of the middle, which makes the flat disc look
    // round.
    QRadialGradient sea(c - QPointF(r / 3, r / 3), r * 1.4);
    sea.setColorAt(0, QColor(120, 180, 255));
    sea.setColorAt(1, QColor(10, 40, 120));
    p.setBrush(sea);
    p.setPen(QPen(QColor(20, 30, 80), 1.5));
    p.drawEllipse(c, r, r);

    // A few land masses as blobs clipped to the sphere.
    QPainterPath sphere;
    sphere.addEllipse(c, r, r);
    // The clip stays set for everything drawn below, so the grid lines are also cut at the
    // sphere's edge.
    p.setClipPath(sphere);
    p.setBrush(QColor(70, 150, 70));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(c.x() - r * 0.35, c.y() - r * 0.30), r * 0.35, r * 0.28);
    p.drawEllipse(QPointF(c.x() - r * 0.15, c.y() + r * 0.35), r * 0.18, r * 0.33);
    p.drawEllipse(QPointF(c.x() + r * 0.45, c.y() - r * 0.15), r * 0.30, r * 0.22);

    // Meridians and parallels.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    // Each meridian is an ellipse of full height whose width shrinks with the cosine, down to a
    // straight line at i = 3. Beyond that the cosine is negative, hence the absolute value.
    for (int i = 1; i < 6; ++i) {
        const qreal w = r * std::cos(i * M_PI / 6);
        p.drawEllipse(c, std::fabs(w), r);
    }
    // Parallels lie at 30 degree steps from -60 to 60. Sine for the height and cosine for the half
    // length put both ends on the circle: with r = 88 and i = 1, the line is 44 below the centre
    // and reaches about 76 to each side.
    for (int i = -2; i <= 2; ++i) {
        const qreal y = c.y() + r * std::sin(i * M_PI / 6);
        const qreal half = r * std::cos(i * M_PI / 6);
        p.drawLine(QPointF(c.x() - half, y), QPointF(c.x() + half, y));
    }
    return pm;
}

} // namespace dx
