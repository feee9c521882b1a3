#pragma once
// A Ui for tests: records every message, beep and modal show, answers
// message boxes from a queue (OK / Yes by default) and never blocks.
#include "platform/Ui.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <deque>
#include <functional>

namespace dx::test {

// A progress window shown: what it said and how far the work got.
struct ShownProgress {
    QString title;
    QString label;
    qint64 whole = 0;
    qint64 lastDone = -1;
    int advances = 0;
    bool open = true; // not yet dropped
};

struct ShownMessage {
    QString text;
    QString title;
    MsgButtons buttons;
    MsgIcon icon;
};

class ScriptedUi : public Ui {
public:
    ScriptedUi();
    ~ScriptedUi() override;

    // Answers for the next message boxes, in order.
    std::deque<MsgResult> answers;
    // Handlers for the next modal shows, in order.  A handler gets the dialog
    // (already visible) and returns the result code.  Without one, the dialog
    // is left visible and showModal returns at once with QDialog::Rejected.
    std::deque<std::function<int(QDialog*)>> modalHandlers;
    // Answers for the file choosers, in order ("" = cancelled).
    std::deque<QString> fileNames;
    // Answers for the password prompts, in order; none left = cancelled.
    std::deque<QString> passwords;
    // The prompts of the password questions asked.
    QStringList passwordPrompts;

    // The progress windows shown, in order.
    QList<ShownProgress> progresses;
    // Cancel is pressed at this advance of the next progress window (1 the
    // first; 0 never).
    int cancelProgressAt = 0;

    QList<ShownMessage> messages;
    QList<QPointer<QDialog>> modals;
    int beeps = 0;
    bool busy = false;
    int busyChanges = 0;

    MsgResult message(const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override;
    int showModal(QDialog* dialog) override;
    void beep() override { ++beeps; }
    void setBusy(bool b) override { busy = b; ++busyChanges; }
    void processEvents() override;
    QString openFileName(QWidget*, const QString&, const QString&) override;
    QString saveFileName(QWidget*, const QString&, const QString&) override;
    bool askPassword(const QString& prompt, const QString& title, QString& password) override;
    std::unique_ptr<ProgressWindow> progress(QWidget* parent, const QString& title, const QString& label,
                                             qint64 whole) override;

    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    void clear();
};

} // namespace dx::test
