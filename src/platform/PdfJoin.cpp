#include "platform/PdfJoin.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <exception>
#include <memory>
#include <vector>

namespace dx {

struct PdfJoin::Parts {
    QPDF out;
    // Each part is read as its pages are written: it stays open until then.
    std::vector<std::unique_ptr<QPDF>> in;
};

PdfJoin::PdfJoin() : parts_(std::make_unique<Parts>()) { parts_->out.emptyPDF(); }

PdfJoin::~PdfJoin() = default;

bool PdfJoin::add(const QString& part)
{
    if (!error_.isEmpty())
        return false;
    try {
        auto in = std::make_unique<QPDF>();
        in->processFile(QFile::encodeName(part).constData());
        QPDFPageDocumentHelper pages(parts_->out);
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*in).getAllPages())
            pages.addPage(page, false);
        if (parts_->in.empty()) {
            QPDFObjectHandle info = in->getTrailer().getKey("/Info");
            if (info.isDictionary())
                parts_->out.getTrailer().replaceKey(
                    "/Info", parts_->out.copyForeignObject(info.isIndirect() ? info : in->makeIndirectObject(info)));
        }
        parts_->in.push_back(std::move(in));
        return true;
    } catch (const std::exception& e) {
        error_ = QString::fromLocal8Bit(e.what());
        return false;
    }
}

bool PdfJoin::write(const QString& target)
{
    if (!error_.isEmpty())
        return false;
    try {
        QPDFWriter writer(parts_->out, QFile::encodeName(target).constData());
        writer.setStreamDataMode(qpdf_s_preserve);
        if (!parts_->in.empty())
            writer.setMinimumPDFVersion(parts_->in.front()->getPDFVersion());
        writer.write();
        return true;
    } catch (const std::exception& e) {
        error_ = QString::fromLocal8Bit(e.what());
        QFile::remove(target);
        return false;
    }
}

bool joinPdfFiles(const QStringList& parts, const QString& target, QString* error)
{
    PdfJoin join;
    bool ok = true;
    for (const QString& part : parts)
        ok = ok && join.add(part);
    ok = ok && join.write(target);
    if (!ok && error)
        *error = join.error();
    return ok;
}

} // namespace dx
