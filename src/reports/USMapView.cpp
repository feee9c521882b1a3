/*
 * Draws an SVG map with state labels and a legend as child widgets on top of it, and turns clicks
 * into state codes. layoutPicture derives scale_ and origin_ from the widget's size, and labels,
 * leader lines, legend, painting and hit tests all use these two values. It must therefore run
 * after a change of size or of legend words. Colouring works on a copy of the document text, which
 * is loaded into the same renderer that paints the map and answers questions about bounds.
 */
#include "reports/USMapView.h"

#include "platform/Accessible.h"
#include "reports/WorkedStates.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

// The map lives in the resources of the core library, which is linked
// statically: register them before first use.
static void initMapResource() { Q_INIT_RESOURCE(map); }

namespace dx {

const QColor USMapView::kStateFill(200, 200, 200);
// setWorkedFill writes this colour into the SVG text as #aacdfa.
const QColor USMapView::kWorkedFill(170, 205, 250);
const QColor USMapView::kBorder(255, 255, 255);

namespace {

const QColor kUnworkedText(255, 0, 0);
const QColor kWorkedTotalText(0, 0, 192);

// Labels of small north-eastern states stand off the map (centre of the
// label, map units) with a leader line to the state.
struct OffMapLabel {
    const char* code;
    QPointF centre;
};
// Every code here must be in stateCodes(): the constructor and layoutPicture use the label found
// for it without testing for null.
const OffMapLabel kOffMap[] = {
    {"VT", {846, 72}},  {"MA", {960, 160}}, {"RI", {960, 183}}, {"CT", {960, 206}},
    {"NJ", {960, 234}}, {"DE", {960, 260}}, {"MD", {960, 286}},
};

// Labels moved from the state's interior point for legibility (map units).
struct PlacedLabel {
    const char* code;
    QPointF centre;
};
const PlacedLabel kPlaced[] = {
    {"HI", {300, 548}}, // above the islands of the inset
    {"NH", {893, 143}},
};

// The label point of a state: the anchor circle the map carries for it.
QString anchorId(const QString& code) { return code + QStringLiteral("-label"); }

// Text never gets smaller than 9 pixels: scale 1 gives 15, while scale 0.5 gives 7.5, rounded to 8
// and raised to 9.
double labelFontPixels(double scale) { return std::max(9.0, std::round(15.0 * scale)); }

} // namespace

USMapView::USMapView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picMap"));
    setAccessibleName(tr("Map of the United States"));
    setMinimumSize(300, 190);
    setAutoFillBackground(false);

    initMapResource();
    QFile f(QStringLiteral(":/map/us-states.svg"));
    // The bytes are kept because setWorkedFill starts from them each time. If the resource cannot
    // be opened they stay empty and isValid() returns false.
    if (f.open(QIODevice::ReadOnly))
        svg_ = f.readAll();
    renderer_.load(svg_);

