// Painted pictures kept on disk, one file per picture and size, so that a size is painted once.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace artwork {

// The folder of painted pictures in the per-user cache folder.
QString pictureCacheFolder();

// The file that holds picture p at size in folder. The name carries the painter's version, so
// a changed painting never meets an old file.
QString pictureCacheFile(const QString &folder, int picture, QSize size);

struct CachedPicture
{
    QImage image; // RGB32 of the asked size; null only for a picture outside 1..6 or no size
    bool fromCache = false; // read from the file rather than painted
    bool stored = false; // painted and written to the file
};

// The most the folder of painted pictures holds: a new painting pushes out the least recently
// used ones beyond it.
inline constexpr qint64 PictureCacheLimit = 256 * 1024 * 1024;

// Picture p at size: read from its cache file in folder when that holds a whole picture of that
// size; otherwise painted and written there whole (toolkit::writeWholeFile). A file that cannot be
// read, is damaged or has another size is painted again, never used. A cache that cannot be written
// (no folder, no rights, a full disk) is no failure: the painted picture is returned all the
// same. A file read is marked used (its modification time); after a write the folder is trimmed
// to limit bytes, the least recently used first, and files of an earlier painter go. Safe to
// call from any thread.
CachedPicture cachedPicture(int picture, QSize size, const QString &folder,
                            qint64 limit = PictureCacheLimit);

} // namespace artwork
