#pragma once
// The one seam through which the program shows message boxes, runs modal
// windows, beeps and switches the busy pointer.  The desktop build uses
// QtUi; tests install a scripted implementation that records what was shown
// and answers without blocking.
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace dx {

enum class MsgButtons { Ok, OkCancel, YesNo /* No is the default */, YesNoCancel };
enum class MsgIcon { None, Information, Exclamation, Question, Stop };
enum class MsgResult { Ok, Cancel, Yes, No };

// The application title used by message boxes that name no title of their own.
inline const QString kAppTitle = QStringLiteral("DX");

class Ui {
public:
    virtual ~Ui() = default;
    virtual MsgResult message(const QString& text, const QString& title = kAppTitle,
                              MsgButtons buttons = MsgButtons::Ok,
                              MsgIcon icon = MsgIcon::None) = 0;
    // Runs a dialog modally and returns its result code.
    virtual int showModal(QDialog* dialog) = 0;
    virtual void beep() = 0;
    // Hourglass (true) or arrow (false).
    virtual void setBusy(bool busy) = 0;
    // Lets pending window events run so that a status text gets painted.
    virtual void processEvents() = 0;
    // File choosers; an empty result means the user cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
};

// The window a box belongs to and stacks above: the modal window or the
// active window on screen, else the program's main window (the active window
// is briefly none while a file chooser or a progress window closes, and a
// hidden one would put the box behind the main window).
QWidget* ownerWindow();

// The Ui in force.  Never null: a QtUi is created on first use.
Ui& ui();
// Installs another Ui (tests); the caller keeps ownership.  nullptr restores the default.
void setUi(Ui* ui);

class QtUi : public Ui {
public:
    MsgResult message(const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override;
    int showModal(QDialog* dialog) override;
    void beep() override;
    void setBusy(bool busy) override;
    void processEvents() override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& filter) override;

private:
    bool busy_ = false;
};

} // namespace dx