    for (const QString& code : stateCodes()) {
        auto* l = new QLabel(code, this);
        // eventFilter reads the state code back from this name, so the "lbl" prefix must stay the
        // same in both places.
        l->setObjectName(QStringLiteral("lbl") + code);
        l->setAccessibleName(code);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, kUnworkedText);
        // The white background is painted only on labels that have autoFillBackground switched on
        // below; the others let the map show through.
        pal.setColor(QPalette::Window, Qt::white);
        l->setPalette(pal);
        // A press on a label reaches the label before the map. The filter makes it a click on that
        // state, even where the label stands off the map and stateAt would find no shape.
        l->installEventFilter(this);
        labels_.insert(code, l);
    }
    // Labels off the map and Alaska's sit on white.
    for (const auto& o : kOffMap)
        labels_.value(QString::fromLatin1(o.code))->setAutoFillBackground(true);
    labels_.value(QStringLiteral("AK"))->setAutoFillBackground(true);

    auto swatch = [this](const QColor& c) {
        auto* w = new QWidget(this);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, c);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
        return w;
    };
    swatchWorked_ = swatch(QColor(0, 0, 255));
    swatchWorked_->setObjectName(QStringLiteral("shpWorked"));
    swatchWorked_->setAccessibleName(tr("Worked colour"));
    swatchUnWorked_ = swatch(QColor(255, 0, 0));
    swatchUnWorked_->setObjectName(QStringLiteral("shpUnWorked"));
    swatchUnWorked_->setAccessibleName(tr("UnWorked colour"));
    txtWorked_ = addLegendText(tr("Worked"), false);
    txtUnWorked_ = addLegendText(tr("UnWorked"), false);
    eqWorked_ = addLegendText(QStringLiteral("="), true);
    eqUnWorked_ = addLegendText(QStringLiteral("="), true);
    lblTotalWorked = addLegendText(QString(), true);
    lblTotalWorked->setObjectName(QStringLiteral("lblTotalWorked"));
    exposeValue(lblTotalWorked, tr("Worked total"));
    lblTotalUnWorked = addLegendText(QString(), true);
    lblTotalUnWorked->setObjectName(QStringLiteral("lblTotalUnWorked"));
    exposeValue(lblTotalUnWorked, tr("UnWorked total"));
    {
        QPalette pal = lblTotalWorked->palette();
        pal.setColor(QPalette::WindowText, kWorkedTotalText);
        pal.setColor(QPalette::Window, Qt::white);
        lblTotalWorked->setPalette(pal);
        lblTotalWorked->setAutoFillBackground(true);
        // The palette is reused with red text; this label leaves autoFillBackground off, so the
        // white in it is not painted.
        pal.setColor(QPalette::WindowText, kUnworkedText);
        lblTotalUnWorked->setPalette(pal);
    }
    // Gives the children their places before any resize event arrives; the labels and legend
    // widgets must all exist by now.
    layoutPicture();
}

QLabel* USMapView::addLegendText(const QString& text, bool bold)
{
    auto* l = new QLabel(text, this);
    // layoutPicture sets the fonts anew on each run and reads this property to choose between the
    // bold and the plain one.
    l->setProperty("legendBold", bold);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    return l;
}

void USMapView::setLegendWords(const QString& counted, const QString& other)
{
    // Unchanged words need no new layout.
    if (txtWorked_->text() == counted && txtUnWorked_->text() == other)
        return;
    txtWorked_->setText(counted);
    txtUnWorked_->setText(other);
    swatchWorked_->setAccessibleName(counted + tr(" colour"));
    swatchUnWorked_->setAccessibleName(other + tr(" colour"));
    exposeValue(lblTotalWorked, counted + tr(" total"));
    exposeValue(lblTotalUnWorked, other + tr(" total"));
    // New words have new widths, which can push the "=" and total columns to the right.
    layoutPicture();
}

void USMapView::setWorkedFill(const QSet<QString>& codes)
{
    // The same set needs no new parsing, unless the renderer holds no valid document, in which
    // case the load is tried again.
    if (codes == worked_ && renderer_.isValid())
        return;
    worked_ = codes;
    // The worked states get a fill of their own in the document; the rest
    // keep the grey of their group.
    QByteArray doc = svg_;
    // Each call starts from the unchanged svg_, so fills from an earlier call are gone. For TX,
    // the text <path id="TX" becomes <path id="TX" fill="#aacdfa".
    const QByteArray fill = " fill=\"" + kWorkedFill.name().toLatin1() + "\"";
    for (const QString& code : codes) {
        if (!isStateCode(code))
            continue;
        const QByteArray tag = "<path id=\"" + code.toLatin1() + "\"";
        // The search is for exact text, so id must be the first attribute of the path, one space
        // after the tag name. A state written otherwise is not found and keeps its grey.
        const int at = doc.indexOf(tag);
        if (at >= 0)
            doc.insert(at + tag.size(), fill);
    }
    renderer_.load(doc);
    update();
}

QPointF USMapView::toWidget(const QPointF& mapPos) const { return origin_ + mapPos * scale_; }

QPointF USMapView::toMap(const QPointF& widgetPos) const
{
    // The inverse of toWidget; layoutPicture keeps scale_ above zero, so the division is defined.
    return (widgetPos - origin_) / scale_;
}

