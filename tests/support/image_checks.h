// Looking into the pictures the program writes: a bitmap's depth and the pixels of a colour.
#pragma once

#include <QColor>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QtEndian>

namespace imagecheck {

// Bits per pixel of the Windows bitmap at path; -1 when it is none.
inline int bitmapDepth(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = f.read(30);
    if (head.size() < 30 || !head.startsWith("BM"))
        return -1;
    return qFromLittleEndian<quint16>(head.constData() + 28);
}

// Pixels near the colour c inside area, as a day number's text shows it.
inline int countNear(const QImage &image, const QRect &area, const QColor &c)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            n += qAbs(p.red() - c.red()) < 60 && qAbs(p.green() - c.green()) < 60
                    && qAbs(p.blue() - c.blue()) < 60
                ? 1
                : 0;
        }
    }
    return n;
}

} // namespace imagecheck
