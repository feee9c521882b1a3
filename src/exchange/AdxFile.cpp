/*
 * Tells the XML form of ADIF from the tagged text form, and reads and writes the XML one.
 * openAdifRecords() picks the reader, and the caller repeats next() until it returns false; each
 * call moves one forward-only XML stream on to the next record. The writer also streams, so its
 * calls have a fixed order: header() once, then field() for each value and endRecord() after each
 * record, and finish() last.
 */
#include "exchange/AdxFile.h"

#include <QIODevice>

namespace dx {

namespace {

bool is(QStringView name, const char* what) { return name.compare(QLatin1String(what), Qt::CaseInsensitive) == 0; }

} // namespace

std::unique_ptr<AdifRecordSource> openAdifRecords(QIODevice* device)
{
    // Blanks and a UTF-8 byte order mark may stand before the first tag.
    const QByteArray head = device->peek(4096);
    qsizetype i = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < head.size() && (head[i] == ' ' || head[i] == '\t' || head[i] == '\r' || head[i] == '\n'))
        ++i;
    const QByteArray start = head.mid(i, 5).toUpper();
    if (start.startsWith("<?XML") || start.startsWith("<ADX"))
        return std::make_unique<AdxReader>(device);
    return std::make_unique<AdifReader>(device);
}

AdxReader::AdxReader(QIODevice* device) : dev_(device), xml_(device) {}

// The XML stream reads its device in blocks, so this position can lie past the end of the record
// just returned; it suits progress, not locating a record.
qint64 AdxReader::bytesRead() const { return dev_->pos(); }

// Must be called while the stream stands on the start tag, as the attributes are gone once the
// text is read. An APP element with PROGRAMID "abc" and FIELDNAME "note" gives APP_ABC_NOTE, the
// form AdxWriter::field() splits again.
QByteArray AdxReader::fieldName() const
{
    const QXmlStreamAttributes a = xml_.attributes();
    if (is(xml_.name(), "APP"))
        return ("APP_" + a.value(QLatin1String("PROGRAMID")).toString() + u'_'
                + a.value(QLatin1String("FIELDNAME")).toString())
            .trimmed().toUpper().toLatin1();
    if (is(xml_.name(), "USERDEF"))
        return a.value(QLatin1String("FIELDNAME")).toString().trimmed().toUpper().toLatin1();
    return xml_.name().toString().toUpper().toLatin1();
}

QString AdxReader::brokenHere() const
{
    return QStringLiteral("the XML of the file is broken at line %1 (%2); nothing after it could be read")
        .arg(xml_.lineNumber())
        .arg(xml_.errorString());
}

bool AdxReader::next(AdifRecord& rec)
{
    // Callers pass the same record again, so nothing of the previous one may remain.
    rec.fields.clear();
    rec.number = rec.line = 0;
    rec.offset = 0;
    rec.error.clear();
    if (done_)
        return false;
    while (!xml_.atEnd()) {
        if (xml_.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (!rootSeen_) {
            if (!is(xml_.name(), "ADX")) // some other XML: no ADIF in it
                break;
            rootSeen_ = true;
            continue;
        }
        if (is(xml_.name(), "HEADER") || is(xml_.name(), "RECORDS"))
            continue; // their children are read as they come
        if (!is(xml_.name(), "RECORD")) {
            // Skipping the whole element also keeps a RECORD nested in it from being taken for a
            // contact.
            xml_.skipCurrentElement(); // a header field, or something unknown
            continue;
        }
        rec.line = int(xml_.lineNumber());
        rec.offset = xml_.characterOffset();
        // readElementText() stops at the field's end tag, so the loop goes from sibling to sibling
        // and ends at the end of the RECORD.
        while (xml_.readNextStartElement()) {
            const QByteArray name = fieldName();
            QString value = xml_.readElementText(QXmlStreamReader::SkipChildElements);
            if (!name.isEmpty())
                rec.fields.push_back({name, std::move(value)});
        }
        rec.number = ++count_;
        // The fields read before the break stay in the record, but the error makes the import
        // reject it. done_ makes the following call return false.
        if (xml_.hasError()) {
            rec.error = brokenHere();
            done_ = true;
        }
        return true;
    }
    done_ = true;
    if (rootSeen_ && xml_.hasError()) {
        // Broken between records: counted as one record that could not be read.
        rec.number = ++count_;
        rec.line = int(xml_.lineNumber());
        rec.error = brokenHere();
        return true;
    }
    return false;
}

AdxWriter::AdxWriter(QIODevice* device) : xml_(device)
{
    xml_.setAutoFormatting(true);
    xml_.writeStartDocument();
    xml_.writeStartElement(QStringLiteral("ADX"));
}

void AdxWriter::header(const QVector<AdifField>& fields)
{
    xml_.writeStartElement(QStringLiteral("HEADER"));
    for (const AdifField& f : fields)
        xml_.writeTextElement(QString::fromLatin1(f.name), f.value);
    xml_.writeEndElement();
    // RECORDS stays open for the records to come; finish() closes it.
    xml_.writeStartElement(QStringLiteral("RECORDS"));
}

void AdxWriter::field(const char* name, const QString& value)
{
    if (!inRecord_) {
        xml_.writeStartElement(QStringLiteral("RECORD"));
        inRecord_ = true;
    }
    const QString n = QString::fromLatin1(name);
    // APP_<PROGRAMID>_<FIELDNAME>; the program id holds no '_'.
    const qsizetype cut = n.startsWith(QLatin1String("APP_")) ? n.indexOf(u'_', 4) : -1;
    // APP_ABC_NOTE has its cut at 7, giving "ABC" and "NOTE". Without a second underscore, or with
    // an empty program id (cut 4), the name is written as a plain element.
    if (cut > 4) {
        xml_.writeStartElement(QStringLiteral("APP"));
        xml_.writeAttribute(QStringLiteral("PROGRAMID"), n.mid(4, cut - 4));
        xml_.writeAttribute(QStringLiteral("FIELDNAME"), n.mid(cut + 1));
        xml_.writeAttribute(QStringLiteral("TYPE"), QStringLiteral("S"));
        writeText(value);
        xml_.writeEndElement();
    } else {
        xml_.writeStartElement(n);
        writeText(value);
        xml_.writeEndElement();
    }
}

void AdxWriter::writeText(const QString& value)
{
    // A reader turns a line break CR LF into LF: a CR goes out as a reference.
    qsizetype from = 0;
    // For "a\r\nb" this writes "a", the reference, and then "\nb" after the loop.
    for (qsizetype cr; (cr = value.indexOf(u'\r', from)) >= 0; from = cr + 1) {
        xml_.writeCharacters(value.mid(from, cr - from));
        xml_.writeEntityReference(QStringLiteral("#13"));
    }
    xml_.writeCharacters(value.mid(from));
}

void AdxWriter::endRecord()
{
    // A record without fields has no open element yet; without this start, the end below would
    // close RECORDS instead.
    if (!inRecord_)
        xml_.writeStartElement(QStringLiteral("RECORD"));
    xml_.writeEndElement();
    inRecord_ = false;
}

bool AdxWriter::finish()
{
    xml_.writeEndElement(); // RECORDS
    xml_.writeEndElement(); // ADX
    xml_.writeEndDocument();
    return !xml_.hasError();
}

} // namespace dx
