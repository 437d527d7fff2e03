// Draws the program's SVG icon at the sizes of the hicolor icon theme.
//   render_icon <icon.svg> <output folder>
// writes <output folder>/<n>x<n>/apps/sorano.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_icon <icon.svg> <output folder>\n");
        // Wrong argument count exits with 2, while read or write failures exit with 1.
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage's pixels are uninitialised, so clearing them keeps areas outside the
        // drawing transparent.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Rendering without a bounds rectangle scales the whole SVG to the painter's device, so
        // each size fills its square.
        svg.render(&painter);
        painter.end();
        // Size 48 gives "48x48/apps".
        const QString dir = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = out.filePath(dir + QStringLiteral("/sorano.png"));
        // mkpath also succeeds when the folder already exists. The first failure stops the loop,
        // and the sizes already written stay on disk.
        if (!out.mkpath(dir) || !image.convertToFormat(QImage::Format_ARGB32).save(file)) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
