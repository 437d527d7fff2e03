#include "core/wallpaper/bitmap_file.h"

#include "core/toolkit/whole_file.h"

#include <QBuffer>
#include <QImageWriter>

namespace wallpaper {

bool writeBitmap(const QImage &image, const QString &path, QString *error)
{
    if (image.isNull()) {
        *error = QStringLiteral("保存する画像がありません。");
        return false;
    }
    // The bitmap is made in memory first, so a failure of the disk is told in the file's own
    // words ("No space left on device"), not the image writer's "Unknown error".
    QByteArray bytes;
    // Room for the whole 24-bit file (two headers, rows padded to four bytes) from the start: a
    // buffer that grows by doubling would hold a third more than a 4K bitmap needs.
    const qsizetype rowBytes = (qsizetype(image.width()) * 3 + 3) / 4 * 4;
    bytes.reserve(14 + 40 + rowBytes * image.height());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Qt writes an opaque 32-bit image as a 24-bit bitmap, the plain kind every desktop reads.
    // Handing it three-byte pixels instead would only make it convert them back first.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    QImageWriter writer(&buffer, "BMP");
    if (!writer.write(opaque)) {
        *error = writer.errorString();
        return false;
    }
    const toolkit::WriteResult written = toolkit::writeWholeFile(path, bytes);
    if (!written.ok)
        *error = written.error;
    return written.ok;
}

} // namespace wallpaper
