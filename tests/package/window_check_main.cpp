// dxskyvane-window-check: starts the main window the way the program starts
// (same choice of the application folder, same start-up files), types one
// contact into it and presses Save.  The package check runs it as an ordinary
// user after installing the package; it prints the log it saved into.
//   dxskyvane-window-check [CALLSIGN]
#include "ScriptedUi.h"

#include "app/DXMain.h"
#include "app/StartUp.h"
#include "platform/ProcessLocale.h"
#include "shared/AppPaths.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextStream>

namespace {

void typeInto(QWidget* box, const QString& text)
{
    box->setFocus(Qt::TabFocusReason);
    if (auto* c = qobject_cast<QComboBox*>(box))
        c->lineEdit()->selectAll();
    else if (auto* l = qobject_cast<QLineEdit*>(box))
        l->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dx::useCNumericLocale();
    QApplication::setApplicationName(QStringLiteral("DX"));
    const QString call = app.arguments().value(1, QStringLiteral("DL1SKY"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    dx::test::ScriptedUi ui; // message boxes are recorded, never waited for

    const dx::StartFiles files = dx::prepareStartFiles();
    if (!files.ok) {
        err << files.error << "\n";
        return 1;
    }
    DXMain w;
    w.startupNotes = files.notes;
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w, 2000);
    w.FirstActivation();

    QTest::mouseClick(w.cmdNew, Qt::LeftButton);
    typeInto(w.txtFreq, QStringLiteral("14.2"));
    typeInto(w.cboCallSign, call);
    typeInto(w.cboLocation, QStringLiteral("Berlin"));
    typeInto(w.cboState, QString());
    w.txtqsl_mgr->setFocus(Qt::TabFocusReason); // leaving the state box sets US
    QApplication::processEvents();
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);

    const QString status = w.lblMessage->text();
    for (const auto& m : ui.messages)
        err << "message: " << m.text << "\n";
    if (status != QStringLiteral("Data Saved.") || !ui.messages.isEmpty()) {
        err << "not saved; status line: " << status << "\n";
        return 1;
    }
    out << "saved " << call << " in " << dx::logPath() << "\n";
    return 0;
}
