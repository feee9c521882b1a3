#pragma once
// Joins PDF files into one, page after page, with the document information
// (title, creator) of the first; the page contents are copied as they are.
//
// The parts are PDFs as Qt writes them: plain "N 0 obj ... endobj" objects,
// one classic cross-reference table and trailer, no object or cross-reference
// streams, no incremental updates.  A part of any other shape fails the join.
// Each part's objects are copied to the target as the part is added, under
// new numbers, so that only the offsets of the objects written stay in
// memory; the parts' own page trees hang under one new root.
#include <QString>
#include <QStringList>

#include <memory>

namespace dx {

// A join made part by part into `target`: each part is copied as it is
// added, the target is written beside its place and renamed there by
// finish().  A join destroyed before finish() (or one that failed) leaves no
// file.  One thread at a time uses it.
class PdfJoin {
public:
    explicit PdfJoin(const QString& target);
    ~PdfJoin();
    PdfJoin(const PdfJoin&) = delete;
    PdfJoin& operator=(const PdfJoin&) = delete;
    // Copies the pages of a part; false with the reason in error() when it
    // cannot be read or copied (the join then fails).
    bool add(const QString& part);
    // Writes the page tree and the cross-reference table and puts the target
    // in place; false when it or a part failed.
    bool finish();
    const QString& error() const { return error_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    QString error_;
};

// Writes the pages of `parts`, in order, to `target`; false with the reason
// in `error` when a part cannot be read or the target written.
bool joinPdfFiles(const QStringList& parts, const QString& target, QString* error = nullptr);

} // namespace dx
