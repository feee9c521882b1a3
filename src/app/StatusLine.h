#pragma once
// The main window's status line: a text too long for it is shown elided in
// the middle (a file path keeps its file name) instead of widening the window.
#include <QLabel>

namespace dx {

class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as drawn in the current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace dx
