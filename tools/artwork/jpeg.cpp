#include "jpeg.h"

#include <QImageWriter>
#include <QSaveFile>

namespace artwork {

QString writeJpeg(const QImage &image, const QString &path, JpegScan scan, int quality)
{
    // Grey pictures would be written with one component; ours must always carry three.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(scan == JpegScan::Progressive);
    if (!writer.write(rgb))
        return writer.errorString();
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace artwork
