#pragma once
// Builds callbook.db from the US licensing authority's weekly amateur
// files: HD (licence header), EN (licensee) and AM (operator class), read
// from a folder holding them or straight out of the published zip.  Only
// licences whose status is active are kept; each call sign gets its current
// holder.  The files are streamed line by line into temporary tables on
// disk, so memory stays bounded whatever their size, and the new callbook
// is written to a temporary file renamed over the old one only when it is
// complete: a failed or interrupted run leaves the previous callbook as it was.
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace dx {

struct CallbookImportError : std::runtime_error {
    explicit CallbookImportError(const QString& message)
        : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

struct CallbookImportCounts {
    qint64 headers = 0;      // HD records read
    qint64 active = 0;       // of them with an active licence
    qint64 entities = 0;     // EN records read
    qint64 amateurs = 0;     // AM records read
    qint64 callSigns = 0;    // entries written to the callbook
};

class CallbookImporter {
public:
    // Called now and then while a file is read: its name, the records read
    // so far and the share of the file read (0 to 100, -1 when unknown).
    using Progress = std::function<void(const QString& file, qint64 records, int percent)>;

    explicit CallbookImporter(Progress progress = {}) : progress_(std::move(progress)) {}

    // SOURCE is a folder with HD.dat, EN.dat and AM.dat (any letter case)
    // or a zip holding them.  Throws CallbookImportError.
    CallbookImportCounts run(const QString& source, const QString& dbPath);

    // How often the progress callback is called, in records.
    qint64 progressEvery = 50000;

private:
    Progress progress_;
};

// "E" -> "Extra", "A" -> "Advanced", "G" -> "General", "T" -> "Technician",
// "P" -> "Technician Plus", "N" -> "Novice"; anything else -> "".
QString licenceClassName(const QString& code);

} // namespace dx
