// Writing the pictures as JFIF files.
#pragma once

#include <QImage>
#include <QString>

namespace artwork {

enum class JpegScan { Baseline, Progressive };

// Writes an 8-bit, three-component JFIF file; returns an error text, empty on success.
QString writeJpeg(const QImage &image, const QString &path, JpegScan scan, int quality = 90);

} // namespace artwork
