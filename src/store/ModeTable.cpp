/*
 * Translates between the mode names of a log and ADIF mode/submode pairs, and sorts modes into
 * phone, CW, data or image. Two constant tables feed index(), which builds hash lookups from them
 * once and shares them read-only afterwards. Names are compared through key(), so letter case and
 * outer blanks do not matter. adifPairOf() is the central step: modeKind() goes through it to find
 * a class, while ownModeName() walks the log's own table in the opposite direction.
 */
#include "store/ModeTable.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace dx {

namespace {

// Names of the log that stand for an ADIF pair.
struct OwnName {
    const char* log;
    // Must be in capitals like the submode, because ownModeName() compares both with the output of
    // key().
    const char* mode;
    const char* submode;
};
// Each pair may stand here only once: ownModeName() returns the first match, so a second log name
// for the same pair would never be given back.
const OwnName kOwnNames[] = {
    {"USB", "SSB", "USB"},   {"LSB", "SSB", "LSB"},     {"SSB", "SSB", ""},
    {"Packet", "PKT", ""},   {"Amtor", "TOR", "AMTORFEC"}, {"Wetor", "TOR", ""},
    {"PSK31", "PSK", "PSK31"}, {"PSK63", "PSK", "PSK63"}, {"FT4", "MFSK", "FT4"},
    {"JS8", "MFSK", "JS8"},
};

// The ADIF 3.1.4 enumeration of modes, each with its submodes ('|' between
// them) and its class.  An export writes only these names, so every reader
// takes its file.
struct AdifModeRow {
    const char* mode;
    const char* submodes;
    ModeKind kind;
};
constexpr ModeKind P = ModeKind::Phone, C = ModeKind::CW, D = ModeKind::Data, I = ModeKind::Image;
// Names must be in capitals, since index() stores them as written while lookups use key(). Where a
// list runs over several string literals, the '|' has to stay at the break, or the two names
// beside it would merge into one.
const AdifModeRow kAdifModes[] = {
    {"AM", "", P}, {"ARDOP", "", D}, {"ATV", "", I}, {"CHIP", "CHIP64|CHIP128", D}, {"CLO", "", D},
    {"CONTESTI", "", D}, {"CW", "PCW", C}, {"DIGITALVOICE", "C4FM|DMR|DSTAR|FREEDV|M17", P},
    {"DOMINO", "DOM-M|DOM4|DOM5|DOM8|DOM11|DOM16|DOM22|DOM44|DOM88|DOMINOEX|DOMINOF", D},
    {"DYNAMIC", "VARA HF|VARA SATELLITE|VARA FM 1200|VARA FM 9600", D}, {"FAX", "", I}, {"FM", "", P},
    {"FSK441", "", D}, {"FT8", "", D},
    {"HELL", "FMHELL|FSKHELL|HELL80|HELLX5|HELLX9|HFSK|PSKHELL|SLOWHELL", D},
    {"ISCAT", "ISCAT-A|ISCAT-B", D}, {"JT4", "JT4A|JT4B|JT4C|JT4D|JT4E|JT4F|JT4G", D}, {"JT6M", "", D},
    {"JT9", "JT9-1|JT9-2|JT9-5|JT9-10|JT9-30|JT9A|JT9B|JT9C|JT9D|JT9E|JT9E FAST|JT9F|JT9F FAST|"
            "JT9G|JT9G FAST|JT9H|JT9H FAST", D},
    {"JT44", "", D}, {"JT65", "JT65A|JT65B|JT65B2|JT65C|JT65C2", D},
    {"MFSK", "FSQCALL|FST4|FST4W|FT4|JS8|JTMS|MFSK4|MFSK8|MFSK11|MFSK16|MFSK22|MFSK31|MFSK32|"
             "MFSK64|MFSK64L|MFSK128|MFSK128L|Q65", D},
    {"MSK144", "", D}, {"MT63", "", D},
    {"OLIVIA", "OLIVIA 4/125|OLIVIA 4/250|OLIVIA 8/250|OLIVIA 8/500|OLIVIA 16/500|OLIVIA 16/1000|"
               "OLIVIA 32/1000", D},
    {"OPERA", "OPERA-BEACON|OPERA-QSO", D}, {"PAC", "PAC2|PAC3|PAC4", D}, {"PAX", "PAX2", D}, {"PKT", "", D},
    {"PSK", "8PSK125|8PSK125F|8PSK125FL|8PSK250|8PSK250F|8PSK250FL|8PSK500|8PSK500F|8PSK1000|"
            "8PSK1000F|8PSK1200F|FSK31|PSK10|PSK31|PSK63|PSK63F|PSK63RC10|PSK63RC20|PSK63RC32|"
            "PSK63RC4|PSK63RC5|PSK125|PSK125RC10|PSK125RC12|PSK125RC16|PSK125RC4|PSK125RC5|PSK250|"
            "PSK250RC2|PSK250RC3|PSK250RC5|PSK250RC6|PSK250RC7|PSK500|PSK500RC2|PSK500RC3|PSK500RC4|"
            "PSK800RC2|PSK1000|PSK1000RC2|PSKAM10|PSKAM31|PSKAM50|PSKFEC31|QPSK31|QPSK63|QPSK125|"
            "QPSK250|QPSK500|SIM31", D},
    {"PSK2K", "", D}, {"Q15", "", D}, {"QRA64", "QRA64A|QRA64B|QRA64C|QRA64D|QRA64E", D},
    {"ROS", "ROS-EME|ROS-HF|ROS-MF", D}, {"RTTY", "ASCI", D}, {"RTTYM", "", D}, {"SSB", "LSB|USB", P},
    {"SSTV", "", I}, {"T10", "", D},
    {"THOR", "THOR-M|THOR4|THOR5|THOR8|THOR11|THOR16|THOR22|THOR25X4|THOR50X1|THOR50X2|THOR100", D},
    {"THRB", "THRBX|THRBX1|THRBX2|THRBX4|THROB1|THROB2|THROB4", D},
    {"TOR", "AMTORFEC|GTOR|NAVTEX|SITORB", D}, {"V4", "", D}, {"VOI", "", P}, {"WINMOR", "", D},
    {"WSPR", "", D},
};

// After the log's own list, in this order.
const char* const kCommon[] = {"FT8", "FT4", "JS8", "PSK31", "Q65", "MSK144", "JT65", "OLIVIA",
                               "SSTV", "DIGITALVOICE", "FST4", "JT9", "WSPR", "RTTY", "PSK63",
                               "VARA HF", "C4FM", "DMR", "DSTAR", "FREEDV", "HELL", "FAX", "ATV"};

struct Index {
    QHash<QString, ModeKind> modes;           // ADIF mode -> class
    QHash<QString, QString> modeOfSubmode;    // ADIF submode -> its mode
    // The pointers lead into kOwnNames, which lives as long as the program.
    QHash<QString, const OwnName*> own;       // log name, upper case -> its pair
    QStringList everyName;                    // modes and submodes, sorted
};

const Index& index()
{
    // A local static is initialised on the first call only, and the language makes that step
    // thread-safe.
    static const Index x = [] {
        Index i;
        for (const AdifModeRow& r : kAdifModes) {
            const QString mode = QLatin1String(r.mode);
            i.modes.insert(mode, r.kind);
            i.everyName << mode;
            // Skipping empty parts keeps a mode without submodes from adding an empty name to the
            // lookup and to the list.
            for (const QString& sub : QString::fromLatin1(r.submodes).split(u'|', Qt::SkipEmptyParts)) {
                i.modeOfSubmode.insert(sub, mode);
                i.everyName << sub;
            }
        }
        for (const OwnName& o : kOwnNames)
            i.own.insert(QString::fromLatin1(o.log).toUpper(), &o);
        // Plain character order puts digits before letters, so 8PSK125 comes ahead of AM.
        std::sort(i.everyName.begin(), i.everyName.end());
        return i;
    }();
    return x;
}

QString key(const QString& name) { return name.trimmed().toUpper(); }

} // namespace

