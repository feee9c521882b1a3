// Renders the program's SVG icon as PNG files of the given sizes, for the
// icon theme folders that want bitmaps.
//   render_icons SVG OUTPUT_DIR SIZE...   writes OUTPUT_DIR/SIZExSIZE/NAME.png
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char** argv)
{
    // Rendering needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() < 3) {
        err << "usage: render_icons SVG OUTPUT_DIR SIZE...\n";
        return 2;
    }
    QSvgRenderer svg(args[0]);
    if (!svg.isValid()) {
        err << "cannot read " << args[0] << "\n";
        return 1;
    }
    const QString name = QFileInfo(args[0]).completeBaseName() + QStringLiteral(".png");
    for (const QString& s : args.mid(2)) {
        const int size = s.toInt();
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
        p.end();
        const QString dir = QStringLiteral("%1/%2x%2").arg(args[1]).arg(size);
        QDir().mkpath(dir);
        if (!image.save(dir + u'/' + name)) {
            err << "cannot write " << dir << "/" << name << "\n";
            return 1;
        }
    }
    return 0;
}
