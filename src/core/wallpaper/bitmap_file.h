// Wallpaper bitmap files: 24-bit Windows bitmaps, written whole or not at all.
#pragma once

#include <QImage>
#include <QString>

namespace wallpaper {

// Writes image as a 24-bit Windows bitmap at path. An earlier file at path is replaced only
// once the new one is complete. False with the reason in *error (the system's words) when the
// image is empty or the file cannot be written; nothing is left behind then.
bool writeBitmap(const QImage &image, const QString &path, QString *error);

} // namespace wallpaper
