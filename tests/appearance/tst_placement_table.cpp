/*
 * Checks where the calendar block sits: its origin for each of the five positions, where every
 * control lies inside it in design units, and how layoutForSize turns any picture size into a
 * factor, five origins and placement constants. Modes 2 and 3 are the two fixed sizes, paired with
 * 800 x 600 and 1024 x 768 and factors 1.25 and 1.6; every other mode or position must give no
 * result. placesFor and placeOf turn a mode, an origin and a control name into one UnitPoint, so
 * each data row names a control as the form does. Single points go through COMPARE_EXACT, sums at
 * the bottom-right corner through a tolerance.
 */
#include "core/appearance/placement_table.h"
#include "core/appearance/size_table.h"
#include "exact_float.h"

#include <QSize>
#include <QTest>

#include <algorithm>
#include <utility>

using appearance::CalendarPlaces;
using appearance::UnitPoint;

namespace {

// Narrows x and y to std::int16_t for calendarPlaces; an empty result ends the whole test run
// through qFatal, so callers pass only modes 2 and 3.
CalendarPlaces placesFor(int mode, int x, int y)
{
    const auto places = appearance::calendarPlaces(std::int16_t(x), std::int16_t(y), mode);
    if (!places)
        qFatal("no places for mode %d", mode);
    return *places;
}

// A control of the block by name: "cboYear", "lblYM", "lblMon(6)", "Dy(37)", ...
UnitPoint placeOf(const CalendarPlaces &p, const QString &name)
{
    if (name == u"lblY2")
        return p.yearLabel;
    if (name == u"lblM2")
        return p.monthLabel;
    if (name == u"lblYM")
        return p.title;
    if (name == u"cboYear")
        return p.yearSelector;
    if (name == u"cboMonth")
        return p.monthSelector;
    // For "Dy(37)", section from the first '(' gives "37)" and chopped(1) drops the bracket,
    // leaving 37; the header names have already returned above.
    const int index = name.section(u'(', 1).chopped(1).toInt();
    if (name.startsWith(u"lblMon"))
        return p.weekdays.at(std::size_t(index));
    // Any other name is read as a day cell, so a header name spelt wrongly and without brackets
    // yields index 0, that is Dy(0).
    return p.days.at(std::size_t(index));
}

} // namespace

class TestPlacementTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Positions count from 1: top left, bottom left, centre, top right, bottom right, the same
    // order as the origins list of layoutForSize.
    void origins_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("origin");
        QTest::newRow("top left 2") << 1 << 2 << QPoint(0, 0);
        QTest::newRow("bottom left 2") << 2 << 2 << QPoint(0, 355);
        // 305 and 178 are half of 610 and 355, the 177.5 going to 178.
        QTest::newRow("centre 2") << 3 << 2 << QPoint(305, 178);
        QTest::newRow("top right 2") << 4 << 2 << QPoint(610, 0);
        QTest::newRow("bottom right 2") << 5 << 2 << QPoint(610, 355);
        QTest::newRow("top left 3") << 1 << 3 << QPoint(0, 0);
        // 454.5 rounds to the even 454, 780.8 to 781.
        QTest::newRow("bottom left 3") << 2 << 3 << QPoint(0, 454);
        // 390 and 227 are about half of the bottom-right corner: 390.4 or 390.5 both give 390, and
        // 227.25 gives 227.
        QTest::newRow("centre 3") << 3 << 3 << QPoint(390, 227);
        QTest::newRow("top right 3") << 4 << 3 << QPoint(781, 0);
        QTest::newRow("bottom right 3") << 5 << 3 << QPoint(781, 454);
    }

    void origins()
    {
        QFETCH(int, position);
        QFETCH(int, mode);
        QFETCH(QPoint, origin);
        // The result tests false when there is no origin, so it is checked before x and y are
        // read.
        const auto actual = appearance::calendarOrigin(position, mode);
        QVERIFY(actual);
        QCOMPARE(QPoint(actual->x, actual->y), origin);
    }

    void noOrigin_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("mode");
        // A stored 0..4 that was not converted, or a damaged file.
        QTest::newRow("position 0") << 0 << 2;
        QTest::newRow("position 6") << 6 << 3;
        QTest::newRow("position 7") << 7 << 3;
        QTest::newRow("position 255") << 255 << 2;
        QTest::newRow("position -1") << -1 << 2;
        // A missing settings file leaves the size at 0.
        QTest::newRow("mode 0") << 1 << 0;
        // A valid position with mode 4: the mode alone must reject it.
        QTest::newRow("mode 4") << 5 << 4;
    }

    void noOrigin()
    {
        QFETCH(int, position);
        QFETCH(int, mode);
        QVERIFY(!appearance::calendarOrigin(position, mode));
    }

    // Modes 0, 1 and 4 have no layout constants and so no places, whatever the origin.
    void noPlacesWithoutSizeMode()
    {
        QVERIFY(!appearance::layoutConstants(0));
        QVERIFY(!appearance::calendarPlaces(0, 0, 0));
        QVERIFY(!appearance::calendarPlaces(0, 0, 1));
        QVERIFY(!appearance::calendarPlaces(0, 0, 4));
    }

    // The grid at origin (0, 0), as worked out for both modes.
    void gridAtOriginZero_data()
    {
        // Columns step from 3.994 by 24.96125 in mode 2 and 31.9504 in mode 3, which is 1.28 times
        // as much, the ratio of 1.6 to 1.25. Rows step by 30 and 38.4, the same ratio, and the
        // first day row sits one step below the weekday row: 34 + 30 = 64, 40 + 38.4 = 78.4.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<double>>("columnLefts");
        QTest::addColumn<double>("weekdayTop");
        QTest::addColumn<QList<double>>("rowTops");
        QTest::newRow("mode 2") << 2 << QList<double> {3.994,   28.95525,  53.9165, 78.87775,
                                                       103.839, 128.80025, 153.7615}
                                << 34.0 << QList<double> {64, 94, 124, 154, 184, 214};
        QTest::newRow("mode 3") << 3 << QList<double> {3.994,    35.9444, 67.8948, 99.8452,
                                                       131.7956, 163.746, 195.6964}
                                << 40.0 << QList<double> {78.4, 116.8, 155.2, 193.6, 232, 270.4};
    }

    void gridAtOriginZero()
    {
        QFETCH(int, mode);
        QFETCH(QList<double>, columnLefts);
        QFETCH(double, weekdayTop);
        QFETCH(QList<double>, rowTops);
        const CalendarPlaces p = placesFor(mode, 0, 0);
        // Weekday labels share the day cells' columns but have their own top.
        for (std::size_t c = 0; c < 7; ++c) {
            COMPARE_EXACT(p.weekdays[c].left, columnLefts[qsizetype(c)]);
            COMPARE_EXACT(p.weekdays[c].top, weekdayTop);
        }
        // Sunday first, seven to a row; the last row holds cells 35 to 37 only.
        for (std::size_t i = 0; i < 38; ++i) {
            // Cell 37 is column 37 % 7 = 2 and row 37 / 7 = 5, so 53.9165 across and 214 down in
            // mode 2.
            COMPARE_EXACT(p.days[i].left, columnLefts[qsizetype(i % 7)]);
            COMPARE_EXACT(p.days[i].top, rowTops[qsizetype(i / 7)]);
        }
    }

    // Each expected value is the unit position at origin zero plus the origin: mode 3 Dy(34) is
    // column 6 and row 4, so 781 + 195.6964 and 454 + 232.
    void places_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QString>("control");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        const QPoint zero(0, 0);
        // The header: selectors 4 units above the three labels in both modes.
        QTest::newRow("2 cboYear") << 2 << zero << "cboYear" << 9.985 << 3.0;
        QTest::newRow("2 lblY2") << 2 << zero << "lblY2" << 79.875 << 7.0;
        QTest::newRow("2 cboMonth") << 2 << zero << "cboMonth" << 104.83625 << 3.0;
        QTest::newRow("2 lblM2") << 2 << zero << "lblM2" << 154.75875 << 7.0;
        QTest::newRow("2 lblYM") << 2 << zero << "lblYM" << 60.0 << 7.0;
        QTest::newRow("3 cboYear") << 3 << zero << "cboYear" << 12.7808 << 1.5;
        QTest::newRow("3 lblY2") << 3 << zero << "lblY2" << 102.24 << 5.5;
        QTest::newRow("3 cboMonth") << 3 << zero << "cboMonth" << 134.1904 << 1.5;
        QTest::newRow("3 lblM2") << 3 << zero << "lblM2" << 198.0912 << 5.5;
        QTest::newRow("3 lblYM") << 3 << zero << "lblYM" << 76.8 << 5.5;
        QTest::newRow("2 lblMon(6)") << 2 << zero << "lblMon(6)" << 153.7615 << 34.0;
        // The last cell, column 2 of row 5, as in gridAtOriginZero.
        QTest::newRow("2 Dy(37)") << 2 << zero << "Dy(37)" << 53.9165 << 214.0;
        // The origin is added last.
        const QPoint bottomRight3(781, 454);
        // 784.994 is 781 + 3.994 and 532.4 is 454 + 78.4.
        QTest::newRow("3 Dy(0) bottom right") << 3 << bottomRight3 << "Dy(0)" << 784.994 << 532.4;
        QTest::newRow("3 Dy(34) bottom right")
            << 3 << bottomRight3 << "Dy(34)" << 976.6964 << 686.0;
        QTest::newRow("3 lblM2 bottom right") << 3 << bottomRight3 << "lblM2" << 979.0912 << 459.5;
        QTest::newRow("2 Dy(34) bottom right")
            << 2 << QPoint(610, 355) << "Dy(34)" << 763.7615 << 539.0;
        // 409.83625 is 305 + 104.83625 and 181 is 178 + 3.
        QTest::newRow("2 cboMonth centre")
            << 2 << QPoint(305, 178) << "cboMonth" << 409.83625 << 181.0;
        QTest::newRow("3 lblMon(3) centre")
            << 3 << QPoint(390, 227) << "lblMon(3)" << 489.8452 << 267.0;
    }

    void places()
    {
        QFETCH(int, mode);
        QFETCH(QPoint, origin);
        QFETCH(QString, control);
        QFETCH(double, left);
        QFETCH(double, top);
        // The expected values are decimal sums; COMPARE_EXACT holds each float property to the
        // float nearest that sum.
        const UnitPoint p = placeOf(placesFor(mode, origin.x(), origin.y()), control);
        COMPARE_EXACT(p.left, left);
        COMPARE_EXACT(p.top, top);
    }

    // With the element sizes of its mode the whole block lies on the picture at every origin.
    void blockFitsThePicture_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("position");
        // Ten rows: both fixed modes at each of the five positions.
        for (int mode : {2, 3}) {
            for (int position = 1; position <= 5; ++position)
                QTest::addRow("mode %d position %d", mode, position) << mode << position;
        }
    }

    void blockFitsThePicture()
    {
        QFETCH(int, mode);
        QFETCH(int, position);
        // Picture size and factor come from the mode, the origin from the position; for modes 2
        // and 3 both must exist.
        const auto size = appearance::modeSize(mode);
        const auto origin = appearance::calendarOrigin(position, mode);
        QVERIFY(size && origin);
        const CalendarPlaces p = placesFor(mode, origin->x, origin->y);
        // Element sizes depend only on the factor, so one call serves both modes.
        const appearance::ElementSizes s = appearance::elementSizes(size->factor);
        const QRectF picture(0, 0, size->pictureWidth, size->pictureHeight);

        QList<QPair<QString, QRectF>> boxes;
        // Each box keeps the control's name so that a failing edge names its control in the
        // message.
        const auto box = [&](const QString &name, UnitPoint at, appearance::ElementSize e) {
            boxes.append({name, QRectF(at.left, at.top, e.width, e.height)});
        };
        box(QStringLiteral("lblY2"), p.yearLabel, s.yearMonthLabel);
        box(QStringLiteral("lblM2"), p.monthLabel, s.yearMonthLabel);
        box(QStringLiteral("lblYM"), p.title, s.title);
        // The selectors' heights follow their fonts; their width and top must still fit.
        box(QStringLiteral("cboYear"), p.yearSelector, s.yearSelector);
        box(QStringLiteral("cboMonth"), p.monthSelector, s.monthSelector);
        // Weekday labels and day cells share one cell size.
        for (std::size_t c = 0; c < 7; ++c)
            box(QStringLiteral("lblMon(%1)").arg(c), p.weekdays[c], s.cell);
        for (std::size_t i = 0; i < 38; ++i)
            box(QStringLiteral("Dy(%1)").arg(i), p.days[i], s.cell);
        // Edge by edge: a selector's box has no height, which QRectF::contains would refuse.
        for (const auto &[name, r] : boxes) {
            // right() and bottom() are left + width and top + height, so a box may touch the
            // picture's far edge but not pass it.
            QVERIFY2(r.left() >= picture.left() && r.top() >= picture.top()
                         && r.right() <= picture.right() && r.bottom() <= picture.bottom(),
                     qPrintable(name));
        }
    }

    // The margins left at the bottom-right corner, as worked out for both modes.
    void gridEndAtBottomRight_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("right");
        QTest::addColumn<double>("bottom");
        // Dy(34) starts at 610 + 153.7615 = 763.7615, so the cell is 18.721 wide; Dy(37) starts at
        // 355 + 214 = 569, so it is 18.75 high. The margins left are 800 - 782.4825 and 600 -
        // 587.75.
        QTest::newRow("mode 2") << 2 << 782.48250 << 587.75;
        // 781 + 195.6964 + 23.9632 and 454 + 270.4 + 24, each cell dimension 1.28 times that of
        // mode 2.
        QTest::newRow("mode 3") << 3 << 1000.6596 << 748.4;
    }

    void gridEndAtBottomRight()
    {
        QFETCH(int, mode);
        QFETCH(double, right);
        QFETCH(double, bottom);
        // Position 5 is bottom right, the corner where the block's far edges come closest to the
        // picture's.
        const auto origin = appearance::calendarOrigin(5, mode);
        QVERIFY(origin);
        const CalendarPlaces p = placesFor(mode, origin->x, origin->y);
        const appearance::ElementSize cell
            = appearance::elementSizes(appearance::modeSize(mode)->factor).cell;
        // Dy(34) ends the Saturday column's last full row; Dy(37) lies in the short last row.
        // The properties are floats: compare to a thousandth of a unit.
        QVERIFY(qAbs(double(p.days[34].left) + double(cell.width) - right) < 1e-3);
        QVERIFY(qAbs(double(p.days[37].top) + double(cell.height) - bottom) < 1e-3);
    }
    // Any picture size: the origins of the five places (top left is always 0, 0).
    void sizedOrigins_data()
    {
        // Every row's factor is the smaller of width / 640 and height / 480: 1920 x 1080 gives
        // min(3, 2.25). The corners are width - 152 x factor and height - 196 x factor, rounded
        // half to even, with the centre at half of each: 1920 - 342 = 1578 and 1080 - 441 = 639,
        // centre 789 and 319.5 to 320.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QPoint>("bottomLeft");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<QPoint>("topRight");
        QTest::addColumn<QPoint>("bottomRight");
        QTest::newRow("800x600") << QSize(800, 600) << 1.25 << QPoint(0, 355) << QPoint(305, 178)
                                 << QPoint(610, 0) << QPoint(610, 355);
        QTest::newRow("1024x768") << QSize(1024, 768) << 1.6 << QPoint(0, 454) << QPoint(390, 227)
                                  << QPoint(781, 0) << QPoint(781, 454);
        QTest::newRow("640x480") << QSize(640, 480) << 1.0 << QPoint(0, 284) << QPoint(244, 142)
                                 << QPoint(488, 0) << QPoint(488, 284);
        // 319.5 down rounds to the even 320.
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 2.25 << QPoint(0, 639)
                                   << QPoint(789, 320) << QPoint(1578, 0) << QPoint(1578, 639);
        // Narrower than 4:3, the design fits the width: the 5:4 screen's factor is 1280 / 640.
        QTest::newRow("1280x1024 (5:4)") << QSize(1280, 1024) << 2.0 << QPoint(0, 632)
                                         << QPoint(488, 316) << QPoint(976, 0) << QPoint(976, 632);
        // It keeps the factor 2.25 of 1920 x 1080, so only the across values move: 2560 - 342 =
        // 2218.
        QTest::newRow("2560x1080 (21:9)")
            << QSize(2560, 1080) << 2.25 << QPoint(0, 639) << QPoint(1109, 320) << QPoint(2218, 0)
            << QPoint(2218, 639);
        // Factor 1440 / 480 = 3, corner at 5120 - 456 and 1440 - 588.
        QTest::newRow("5120x1440 (32:9)")
            << QSize(5120, 1440) << 3.0 << QPoint(0, 852) << QPoint(2332, 426) << QPoint(4664, 0)
            << QPoint(4664, 852);
        // 3840 / 640 is 6, so the height decides: 3840 - 684 = 3156 and 2160 - 882 = 1278.
        QTest::newRow("3840x2160 (4K)")
            << QSize(3840, 2160) << 4.5 << QPoint(0, 1278) << QPoint(1578, 639) << QPoint(3156, 0)
            << QPoint(3156, 1278);
        // Upright screens: 1080 / 640, not 1920 / 480, which drew the calendar half the screen
        // wide. 823.5 across rounds to the even 824.
        QTest::newRow("1080x1920 (upright)")
            << QSize(1080, 1920) << 1.6875 << QPoint(0, 1589) << QPoint(412, 795) << QPoint(824, 0)
            << QPoint(824, 1589);
        // 768 / 640 = 1.2; 1024 - 235.2 = 788.8 gives 789 down and 768 - 182.4 = 585.6 gives 586
        // across.
        QTest::newRow("768x1024 (upright 3:4)")
            << QSize(768, 1024) << 1.2 << QPoint(0, 789) << QPoint(293, 394) << QPoint(586, 0)
            << QPoint(586, 789);
    }

    void sizedOrigins()
    {
        QFETCH(QSize, size);
        QFETCH(double, factor);
        const auto layout = appearance::layoutForSize(size.width(), size.height());
        QVERIFY(layout);
        QCOMPARE(layout->factor, factor);
        const auto point = [&](int position) {
            // The origins hold the five places in position order, so position p is entry p - 1.
            const appearance::Origin o = layout->origins.at(std::size_t(position - 1));
            return QPoint(o.x, o.y);
        };
        QCOMPARE(point(1), QPoint(0, 0));
        QTEST(point(2), "bottomLeft");
        QTEST(point(3), "centre");
        QTEST(point(4), "topRight");
        QTEST(point(5), "bottomRight");
    }

    // The two fixed sizes get exactly their modes' constants, so the same places to the bit.
    void sizedConstantsOfTheFixedSizes()
    {
        for (const auto &[size, mode] : {std::pair {QSize(800, 600), 2}, {QSize(1024, 768), 3}}) {
            const auto layout = appearance::layoutForSize(size.width(), size.height());
            QVERIFY(layout);
            // Both calls use the same origin, so any difference comes from the constants alone.
            const auto fixed = appearance::calendarPlaces(355, 178, mode);
            const auto sized = appearance::calendarPlaces(355, 178, layout->constants);
            // One of each kind of control: year label, title, selector, weekday label, and the
            // first and last day cell.
            for (const QString &name : {u"lblY2"_qs, u"lblYM"_qs, u"cboMonth"_qs, u"lblMon(6)"_qs,
                                        u"Dy(0)"_qs, u"Dy(37)"_qs}) {
                COMPARE_EXACT(placeOf(sized, name).left, placeOf(*fixed, name).left);
                COMPARE_EXACT(placeOf(sized, name).top, placeOf(*fixed, name).top);
            }
        }
    }

    // At every size and place the block lies inside the picture, with the fixed sizes' margins in
    // proportion to the factor.
    void sizedBlockInside_data()
    {
        QTest::addColumn<QSize>("size");
        // From the smallest accepted size up to 16384 across or down, including the largest
        // accepted area, 16384 x 2441, and the thinnest strips at either extreme.
        for (const QSize s :
             {QSize(800, 600), QSize(1024, 768), QSize(640, 480), QSize(1280, 1024),
              QSize(1920, 1080), QSize(2560, 1440), QSize(2560, 1080), QSize(3440, 1440),
              QSize(5120, 1440), QSize(3840, 2160), QSize(1080, 1920), QSize(7680, 4320),
              QSize(16384, 2441), QSize(16384, 480), QSize(640, 16384)})
            QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(s.width()).arg(s.height()))) << s;
    }

    void sizedBlockInside()
    {
        QFETCH(QSize, size);
        const auto layout = appearance::layoutForSize(size.width(), size.height());
        QVERIFY(layout);
        const double f = layout->factor;
        const appearance::ElementSizes sizes = appearance::elementSizes(f);
        for (int position = 1; position <= 5; ++position) {
            const appearance::Origin o = layout->origins.at(std::size_t(position - 1));
            const CalendarPlaces p = appearance::calendarPlaces(o.x, o.y, layout->constants);
            // The block's extent: its left is whichever of the title and the first day column
            // starts further left, its top whichever of the title and the year selector is higher.
            const double left = std::min(p.title.left, p.days[0].left);
            // days[6] is Saturday in the first row, the rightmost column.
            const double right = p.days[6].left + sizes.cell.width;
            const double top = std::min(p.title.top, p.yearSelector.top);
            // days[35] opens the short last row, the lowest in the block.
            const double bottom = p.days[35].top + sizes.cell.height;
            QVERIFY2(left >= 0 && top >= 0 && right <= size.width() && bottom <= size.height(),
                     qPrintable(QStringLiteral("position %1: %2..%3 x %4..%5")
                                    .arg(position)
                                    .arg(left)
                                    .arg(right)
                                    .arg(top)
                                    .arg(bottom)));
            // Right and bottom margins, in units of the factor: 14.0 and 9.8 at 800 x 600,
            // 14.6 and 12.25 at 1024 x 768.
            if (position == 5) {
                // Dividing by the factor puts every size's margins in design units, so one band
                // fits them all.
                const double across = (size.width() - right) / f;
                const double down = (size.height() - bottom) / f;
                QVERIFY2(across > 13.5 && across < 15.5, qPrintable(QString::number(across)));
                QVERIFY2(down > 9.5 && down < 12.5, qPrintable(QString::number(down)));
            }
        }
    }

    void sizedOutOfRange_data()
    {
        QTest::addColumn<QSize>("size");
        // Each side must lie within 640 to 16384 pixels.
        QTest::newRow("639 wide") << QSize(639, 480);
        QTest::newRow("479 high") << QSize(640, 479);
        QTest::newRow("16385 wide") << QSize(16385, 1080);
        QTest::newRow("16385 high") << QSize(1920, 16385);
        // 40 megapixels at most: one pixel row more than the widest accepted.
        QTest::newRow("16384x2442") << QSize(16384, 2442);
        QTest::newRow("16384x16384") << QSize(16384, 16384);
        // A zero size falls below both minimums.
        QTest::newRow("empty") << QSize(0, 0);
    }

    void sizedOutOfRange()
    {
        QFETCH(QSize, size);
        // Every size here must give no layout at all: no factor, origins or constants.
        QVERIFY(!appearance::layoutForSize(size.width(), size.height()));
    }
};

// No QApplication is created; every check here works on numbers, points and rectangles.
QTEST_APPLESS_MAIN(TestPlacementTable)
#include "tst_placement_table.moc"
