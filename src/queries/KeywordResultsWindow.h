#pragma once
// The results of a comment keyword search: the matching contacts' call
// signs, and the details of the one chosen.  Discarded by its "Return".
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;
class QTextEdit;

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
    // Selects a list entry, which shows its details.
    void SelectEntry(int row);
    // Shows the details of a call sign (the selected entry's text).
    void ShowDetails(const QString& entry);

    QListView* lstCallSign = nullptr;
    QStringListModel* listModel = nullptr;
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
