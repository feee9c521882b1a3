/*
 * Turns one line from a cluster node into a spot, plain text or a dropped line. parse cleans the
 * line, picks one of two patterns and passes the captured fields to fill, which converts what both
 * forms share. kFreq and kCall must each hold exactly one capture group, because parse picks its
 * fields by group number.
 */
#include "cluster/DxSpot.h"

#include <QLocale>
#include <QRegularExpression>

namespace dx {

namespace {

// A frequency in kHz: digits, optionally a point and more digits.
const QString kFreq = QStringLiteral(R"((\d{1,8}(?:\.\d{1,6})?))");
// A call sign needs a digit and a letter in either order: the first alternative takes "JA1XYZ",
// the second "LA100", and neither takes "14025" or "CQ".
const QString kCall = QStringLiteral(R"(([A-Za-z0-9/]*[0-9][A-Za-z0-9/]*[A-Za-z][A-Za-z0-9/]*|[A-Za-z0-9/]*[A-Za-z][A-Za-z0-9/]*[0-9][A-Za-z0-9/]*))");

// The comment is matched lazily up to an anchored end, and at most one word may follow the time,
// so "CW 1200Z up 1 1234Z FN20" gives the time 1234 and keeps 1200Z in the comment.
const QRegularExpression& realTime()
{
    // spotter(colon) freq call comment HHMMZ [locator or country]
    static const QRegularExpression re(QStringLiteral(R"(^DX de ([A-Za-z0-9/\-#]+):\s*)") + kFreq +
                                       QStringLiteral(R"(\s+)") + kCall +
                                       QStringLiteral(R"((?:\s+(.*?))?\s+(\d{4})Z(?:\s+(\S+))?$)"));
    return re;
}

const QRegularExpression& showDx()
{
    // freq call dd-Mon-yyyy HHMMZ comment <spotter>
    static const QRegularExpression re(QStringLiteral("^") + kFreq + QStringLiteral(R"(\s+)") + kCall +
                                       QStringLiteral(R"(\s+(\d{1,2}-[A-Za-z]{3}-\d{4})\s+(\d{4})Z(?:\s+(.*?))?\s*<([A-Za-z0-9/\-#]+)>$)"));
    return re;
}

QTime hhmm(const QString& s)
{
    return QTime(s.left(2).toInt(), s.mid(2, 2).toInt()); // invalid when out of range
}

// On false the spot is partly filled and must not be used. A frequency of 0 or a time such as 2460
// fails here although the pattern matched.
bool fill(DxSpot& spot, const QString& freq, const QString& call, const QString& time)
{
    bool ok = false;
    spot.kHz = QLocale::c().toDouble(freq, &ok);
    spot.frequencyText = freq;
    spot.call = call.toUpper();
    spot.time = hhmm(time);
    return ok && spot.kHz > 0 && spot.time.isValid();
}

} // namespace

SpotParser::Line SpotParser::parse(const QString& raw)
{
    Line out;
    QString line = raw;
    line.remove(QChar(0x07));
    line.remove(u'\r');
    line.remove(u'\n');
    out.text = line;
    line = line.trimmed();

    if (line.startsWith(QLatin1String("DX de "), Qt::CaseInsensitive)) {
        // The pattern is case-sensitive, so the six characters found are replaced by the exact
        // prefix and "dx de" matches too.
        const QRegularExpressionMatch m = realTime().match(QStringLiteral("DX de ") + line.mid(6));
        DxSpot& s = out.spot;
        if (m.hasMatch() && fill(s, m.captured(2), m.captured(3), m.captured(5))) {
            s.spotter = m.captured(1).toUpper();
            s.comment = m.captured(4).trimmed();
            s.locator = m.captured(6);
            out.kind = Kind::Spot;
        } else {
            ++dropped_;
            out.kind = Kind::Dropped;
        }
        return out;
    }
    const QRegularExpressionMatch m = showDx().match(line);
    if (m.hasMatch()) {
        DxSpot& s = out.spot;
        if (fill(s, m.captured(1), m.captured(2), m.captured(4))) {
            s.date = m.captured(3);
            s.comment = m.captured(5).trimmed();
            s.spotter = m.captured(6).toUpper();
            out.kind = Kind::Spot;
        } else {
            ++dropped_;
            out.kind = Kind::Dropped;
        }
    }
    return out;
}

} // namespace dx
