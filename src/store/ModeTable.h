#pragma once
// The one table of modes: the ADIF 3.1.4 mode and submode enumeration, the
// log's own names that stand for a pair (USB for SSB/USB, Packet for PKT),
// each mode's class, and the order the entry's mode list offers them in.
// Import, export, the entry and the DXCC standings all read it.
#include <QString>
#include <QStringList>

#include <optional>

namespace dx {

// What kind of signal a mode is, as awards group them.
enum class ModeKind { Phone, CW, Data, Image };

struct ModePair {
    QString mode;    // an ADIF mode
    QString submode; // one of its submodes, or empty
};

// Whether a name (any letter case, blanks around it ignored) is a mode of
// the ADIF enumeration.
bool isAdifMode(const QString& name);
// The ADIF mode a submode belongs to ("FT4" -> "MFSK"); empty when the name
// is no submode of the enumeration.
QString adifModeOfSubmode(const QString& name);
// Whether the submode is one of the mode's in the enumeration.
bool isAdifSubmodeOf(const QString& submode, const QString& mode);

// The ADIF pair a name of the log stands for: a log name of its own (USB,
// Packet, Wetor), an ADIF mode (FT8) or an ADIF submode (VARA HF, OLIVIA
// 8/250).  Nothing for a name outside the table.
std::optional<ModePair> adifPairOf(const QString& logName);
// The log's own name for an ADIF pair (SSB/USB -> "USB"), empty when the
// pair has none.
QString ownModeName(const QString& mode, const QString& submode);

// The class of a log name, ADIF mode or submode; a name outside the table
// counts as data.
ModeKind modeKind(const QString& name);

// The entry's mode list: the log's modes as the log keeps them, then the
// common modes of today (FT8, FT4, JS8, PSK31, Q65, MSK144, JT65, OLIVIA,
// SSTV, DIGITALVOICE ...), then every other ADIF mode and submode in
// alphabetical order; each name once (letter case aside).
QStringList entryModeList(const QStringList& logModes);

} // namespace dx
