// Paints the six built-in pictures and writes them as the JPEG files the program embeds.
//   sorano_artwork [--only <p>] [--proof <dir>] <output dir>

#include "jpeg.h"
#include "preview.h"

#include "core/artwork/painter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QTextStream>

#include <array>
#include <cstdio>

using namespace artwork;

namespace {

struct Target
{
    QSize size;
    QString suffix;
};

const std::array<Target, 2> targets = {{
    {QSize(800, 600), QStringLiteral("800x600")},
    {QSize(1024, 768), QStringLiteral("1024x768")},
}};
const QSize thumbSize(71, 53);

// The 800 x 600 copy of picture 5 is the one progressive file, so that the program's
// decoder is exercised on both kinds.
JpegScan scanFor(int picture, const QSize &size)
{
    return picture == 5 && size.width() == 800 ? JpegScan::Progressive : JpegScan::Baseline;
}

bool save(const QImage &image, const QString &path, JpegScan scan, QTextStream &err)
{
    const QString error = writeJpeg(image, path, scan);
    if (!error.isEmpty())
        err << path << ": " << error << '\n';
    return error.isEmpty();
}

// What the program will see: the written file decoded again.
QImage reread(const QString &path)
{
    QImageReader reader(path);
    return reader.read();
}

} // namespace

int main(int argc, char *argv[])
{
    // Nothing is shown; fonts for the proof sheets still need a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Paints the built-in pictures."));
    parser.addHelpOption();
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Paint only picture <p> (1 to 6)."),
                                        QStringLiteral("p"));
    const QCommandLineOption proofOption(
        QStringLiteral("proof"), QStringLiteral("Also write proof sheets with a mock calendar."),
        QStringLiteral("dir"));
    parser.addOption(onlyOption);
    parser.addOption(proofOption);
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("Output folder."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    const QDir outDir(parser.positionalArguments().first());
    if (!QDir().mkpath(outDir.path())) {
        err << "cannot create " << outDir.path() << '\n';
        return 1;
    }
    const int only = parser.value(onlyOption).toInt();
    const QString proofDir = parser.value(proofOption);
    if (!proofDir.isEmpty())
        QDir().mkpath(proofDir);

    std::array<QImage, 6> thumbs;
    for (int p = 1; p <= 6; ++p) {
        if (only != 0 && only != p)
            continue;
        QImage largest;
        for (const Target &t : targets) {
            const QImage picture = paintPicture(p, t.size);
            const QString path
                = outDir.filePath(QStringLiteral("picture%1_%2.jpg").arg(p).arg(t.suffix));
            if (!save(picture, path, scanFor(p, t.size), err))
                return 1;
            out << path << '\n';
            if (!proofDir.isEmpty())
                writeProof(reread(path), p, proofDir, out);
            largest = picture;
        }
        // The thumbnail is the large picture reduced: at 71 pixels across a scene painted
        // directly would lose its shapes to aliasing.
        const QString thumbPath = outDir.filePath(QStringLiteral("picture%1_thumb.jpg").arg(p));
        const QImage thumb
            = largest.scaled(thumbSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!save(thumb, thumbPath, JpegScan::Baseline, err))
            return 1;
        out << thumbPath << '\n';
        thumbs[p - 1] = reread(thumbPath);
    }
    if (!proofDir.isEmpty() && only == 0)
        writeThumbSheet(thumbs.data(), proofDir);
    return 0;
}
