#pragma once
// The Worked All States window: the US map with every state's label in
// blue (worked, or confirmed as chosen) or red (not), the two totals, and a click on a state
// that lists its US contacts in the contact list window.  Modeless; created
// on first use and afterwards only hidden and shown.
#include <QDialog>
#include <QString>

#include <memory>

class ContactListWindow;
class QComboBox;
class QLabel;
class QPushButton;

namespace dx {
class Database;
class LogSession;
class USMapView;
struct WorkedStates;
} // namespace dx

// The "Worked All States" window of Report > Worked All States (object name "DXUSMap").
class WorkedStatesMapWindow : public QDialog {
    Q_OBJECT
public:
    explicit WorkedStatesMapWindow(dx::LogSession* session, QWidget* parent = nullptr);
    ~WorkedStatesMapWindow() override;

    // The window of the program, created on first use (parented to the log's window).
    static WorkedStatesMapWindow* instance(dx::LogSession& session);
    // The window if it was created, else nullptr.
    static WorkedStatesMapWindow* existing();

    // Menu item: counts the worked states, colours the labels, sets the
    // totals and shows the window.  Does nothing on an empty log.
    void mnuWAS_Click();
    // A state's label (or area) clicked: lists the state's US contacts.
    void StateLabel_Click(const QString& code);
    // Fills the list window with the US contacts of one state, ordered by
    // call sign, and sets StateListFound / StateListCount.
    void GetStateContacts(const QString& lsState);
    void cmdReturn_Click();

    // Results of the last GetStateContacts.
    bool StateListFound = false;
    qint64 StateListCount = 0;

    // Colours the labels and fills for a computation's result: worked states
    // blue, every other one red.
    void showWorked(const dx::WorkedStates& worked);

    // What makes a state blue: worked (the first choice, as always), or
    // confirmed by card, by LoTW or by either.  A change while the map is
    // shown counts again.
    QComboBox* cboCount = nullptr;
    void setCount(int choice);

    QLabel* stateLabel(const QString& code) const;
    QColor labelColour(const QString& code) const;

    dx::USMapView* picMap = nullptr;
    QLabel* lblTotalWorked = nullptr;
    QLabel* lblTotalUnWorked = nullptr;
    QLabel* lblHint = nullptr;
    QPushButton* cmdReturn = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    ContactListWindow* listWindow();

    dx::LogSession* session_ = nullptr;
    // The handle the state list opens the log into; it stays open after a
    // successful list until the next one replaces it.
    std::shared_ptr<dx::Database> stateDb_;
    ContactListWindow* ownList_ = nullptr;
    bool centred_ = false;
};
