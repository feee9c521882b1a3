// The source folders look down only: no file includes a header of a folder
// above its own (ARCHITECTURE.md draws the layers).
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Each folder of src/ and its layer; a file includes its own layer and those below.
const QHash<QString, int>& layers()
{
    // Built once, on the first call. Folders with the same number may include each other, as radio
    // and exchange do. A new folder under src needs an entry here, or upwardIncludes reports it.
    static const QHash<QString, int> map{
        {QStringLiteral("shared"), 0},   {QStringLiteral("platform"), 1}, {QStringLiteral("store"), 2},
        {QStringLiteral("session"), 3},  {QStringLiteral("logging"), 4},  {QStringLiteral("entities"), 4},
        {QStringLiteral("exchange"), 4}, {QStringLiteral("radio"), 4},    {QStringLiteral("confirmations"), 4},
        {QStringLiteral("cluster"), 4},
        {QStringLiteral("queries"), 5},
        {QStringLiteral("reports"), 5},  {QStringLiteral("tools"), 5},    {QStringLiteral("cli"), 6},
        {QStringLiteral("app"), 7},
    };
    return map;
}

// Includes of a higher folder that are let be for now.  None is left; an
// entry that is no longer true fails the test, so the list only shrinks.
const QStringList kAllowed{};

// Every include of a higher folder under src as "folder/File.cpp includes
// other/Header.h", and every folder the table does not place as "folder/ has
// no layer".
QStringList upwardIncludes(const QString& src)
{
    // Accepts blanks around the # and either kind of delimiter, and captures the path between
    // them: "  #  include <logging/B.h>" gives logging/B.h.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*[\"<]([^\">]+)[\">]"));
    QStringList found;
    const QDir root(src);
    // Only folders are visited, so files lying directly in src are not examined. Sorting by name
    // keeps the findings in a fixed order.
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // Reported once for the folder, whose files are then passed over, as there is no layer to
        // compare them with.
        if (!layers().contains(folder)) {
            found << folder + QStringLiteral("/ has no layer");
            continue;
        }
        QStringList files;
        // Goes into nested folders too; a file there counts by its topmost folder, so
        // store/deep/A.cpp is judged as store.
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // The iterator promises no order, and the findings are compared as lists.
        files.sort();
        for (const QString& path : files) {
            const QString name = root.relativeFilePath(path);
            QFile file(path);
            // A file that cannot be opened becomes a finding, so it cannot pass as one without
            // upward includes.
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                found << name + QStringLiteral(" cannot be read");
                continue;
            }
            while (!file.atEnd()) {
                const auto m = include.match(QString::fromUtf8(file.readLine()));
                if (!m.hasMatch())
                    continue;
                const QString target = m.captured(1);
                // The part before the first slash: "store/deep/B.h" gives "store".
                const QString other = target.section(u'/', 0, 0);
                // A target without a slash is in no other folder, and one whose first part is not
                // in the table, such as QtCore/QString, is not the program's own. Of the rest only
                // a strictly higher layer counts: shared (0) including store (2) is reported,
                // radio including exchange (4 and 4) is not.
                if (target.contains(u'/') && layers().contains(other)
                    && layers().value(other) > layers().value(folder))
                    found << QStringLiteral("%1 includes %2").arg(name, target);
            }
        }
    }
    return found;
}

} // namespace

// Tries upwardIncludes on small made-up trees first, then runs it on the real sources, so a
// failure shows whether the checker or the program's includes are at fault.
class TestLayers : public QObject {
    Q_OBJECT
private slots:
    // The check itself, on one file in a tree of its own.
    void check_data()
    {
        // One source file, the include line it holds and the exact findings expected; an empty
        // list means the include is allowed.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("shared includes store") << "shared/A.cpp" << "#include \"store/B.h\""
                                               << QStringList{"shared/A.cpp includes store/B.h"};
        QTest::newRow("store includes shared") << "store/A.cpp" << "#include \"shared/B.h\"" << QStringList{};
        QTest::newRow("same layer") << "radio/A.cpp" << "#include \"exchange/B.h\"" << QStringList{};
        QTest::newRow("tools includes the main window") << "tools/A.h" << "#include \"app/DXMain.h\""
                                                        << QStringList{"tools/A.h includes app/DXMain.h"};
        QTest::newRow("session includes logging") << "session/A.cpp" << "#include \"logging/B.h\""
                                                  << QStringList{"session/A.cpp includes logging/B.h"};
        QTest::newRow("radio includes session") << "radio/A.cpp" << "#include \"session/B.h\"" << QStringList{};
        QTest::newRow("cli includes tools") << "cli/A.cpp" << "#include \"tools/B.h\"" << QStringList{};
        QTest::newRow("cli includes app") << "cli/A.cpp" << "#include \"app/B.h\""
                                          << QStringList{"cli/A.cpp includes app/B.h"};
        QTest::newRow("app includes cli") << "app/A.cpp" << "#include \"cli/B.h\"" << QStringList{};
        QTest::newRow("angle brackets, spaced") << "store/deep/A.cpp" << "  #  include <logging/B.h>"
                                                << QStringList{"store/deep/A.cpp includes logging/B.h"};
        QTest::newRow("a Qt header with a folder") << "shared/A.cpp" << "#include <QtCore/QString>"
                                                   << QStringList{};
        QTest::newRow("a header of its own folder") << "shared/A.cpp" << "#include \"B.h\"" << QStringList{};
        QTest::newRow("a folder with no layer") << "gadgets/A.cpp" << "#include \"shared/B.h\""
                                                << QStringList{"gadgets/ has no layer"};
    }
    void check()
    {
        QFETCH(QString, file);
        QFETCH(QString, line);
        QFETCH(QStringList, found);
        QTemporaryDir src;
        QVERIFY(src.isValid());
        // Creates the folders above the file, for instance store/deep for store/deep/A.cpp.
        QVERIFY(QDir(src.path()).mkpath(QFileInfo(file).path()));
        QFile f(src.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The include stands on the second line, so the test also shows that reading goes beyond
        // the first.
        f.write("// a file\n" + line.toUtf8() + "\n");
        // Closing writes out the buffered text before upwardIncludes opens the same file for
        // reading.
        f.close();
        QCOMPARE(upwardIncludes(src.path()), found);
    }

    // The program's own sources.
    void sourcesLookDown()
    {
        const QString src = qEnvironmentVariable("DX_SOURCE_DIR") + QStringLiteral("/src");
        // A missing folder would yield no findings and let the test pass, so it is ruled out
        // first.
        QVERIFY2(QFileInfo(src).isDir(), qPrintable(src + QStringLiteral(" is not a folder")));
        const QStringList found = upwardIncludes(src);
        // The findings and the allowed list are compared in both directions: a finding not on the
        // list fails here, and a listed entry no longer found fails below.
        QStringList upward;
        for (const QString& f : found)
            if (!kAllowed.contains(f))
                upward << f;
        QVERIFY2(upward.isEmpty(), qPrintable(QStringLiteral("includes a higher folder:\n  ") + upward.join(QStringLiteral("\n  "))));
        QStringList gone;
        for (const QString& a : kAllowed)
            if (!found.contains(a))
                gone << a;
        QVERIFY2(gone.isEmpty(), qPrintable(QStringLiteral("no longer true, take it off the allowed list:\n  ")
                                            + gone.join(QStringLiteral("\n  "))));
    }
};

DX_TEST_MAIN(TestLayers)
#include "tst_layers.moc"
