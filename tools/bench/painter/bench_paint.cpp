// Paints built-in pictures at a size, cold (no cache), for timing the painter from outside:
//   bench_paint <W>x<H> [picture ...]     (every picture when none is named)
//   BENCH_PAINT_SAVE=<folder> also writes each painting there as picture<p>_<W>x<H>.png
#include "core/artwork/painter.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(args.value(0));
    if (!size.hasMatch()) {
        err << "usage: bench_paint <W>x<H> [picture ...]\n";
        return 2;
    }
    const QSize pixels(size.captured(1).toInt(), size.captured(2).toInt());
    QList<int> pictures;
    for (const QString &p : args.mid(1))
        pictures << p.toInt();
    if (pictures.isEmpty())
        pictures = {1, 2, 3, 4, 5, 6};
    const QString saveTo = qEnvironmentVariable("BENCH_PAINT_SAVE");
    for (int p : pictures) {
        const QImage picture = artwork::paintPicture(p, pixels);
        if (picture.size() != pixels) {
            err << "picture " << p << " was not painted\n";
            return 1;
        }
        if (!saveTo.isEmpty())
            picture.save(QStringLiteral("%1/picture%2_%3x%4.png")
                             .arg(saveTo)
                             .arg(p)
                             .arg(pixels.width())
                             .arg(pixels.height()));
    }
    return 0;
}
