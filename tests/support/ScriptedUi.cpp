/*
 * Plays the user's part for code that asks through the Ui seam. The object registers itself on
 * construction and unregisters on destruction, so it has to outlive the windows that use it.
 * Questions are recorded first and then answered from the front of the matching queue; an empty
 * queue gives a fixed default instead of waiting.
 */
#include "ScriptedUi.h"

#include <QCoreApplication>

#include <utility>

namespace dx::test {

ScriptedUi::ScriptedUi() { setUi(this); }
ScriptedUi::~ScriptedUi() { setUi(nullptr); }

MsgResult ScriptedUi::message(const QString& text, const QString& title, MsgButtons buttons,
                              MsgIcon icon)
{
    messages.push_back({text, title, buttons, icon});
    if (!answers.empty()) {
        const MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgResult::Ok;
    default: return MsgResult::Yes;
    }
}

int ScriptedUi::showModal(QDialog* dialog)
{
    modals.push_back(dialog);
    dialog->show();
    if (!modalHandlers.empty()) {
        auto h = std::move(modalHandlers.front());
        modalHandlers.pop_front();
        return h(dialog);
    }
    return QDialog::Rejected;
}

void ScriptedUi::processEvents() { QCoreApplication::processEvents(); }

QString ScriptedUi::openFileName(QWidget*, const QString&, const QString&)
{
    if (fileNames.empty())
        return {};
    QString f = fileNames.front();
    fileNames.pop_front();
    return f;
}

QString ScriptedUi::saveFileName(QWidget* w, const QString& c, const QString& f)
{
    return openFileName(w, c, f);
}

bool ScriptedUi::askPassword(const QString& prompt, const QString&, QString& password)
{
    passwordPrompts.push_back(prompt);
    if (passwords.empty())
        return false;
    password = passwords.front();
    passwords.pop_front();
    return true;
}

void ScriptedUi::clear()
{
    // Only the records are dropped; queued answers and the busy flag stay as they are.
    messages.clear();
    passwordPrompts.clear();
    modals.clear();
    progresses.clear();
    beeps = 0;
    busyChanges = 0;
}

namespace {

// Refers to its entry by index, since a pointer would dangle when the list grows. The bounds
// checks cover a clear() while the window is still open.
class ScriptedProgress : public ProgressWindow {
public:
    ScriptedProgress(ScriptedUi& ui, qsizetype index, int cancelAt) : ui_(ui), index_(index), cancelAt_(cancelAt) {}
    ~ScriptedProgress() override
    {
        if (index_ < ui_.progresses.size())
            ui_.progresses[index_].open = false;
    }
    bool advance(qint64 done) override
    {
        ++advances_;
        if (index_ < ui_.progresses.size()) {
            ui_.progresses[index_].lastDone = done;
            ui_.progresses[index_].advances = advances_;
        }
        // Counting starts at 1, so a cancelAt_ of 0 never matches; once cancelled, later calls
        // keep returning false.
        cancelled_ = cancelled_ || advances_ == cancelAt_;
        return !cancelled_;
    }

private:
    ScriptedUi& ui_;
    qsizetype index_;
    int cancelAt_;
    int advances_ = 0;
    bool cancelled_ = false;
};

} // namespace

std::unique_ptr<ProgressWindow> ScriptedUi::progress(QWidget*, const QString& title, const QString& label,
                                                     qint64 whole)
{
    progresses.push_back({title, label, whole});
    // The exchange resets the request, so it cancels this one window and not the next.
    return std::make_unique<ScriptedProgress>(*this, progresses.size() - 1, std::exchange(cancelProgressAt, 0));
}

} // namespace dx::test
