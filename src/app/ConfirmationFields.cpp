/*
 * Shows a contact's confirmations and lets the operator edit the card's sent status and date.
 * show() or clear() fills stored_, card_ and the two input fields, showSummary() builds the label
 * from the stored values, and read() takes the edited ones back for a save. stored_ follows the
 * order of confirmationColumns() and is read by position: sent, sent date, received, received date
 * for the card at 0 to 3, LoTW at 4 to 7 and eQSL at 8 to 11.
 */
#include "app/ConfirmationFields.h"

#include "logging/ContactWriter.h"
#include "store/DbEngine.h"
#include "store/LogSchema.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace dx {

namespace {

// Expects a trimmed upper-case letter, as confirmationWords passes it; other text gives an empty
// word, which drops this half of the summary.
QString sentWord(const QString& s)
{
    if (s == QLatin1String("Y"))
        return QCoreApplication::translate("ConfirmationFields", "sent");
    if (s == QLatin1String("N"))
        return QCoreApplication::translate("ConfirmationFields", "not sent");
    if (s == QLatin1String("R"))
        return QCoreApplication::translate("ConfirmationFields", "requested");
    if (s == QLatin1String("Q"))
        return QCoreApplication::translate("ConfirmationFields", "queued");
    if (s == QLatin1String("I"))
        return QCoreApplication::translate("ConfirmationFields", "ignored");
    return {};
}

QString rcvdWord(const QString& s)
{
    if (s == QLatin1String("Y"))
        return QCoreApplication::translate("ConfirmationFields", "received");
    if (s == QLatin1String("V"))
        return QCoreApplication::translate("ConfirmationFields", "verified");
    if (s == QLatin1String("R"))
        return QCoreApplication::translate("ConfirmationFields", "card requested");
    if (s == QLatin1String("I"))
        return QCoreApplication::translate("ConfirmationFields", "ignored");
    return {}; // N or not known: nothing to say
}

// A date without a word is dropped, since it would not say what happened on that day.
QString withDate(const QString& word, const QString& date)
{
    return word.isEmpty() || date.isEmpty() ? word : word + u' ' + date;
}

} // namespace

// The two halves are worded apart and only those with something to say are joined: sent "y" on
// 2024-01-02 with received "N" gives "sent 2024-01-02", as N has no received word. The dash
// appears only when both are empty.
QString confirmationWords(const QString& sent, const QString& sentDate, const QString& rcvd, const QString& rcvdDate)
{
    QStringList parts;
    const QString s = withDate(sentWord(sent.trimmed().toUpper()), sentDate.trimmed());
    const QString r = withDate(rcvdWord(rcvd.trimmed().toUpper()), rcvdDate.trimmed());
    if (!s.isEmpty())
        parts << s;
    if (!r.isEmpty())
        parts << r;
    return parts.isEmpty() ? QStringLiteral("—") : parts.join(QStringLiteral(", "));
}

