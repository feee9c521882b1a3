#pragma once
// The program's application object.  Every event, and so every slot run for
// a click, a key, a timer or a menu command, passes through notify(): an
// error no command caught ends there, is reported in the error box and the
// program goes on, instead of the error ending the program.
#include <QApplication>

#include <functional>

namespace dx {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Delivers one event as Application::notify does: an exception thrown while
// it is handled is reported through the error box and not passed on.
bool notifyGuarded(QObject* receiver, QEvent* event, const std::function<bool()>& deliver);

// The program's name, version and desktop identity.  Under X11 the toolkit
// makes the application name the class of every window (WM_CLASS), which the
// menu entry names as StartupWMClass; under Wayland the desktop file name is
// the window's app id.
void setProgramIdentity();

// Loads the program's translation and Qt's own (its dialogs and buttons) for
// the desktop's first language that has one, from QLocale().uiLanguages(),
// and installs them in the application.  Only the program's main calls it,
// so the test programs keep the English texts whatever the desktop language.
// Returns whether the program's translation was found.
bool installTranslations();
inline const QString kDesktopId = QStringLiteral("org.dxskyvane.DXSkyvane");

} // namespace dx
