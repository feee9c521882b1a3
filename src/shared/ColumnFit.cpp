/*
 * Keeps a table's columns wide enough for their headings and texts as its model changes. Every
 * change ends in widen: fit sends all rows and starts again from the minimum widths, so columns
 * may shrink, while inserted or changed rows are sent alone and can only widen. widen takes the
 * texts to measure from texts, which asks the candidates function if there is one and otherwise
 * picks the longest from the model.
 */
#include "shared/ColumnFit.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <vector>
#include <cmath>

namespace dx {

// The fitter is a child of the view and goes with it. It connects to the model the view has at
// this moment, so the model must be set first.
ColumnFitter::ColumnFitter(QTableView* view, QVector<int> minimumWidths, Candidates candidates)
    : QObject(view), view_(view), minimum_(std::move(minimumWidths)), candidates_(std::move(candidates))
{
    if (QAbstractItemModel* m = view->model()) {
        connect(m, &QAbstractItemModel::modelReset, this, &ColumnFitter::fit);
        connect(m, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex& parent, int first, int last) {
                    // The table shows top-level rows only, so rows inserted under a parent do not
                    // affect the widths.
                    if (!parent.isValid())
                        widen(first, last, false);
                });
        connect(m, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to) {
                    if (from.isValid() && !from.parent().isValid())
                        widen(from.row(), to.row(), false);
                });
    }
    fit();
}

void ColumnFitter::setShowAll(bool showAll)
{
    showAll_ = showAll;
    fit();
}

void ColumnFitter::fit()
{
    const QAbstractItemModel* m = view_->model();
    // Without rows the range is 0 to -1, which texts answers with nothing; the columns then fall
    // back to heading and minimum width.
    widen(0, m ? m->rowCount() - 1 : -1, true);
}

int ColumnFitter::cellWidth(const QString& text) const
{
    // The item view draws text inside a focus-frame margin plus one pixel on
    // each side; the grid line takes one more, and the text's fractional
    // width is rounded up (a text a fraction too wide is drawn elided).
    const int margin = view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
    const QFontMetricsF fm(view_->font());
    // With a frame margin of 3, margin is 4, and a text 41.2 wide needs 42 + 8 + 2 = 52.
    return int(std::ceil(fm.horizontalAdvance(text))) + 2 * margin + 2;
}

int ColumnFitter::headingWidth(int column) const
{
    return view_->horizontalHeader()->sectionSizeHint(column);
}

QStringList ColumnFitter::texts(int column, int first, int last) const
{
    if (first > last)
        return {};
    if (candidates_)
        return candidates_(column, first, last);
    // The few longest texts by characters: measuring every text of a long
    // list would cost more than the list itself.
    constexpr int kKept = 8;
    std::vector<QString> top; // longest first
    const QAbstractItemModel* m = view_->model();
    for (int r = first; r <= last; ++r) {
        QString t = m->index(r, column).data(Qt::DisplayRole).toString();
        // Once eight are kept, a text no longer than the shortest of them is dropped without
        // touching the list.
        if (int(top.size()) == kKept && t.size() <= top.back().size())
            continue;
        // Finds the first kept text shorter than the new one, which keeps the order longest first.
        // With lengths 9, 7, 4 a new 7 goes in before the 4.
        auto at = std::upper_bound(top.begin(), top.end(), t.size(),
                                   [](qsizetype n, const QString& e) { return n > e.size(); });
        top.insert(at, std::move(t));
        if (int(top.size()) > kKept)
            top.pop_back();
    }
    return QStringList(top.begin(), top.end());
}

void ColumnFitter::widen(int first, int last, bool fromMinimum)
{
    const QAbstractItemModel* m = view_->model();
    if (!m)
        return;
    const int columns = m->columnCount();
    int total = 0;
    for (int c = 0; c < columns; ++c) {
        // Starting from 0 lets a column shrink; starting from the present width can only widen it,
        // which suits a call that sees just some of the rows.
        int w = fromMinimum ? 0 : view_->columnWidth(c);
        // minimum_ may list fewer columns than the model has; the others have no minimum beyond
        // their heading.
        w = std::max({w, c < minimum_.size() ? minimum_[c] : 0, headingWidth(c)});
        for (const QString& t : texts(c, first, last))
            w = std::max(w, cellWidth(t));
        if (w != view_->columnWidth(c))
            view_->setColumnWidth(c, w);
        total += w;
    }
    if (showAll_) {
        const int frame = 2 * view_->frameWidth();
        const int rowHeader = view_->verticalHeader()->isVisible() ? view_->verticalHeader()->sizeHint().width() : 0;
        const int bar = view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
        // The scroll bar's width is added whether or not the bar shows, so its appearance does not
        // cover the last column.
        view_->setMinimumWidth(total + frame + rowHeader + bar);
    }
}

} // namespace dx
