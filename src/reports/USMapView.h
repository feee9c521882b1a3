#pragma once
// The picture area of the Worked All States window: the United States map
// (resources/map/us-states.svg) drawn with Qt Svg, one clickable two-letter
// label per state, leader lines to the labels of the small north-eastern
// states that stand off the map, and the legend with the two totals.
// Everything is laid out in the map's own units and scaled to the widget,
// keeping the map's proportions.
#include <QColor>
#include <QHash>
#include <QLineF>
#include <QSet>
#include <QSvgRenderer>
#include <QWidget>

class QLabel;

namespace dx {

class USMapView : public QWidget {
    Q_OBJECT
public:
    // Size of the picture in map units (the SVG's 975 x 610 plus room at the
    // right for the labels of the north-eastern states).
    static constexpr double kWidth = 1000.0;
    static constexpr double kHeight = 612.0;

    static const QColor kStateFill;  // unworked state
    static const QColor kWorkedFill; // worked state
    static const QColor kBorder;

    explicit USMapView(QWidget* parent = nullptr);

    // Fills the given states in the worked colour, every other one grey.
    void setWorkedFill(const QSet<QString>& codes);
    const QSet<QString>& workedFill() const { return worked_; }

    // The words of the legend's two rows ("Worked", "UnWorked" at first);
    // the totals are heard as these words followed by "total".
    void setLegendWords(const QString& counted, const QString& other);

    // The label of a state (object name "lbl" + code), nullptr for other codes.
    QLabel* stateLabel(const QString& code) const { return labels_.value(code); }
    QLabel* lblTotalWorked = nullptr;
    QLabel* lblTotalUnWorked = nullptr;

    // The state drawn under a widget position, or an empty text.
    QString stateAt(const QPointF& widgetPos) const;
    // Map units <-> widget pixels.
    QPointF toWidget(const QPointF& mapPos) const;
    QPointF toMap(const QPointF& widgetPos) const;
    // Bounds of a state's shape and the point where its label belongs, in map units.
    QRectF stateBounds(const QString& code) const;
    QPointF labelAnchor(const QString& code) const;
    // Leader lines as drawn, in widget pixels, by state code.
    const QHash<QString, QLineF>& leaderLines() const { return leaders_; }

    bool isValid() const { return renderer_.isValid(); }

signals:
    void stateClicked(const QString& code);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void layoutPicture();
    QLabel* addLegendText(const QString& text, bool bold);

    QByteArray svg_;
    QSvgRenderer renderer_;
    QSet<QString> worked_;
    QHash<QString, QLabel*> labels_;
    QHash<QString, QLineF> leaders_;
    QWidget* swatchWorked_ = nullptr;
    QWidget* swatchUnWorked_ = nullptr;
    QLabel* txtWorked_ = nullptr;
    QLabel* txtUnWorked_ = nullptr;
    QLabel* eqWorked_ = nullptr;
    QLabel* eqUnWorked_ = nullptr;
    double scale_ = 1.0;
    QPointF origin_;
};

} // namespace dx
