// The built program on a fixed day: every cell of the month on screen, in the colour its day
// calls for, where the layout tables put it.
#include "program.h"
#include "x11_close.h"

#include "core/appearance/placement_table.h"
#include "core/appearance/size_table.h"
#include "core/calendar/month_grid.h"
#include "core/toolkit/units.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace {

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// The default colours: black weekdays, light red holidays, light blue Saturdays. Anti-aliased
// edges fall in none of them.
enum Ink { None, Weekday, Saturday, Holiday };
Ink inkOf(QRgb c)
{
    if (qRed(c) < 50 && qGreen(c) < 50 && qBlue(c) < 50)
        return Weekday;
    if (qRed(c) > 210 && qGreen(c) < 50 && qBlue(c) < 50)
        return Holiday;
    if (qBlue(c) > 210 && qRed(c) < 50 && qGreen(c) < 50)
        return Saturday;
    return None;
}

Ink inkFor(DayCategory category)
{
    switch (category) {
    case DayCategory::Weekday:
        return Weekday;
    case DayCategory::Saturday:
        return Saturday;
    case DayCategory::Holiday:
        return Holiday;
    }
    return None;
}

// The pixel rectangle of a control placed at p with the size s, as the window shows it.
QRect pixelRect(appearance::UnitPoint p, appearance::ElementSize s)
{
    using toolkit::units::unitsToPixelsX;
    using toolkit::units::unitsToPixelsY;
    return QRect(unitsToPixelsX(double(p.left)), unitsToPixelsY(double(p.top)),
                 unitsToPixelsX(double(s.width)), unitsToPixelsY(double(s.height)));
}

} // namespace

class TestE2eMonth : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
                 "run under xvfb-run with a black root window (-br)");
    }

    void everyCellInItsColour_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<int>("sizeMode");
        QTest::addColumn<int>("position"); // stored 0..4
        QTest::addColumn<bool>("law"); // false: the file says LawHolidays=0
        // By the law, which a file without the option gives: a leap February whose 11th and 23rd
        // are holidays, with a substitute Monday; a May of four holidays in a row; a December
        // whose 23rd is a working Wednesday. By the program's own rules, the same December with
        // its 23rd a holiday.
        QTest::newRow("2024-02, 800 x 600, bottom right") << "2024-02-10" << 2 << 4 << true;
        QTest::newRow("2030-05, 1024 x 768, top left") << "2030-05-20" << 3 << 0 << true;
        QTest::newRow("2026-12, 800 x 600, centre") << "2026-12-13" << 2 << 2 << true;
        QTest::newRow("2026-12, own rules") << "2026-12-13" << 2 << 2 << false;
    }
    void everyCellInItsColour()
    {
        QFETCH(QString, today);
        QFETCH(int, sizeMode);
        QFETCH(int, position);
        QFETCH(bool, law);
        const QDate date = QDate::fromString(today, Qt::ISODate);
        const int month = date.month();

        QTemporaryDir home;
        e2e::Program program(home.path());
        program.writeSettings("[SIZE]\nSIZE=" + QByteArray::number(sizeMode) + "\n[POS]\n"
                              + QByteArray::number(month) + "=" + QByteArray::number(position)
                              + "\n" + (law ? QByteArray() : "[OPTION]\nLawHolidays=0\n"));
        program.extraEnvironment.insert(QStringLiteral("SORANO_TODAY"), today);
        QProcess sorano;
        program.start(sorano);
        QVERIFY(sorano.waitForStarted());
        const auto stop = qScopeGuard([&sorano] {
            sorano.kill();
            sorano.waitForFinished(5000);
        });

        const auto mode = appearance::modeSize(sizeMode);
        const auto origin = appearance::calendarOrigin(position + 1, sizeMode);
        QVERIFY(mode && origin);
        const auto places = appearance::calendarPlaces(origin->x, origin->y, sizeMode);
        QVERIFY(places);
        const appearance::ElementSize cellSize = appearance::elementSizes(mode->factor).cell;
        const QSize windowSize = sizeMode == 3 ? QSize(1024, 768) : QSize(800, 600);
        QTRY_VERIFY_WITH_TIMEOUT(
            QColor(grabScreen().pixel(windowSize.width() - 1, windowSize.height() - 1))
                != Qt::black,
            15000);
        QTest::qWait(300); // let the first frame settle
        const QImage shot = grabScreen();
        shot.save(QStringLiteral(SCREENSHOT_DIR "/e2e_month_%1%2.png")
                      .arg(today, law ? QString() : QStringLiteral("-own")));

        const std::array<DayCell, 38> grid
            = monthGrid(date.year(), month, law ? HolidayRules::Law : HolidayRules::Program);
        QStringList wrong;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            if (grid[i].day == 0)
                continue;
            const QRect cell = pixelRect(places->days[i], cellSize);
            int counts[4] = {};
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x)
                    ++counts[inkOf(shot.pixel(x, y))];
            }
            const Ink expected = inkFor(grid[i].category);
            // The day's own colour carries its digits; the other two text colours are absent.
            bool right = counts[expected] >= 12;
            for (const Ink other : {Weekday, Saturday, Holiday}) {
                if (other != expected && counts[other] > 2)
                    right = false;
            }
            if (!right) {
                wrong << QStringLiteral("day %1 (cell %2): weekday %3, Saturday %4, holiday %5")
                             .arg(grid[i].day)
                             .arg(i)
                             .arg(counts[Weekday])
                             .arg(counts[Saturday])
                             .arg(counts[Holiday]);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QVERIFY(program.messages().isEmpty());
        QVERIFY(requestClose("Sorano(Free) Ver.1.1"));
        QVERIFY(sorano.waitForFinished(5000));
    }
};

QTEST_MAIN(TestE2eMonth)
#include "tst_e2e_month.moc"
