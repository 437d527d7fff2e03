#include "core/artwork/picture_cache.h"

#include "core/artwork/painter.h"
#include "core/toolkit/whole_file.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>

namespace artwork {

QString pictureCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("pictures"));
}

QString pictureCacheFile(const QString &folder, int picture, QSize size)
{
    return QDir(folder).filePath(QStringLiteral("picture%1_%2x%3_v%4.png")
                                     .arg(picture)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(PainterVersion));
}

namespace {

QImage readWhole(const QString &path, QSize size)
{
    QImageReader reader(path, "png");
    // A file of another size is not ours to use, and is not decoded at all.
    if (!reader.canRead() || reader.size() != size)
        return {};
    QImage image = reader.read();
    if (image.isNull() || image.size() != size)
        return {};
    return std::move(image).convertToFormat(QImage::Format_RGB32);
}

bool writeWhole(const QImage &image, const QString &folder, const QString &path)
{
    if (!toolkit::createFolder(folder).isEmpty())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Stored without compression: the file is read back far more often than it is written, and
    // inflating a compressed 4K picture took longer than all the rest of making the wallpaper.
    // PNG still checks every chunk, so a damaged file is never taken for a picture.
    QImageWriter writer(&buffer, "png");
    writer.setQuality(100);
    if (!writer.write(image))
        return false;
    // The program's own folder: a link planted there is replaced by the file, never followed.
    if (!toolkit::writeWholeFile(path, bytes, toolkit::Links::Replace).ok)
        return false;
    // Files of this picture and size that an earlier painter or format left are never read again.
    const QString name = QFileInfo(path).fileName();
    const QDir dir(folder);
    const QString stem = name.left(name.lastIndexOf(QLatin1String("_v")) + 2);
    for (const QString &old : dir.entryList({stem + QLatin1Char('*')}, QDir::Files)) {
        if (old != name)
            QFile::remove(dir.filePath(old));
    }
    return true;
}

// Keeps the folder's paintings within limit bytes: the least recently used go first, never the
// one just written; paintings of another painter version are never read again and go at once.
void trim(const QString &folder, const QString &kept, qint64 limit)
{
    const QDir dir(folder);
    const QString current = QStringLiteral("_v%1.png").arg(PainterVersion);
    QFileInfoList files = dir.entryInfoList({QStringLiteral("picture*_v*.png")},
                                            QDir::Files | QDir::NoSymLinks, QDir::Time);
    qint64 total = 0;
    for (const QFileInfo &f : files)
        total += f.size();
    // Sorted newest first: the oldest are at the end.
    while (!files.isEmpty()) {
        const QFileInfo oldest = files.takeLast();
        const bool stale = !oldest.fileName().endsWith(current);
        if ((total <= limit && !stale) || oldest.fileName() == kept)
            continue;
        if (QFile::remove(oldest.filePath()))
            total -= oldest.size();
    }
}

} // namespace

CachedPicture cachedPicture(int picture, QSize size, const QString &folder, qint64 limit)
{
    CachedPicture result;
    if (picture < 1 || picture > PictureCount || size.isEmpty())
        return result;
    const QString path = pictureCacheFile(folder, picture, size);
    // Only a plain file of our own is read: a link is not followed out of the folder, and a pipe
    // or a device would block the read or never end it.
    if (!folder.isEmpty() && toolkit::isRegularFile(path, toolkit::Links::Replace)) {
        result.image = readWhole(path, size);
        if (!result.image.isNull()) {
            result.fromCache = true;
            // Used now: the trim keeps the recently used.
            QFile file(path);
            if (file.open(QIODevice::ReadWrite))
                file.setFileTime(QDateTime::currentDateTimeUtc(),
                                 QFileDevice::FileModificationTime);
            return result;
        }
    }
    result.image = paintPicture(picture, size);
    if (!folder.isEmpty())
        result.stored = writeWhole(result.image, folder, path);
    if (result.stored)
        trim(folder, QFileInfo(path).fileName(), limit);
    return result;
}

} // namespace artwork
