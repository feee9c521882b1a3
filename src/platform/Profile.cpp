#include "platform/Profile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace dx::profile {

namespace {

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// "[name]" -> name, else null.
QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(u'[')) {
        const int end = t.indexOf(u']');
        if (end > 0)
            return t.mid(1, end - 1).trimmed();
    }
    return {};
}

bool splitEntry(const QString& line, QString& key, QString& value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return false;
    const int eq = t.indexOf(u'=');
    if (eq < 0)
        return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    return true;
}

} // namespace

QString getString(const QString& section, const QString& key, const QString& defaultValue,
                  const QString& path)
{
    QString result = defaultValue;
    bool inSection = false;
    for (const QString& line : readLines(path)) {
        const QString name = sectionName(line);
        if (!name.isNull()) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k, v;
        if (inSection && splitEntry(line, k, v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            // A value in matching quotes comes back without them.
            if (v.size() >= 2 && ((v.startsWith(u'"') && v.endsWith(u'"')) ||
                                  (v.startsWith(u'\'') && v.endsWith(u'\''))))
                v = v.mid(1, v.size() - 2);
            result = v;
            break;
        }
    }
    const int nul = result.indexOf(QChar(0));
    if (nul >= 0)
        result.truncate(nul);
    if (result.size() > kReadBuffer - 1)
        result.truncate(kReadBuffer - 1);
    return result;
}

bool writeString(const QString& section, const QString& key, const QString& value,
                 const QString& path)
{
    QStringList lines = readLines(path);
    const QString entry = key + u'=' + value;
    int sectionStart = -1; // index of the section's header line
    int insertAt = -1;     // after the section's last entry
    bool done = false;
    for (int i = 0; i < lines.size() && !done; ++i) {
        const QString name = sectionName(lines[i]);
        if (!name.isNull()) {
            if (sectionStart >= 0)
                break; // left our section without finding the key
            if (name.compare(section, Qt::CaseInsensitive) == 0) {
                sectionStart = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        QString k, v;
        if (splitEntry(lines[i], k, v)) {
            if (k.compare(key, Qt::CaseInsensitive) == 0) {
                lines[i] = entry;
                done = true;
            } else {
                insertAt = i + 1;
            }
        }
    }
    if (!done) {
        if (sectionStart >= 0) {
            lines.insert(insertAt, entry);
        } else {
            lines << u'[' + section + u']' << entry;
        }
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return f.commit();
}

} // namespace dx::profile
