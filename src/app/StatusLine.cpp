/*
 * Draws a label's text on one line, shortened in the middle to fit, and keeps long text from
 * widening the layout. Both size hints give a width that does not depend on the text, while
 * paintEvent draws shownText in place of the full text.
 */
#include "app/StatusLine.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace dx {

StatusLine::StatusLine(QWidget* parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize StatusLine::sizeHint() const
{
    // The height of one line; the width is what the layout gives.
    QSize s = QLabel::minimumSizeHint();
    s.setWidth(minimumSizeHint().width());
    return s;
}

QSize StatusLine::minimumSizeHint() const
{
    QSize s = QLabel::minimumSizeHint();
    s.setWidth(2 * frameWidth() + 2 * margin() + fontMetrics().averageCharWidth() * 4);
    return s;
}

QString StatusLine::shownText() const
{
    const int width = contentsRect().width() - 2 * margin();
    // A negative width, possible when the margins exceed the space, counts as zero.
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(width, 0));
}

void StatusLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&p, r, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), shownText(),
                          foregroundRole());
}

} // namespace dx