ConfirmationFields::ConfirmationFields(std::function<QDateTime()> now, QWidget* parent)
    : QWidget(parent), now_(std::move(now))
{
    setObjectName(QStringLiteral("pnlConfirmations"));
    cboQslSent = new QComboBox(this);
    cboQslSent->setObjectName(QStringLiteral("cboQslSent"));
    cboQslSent->setAccessibleName(tr("Card sent"));
    // The letter is kept as item data and is what gets compared and saved; the text is only shown.
    // The blank entry must stay first, because clear() and show() use index 0 for no status.
    const std::pair<const char*, const char*> items[] = {{"", ""},           {"Sent", "Y"},   {"Not sent", "N"},
                                                         {"Requested", "R"}, {"Queued", "Q"}, {"Ignore", "I"}};
    for (const auto& [text, letter] : items)
        cboQslSent->addItem(QString::fromLatin1(text), QString::fromLatin1(letter));
    txtQslSentDate = new QLineEdit(this);
    txtQslSentDate->setObjectName(QStringLiteral("txtQslSentDate"));
    txtQslSentDate->setAccessibleName(tr("Card sent date"));
    txtQslSentDate->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    txtQslSentDate->setMaxLength(10);
    // Every group may be short or absent so that a date can be typed step by step: an empty field,
    // 2024, 2024-1 and 2024-01-02 all match, but the day needs the month's dash before it.
    txtQslSentDate->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\d{0,4}(-\d{0,2}(-\d{0,2})?)?)")), txtQslSentDate));
    txtQslSentDate->setFixedWidth(txtQslSentDate->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 ")) + 8);
    lblConfirmations = new QLabel(this);
    lblConfirmations->setObjectName(QStringLiteral("lblConfirmations"));
    lblConfirmations->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Lets the keyboard reach the summary, which a label would otherwise not allow by Tab.
    lblConfirmations->setFocusPolicy(Qt::TabFocus);

    auto* caption = new QLabel(tr("Card sent"), this);
    caption->setBuddy(cboQslSent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(caption);
    row->addWidget(cboQslSent);
    row->addWidget(txtQslSentDate);
    row->addWidget(lblConfirmations, 1);

    // A card marked sent (that was not) or sent without a date is dated today (UTC).
    connect(cboQslSent, &QComboBox::activated, this, [this] {
        // activated comes only from the operator's choice, not from setCurrentIndex, so show() and
        // clear() cannot put in a date.
        const QString now = cboQslSent->currentData().toString();
        // Going from N to Y replaces an old date; choosing Y again keeps the date there and fills
        // only an empty one. The day is the UTC one: 23:30 on 1 March at UTC-5 gives 2 March. An
        // empty clock function leaves the date alone.
        if (now == QLatin1String("Y") && (shownSent_ != now || txtQslSentDate->text().isEmpty()) && now_)
            txtQslSentDate->setText(now_().toUTC().date().toString(Qt::ISODate));
        // Updated on every choice, so Y, then N, then Y again counts as newly sent and is dated
        // afresh.
        shownSent_ = now;
    });
    // Comes last because clear() works on the widgets made above.
    clear();
}

void ConfirmationFields::show(const std::function<QVariant(const QString&)>& field)
{
    stored_.clear();
    known_ = true;
    try {
        for (const QString& c : confirmationColumns()) {
            const QVariant v = field(c);
            stored_ << (v.isNull() ? QString() : v.toString().trimmed());
        }
        // The QSL column is read as a number: anything but 0 means the card was received.
        card_ = field(QStringLiteral("QSL")).toLongLong() != 0;
    } catch (const DbError&) {
        // A set without the columns: nothing is known, and nothing is written back.
        known_ = false;
        // The loop may have stopped partway, so the list is rebuilt at full length; showSummary()
        // reads fixed positions and needs them all.
        stored_ = QStringList(confirmationColumns().size(), QString());
        card_ = false;
    }
    // The search is for the exact letter, hence the upper case. A letter the box does not offer
    // gives -1 and shows the blank entry.
    const int i = cboQslSent->findData(stored_[0].toUpper());
    cboQslSent->setCurrentIndex(i < 0 ? 0 : i);
    // Taken from the box and not from the stored text, so the next choice is compared with what
    // the operator saw.
    shownSent_ = cboQslSent->currentData().toString();
    txtQslSentDate->setText(stored_[1]);
    showSummary();
}

void ConfirmationFields::clear()
{
    // A new contact counts as known, so read() offers its card fields for saving even after a set
    // without the columns was shown.
    known_ = true;
    card_ = false;
    stored_ = QStringList(confirmationColumns().size(), QString());
    cboQslSent->setCurrentIndex(0);
    shownSent_.clear();
    txtQslSentDate->clear();
    showSummary();
}

void ConfirmationFields::read(ContactEntry& e) const
{
    // False after show() met a set without the columns: the fields are then blank because nothing
    // was read, and the flag tells that apart from a status left blank by the operator.
    e.withCardSent = known_;
    e.qslSent = cboQslSent->currentData().toString();
    e.qslSentDate = txtQslSentDate->text().trimmed();
}

QString ConfirmationFields::summary() const { return lblConfirmations->text(); }

// Works from the stored values and not from the input fields, so a new choice in the box leaves
// the summary as it was until show() or clear() runs again.
void ConfirmationFields::showSummary()
{
    const QStringList& s = stored_;
    // The card received is the QSL box as stored.
    const QString cardRcvd = card_ ? (s[2] == QLatin1String("V") ? s[2] : QStringLiteral("Y")) : QString();
    // The QSL box decides whether a card counts as received: unticked, the stored letter and date
    // at 2 and 3 are ignored; ticked, V reads "verified" and anything else "received", with the
    // date.
    const QString text = tr("Card: ") + confirmationWords(s[0], s[1], cardRcvd, card_ ? s[3] : QString())
                         + tr(" · LoTW: ") + confirmationWords(s[4], s[5], s[6], s[7])
                         + tr(" · eQSL: ") + confirmationWords(s[8], s[9], s[10], s[11]);
    lblConfirmations->setText(text);
    // Heard with its value; the separators read as pauses.
    QString heard = text;
    // "Card: sent 2024-01-02 · LoTW: — · eQSL: —" is heard as "Card: sent 2024-01-02; LoTW:
    // nothing; eQSL: nothing".
    heard.replace(QStringLiteral(" · "), QStringLiteral("; ")).replace(QStringLiteral("—"), QStringLiteral("nothing"));
    lblConfirmations->setAccessibleName(tr("Confirmations: ") + heard);
}

} // namespace dx
