#include "ScriptedUi.h"

#include <QCoreApplication>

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
    messages.clear();
    passwordPrompts.clear();
    modals.clear();
    beeps = 0;
    busyChanges = 0;
}

} // namespace dx::test
