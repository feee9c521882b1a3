#pragma once
// Text boxes for stored free text (comments): any text shows in well under a
// second, and a paste or drop takes at most kMaxTextChars characters.
//
// Laying out one very long line costs a text box time that grows with the
// square of the line's length, so a box shows at most kMaxTextChars
// characters of a stored text and breaks overlong words anywhere.  The
// whole text stays with the box: boxText() gives it back as long as the
// shown part was not edited, so a save never cuts what was stored.
#include <QString>
#include <QTextEdit>

namespace dx {

// A plain-text box whose paste and drop stop at kMaxTextChars characters.
class CappedTextEdit : public QTextEdit {
public:
    explicit CappedTextEdit(QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

// Shows a stored text in the box (see above).
void showText(QTextEdit* box, const QString& text);
// The box's text: the whole stored text while its shown part is unchanged,
// else what the box holds.
QString boxText(const QTextEdit* box);

} // namespace dx
