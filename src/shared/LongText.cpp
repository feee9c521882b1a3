/*
 * Keeps a cut text whole by hanging two properties on the box, the full text and the part shown.
 * showText() sets or clears both, and boxText() compares the box's content with the shown part to
 * choose what to return. The cap in CappedTextEdit does not limit typing.
 */
#include "shared/LongText.h"

#include "shared/TextLimits.h"

#include <QMimeData>
#include <QTextCursor>

namespace dx {

namespace {

const char* const kFullText = "dxFullText";
const char* const kShownText = "dxShownText";
// Words longer than this are broken anywhere rather than at word ends.
constexpr int kLongWord = 200;

bool hasLongWord(const QString& s)
{
    int run = 0;
    for (QChar c : s) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongWord)
            return true;
    }
    return false;
}

} // namespace

CappedTextEdit::CappedTextEdit(QWidget* parent) : QTextEdit(parent) { setAcceptRichText(false); }

void CappedTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    const QTextCursor cursor = textCursor();
    // Selected text is about to be replaced, so it counts as free: a full box with 100 characters
    // selected takes 100. Typing past the limit can make this negative, hence the clamp below.
    const qsizetype room = kMaxTextChars - (toPlainText().size() - (cursor.selectionEnd() - cursor.selectionStart()));
    QString text = source->text();
    if (text.size() > room)
        text.truncate(std::max<qsizetype>(room, 0));
    // An empty text still goes in over a selection, which it deletes.
    if (!text.isEmpty() || cursor.hasSelection())
        insertPlainText(text);
}

void showText(QTextEdit* box, const QString& text)
{
    const QString shown = text.size() > kMaxTextChars ? text.left(kMaxTextChars) : text;
    box->setWordWrapMode(hasLongWord(shown) ? QTextOption::WrapAnywhere
                                            : QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setPlainText(shown);
    if (shown.size() == text.size()) {
        // Without this, the text of an earlier, longer value would stay with the box.
        box->setProperty(kFullText, QVariant());
        box->setProperty(kShownText, QVariant());
    } else {
        box->setProperty(kFullText, text);
        box->setProperty(kShownText, shown);
    }
}

QString boxText(const QTextEdit* box)
{
    const QString now = box->toPlainText();
    const QVariant full = box->property(kFullText);
    if (full.isValid() && now == box->property(kShownText).toString())
        return full.toString();
    return now;
}

} // namespace dx
