#include "platform/PdfJoin.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <exception>
#include <memory>
#include <vector>

namespace dx {

bool joinPdfFiles(const QStringList& parts, const QString& target, QString* error)
{
    try {
        QPDF out;
        out.emptyPDF();
        QPDFPageDocumentHelper pages(out);
        // Each part is read as its pages are written: it stays open until then.
        std::vector<std::unique_ptr<QPDF>> in;
        for (const QString& part : parts) {
            in.push_back(std::make_unique<QPDF>());
            in.back()->processFile(QFile::encodeName(part).constData());
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*in.back()).getAllPages())
                pages.addPage(page, false);
        }
        if (!in.empty()) {
            QPDFObjectHandle info = in.front()->getTrailer().getKey("/Info");
            if (info.isDictionary())
                out.getTrailer().replaceKey("/Info", out.copyForeignObject(info.isIndirect() ? info : in.front()->makeIndirectObject(info)));
        }
        QPDFWriter writer(out, QFile::encodeName(target).constData());
        writer.setStreamDataMode(qpdf_s_preserve);
        if (!in.empty())
            writer.setMinimumPDFVersion(in.front()->getPDFVersion());
        writer.write();
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        QFile::remove(target);
        return false;
    }
}

} // namespace dx
