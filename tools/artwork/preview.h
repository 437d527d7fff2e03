// Proof sheets for judging the pictures: each picture with a mock month calendar at the five
// places the program can put it, and a legibility table.
#pragma once

#include <QImage>
#include <QString>
#include <QTextStream>

namespace artwork {

// Writes <dir>/p<picture>_<width>.png with the calendar drawn at all five places and prints
// one line per place: darkest-tenth luminance under the calendar and the contrast of black,
// blue and red text against it.
void writeProof(const QImage &picture, int number, const QString &dir, QTextStream &report);

// Writes <dir>/thumbs.png, the thumbnails side by side, enlarged 3 times as well.
void writeThumbSheet(const QImage thumbs[6], const QString &dir);

} // namespace artwork
