#pragma once
// The main window's confirmation row: the paper card's sent status and
// date, which the operator sets by hand (the QSL box beside it is the card
// received), and a compact summary of what the card, LoTW and eQSL have
// sent and received for the contact shown.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace dx {

struct ContactEntry;

// What one service has done, in words: "sent 2024-01-02, received
// 2024-02-03", "requested", or "—" when nothing is known.
QString confirmationWords(const QString& sent, const QString& sentDate, const QString& rcvd, const QString& rcvdDate);

class ConfirmationFields : public QWidget {
    Q_OBJECT
public:
    // now: the window's clock, for the date a card is marked sent.
    explicit ConfirmationFields(std::function<QDateTime()> now, QWidget* parent = nullptr);

    // Shows the stored contact whose columns `field` gives by name; a set
    // without the columns leaves card sent unknown, and a save then keeps
    // what the log holds.
    void show(const std::function<QVariant(const QString&)>& field);
    // Nothing known: a new contact.
    void clear();
    // The card sent status and date into the entry.
    void read(ContactEntry& e) const;
    // "Card: sent 2024-01-02 · LoTW: received 2024-02-03 · eQSL: —"
    QString summary() const;

    QComboBox* cboQslSent = nullptr;  // "", Y, N, R, Q, I
    QLineEdit* txtQslSentDate = nullptr;
    QLabel* lblConfirmations = nullptr;

private:
    void showSummary();
    std::function<QDateTime()> now_;
    bool known_ = true;
    // The stored columns of the contact shown (confirmationColumns order).
    QStringList stored_;
    bool card_ = false; // the QSL box as stored
    QString shownSent_;  // the card sent status before the operator's last choice
};

} // namespace dx
