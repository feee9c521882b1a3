#pragma once
// Reads an old-format (Jet .mdb) file without letting libmdb near this
// process: `dxskyvane-tool read-old-format` reads it in a child process
// with a memory and a time limit and writes what it read to a temporary
// SQLite file, which this class then hands out with JetReader's calls and
// value types.  A damaged file that sends libmdb into an endless loop or a
// crash only ends the child; the caller gets "not a readable old-format
// file".  The old file is only ever opened read-only.
#include "exchange/JetReader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace dx {

class JetSnapshot {
public:
    JetSnapshot();
    ~JetSnapshot();
    JetSnapshot(const JetSnapshot&) = delete;
    JetSnapshot& operator=(const JetSnapshot&) = delete;

    // The error when the child fails in any way (crash, limit, timeout,
    // output it should not give).
    static QString unreadableMessage();

    // Called now and then while the child reads, with the rows read so far
    // and the rows the file's tables say they hold; false stops the reading.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    // Reads the whole file through the child.  False (with error()) when the
    // file cannot be read, or when progress stopped it (cancelled()).
    bool open(const QString& path, const Progress& progress = {});
    bool cancelled() const;
    // The rows all tables say they hold (known after open).
    qint64 totalRows() const;

    // As JetReader's, over what the child read, with the same errors.
    int version() const;
    QStringList tables() const;
    QString findTable(const QString& name) const;
    bool columns(const QString& table, QList<JetColumn>& out);
    qint64 rowCount(const QString& table);
    bool readRows(const QString& table, const JetReader::RowFn& f);
    QString error() const;

    // The child's side: reads path with libmdb and writes what it read to
    // out (a new file), with "total N" and "rows N" progress lines on
    // standard output.  Returns the exit status.
    static int writeSnapshot(const QString& path, const QString& out);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace dx
