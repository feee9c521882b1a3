#pragma once
// The lines a DX cluster node sends, read as spots: the real-time form
// "DX de W3LPL:  14025.0  JA1XYZ  CW up 1  1234Z" and the form of the
// answer to sh/dx "14025.0  JA1XYZ  25-Dec-2026 1234Z  CW up 1  <W3LPL>".
// Lines are read by fields, not columns, as the node programs (DX Spider,
// AR-Cluster, CC Cluster) place them differently.
#include <QString>
#include <QTime>

namespace dx {

struct DxSpot {
    QString spotter;       // "W3LPL", without the colon or the brackets
    double kHz = 0;        // as the node sends it
    QString frequencyText; // the frequency as sent, "14025.0"
    QString call;          // the spotted call sign, upper case
    QString comment;
    QTime time;            // UTC, from HHMMZ
    QString date;          // "25-Dec-2026" in the sh/dx form, else empty
    QString locator;       // what some nodes put after the time, else empty
    QString mode;          // the mode where the source names it (a WSJT-X decode), else empty
    bool decoded = false;  // heard by WSJT-X here, not spotted by a node
    QString timeText() const { return time.toString(QStringLiteral("HHmm")) + u'Z'; }
};

class SpotParser {
public:
    enum class Kind { Spot, Text, Dropped };
    struct Line {
        Kind kind = Kind::Text;
        DxSpot spot;  // for Spot
        QString text; // the line as shown, for Text (BEL and line ends removed)
    };
    // A "DX de" line that is not a well-formed spot is dropped and counted;
    // a line of neither spot form is text.
    Line parse(const QString& line);
    int dropped() const { return dropped_; }

private:
    int dropped_ = 0;
};

} // namespace dx
