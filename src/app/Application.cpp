/*
 * Sets up the application object, its identity and its translations, and keeps exceptions from
 * leaving event delivery. Application::notify wraps Qt's own delivery in a function and passes it
 * to notifyGuarded, which runs it and turns anything thrown into an error box.
 */
#include "app/Application.h"

#include "platform/ProcessLocale.h"
#include "platform/Ui.h"
#include "store/DbEngine.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

namespace dx {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Before any thread starts: see useCNumericLocale().
    useCNumericLocale();
}

void setProgramIdentity()
{
    QApplication::setApplicationName(QStringLiteral("DX"));
    QApplication::setApplicationDisplayName(QStringLiteral("DX"));
    QApplication::setApplicationVersion(QStringLiteral(DXSKYVANE_VERSION));
    QGuiApplication::setDesktopFileName(kDesktopId);
}

bool installTranslations()
{
    // English is the source language: no translation is needed for it, and
    // a German file must not be taken for an English desktop whose list of
    // languages names German further down.
    const QLocale locale;
    // uiLanguages lists the preferred language first: en-US followed by de-DE returns here, before
    // any file is looked up. An empty list gives an empty string and goes on.
    if (locale.uiLanguages().value(0).startsWith(QLatin1String("en")))
        return false;
    // Installing a translator does not hand over ownership, so qApp as parent keeps it alive; one
    // that loaded nothing is deleted at once.
    auto* qt = new QTranslator(qApp);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    auto* own = new QTranslator(qApp);
    if (own->load(locale, QStringLiteral("dxskyvane"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(own);
        return true;
    }
    delete own;
    return false;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    return notifyGuarded(receiver, event, [&] { return QApplication::notify(receiver, event); });
}

bool notifyGuarded(QObject*, QEvent*, const std::function<bool()>& deliver)
{
    const QString source = QStringLiteral("DXSkyvane");
    // Clauses are tried in order: DbError comes first so that the error box gets the whole object
    // and not only a text.
    try {
        return deliver();
    } catch (const DbError& e) {
        ShowError(QString(), e);
    } catch (const std::exception& e) {
        ShowError(QString(), dberr::Other, source, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowError(QString(), dberr::Other, source, QCoreApplication::translate("Application", "Unexpected error."));
    }
    // Reached only after a report; the event then counts as not handled.
    return false;
}

} // namespace dx
