/*
 * Supplies both halves of a contact display: otherAdifFields reads name and value pairs from the
 * log, while ContactFields creates the boxes and later arranges them. The two halves share no
 * state. The constructor only makes the widgets, which leaves the window free to create its own
 * extra box before it calls addTo with its grid.
 */
#include "queries/ContactFields.h"

#include "store/DbEngine.h"
#include "store/LogSchema.h"

#include <QSqlQuery>
#include <QStringList>

#include "shared/Routines.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace dx {

QList<std::pair<QString, QString>> otherAdifFields(Database& db, qint64 id)
{
    QList<std::pair<QString, QString>> out;
    // Logs below this schema version leave with an empty list before the queries below name
    // columns and a table that such logs may not have.
    if (logSchemaVersion(db) < kContactFieldsVersion)
        return out;
    // cols and names grow in step, so index i gives both the selected value and its ADIF name;
    // SUBMODE is index 0 in each.
    QStringList cols{submodeColumn()};
    QStringList names{QStringLiteral("SUBMODE")};
    for (const ContactFieldColumn& c : contactFieldColumns()) {
        cols << QLatin1String(c.column);
        names << QLatin1String(c.adif);
    }
    QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM dx_contact WHERE ID = ?").arg(cols.join(u',')), {id});
    // A null column converts to an empty string, so null and empty values are both left out. An id
    // with no contact adds nothing here.
    if (q.next())
        for (int i = 0; i < int(cols.size()); ++i)
            if (const QString v = q.value(i).toString(); !v.isEmpty())
                out.push_back({names.at(i), v});
    QSqlQuery k = db.query(QStringLiteral("SELECT Name, Value FROM %1 WHERE ContactID = ? ORDER BY Position")
                               .arg(contactFieldTable()), {id});
    // Unlike the columns above, these fields are added even when their value is empty.
    while (k.next())
        out.push_back({k.value(0).toString(), k.value(1).toString()});
    return out;
}

ContactFields::ContactFields(QWidget* parent) : parent_(parent)
{
    auto box = [parent](const char* name, const QString& label) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setAccessibleName(label);
        return e;
    };
    callSign = box("txtCallSign", QCoreApplication::translate("ContactFields", "CallSign"));
    date = box("txtDate", QCoreApplication::translate("ContactFields", "Date"));
    time = box("txtTime", QCoreApplication::translate("ContactFields", "Time"));
    freq = box("txtFreq", QCoreApplication::translate("ContactFields", "Frequency"));
    location = box("txtLocation", QCoreApplication::translate("ContactFields", "Location"));
    band = new QLabel(parent);
    band->setObjectName(QStringLiteral("lblBand"));
    band->setAccessibleName(QCoreApplication::translate("ContactFields", "Band"));
    band->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    band->setMinimumWidth(twips(500));
    comment = new QTextEdit(parent);
    comment->setObjectName(QStringLiteral("txtComment"));
    comment->setAccessibleName(QCoreApplication::translate("ContactFields", "Comment"));
    // Pasted text loses its formatting, so the comment stays plain text.
    comment->setAcceptRichText(false);
    comment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void ContactFields::addTo(QGridLayout* grid, int span, QWidget* besideLocation) const
{
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, parent_);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(QCoreApplication::translate("ContactFields", "CallSign:"), callSign), 0, 0);
    grid->addWidget(callSign, 0, 1, 1, span);
    grid->addWidget(label(QCoreApplication::translate("ContactFields", "Date:"), date), 1, 0);
    grid->addWidget(date, 1, 1, 1, span);
    grid->addWidget(label(QCoreApplication::translate("ContactFields", "Time:"), time), 2, 0);
    grid->addWidget(time, 2, 1, 1, span);
    grid->addWidget(label(QCoreApplication::translate("ContactFields", "Frequency:"), freq), 3, 0);
    // Frequency, its unit, the band and its unit share one grid cell range through this nested
    // row, which the grid owns once addLayout is called.
    auto* freqRow = new QHBoxLayout;
    freqRow->addWidget(freq);
    freqRow->addWidget(new QLabel(QCoreApplication::translate("ContactFields", "Mhz"), parent_));
    freqRow->addWidget(band);
    freqRow->addWidget(new QLabel(QStringLiteral("m"), parent_));
    grid->addLayout(freqRow, 3, 1, 1, span);
    grid->addWidget(label(QCoreApplication::translate("ContactFields", "Location:"), location), 4, 0);
    // The extra widget takes the last spanned column: with span 3, location covers columns 1 and 2
    // and the widget sits in column 3. A span of at least 2 is therefore needed when
    // besideLocation is given, or location has no column left.
    if (besideLocation) {
        grid->addWidget(location, 4, 1, 1, span - 1);
        grid->addWidget(besideLocation, 4, span);
    } else {
        grid->addWidget(location, 4, 1, 1, span);
    }
    grid->addWidget(label(QCoreApplication::translate("ContactFields", "Comment:"), comment), 5, 0, Qt::AlignTop);
    grid->addWidget(comment, 5, 1, 1, span);
}

} // namespace dx
