#pragma once
// ADX, the XML form of ADIF that some logbook programs write: <ADX> with a
// <HEADER> of fields and <RECORDS> of <RECORD> elements, one element per
// field.  Records come out as the ADI reader gives them, so both forms map
// onto the log alike: <APP PROGRAMID="P" FIELDNAME="F"> becomes APP_P_F and
// <USERDEF FIELDNAME="F"> becomes F.
#include "exchange/AdifFile.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace dx {

class AdxReader : public AdifRecordSource {
public:
    explicit AdxReader(QIODevice* device);

    bool next(AdifRecord& record) override;
    qint64 bytesRead() const override;
    const QString& deviceError() const override { return deviceError_; }
    bool foundAdif() const override { return rootSeen_; }

private:
    // The field an element of a record or of the header stands for.
    QByteArray fieldName() const;
    QString brokenHere() const;

    QIODevice* dev_;
    QXmlStreamReader xml_;
    bool rootSeen_ = false;
    bool done_ = false;
    int count_ = 0;
    QString deviceError_;
};

// Writes ADX: the header fields, then one <RECORD> per record.  Fields named
// APP_<PROGRAMID>_<NAME> become <APP> elements.
class AdxWriter {
public:
    explicit AdxWriter(QIODevice* device);
    void header(const QVector<AdifField>& fields);
    void field(const char* name, const QString& value);
    void endRecord();
    // Closes the document; false when the device refused.
    bool finish();

private:
    void writeText(const QString& value);
    QXmlStreamWriter xml_;
    bool inRecord_ = false;
};

} // namespace dx
