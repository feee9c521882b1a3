#pragma once
// Joins PDF files into one, page after page, with the document information
// (title, creator) of the first; the page contents are copied as they are.
#include <QString>
#include <QStringList>

#include <memory>

namespace dx {

// A join made part by part: each part is read as it is added, the target
// written at the end.  One thread at a time uses it.
class PdfJoin {
public:
    PdfJoin();
    ~PdfJoin();
    PdfJoin(const PdfJoin&) = delete;
    PdfJoin& operator=(const PdfJoin&) = delete;
    // Adds the pages of a part; false with the reason in error() when it
    // cannot be read (the join then fails).
    bool add(const QString& part);
    // Writes the pages added to `target`; false when it or a part failed.
    bool write(const QString& target);
    const QString& error() const { return error_; }

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    QString error_;
};

// Writes the pages of `parts`, in order, to `target`; false with the reason
// in `error` when a part cannot be read or the target written.
bool joinPdfFiles(const QStringList& parts, const QString& target, QString* error = nullptr);

} // namespace dx
