// Photo files for the tests, made in a temporary folder: a red square on blue with green margins
// that covering must cut away, two-coloured JPEGs with an EXIF orientation, and colour checks
// that allow for smooth scaling and JPEG's rounding.
#pragma once

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTest>

#include <cstdlib>

namespace photos {

inline const QColor Red(220, 30, 30), Blue(30, 60, 200), Green(30, 200, 60);

// size: the photo; a red square of side square in its middle on blue; green bands of an eighth
// of the long side at both ends of it.
inline bool writeSquare(const QString &path, QSize size, int square, const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Blue);
    QPainter p(&image);
    const bool wide = size.width() >= size.height();
    const int band = (wide ? size.width() : size.height()) / 8;
    if (wide) {
        p.fillRect(0, 0, band, size.height(), Green);
        p.fillRect(size.width() - band, 0, band, size.height(), Green);
    } else {
        p.fillRect(0, 0, size.width(), band, Green);
        p.fillRect(0, size.height() - band, size.width(), band, Green);
    }
    p.fillRect((size.width() - square) / 2, (size.height() - square) / 2, square, square, Red);
    p.end();
    return image.save(path, format);
}

// A 600 x 400 JPEG stored with its left half red and its right half blue, carrying EXIF
// orientation tag value orientation (1 to 8) in an APP1 segment after the JFIF header.
inline bool writeOrientedJpeg(const QString &path, int orientation)
{
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Blue);
    QPainter(&image).fillRect(0, 0, 300, 400, Red);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "JPEG", 95))
            return false;
    }
    // SOI, then APP0 (JFIF) with its length; the EXIF segment goes right after it.
    if (!jpeg.startsWith("\xFF\xD8\xFF\xE0"))
        return false;
    const int app0End = 4 + ((uchar(jpeg[4]) << 8) | uchar(jpeg[5]));
    QByteArray exif("\xFF\xE1", 2);
    exif += QByteArray("\x00\x22", 2); // 34 bytes from here, these two included
    exif += QByteArray("Exif\0\0", 6);
    exif += QByteArray("MM\x00\x2A\x00\x00\x00\x08", 8); // big-endian TIFF, IFD at 8
    exif += QByteArray("\x00\x01", 2); // one entry
    exif += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8); // orientation, SHORT, 1 value
    exif += char(0);
    exif += char(orientation);
    exif += QByteArray(2, '\0');
    exif += QByteArray(4, '\0'); // no next IFD
    jpeg.insert(app0End, exif);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(jpeg) == jpeg.size();
}

// Whether c is near expected (each channel within tolerance).
inline bool near(QColor c, QColor expected, int tolerance = 48)
{
    return std::abs(c.red() - expected.red()) <= tolerance
        && std::abs(c.green() - expected.green()) <= tolerance
        && std::abs(c.blue() - expected.blue()) <= tolerance;
}

inline QString describe(QPoint p, QColor c)
{
    return QStringLiteral("(%1,%2) is %3").arg(p.x()).arg(p.y()).arg(c.name());
}

} // namespace photos
