// The window texts in the desktop's language: under a German desktop the
// program's start-up installs the German translation (menus, items and
// message boxes read back in German), under an English one the texts stay
// the English originals; and the German file translates every text, keeping
// its placeholders and accelerators.
#include "LocaleScope.h"
#include "MainWindowFixture.h"

#include "app/Application.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

using namespace dx;

namespace {

// The desktop language as a start from the menu sees it: the variables the
// toolkit reads and the process locale, all put back at the end.
class DesktopLanguage {
public:
    explicit DesktopLanguage(const QByteArray& name) : locale_(name)
    {
        for (const char* v : {"LANG", "LC_ALL", "LANGUAGE"}) {
            saved_.append({v, qgetenv(v), qEnvironmentVariableIsSet(v)});
            qputenv(v, v == QByteArray("LANGUAGE") ? name.left(name.indexOf('.')) : name);
        }
    }
    ~DesktopLanguage()
    {
        // The translators the start-up installed go with the language.
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        for (const auto& s : saved_) {
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }
    bool ok() const { return locale_.ok(); }

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    test::LocaleScope locale_;
    QList<Saved> saved_;
};

// The letter after the single '&' of a menu text, lower case; none for "&&".
QChar accelerator(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// "File menu: &P twice (...)" for each menu whose items share an accelerator.
QStringList acceleratorClashes(const QList<QAction*>& actions, const QString& where)
{
    QStringList clashes;
    QHash<QChar, QStringList> seen;
    for (QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QChar c = accelerator(a->text());
        if (!c.isNull())
            seen[c] << a->text();
    }
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value().size() > 1)
            clashes << QStringLiteral("%1: %2").arg(where, it.value().join(QStringLiteral(", ")));
    return clashes;
}

// The %1...%9 of a text, sorted.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("%[1-9]"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

int ampersands(const QString& text)
{
    return int(text.count(u'&')) - 2 * int(text.count(QStringLiteral("&&")));
}

} // namespace

class TestTranslation : public QObject {
    Q_OBJECT
private slots:
    void windowFollowsDesktopLanguage_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("importItem");
        QTest::addColumn<QString>("deleteQuestion");
        QTest::addColumn<QString>("deleteTitle");
        QTest::newRow("en_US") << QByteArray("en_US.UTF-8") << false << "&File" << "&Import ADIF..."
                               << "Are You Sure that You Wish to Delete this Item?"
                               << "VO Verirudi Item Deletion";
        QTest::newRow("de_DE") << QByteArray("de_DE.UTF-8") << true << "&Datei" << "ADIF &importieren..."
                               << "Soll diese Verbindung wirklich gelöscht werden?"
                               << "VO Verirudi: Verbindung löschen";
    }
    // The start-up's translation, the main window built after it: the File
    // menu, one of its items and the box Delete asks read back in the language.
    void windowFollowsDesktopLanguage()
    {
        QFETCH(QByteArray, language);
        QFETCH(bool, translated);
        QFETCH(QString, fileMenu);
        QFETCH(QString, importItem);
        QFETCH(QString, deleteQuestion);
        QFETCH(QString, deleteTitle);
        DesktopLanguage desktop(language);
        if (!desktop.ok())
            QSKIP("the locale is not generated on this machine (scripts/setup.sh makes it)");
        QCOMPARE(installTranslations(), translated);

        test::MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}, {"Frequency", 14.225}});
        DXMain& w = f.start();
        QCOMPARE(w.mnuFile->title(), fileMenu);
        QCOMPARE(w.mnuImportAdif->text(), importItem);

        f.ui.answers.push_back(MsgResult::No);
        w.cmdDelete->click();
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages.last().text, deleteQuestion);
        QCOMPARE(f.ui.messages.last().title, deleteTitle);
        QCOMPARE(f.count(), 1);

        // Each translated menu, the menu bar too, reaches every item by its
        // own letter (the English originals stay as they are, "&On" and
        // "&Off" of Grid AutoLookup included).
        if (!translated)
            return;
        QStringList clashes = acceleratorClashes(w.menuBar()->actions(), QStringLiteral("menu bar"));
        for (QMenu* m : w.findChildren<QMenu*>())
            clashes << acceleratorClashes(m->actions(), m->title());
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
    }

    // Every text of the German file has its translation, with the same
    // placeholders and one accelerator where the English has one.
    // "against the sources": a copy of the file brought up to date with the
    // sources by lupdate, so a text added to the program without its German
    // translation is named here.
    void germanFileIsComplete_data()
    {
        QTest::addColumn<bool>("againstSources");
        QTest::newRow("as kept") << false;
        QTest::newRow("against the sources") << true;
    }
    void germanFileIsComplete()
    {
        QFETCH(bool, againstSources);
        const QString kept = qEnvironmentVariable("DX_SOURCE_DIR") + QStringLiteral("/translations/dxskyvane_de.ts");
        QTemporaryDir dir;
        QString path = kept;
        if (againstSources) {
            path = dir.filePath(QStringLiteral("dxskyvane_de.ts"));
            QVERIFY(QFile::copy(kept, path));
            QProcess lupdate;
            lupdate.start(QStringLiteral(DX_LUPDATE),
                          {QStringLiteral("-silent"), qEnvironmentVariable("DX_SOURCE_DIR") + QStringLiteral("/src"),
                           QStringLiteral("-ts"), path, QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                           QStringLiteral("none")});
            QVERIFY2(lupdate.waitForFinished(120000), DX_LUPDATE);
            QCOMPARE(lupdate.exitCode(), 0);
        }
        QFile ts(path);
        QVERIFY2(ts.open(QIODevice::ReadOnly), qPrintable(ts.fileName()));
        QXmlStreamReader xml(&ts);
        QString context, source, translation, type;
        QStringList faults;
        int messages = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (xml.name() == QLatin1String("translation")) {
                type = xml.attributes().value(QLatin1String("type")).toString();
                translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                ++messages;
                const QString where = context + QStringLiteral(": ") + source;
                if (type == QLatin1String("unfinished") || translation.isEmpty())
                    faults << QStringLiteral("untranslated: ") + where;
                else if (type == QLatin1String("vanished") || type == QLatin1String("obsolete"))
                    faults << QStringLiteral("no longer used: ") + where;
                else if (placeholders(source) != placeholders(translation))
                    faults << QStringLiteral("placeholders differ: ") + where;
                else if (ampersands(source) != ampersands(translation))
                    faults << QStringLiteral("accelerator differs: ") + where;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(messages > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

DX_TEST_MAIN(TestTranslation)
#include "tst_translation.moc"
