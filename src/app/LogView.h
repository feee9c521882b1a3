#pragma once
// What the main window shows of the whole log (the contact grid, the call
// sign and location lists, the browsing keys and the grid companion keys),
// kept up to date from the one contact a save or a delete changes, so that
// neither re-reads the log.  The result is what a full read of the log
// gives: the same rows in the same order and the same lists.  A full read
// (setLog) stays the way for anything that changes many contacts.
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include <memory>

class QStringListModel;

namespace dx {

class Database;
class RecordSet;
class ContactGridModel;
struct LogRead;

// One contact as stored: column name to value, every column of dx_contact.
using ContactValues = QVariantMap;

class LogView : public QObject {
    Q_OBJECT
public:
    LogView(ContactGridModel* grid, QStringListModel* calls, QStringListModel* locations,
            QObject* parent = nullptr);
    ~LogView() override;

    // A full read of the log: grid rows, lists and keys as read.  `source`
    // is the connection that read it; the view keeps it to read changed
    // contacts and to notice writes by other connections.
    void setLog(const LogRead& log, std::shared_ptr<Database> source);
    // A read without the grid: the lists and the browsing keys only.
    void setBrowsing(const LogRead& log);
    // An empty log.
    void clear();

    // True when nothing has written to the log since the view was last
    // brought up to date, other than the changes it was told about.
    bool inSync() const;
    // Off: inSync is always false, so every save and delete reads the whole
    // log again (the reference the followed changes are checked against).
    void setFollowChanges(bool on) { follow_ = on; }
    // After one contact was inserted, updated or deleted: brings the view up
    // to date from that contact alone and tells the observers.  False (and
    // nothing changed) when the view does not hold what the change needs;
    // the caller then reads the whole log again.  `before` is the contact as
    // it was stored before the change (readContact).
    bool inserted(qint64 key);
    bool updated(qint64 key, const ContactValues& before);
    bool deleted(qint64 key, const ContactValues& before);

    // Where the last followed change moved its contact: the position it left
    // and the one it took (-1: none) in stored order and in grid order.
    struct Change {
        qint64 key = -1;
        qsizetype storedFrom = -1, storedTo = -1;
        qsizetype gridFrom = -1, gridTo = -1;
    };
    const Change& lastChange() const { return change_; }
    // The browsing set and the grid companion set (dynasets over every
    // column of dx_contact) take the last change when they hold what the
    // view held before it; otherwise they are opened over the view's keys.
    void followChange(std::unique_ptr<RecordSet>& browsing, std::unique_ptr<RecordSet>& companion) const;

    const QVector<qint64>& storedKeys() const { return storedKeys_; } // browsing order
    const QVector<qint64>& gridKeys() const { return gridKeys_; }     // grid order
    qsizetype count() const { return storedKeys_.size(); }
    // The connection of the last full read (null before one).
    const std::shared_ptr<Database>& connection() const { return source_; }

    // Every column of one contact; empty when there is none with that rowid.
    static ContactValues readContact(Database& db, qint64 key);

signals:
    // One contact changed; standings and counts follow from these values.
    void contactInserted(const dx::ContactValues& now);
    void contactUpdated(const dx::ContactValues& before, const dx::ContactValues& now);
    void contactDeleted(const dx::ContactValues& before);
    // The whole log was read again (or emptied): anything kept from it
    // starts afresh.
    void logReloaded();

private:
    qsizetype storedPosition(qint64 key) const;
    // The grid row of a contact with this call sign and key, or where it goes.
    int gridRow(const QString& call, qint64 key) const;
    int findGridRow(qint64 key, qsizetype storedAt) const;
    void noteVersion();

    ContactGridModel* grid_;
    QStringListModel* calls_;
    QStringListModel* locations_;
    QVector<qint64> storedKeys_;
    QVector<qint64> gridKeys_;
    std::shared_ptr<Database> source_;
    qint64 version_ = -1;
    bool gridKept_ = false; // the grid and the keys come from one read
    bool follow_ = true;
    QVector<qint64> lastRead_; // the keys of the read setLog took last
    Change change_;
};

} // namespace dx
