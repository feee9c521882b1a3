#pragma once
// Joins PDF files into one, page after page, with the document information
// (title, creator) of the first; the page contents are copied as they are.
#include <QString>
#include <QStringList>

namespace dx {

// Writes the pages of `parts`, in order, to `target`; false with the reason
// in `error` when a part cannot be read or the target written.
bool joinPdfFiles(const QStringList& parts, const QString& target, QString* error = nullptr);

} // namespace dx
