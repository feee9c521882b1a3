#pragma once
// Reads the .mdb files of the older desktop database engine (Jet 3 and
// Jet 4) through Debian's libmdb: the tables, their columns with the Jet
// types, and the rows in stored order.  The file is opened read-only and
// never written; deleted rows are never handed out.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace dx {

enum class JetType {
    Boolean,       // yes/no: a bool, never null
    Byte,          // qint64
    Integer,       // 16 bits: qint64
    LongInteger,   // 32 bits (also the counter): qint64
    Currency,      // double (the stored ten-thousandths, correctly rounded)
    Single,        // double (the shortest decimal that gives the stored float)
    Double,        // double
    DateTime,      // QDateTime in UTC (no time zone: the value as stored)
    Binary,        // QByteArray
    Text,          // QString
    OleObject,     // QByteArray
    Memo,          // QString, whole
    ReplicationId, // QString "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
    Numeric,       // QString, the exact decimal
    Other          // QByteArray of the stored bytes
};

struct JetColumn {
    QString name;
    JetType type = JetType::Text;
    bool counter = false; // an automatic number (the engine's counter)
};

class JetReader {
public:
    JetReader();
    ~JetReader();
    JetReader(const JetReader&) = delete;
    JetReader& operator=(const JetReader&) = delete;

    // True when the file begins like a Jet (or later ACE) database.
    static bool isJetFile(const QString& path);
    // True when the file exists, can be read and is a Jet file; otherwise
    // false with the reason in error. Needs no libmdb.
    static bool isReadableJetFile(const QString& path, QString& error);
    // A Jet date (days since 1899-12-30, the fraction the time of day; a
    // negative value counts the days back with the time still forward).
    static QDateTime dateTimeFromDays(double days);

    // Opens the file read-only.  False (with error()) when it is not a Jet
    // file or its catalog cannot be read.
    bool open(const QString& path);
    bool isOpen() const;
    QString path() const;
    // 3 for Jet 3 files, 4 for Jet 4 and later.
    int version() const;
    // The user tables, in the catalog's order.
    QStringList tables() const;
    // The stored spelling of a table named without regard to letter case,
    // or "" when there is none.
    QString findTable(const QString& name) const;

    // The columns of a table, in their order.  False (with error()) when
    // the table cannot be read.
    bool columns(const QString& table, QList<JetColumn>& out);
    // The number of rows the table says it holds (deleted ones not counted).
    qint64 rowCount(const QString& table);

    using RowFn = std::function<bool(const QVariantList& values)>;
    // Hands every row of the table to f in stored order, values in column
    // order (null as a null QVariant).  f returns false to stop.  False
    // (with error()) when the table cannot be read whole: a damaged page
    // that hides rows the table counts is an error, not a shorter table.
    bool readRows(const QString& table, const RowFn& f);

    // What went wrong, in the operator's words.
    QString error() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace dx