QRectF USMapView::stateBounds(const QString& code) const
{
    // An unknown code gives an empty rectangle, which contains no point, so stateAt passes over
    // it.
    return renderer_.elementExists(code) ? renderer_.boundsOnElement(code) : QRectF();
}

QPointF USMapView::labelAnchor(const QString& code) const
{
    const QString id = anchorId(code);
    if (renderer_.elementExists(id))
        return renderer_.boundsOnElement(id).center();
    // Without an anchor the centre of the bounds has to do, though for an irregular shape it may
    // lie outside the state.
    return stateBounds(code).center();
}

QString USMapView::stateAt(const QPointF& widgetPos) const
{
    const QPointF p = toMap(widgetPos);
    for (const QString& code : stateCodes()) {
        // The bounds are a cheap first test that spares most drawing. They cannot decide alone,
        // because the rectangles of neighbouring states overlap.
        const QRectF b = stateBounds(code);
        if (!b.contains(p))
            continue;
        // Draw the state alone into one pixel placed at the point: the
        // pixel is covered only when the point lies on the state's shape.
        QImage px(1, 1, QImage::Format_ARGB32_Premultiplied);
        px.fill(Qt::transparent);
        QPainter painter(&px);
        // At eight pixels to a map unit, the single pixel covers 1/8 unit. The shift by 0.5 / 8
        // puts the point at 0.5 pixel, the pixel's centre.
        painter.scale(8, 8);
        painter.translate(-p + QPointF(0.5 / 8, 0.5 / 8));
        // Drawing the element into its own bounds keeps it at its map coordinates, which the
        // translation relies on. The cast is needed because render() is not const.
        const_cast<QSvgRenderer&>(renderer_).render(&painter, code, b);
        painter.end();
        if (qAlpha(px.pixel(0, 0)) > 128)
            return code;
    }
    return QString();
}

