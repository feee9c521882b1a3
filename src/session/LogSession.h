#pragma once
// The open log as every feature sees it: the log file and its connection,
// whether it holds no contact, the record set the listings print from, the
// status line, and the refreshes a feature asks for after it changed the
// log.  The main window owns one and answers its requests; features are
// given it and know nothing of the main window's boxes.
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class QWidget;

namespace dx {

class Database;
class RecordSet;

// One contact as stored: column name to value, every column of dx_contact.
using ContactValues = QVariantMap;

class LogSession : public QObject {
    Q_OBJECT
public:
    explicit LogSession(QObject* parent = nullptr);
    ~LogSession() override;

    // The log file (dx.mdb in the program's folder).
    QString path() const;
    // Opens the log afresh into `db` and returns it.
    Database& open();
    // The connection kept open, if any (null when none is).
    std::shared_ptr<Database> db;
    // The log holds no contact: commands over the log have nothing to show.
    bool empty = false;
    // The number of contacts last counted.
    long long count = 0;
    // The log was read and shown (the window's first activation ran).
    bool shown = false;
    // The contacts of the listing last opened, for printing it.
    std::unique_ptr<RecordSet> reportSet;

    // The window feature windows and dialogs belong to.
    QWidget* window() const { return window_; }
    void setWindow(QWidget* w) { window_ = w; }

    // Shows text on the status line ("" clears it).
    void setStatus(const QString& text) { emit statusShown(text); }
    // The log changed from outside the entry (an import): the window reads
    // it again.
    void refreshAfterChange() { emit refreshRequested(); }
    // This program added the one contact `id` from outside the entry: the
    // window follows that contact alone, as after a save.
    void refreshAfterInsert(qint64 id) { emit insertRefreshRequested(id); }

signals:
    void statusShown(const QString& text);
    void refreshRequested();
    void insertRefreshRequested(qint64 id);
    // One contact changed; standings and counts follow from these values.
    void contactInserted(const dx::ContactValues& now);
    void contactUpdated(const dx::ContactValues& before, const dx::ContactValues& now);
    void contactDeleted(const dx::ContactValues& before);
    // The whole log was read again (or emptied).
    void logReloaded();

private:
    QWidget* window_ = nullptr;
};

} // namespace dx
