#pragma once
// The callbook entry window and the lookup behind the main window's "Q&RZ"
// button.
#include <QByteArray>
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The "QRZ Database" window of the main window's Q&RZ button (object name "DXQRZ").
class CallbookLookupWindow : public QDialog {
    Q_OBJECT
public:
    explicit CallbookLookupWindow(QWidget* parent = nullptr);

    QFrame* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;   // the entry's line
    QLabel* Label4 = nullptr;     // licence class
    QLabel* Label5 = nullptr;     // city and state
    QPushButton* CSCmdBtn1 = nullptr;

    void CSCmdBtn1_Click();
};

namespace dx {
class LogEntry;
class LogSession;

// The program-wide result buffer shared by the search and the field reads.
QByteArray& qrzResultBuffer();

// The result window, loaded on first use and only hidden afterwards.
CallbookLookupWindow* qrzWindow(QWidget* parent = nullptr);

// The lookup of the call sign in the main window's call sign box: fills and
// shows the result window, or reports that the callbook does not hold it.
// A miss leaves the callbook open for later lookups.
void QRZLookup(dx::LogSession& session, dx::LogEntry& entry);

// The line shown in Text1: the buffer up to and including the first blank of
// its first run of five blanks; empty when there is no such run.
QString qrzLineText(const QByteArray& buffer);

} // namespace dx