bool isAdifMode(const QString& name) { return index().modes.contains(key(name)); }

QString adifModeOfSubmode(const QString& name) { return index().modeOfSubmode.value(key(name)); }

bool isAdifSubmodeOf(const QString& submode, const QString& mode)
{
    const QString m = adifModeOfSubmode(submode);
    // The check for an empty result matters: without it an unknown submode and an empty mode would
    // compare equal.
    return !m.isEmpty() && m == key(mode);
}

std::optional<ModePair> adifPairOf(const QString& logName)
{
    const QString k = key(logName);
    if (k.isEmpty())
        return std::nullopt;
    const Index& x = index();
    // The log's own names win over the enumeration. "Packet" becomes PKT with no submode, and a
    // missing key yields a null pointer, which falls through to the ADIF modes and then the
    // submodes: "ft8" gives FT8 alone, "vara hf" gives DYNAMIC with VARA HF.
    if (const OwnName* o = x.own.value(k))
        return ModePair{QLatin1String(o->mode), QLatin1String(o->submode)};
    if (x.modes.contains(k))
        return ModePair{k, QString()};
    if (const auto it = x.modeOfSubmode.constFind(k); it != x.modeOfSubmode.constEnd())
        return ModePair{it.value(), k};
    return std::nullopt;
}

QString ownModeName(const QString& mode, const QString& submode)
{
    const QString m = key(mode), s = key(submode);
    // Both halves must match exactly. SSB with USB gives "USB" and SSB alone gives "SSB", but PSK
    // with PSK125 has no entry and gives an empty string.
    for (const OwnName& o : kOwnNames)
        if (m == QLatin1String(o.mode) && s == QLatin1String(o.submode))
            return QLatin1String(o.log);
    return {};
}

ModeKind modeKind(const QString& name)
{
    const QString k = key(name);
    // PHONE, DV and IMAGE are class words outside both tables, so they are settled before the
    // lookup, which would otherwise class them as data.
    if (k == QLatin1String("PHONE") || k == QLatin1String("DV"))
        return ModeKind::Phone;
    if (k == QLatin1String("IMAGE"))
        return ModeKind::Image;
    const auto pair = adifPairOf(k);
    if (!pair)
        return ModeKind::Data;
    // The class hangs on the mode, not the submode: "USB" resolves to SSB and so to phone, "PCW"
    // to CW.
    return index().modes.value(pair->mode, ModeKind::Data);
}

QStringList entryModeList(const QStringList& logModes)
{
    QStringList out;
    QSet<QString> seen;
    // Compares by key() but stores the text as given, so the first spelling wins: a log's "Ft8"
    // stays and the later "FT8" is dropped. Only names are compared, not pairs, so "Packet" and
    // "PKT" can both appear.
    auto add = [&](const QString& m) {
        const QString k = key(m);
        if (!k.isEmpty() && !seen.contains(k)) {
            seen.insert(k);
            out << m;
        }
    };
    for (const QString& m : logModes)
        add(m);
    for (const char* m : kCommon)
        add(QLatin1String(m));
    for (const QString& m : index().everyName)
        add(m);
    return out;
}

} // namespace dx
