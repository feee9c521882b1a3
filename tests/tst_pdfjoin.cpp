// Joining PDF parts into one file: pages in order, the first part's
// information kept as it is, references renumbered outside strings and
// streams only, and a part of the wrong shape failing with no file left.
#include "platform/PdfJoin.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <vector>

using namespace dx;

namespace {

// A part drawn by Qt: `pages` pages, each with "Part <name> page <n>".
QString qtPart(const QTemporaryDir& dir, const QString& name, int pages, const QString& title = QStringLiteral("Listing"))
{
    // `title` reaches the file only through setTitle, while `name` gives both the file name and
    // the drawn text. The caller can therefore rebuild every page text from name and page number
    // alone.
    const QString file = dir.filePath(name + QStringLiteral(".pdf"));
    QPdfWriter pdf(file);
    pdf.setResolution(300);
    pdf.setTitle(title);
    QPainter painter(&pdf);
    for (int i = 1; i <= pages; ++i) {
        // Painting starts with a page already open, so a new one is asked for only from page 2 on;
        // otherwise the part would begin with a blank page and every later comparison would be off
        // by one.
        if (i > 1)
            pdf.newPage();
        painter.drawText(300, 300, QStringLiteral("Part %1 page %2").arg(name).arg(i));
    }
    painter.end();
    return file;
}

// A part written by hand, in the shape Qt writes: its title, a reference-like
// text in an ASCII string and in an uncompressed page stream whose length is
// an object of its own.  `trailerExtra` goes into the trailer.
QByteArray handPart(const QByteArray& trailerExtra = {})
{
    // Looks like a reference to object 5 but is page text. The stream is left uncompressed so that
    // a join which renumbers inside streams would change these bytes and show up in the extracted
    // text.
    const QByteArray content = "BT /F1 12 Tf 72 720 Td (Hand 5 0 R page) Tj ET";
    const std::vector<QByteArray> objects = {
        "<<\n/Title (Log 5 0 R \\(a\\) \\\\ b \\) 6 0 R)\n/Subject <3520302052>\n/Creator (x)\n>>",
        "<<\n/Type /Catalog\n/Pages 3 0 R\n>>",
        "<<\n/Type /Pages\n/Kids [4 0 R]\n/Count 1\n>>",
        "<<\n/Type /Page\n/Parent 3 0 R\n/MediaBox [0 0 612 792]\n/Contents 5 0 R\n"
        "/Resources << /Font << /F1 6 0 R >> >>\n>>",
        "<<\n/Length 7 0 R\n>>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        QByteArray::number(content.size()),
    };
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<qint64> offsets;
    // Object numbers start at 1, so objects[i] becomes "i+1 0 obj", and the references written in
    // the list above rely on that order. Each offset is taken before its object is appended: the
    // first is 15, the length of the two header lines.
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += QByteArray::number(qint64(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qint64 xref = pdf.size();
    // The table counts the free entry 0 as well, so seven objects give "0 8", and /Size below is
    // the same 8.
    pdf += "xref\n0 " + QByteArray::number(qint64(objects.size() + 1)) + "\n0000000000 65535 f \n";
    // A table entry is exactly 20 bytes: ten digits of offset, a blank, five digits of generation,
    // a blank, the letter, a blank and the newline. Offset 15 is written as 0000000015.
    for (const qint64 at : offsets)
        pdf += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    // `trailerExtra` stands directly before the closing ">>", so a caller's entry has to bring its
    // own newline.
    pdf += "trailer\n<<\n/Size " + QByteArray::number(qint64(objects.size() + 1)) + "\n/Info 1 0 R\n/Root 2 0 R\n"
           + trailerExtra + ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    // A short write counts as a failure too. The null string returned then is what
    // badPartFailsWithNoFile checks before it joins anything.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return f.fileName();
}

QString run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    // A program that crashed gives -1, so a caller comparing with 0 cannot take a leftover exit
    // code for success.
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString infoField(const QString& pdf, const QString& field)
{
    // MultilineOption lets ^ and $ match at each line of the pdfinfo output; without it only a
    // field on the first line could be found. A field that is missing gives an empty string.
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return re.match(run(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

} // namespace

// Every test, and every data row, works in a temporary directory of its own, which is what lets
// the failure tests compare whole directory listings.
class TestPdfJoin : public QObject {
    Q_OBJECT
private slots:
    void joinsPagesInOrder_data();
    void joinsPagesInOrder();
    void badPartFailsWithNoFile_data();
    void badPartFailsWithNoFile();
    void abandonedJoinLeavesNoFile();
};

void TestPdfJoin::joinsPagesInOrder_data()
{
    // Each part: Qt's drawing of that many pages, or 0 for the hand-made part.
    QTest::addColumn<QList<int>>("parts");
    QTest::addColumn<QString>("title");
    QTest::newRow("one part of one page") << QList<int>{1} << QStringLiteral("Listing");
    QTest::newRow("parts of one page") << QList<int>{1, 1, 1} << QStringLiteral("Listing");
    QTest::newRow("parts of many pages") << QList<int>{3, 7, 2, 5} << QStringLiteral("Listing");
    QTest::newRow("Qt title with a reference and escapes")
        << QList<int>{2, 2} << QStringLiteral("Log 5 0 R (a) \\ b) 6 0 R");
    // The blank before the last ")" differs from the Qt row above because it is in handPart's
    // title: the escaped form there, read by pdfinfo, has to come out as this text.
    QTest::newRow("hand-made part first") << QList<int>{0, 3} << QStringLiteral("Log 5 0 R (a) \\ b ) 6 0 R");
    QTest::newRow("hand-made part after Qt's") << QList<int>{2, 0, 0} << QStringLiteral("Listing");
}

void TestPdfJoin::joinsPagesInOrder()
{
    QFETCH(QList<int>, parts);
    QFETCH(QString, title);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    QStringList files;
    QStringList expected; // the page texts, in order
    for (int i = 0; i < parts.size(); ++i) {
        const QString name = QString::number(i + 1);
        if (parts[i] == 0) {
            files << writeFile(dir, name + QStringLiteral(".pdf"), handPart());
            expected << QStringLiteral("Hand 5 0 R page");
        } else {
            files << qtPart(dir, name, parts[i], title);
            for (int p = 1; p <= parts[i]; ++p)
                expected << QStringLiteral("Part %1 page %2").arg(name).arg(p);
        }
    }
    const QString target = dir.filePath(QStringLiteral("joined.pdf"));
    QString error;
    QVERIFY2(joinPdfFiles(files, target, &error), qPrintable(error));

    QCOMPARE(infoField(target, QStringLiteral("Pages")), QString::number(expected.size()));
    QCOMPARE(infoField(target, QStringLiteral("Title")), title);
    // pdftotext ends each page with a form feed, so splitting there gives one entry per page.
    // value(i) below yields an empty string for a missing page, which fails the comparison instead
    // of reading past the list.
    const QStringList pages = run(QStringLiteral("pdftotext"), {target, QStringLiteral("-")}).split(u'\f');
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(pages.value(i).trimmed(), expected[i]);

    // The first part's information object goes over byte for byte.
    QFile first(files.first()), joined(target);
    QVERIFY(first.open(QIODevice::ReadOnly) && joined.open(QIODevice::ReadOnly));
    // Both Qt's and the hand-made information object open with "<<" and /Title on the next line.
    // The slice runs through the first ">>" after that; the +2 takes in the two brackets
    // themselves.
    const QByteArray a = first.readAll(), b = joined.readAll();
    const qsizetype from = a.indexOf("<<\n/Title");
    const QByteArray info = a.mid(from, a.indexOf(">>", from) + 2 - from);
    QVERIFY(from >= 0 && b.contains(info));

    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        QSKIP("qpdf is not installed: the structure check is left out");
    int code = -1;
    const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), target}, &code);
    QVERIFY2(code == 0, qPrintable(check));
    // The page tree as a reader walks it: every node's kids name it as their
    // parent, and each node's count is the pages under it.
    const QJsonObject objects = QJsonDocument::fromJson(run(QStringLiteral("qpdf"),
        {QStringLiteral("--json=2"), QStringLiteral("--json-key=qpdf"), target}).toUtf8())
                                    .object()[QLatin1String("qpdf")].toArray().at(1).toObject();
    // Turns a reference such as "4 0 R" into qpdf's key "obj:4 0 R"; the trailer has a key without
    // the prefix. An unknown reference gives an empty object, whose missing /Parent then fails the
    // walk.
    const auto dict = [&](const QString& ref) {
        return objects[ref == QLatin1String("trailer") ? ref : QStringLiteral("obj:") + ref]
            .toObject()[QLatin1String("value")].toObject();
    };
    const QString root = dict(QStringLiteral("trailer"))[QLatin1String("/Root")].toString();
    // Counts the pages below a node. A wrong parent or count returns -1000000, far below zero so
    // that the pages added around it cannot bring the total back to a valid one. For parts of 3,
    // 7, 2 and 5 pages the root must give 17.
    std::function<int(const QString&)> leaves = [&](const QString& node) {
        const QJsonObject d = dict(node);
        if (d[QLatin1String("/Type")].toString() == QLatin1String("/Page"))
            return 1;
        int n = 0;
        for (const QJsonValue kid : d[QLatin1String("/Kids")].toArray()) {
            if (dict(kid.toString())[QLatin1String("/Parent")].toString() != node)
                return -1000000;
            n += leaves(kid.toString());
        }
        return d[QLatin1String("/Count")].toInt() == n ? n : -1000000;
    };
    QCOMPARE(leaves(dict(root)[QLatin1String("/Pages")].toString()), int(expected.size()));
}

void TestPdfJoin::badPartFailsWithNoFile_data()
{
    QTest::addColumn<QByteArray>("bytes"); // the second part; empty: a Qt part cut short
    QTest::addColumn<int>("cut");          // bytes of it kept, -1 = all
    QTest::newRow("not a PDF") << QByteArray("Call,Date\nK1ABC,2025-01-01\n") << -1;
    QTest::newRow("empty file") << QByteArray() << 0;
    // A negative cut other than -1 drops that many bytes from the end, here the last 200; a
    // positive one keeps that many from the start.
    QTest::newRow("truncated at the table") << QByteArray() << -200;
    QTest::newRow("truncated in the pages") << QByteArray() << 1500;
    QTest::newRow("incremental update") << handPart("/Prev 9\n") << -1;
    QTest::newRow("cross-reference stream") << handPart("/XRefStm 9\n") << -1;
    QTest::newRow("encrypted") << handPart("/Encrypt 3 0 R\n") << -1;
    QByteArray length = handPart();
    // The replacement is as long as the original, so the offsets in the table stay right and the
    // missing object 9 is the only thing wrong. The same holds for object 8 below, as the part
    // ends at object 7.
    length.replace("/Length 7 0 R", "/Length 9 0 R");
    QTest::newRow("stream length not in the part") << length << -1;
    QByteArray reference = handPart();
    reference.replace("/F1 6 0 R", "/F1 8 0 R");
    QTest::newRow("reference out of the part") << reference << -1;
    QByteArray moved = handPart();
    // Changes the seventh digit of the table's offsets, adding 1000 to each: 15 becomes 1015, past
    // the end of a file of fewer than 1000 bytes.
    moved.replace("0000000", "0000001");
    QTest::newRow("objects out of the file") << moved << -1;
}

void TestPdfJoin::badPartFailsWithNoFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, cut);
    QTemporaryDir dir;
    // The good part comes first, so the join has already accepted pages when it meets the bad one.
    const QString good = qtPart(dir, QStringLiteral("good"), 2);
    QString bad;
    if (bytes.isEmpty() && cut != -1) {
        QFile f(qtPart(dir, QStringLiteral("whole"), 3));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray whole = f.readAll();
        bad = writeFile(dir, QStringLiteral("bad.pdf"), cut < 0 ? whole.left(whole.size() + cut) : whole.left(cut));
    } else {
        bad = writeFile(dir, QStringLiteral("bad.pdf"), bytes);
    }
    QVERIFY(!bad.isEmpty());
    // Listed after all the inputs are written, including whole.pdf where a part was cut, so that
    // anything extra afterwards comes from the join.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    const QString target = dir.filePath(QStringLiteral("joined.pdf"));
    QString error;
    QVERIFY(!joinPdfFiles({good, bad}, target, &error));
    QVERIFY2(error.contains(QLatin1String("bad.pdf")), qPrintable(error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
}

void TestPdfJoin::abandonedJoinLeavesNoFile()
{
    QTemporaryDir dir;
    const QString part = qtPart(dir, QStringLiteral("1"), 2);
    const QString target = dir.filePath(QStringLiteral("joined.pdf"));
    {
        // The join goes out of scope with a part added but never completed; its destructor has to
        // leave nothing behind, neither the target nor a working file.
        PdfJoin join(target);
        QVERIFY(join.add(part));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("1.pdf")});
}

QTEST_MAIN(TestPdfJoin)
#include "tst_pdfjoin.moc"
