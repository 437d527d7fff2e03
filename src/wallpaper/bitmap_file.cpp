#include "wallpaper/bitmap_file.h"

#include <QImageWriter>
#include <QSaveFile>

namespace wallpaper {

bool writeBitmap(const QImage &image, const QString &path, QString *error)
{
    if (image.isNull()) {
        *error = QStringLiteral("保存する画像がありません。");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // Qt writes an opaque 32-bit image as a 24-bit bitmap, the plain kind every desktop reads.
    // Handing it three-byte pixels instead would only make it convert them back first.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    QImageWriter writer(&file, "BMP");
    if (!writer.write(opaque)) {
        *error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace wallpaper
