#pragma once
// The results of a comment keyword search: the matching contacts' call
// signs, and the details of the one chosen.  Discarded by its "Return".
#include <QAbstractListModel>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTextEdit;

namespace dx {
class ListPager;

// The call signs found: set whole, or read from a ListPager (in call sign
// order) a block at a time as the list scrolls to its end.
class KeywordCallModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit KeywordCallModel(QObject* parent = nullptr);
    ~KeywordCallModel() override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    void setStringList(const QStringList& calls);
    // Shows the call signs of the pager's rows, the first block now; false
    // (the list unchanged) when it has none.  Throws DbError.
    bool setPager(std::unique_ptr<ListPager> pager);
    // Every call sign, the rest read first.
    QStringList stringList();

private:
    void appendBlock();
    QStringList calls_;
    std::unique_ptr<ListPager> pager_;
    int blocks_ = 0;
};

} // namespace dx

// The "Comment Keyword Search Results" window of Query > Keyword Comment Search (object name "frmFind").
class KeywordResultsWindow : public QDialog {
    Q_OBJECT
public:
    explicit KeywordResultsWindow(QWidget* parent = nullptr);
    ~KeywordResultsWindow() override;

    // "Comment Find" after a successful search; the main window's frequency
    // box skips its leave handling while it is set.
    QString Tag;

    // Puts the call signs into the list, kept in sorted order.
    void SetCallSigns(QStringList callSigns);
    // Lists the call signs of the pager's rows (in call sign order), read as
    // the list scrolls; false when there are none.  Throws DbError.
    bool ShowCallSignsFrom(std::unique_ptr<dx::ListPager> pager);
    // Selects a list entry, which shows its details.
    void SelectEntry(int row);
    // Shows the details of a call sign (the selected entry's text).
    void ShowDetails(const QString& entry);

    QListView* lstCallSign = nullptr;
    dx::KeywordCallModel* listModel = nullptr;
    QLineEdit* txtCallSign = nullptr;
    QLineEdit* txtDate = nullptr;
    QLineEdit* txtTime = nullptr;
    QLineEdit* txtFreq = nullptr;
    QLabel* lblBand = nullptr;
    QLineEdit* txtLocation = nullptr;
    QTextEdit* txtComment = nullptr;
    QCheckBox* chkQSL = nullptr;
    QPushButton* cmdReturn = nullptr;

    void cmdReturn_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;
};
