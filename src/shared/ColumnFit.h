#pragma once
// Grid columns wide enough for their heading and their widest value in the
// font in use, never narrower than the widths the window asks for.
#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>

class QTableView;

namespace dx {

class ColumnFitter : public QObject {
    Q_OBJECT
public:
    // Texts among rows first..last of a column, one of which is the widest
    // shown (a model with many rows offers its longest few).
    using Candidates = std::function<QStringList(int column, int first, int last)>;

    // Follows the view's model: a reset fits every column again, inserted
    // rows widen a column that needs it.  Without candidates every shown
    // text is measured.
    ColumnFitter(QTableView* view, QVector<int> minimumWidths, Candidates candidates = {});

    // With showAll the view asks for the width of all its columns, so none
    // hides behind the scroll bar.
    void setShowAll(bool showAll);

    void fit();
    // The width a cell needs to show text whole (the item's margins included).
    int cellWidth(const QString& text) const;
    int headingWidth(int column) const;

private:
    void widen(int first, int last, bool fromMinimum);
    QStringList texts(int column, int first, int last) const;
    QTableView* view_;
    QVector<int> minimum_;
    Candidates candidates_;
    bool showAll_ = false;
};

} // namespace dx
