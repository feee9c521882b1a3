#pragma once
// Streaming reader and writer of ADI files, the tagged text form of ADIF.
// The reader copes with what real logbook programs write: free header text
// or none at all, tags in any letter case, data lengths counted in bytes or
// in characters, line breaks anywhere between fields, unknown and
// application fields, and a last record cut off by a truncated file.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <memory>

class QIODevice;

namespace dx {

// PROGRAMID written into the header of this program's files; also the
// middle part of its application fields (APP_DXSKYVANE_...).
inline constexpr char kAdifProgramId[] = "DXSKYVANE";

struct AdifField {
    QByteArray name; // upper case
    QString value;
    bool operator==(const AdifField&) const = default;
};

struct AdifRecord {
    QVector<AdifField> fields;
    int number = 0;      // 1-based position among the records of the file
    int line = 0;        // line of the file where the record starts (1-based)
    qint64 offset = 0;   // byte offset of the record's first tag
    QString error;       // why the record could not be read whole; empty when it could

    // First value of a field (name in upper case); empty when absent.
    QString value(const char* name) const;
    bool has(const char* name) const;
};

// Records read from a file in either form of ADIF.
class AdifRecordSource {
public:
    virtual ~AdifRecordSource() = default;
    // Reads the next record; false when the file holds no more.  A record
    // that could not be read whole is still returned, with its error set.
    virtual bool next(AdifRecord& record) = 0;
    // Bytes of the file consumed so far (for progress).
    virtual qint64 bytesRead() const = 0;
    // Set when the device failed while reading.
    virtual const QString& deviceError() const = 0;
    // Whether anything of ADIF was found so far (a field, <EOH> or <EOR> of
    // ADI; the <ADX> root of ADX): a file without is no ADIF file at all.
    virtual bool foundAdif() const = 0;
};

// The reader for the device's form, told by its content: ADX when it starts
// with an XML declaration or the <ADX> element, ADI otherwise.
std::unique_ptr<AdifRecordSource> openAdifRecords(QIODevice* device);

class AdifReader : public AdifRecordSource {
public:
    explicit AdifReader(QIODevice* device);

    bool next(AdifRecord& record) override;

    // Fields that stood before <EOH> (valid once the first record was read).
    const QVector<AdifField>& header() const { return header_; }
    qint64 bytesRead() const override { return base_ + pos_; }
    const QString& deviceError() const override { return deviceError_; }
    bool foundAdif() const override { return foundAdif_; }

private:
    // Makes at least n bytes available from pos_, unless the file ends first.
    // Returns the number available.
    qsizetype fill(qsizetype n);
    qsizetype indexOf(char c, qsizetype from, qsizetype limit);
    void advanceTo(qsizetype p);
    // Decodes a field's data; sets end to where the data stops.
    QString decode(qsizetype start, qsizetype length, qsizetype& end) const;
    // The upper-case name; slot is the field's place in its record.
    QByteArray internName(const char* p, qsizetype n, qsizetype slot);
    // Buffer position of the first <EOR> (any case) in [from, to), or -1.
    qsizetype findEor(qsizetype from, qsizetype to) const;
    // Whether a field whose data [.., end) holds an <EOR> at eor still has
    // the right length: the text is data, not a swallowed end of record.
    bool lengthFits(qsizetype eor, qsizetype end) const;

    QIODevice* dev_;
    QByteArray buf_;
    qsizetype pos_ = 0;   // read position inside buf_
    qint64 base_ = 0;     // file offset of buf_[0]
    int line_ = 1;        // line of pos_
    bool eof_ = false;
    bool headerDone_ = false;
    bool trustLengths_ = false;
    bool foundAdif_ = false;
    int count_ = 0;
    QVector<AdifField> header_;
    QString deviceError_;
    QHash<QByteArray, QByteArray> names_;
    QVector<QByteArray> lastNames_;
};

// Writes ADI text: every length is the number of bytes of the UTF-8 data.
class AdifWriter {
public:
    explicit AdifWriter(QIODevice* device);
    ~AdifWriter();
    // Free header text (one line), then the header fields and <EOH>.
    void header(const QString& text, const QVector<AdifField>& fields);
    // One field of the current record (an empty value is written as <NAME:0>).
    void field(const char* name, const QString& value);
    void endRecord();
    // Writes out what is buffered; false when the device refused.
    bool flush();

private:
    void put(const char* name, const QString& value);
    QIODevice* dev_;
    QByteArray buf_;
    bool ok_ = true;
    bool fieldsInRecord_ = false;
};

} // namespace dx
