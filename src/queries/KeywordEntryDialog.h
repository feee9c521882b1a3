#pragma once
// Asks for the keyword of a comment search.  Created for each search.
#include <QDialog>

class QLineEdit;
class QPushButton;

// The "Comment Keyword Search" dialog of Query > Keyword Comment Search (object name "frmGetKy").
class KeywordEntryDialog : public QDialog {
    Q_OBJECT
public:
    explicit KeywordEntryDialog(QWidget* parent = nullptr);

    QLineEdit* txtKeyword = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdReturn = nullptr;

    void cmdSearch_Click();
    void cmdReturn_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;
};
