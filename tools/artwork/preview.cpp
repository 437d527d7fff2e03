/*
 * Draws a mock May 2025 calendar over a picture at each of five places and measures how readable
 * its text would be there. writeProof chooses a Layout by picture width and paints the calendars
 * onto a copy, while an unpainted RGB32 copy is kept for measuring. For each place, it takes the
 * luminance below which a tenth of the pixels under the calendar lie. It then reports the contrast
 * of black, blue and red text against that luminance, using the sRGB relative-luminance and
 * contrast-ratio formulas. writeThumbSheet places the six thumbnails in a row at their own size,
 * then again three times larger in two rows of three.
 */
#include "preview.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace artwork {

namespace {

// Where the calendar sits and how it is laid out, in pixels, for one picture width.
struct Layout
{
    std::array<QPoint, 5> origins;
    double titleLeft, titleTop, columnStep, weekdayTop, firstRowTop, rowStep, cellWidth, cellHeight;
    int fontPx;
};

// Widths up to 800 get the 800 x 600 layout and anything wider gets the 1024 x 768 one; most of
// its values are about 1.28 times larger (610 becomes 781, 15 px becomes 19).
Layout layoutFor(int width)
{
    if (width <= 800)
        return {{QPoint(0, 0), QPoint(0, 355), QPoint(305, 178), QPoint(610, 0), QPoint(610, 355)},
                60,
                7,
                24.96125,
                34,
                64,
                30,
                18.72,
                18.75,
                15};
    return {{QPoint(0, 0), QPoint(0, 454), QPoint(390, 227), QPoint(781, 0), QPoint(781, 454)},
            76.8,
            5.5,
            31.9504,
            40,
            78.4,
            38.4,
            23.96,
            24,
            19};
}

double channelLuminance(double c)
{
    c /= 255.0;
    // The channel is scaled to 0..1, then linearised: a straight segment below 0.04045 and a 2.4
    // power curve above it, so 0 gives 0 and 255 gives 1.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb c)
{
    // The weights sum to 1, so white has luminance 1 and pure blue only 0.0722.
    return 0.2126 * channelLuminance(qRed(c)) + 0.7152 * channelLuminance(qGreen(c))
        + 0.0722 * channelLuminance(qBlue(c));
}

double contrast(double a, double b)
{
    // The order of a and b does not matter; the result runs from 1 to 21, e.g. 1 against 0 gives
    // 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// May 2025 starts on a Thursday; the 3rd to the 6th are holidays.
enum class Kind { Weekday, Saturday, Holiday };
// Column 0 (Sunday) is always a holiday, and so are the 3rd to the 6th, whatever their column.
Kind kindOf(int day, int column)
{
    if (column == 0 || (day >= 3 && day <= 6))
        return Kind::Holiday;
    return column == 6 ? Kind::Saturday : Kind::Weekday;
}

QColor colorOf(Kind k)
{
    switch (k) {
    case Kind::Holiday:
        return QColor(255, 0, 0);
    case Kind::Saturday:
        return QColor(0, 0, 255);
    default:
        return Qt::black;
    }
}

void drawCalendar(QPainter &p, const Layout &l, QPoint o)
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(l.fontPx);
    p.setFont(font);
    const auto cell = [&](int column, double top) {
        // The 3.994 inset is also used by writeProof when it sizes the measured block.
        return QRectF(o.x() + 3.994 + column * l.columnStep, o.y() + top, l.cellWidth,
                      l.cellHeight);
    };
    p.setPen(Qt::black);
    p.drawText(QPointF(o.x() + l.titleLeft, o.y() + l.titleTop + l.fontPx),
               QStringLiteral("2025 年 05 月"));
    const QString names = QStringLiteral("日月火水木金土");
    for (int c = 0; c < 7; ++c) {
        p.setPen(colorOf(c == 0 ? Kind::Holiday : c == 6 ? Kind::Saturday : Kind::Weekday));
        p.drawText(cell(c, l.weekdayTop), Qt::AlignCenter, names.at(c));
    }
    for (int day = 1; day <= 31; ++day) {
        // The 1st gets index 4, which is column 4 and row 0; the 31st gets index 34, which is
        // column 6 and row 4, so the month fills rows 0 to 4.
        const int index = day + 3; // the 1st is in column 4
        const int column = index % 7;
        const int row = index / 7;
        p.setPen(colorOf(kindOf(day, column)));
        p.drawText(cell(column, l.firstRowTop + row * l.rowStep), Qt::AlignCenter,
                   QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
    }
}

// Luminance below which a tenth of the block's pixels lie.
double darkTenth(const QImage &img, const QRect &block)
{
    std::vector<double> values;
    const QRect r = block.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            values.push_back(luminance(img.pixel(x, y)));
    // After nth_element, the element at size/10 is the one a full sort would put there; with 1,000
    // pixels that is index 100.
    std::nth_element(values.begin(), values.begin() + values.size() / 10, values.end());
    return values[values.size() / 10];
}

} // namespace

void writeProof(const QImage &picture, int number, const QString &dir, QTextStream &report)
{
    const Layout l = layoutFor(picture.width());
    // Measurements read plain, so the digits drawn on proof never affect the luminance.
    const QImage plain = picture.convertToFormat(QImage::Format_RGB32);
    QImage proof = plain;
    QPainter p(&proof);
    p.setRenderHint(QPainter::TextAntialiasing);
    static const char *names[5] = {"TL", "BL", "C ", "TR", "BR"};
    for (int i = 0; i < 5; ++i) {
        const QPoint o = l.origins[i];
        drawCalendar(p, l, o);
        // The block runs to the right edge of column 6 and the bottom of row 4; for width 800 that
        // is int(172.48) = 172 by int(232.75) = 232.
        const QRect block(o.x(), o.y(), int(3.994 + 6 * l.columnStep + l.cellWidth),
                          int(l.firstRowTop + 5 * l.rowStep + l.cellHeight));
        // Black text has luminance 0.
        const double dark = darkTenth(plain, block);
        report << "picture " << number << ' ' << picture.width() << ' ' << names[i]
               << QStringLiteral("  L10=%1  black %2  blue %3  red %4\n")
                      .arg(dark, 0, 'f', 2)
                      .arg(contrast(dark, 0), 0, 'f', 1)
                      .arg(contrast(dark, luminance(qRgb(0, 0, 255))), 0, 'f', 1)
                      .arg(contrast(dark, luminance(qRgb(255, 0, 0))), 0, 'f', 1);
    }
    // The painter must finish before the image is saved.
    p.end();
    proof.save(QStringLiteral("%1/p%2_%3.png").arg(dir).arg(number).arg(picture.width()));
}

void writeThumbSheet(const QImage thumbs[6], const QString &dir)
{
    const int w = thumbs[0].width();
    const int h = thumbs[0].height();
    const int gap = 8;
    // With 71 x 53 thumbnails and a gap of 8, the sheet is 3 * 221 + 8 = 671 wide and 24 + 53 + 2
    // * 167 = 411 high.
    QImage sheet(3 * (3 * w + gap) + gap, 3 * gap + h + 2 * (3 * h + gap), QImage::Format_RGB32);
    sheet.fill(QColor(60, 60, 60));
    QPainter p(&sheet);
    for (int i = 0; i < 6; ++i) {
        p.drawImage(gap + i * (w + gap), gap, thumbs[i]);
        // Enlarged without smoothing, to see the thumbnails' own pixels.
        const QRect big(gap + (i % 3) * (3 * w + gap), 2 * gap + h + (i / 3) * (3 * h + gap), 3 * w,
                        3 * h);
        p.drawImage(big, thumbs[i]);
    }
    p.end();
    sheet.save(dir + QStringLiteral("/thumbs.png"));
}

} // namespace artwork