void USMapView::layoutPicture()
{
    // The smaller ratio makes the whole picture fit, and the rest is split evenly as margins. A
    // widget of 500 x 400 gives min(0.5, 0.65) = 0.5 and origin (0, 47), so map point (960, 160)
    // lands at (480, 127).
    scale_ = std::min(width() / kWidth, height() / kHeight);
    // A widget without width or height would give zero here, and toMap divides by this value.
    if (scale_ <= 0)
        scale_ = 0.01;
    origin_ = QPointF((width() - kWidth * scale_) / 2, (height() - kHeight * scale_) / 2);

    QFont labelFont = font();
    labelFont.setBold(true);
    labelFont.setPixelSize(int(labelFontPixels(scale_)));

    auto centreOn = [this](QWidget* w, const QPointF& mapCentre) {
        // The size must be settled first, since the position is worked out from it; the label's
        // font has to be set before this call for the same reason.
        w->adjustSize();
        const QPointF c = toWidget(mapCentre);
        w->move(int(std::lround(c.x() - w->width() / 2.0)),
                int(std::lround(c.y() - w->height() / 2.0)));
    };

    // Positions are entered in rising priority: insert() replaces an earlier value, so the two
    // tables override the anchors from the map.
    QHash<QString, QPointF> centres;
    for (const QString& code : stateCodes())
        centres.insert(code, labelAnchor(code));
    for (const auto& p : kPlaced)
        centres.insert(QString::fromLatin1(p.code), p.centre);
    for (const auto& o : kOffMap)
        centres.insert(QString::fromLatin1(o.code), o.centre);

    for (auto it = labels_.cbegin(); it != labels_.cend(); ++it) {
        QLabel* l = it.value();
        l->setFont(labelFont);
        l->setContentsMargins(1, 0, 1, 0);
        centreOn(l, centres.value(it.key()));
    }

    // Leader lines run from the label's edge that faces the state to the
    // state's label point.
    leaders_.clear();
    for (const auto& o : kOffMap) {
        const QString code = QString::fromLatin1(o.code);
        const QRect r = labels_.value(code)->geometry();
        // The target is the anchor on the map, not the entry in centres, which for these states
        // holds the place of the label itself.
        const QPointF target = toWidget(labelAnchor(code));
        QPointF from;
        // A state below its label gets a line from the middle of the bottom edge; otherwise the
        // line leaves from the left edge. QRect::bottom() is the last row inside the label, so the
        // + 1 starts the line just outside it.
        if (target.y() > r.bottom())
            from = QPointF(r.center().x(), r.bottom() + 1);
        else
            from = QPointF(r.left() - 1, r.center().y() + 0.5);
        leaders_.insert(code, QLineF(from, target));
    }

    // Legend in the white space of the Gulf of Mexico.
    QFont legendFont = font();
    legendFont.setPixelSize(int(labelFontPixels(scale_)));
    QFont legendBold = legendFont;
    legendBold.setBold(true);
    for (QLabel* l : {txtWorked_, txtUnWorked_, eqWorked_, eqUnWorked_, lblTotalWorked,
                      lblTotalUnWorked})
        l->setFont(l->property("legendBold").toBool() ? legendBold : legendFont);
    const double rowY[2] = {532, 556};
    QWidget* swatches[2] = {swatchWorked_, swatchUnWorked_};
    QLabel* texts[2] = {txtWorked_, txtUnWorked_};
    QLabel* equals[2] = {eqWorked_, eqUnWorked_};
    QLabel* totals[2] = {lblTotalWorked, lblTotalUnWorked};
    // Swatch, text, "=" and total in columns; at small sizes the columns
    // move right so that the texts never run into each other.
    int textRight = 0, equalsRight = 0;
    for (int i = 0; i < 2; ++i) {
        // Each swatch spans 43 x 10 map units around its row's centre line.
        const QPointF tl = toWidget(QPointF(565, rowY[i] - 5));
        const QPointF br = toWidget(QPointF(608, rowY[i] + 5));
        swatches[i]->setGeometry(QRectF(tl, br).toRect());
        for (QLabel* l : {texts[i], equals[i], totals[i]})
            l->adjustSize();
    }
    auto placeColumn = [this, &rowY](QLabel* const* column, double mapX, int minLeft) {
        // Both rows share one left edge: the column's place on the map, or minLeft if the column
        // before reaches further. The right edge returned is that of the wider label.
        const int left = std::max(int(std::lround(toWidget(QPointF(mapX, 0)).x())), minLeft);
        int right = left;
        for (int i = 0; i < 2; ++i) {
            const QPointF c = toWidget(QPointF(mapX, rowY[i]));
            column[i]->move(left, int(std::lround(c.y() - column[i]->height() / 2.0)));
            right = std::max(right, left + column[i]->width());
        }
        return right;
    };
    // The gap follows the font: 15 pixels give 5, and 9 pixels give the minimum of 3.
    const int gap = std::max(3, legendFont.pixelSize() / 3);
    textRight = placeColumn(texts, 616, 0);
    // At scale 0.5 with no left margin, the texts start at 308. If the wider one is 60 pixels wide
    // it ends at 368, so the "=" column starts at 371 instead of 348.
    equalsRight = placeColumn(equals, 696, textRight + gap);
    placeColumn(totals, 712, equalsRight + gap);
    update();
}

void USMapView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF tl = toWidget(QPointF(0, 0));
    // The map fills 975 x 610 of the picture's 1000 x 612 units, which leaves a white strip at the
    // right for the labels there.
    const QPointF br = toWidget(QPointF(975, 610));
    renderer_.render(&p, QRectF(tl, br));
    // The width scales with the map but stays at least one pixel, so the leader lines remain
    // visible at small sizes.
    p.setPen(QPen(Qt::black, std::max(1.0, scale_ * 1.2)));
    for (const QLineF& line : leaders_)
        p.drawLine(line);
}

void USMapView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutPicture();
}

void USMapView::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const QString code = stateAt(e->position());
        if (!code.isEmpty()) {
            emit stateClicked(code);
            return;
        }
    }
    // Other buttons, and left presses that hit no state, get the default handling.
    QWidget::mousePressEvent(e);
}

bool USMapView::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton) {
            const QString name = watched->objectName();
            if (name.startsWith(QLatin1String("lbl")) && labels_.contains(name.mid(3))) {
                emit stateClicked(name.mid(3));
                // Returning true stops the event here; passed on, it could reach mousePressEvent
                // and report a second click for one press.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace dx
