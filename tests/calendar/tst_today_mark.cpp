// Today's mark: which cell carries it, that nothing else on the window changes, the capture that
// makes the wallpapers, the menu item, and the move at midnight.
#include "support/app_fixture.h"

#include "core/appearance/palette.h"
#include "core/calendar/today_rules.h"
#include "ui/calendar/day_watch.h"
#include "ui/wallpaper/capture.h"

#include <cmath>

using fixture::App;
using namespace Qt::StringLiterals;

namespace {

// A timer the test ticks by hand.
class ManualTimer final : public windowkit::IntervalTimer
{
public:
    void setInterval(int ms) override { interval_ = std::max(0, ms); }
    int interval() const override { return interval_; }
    void fire()
    {
        if (onTick)
            onTick();
    }

private:
    int interval_ = 0;
};

QByteArray withToday(int size, const QByteArray &today)
{
    return fixture::settingsFile(size, 0, today.isEmpty() ? "" : "[OPTION]\nToday=" + today + "\n");
}

QImage render(frmCal &cal)
{
    QImage image(cal.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    cal.render(&image);
    return image;
}

// The smallest rectangle holding every pixel in which a and b differ; empty when none do.
QRect difference(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (pa[x] != pb[x])
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QList<int> markedCells(const frmCal &cal)
{
    QList<int> marked;
    for (int i = 0; i <= 37; ++i) {
        if (cal.Dy(i)->Mark().isValid())
            marked << i;
    }
    return marked;
}

QList<QRect> cellGeometries(const frmCal &cal)
{
    QList<QRect> cells;
    for (int i = 0; i <= 37; ++i)
        cells << cal.Dy(i)->geometry();
    return cells;
}

double luminance(const QColor &c)
{
    const auto lin = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

} // namespace

class TestTodayMark : public QObject
{
    Q_OBJECT

    ManualTimer *timer = nullptr;

private Q_SLOTS:
    void init()
    {
        auto t = std::make_unique<ManualTimer>();
        timer = t.get();
        modSystem::DayWatch::instance().setTimer(std::move(t));
    }

    void todayCell_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("cell"); // -1: none
        QTest::newRow("1 Sep 2026 is a Tuesday") << 2026 << 9 << QDate(2026, 9, 10) << 11;
        QTest::newRow("first day in the first cell") << 2026 << 2 << QDate(2026, 2, 1) << 0;
        QTest::newRow("last cell of the grid") << 2025 << 3 << QDate(2025, 3, 31) << 36;
        QTest::newRow("leap day") << 2024 << 2 << QDate(2024, 2, 29) << 32;
        QTest::newRow("another month") << 2026 << 8 << QDate(2026, 9, 10) << -1;
        QTest::newRow("the same month a year before") << 2025 << 9 << QDate(2026, 9, 10) << -1;
        QTest::newRow("no month on show yet") << 0 << 0 << QDate(2026, 9, 10) << -1;
    }
    void todayCell()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QDate, today);
        QFETCH(int, cell);
        QCOMPARE(todaymark::todayCell(year, month, today).value_or(-1), cell);
    }

    // The disc stands well apart from every colour the numbers can have (contrast ratio of the
    // disc's own colour at least 4.5, the usual bar for text).
    void markReadsInEveryColour()
    {
        for (const palette::Entry &e : palette::Entries) {
            const QColor number = palette::color(e.index);
            const QColor fill = todaymark::markFill(number);
            QVERIFY(fill.alpha() > 127 && fill.alpha() < 255);
            const double a = luminance(number), b = luminance(fill);
            const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
            QVERIFY2(ratio >= 4.5, qPrintable(u"%1: %2"_s.arg(palette::name(e.index)).arg(ratio)));
        }
    }

    // Over any picture the number keeps at least 3:1 against the fill drawn behind it (WCAG 2's
    // figure for large text), measured on the window's own pixels: each palette colour as
    // today's weekday colour, over a white and over a black picture, the worst cases for a
    // partly transparent black or white fill.
    void drawnMarkKeepsThreeToOne_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<bool>("whitePicture");
        for (const palette::Entry &e : palette::Entries) {
            QTest::addRow("%s over white", e.name) << e.index << true;
            QTest::addRow("%s over black", e.name) << e.index << false;
        }
    }
    void drawnMarkKeepsThreeToOne()
    {
        QFETCH(int, colour);
        QFETCH(bool, whitePicture);
        // Thursday 10 December 2026, a weekday in the weekday colour of the row.
        App app(QDate(2026, 12, 10),
                fixture::settingsFile(
                    2, 0, "[COLOR]\nH12=" + QByteArray::number(colour) + "\n[OPTION]\nToday=1\n"));
        QImage plain(800, 600, QImage::Format_RGB32);
        plain.fill(whitePicture ? Qt::white : Qt::black);
        app.cal.imgPic->setPicture(plain);
        const toolkit::Label *day
            = app.cal.Dy(*todaymark::todayCell(2026, 12, QDate(2026, 12, 10)));
        QCOMPARE(day->Caption(), u"10"_s);
        const QColor number = palette::color(colour);
        QCOMPARE(day->ForeColor(), number);
        const QRect mark = day->markRect();
        QVERIFY(!mark.isEmpty());
        // Inside the ring, left of the digits: the fill over the picture alone.
        const QImage shot = render(app.cal);
        const QColor fill
            = shot.pixelColor(day->mapTo(&app.cal, QPoint(mark.left() + 2, mark.center().y())));
        const double a = luminance(number), b = luminance(fill);
        const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
        QVERIFY2(ratio >= 3.0,
                 qPrintable(u"%1 on %2: %3"_s.arg(number.name(), fill.name()).arg(ratio)));
    }

    // On, today's cell alone carries the mark: the window differs from the same window without
    // the option only inside that cell, and every cell keeps its place and size. Off and absent
    // give the same pixels.
    void onlyTodaysCellChanges_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("size");
        QTest::newRow("800 x 600, a weekday") << QDate(2026, 9, 10) << 2;
        QTest::newRow("1024 x 768, a Monday holiday") << QDate(2026, 9, 21) << 3;
        QTest::newRow("800 x 600, the last cell") << QDate(2025, 3, 31) << 2;
        QTest::newRow("1024 x 768, a Sunday in the first cell") << QDate(2026, 2, 1) << 3;
    }
    void onlyTodaysCellChanges()
    {
        QFETCH(QDate, today);
        QFETCH(int, size);
        const int cell = *todaymark::todayCell(today.year(), today.month(), today);
        QImage absent, off;
        QList<QRect> cellsOff;
        QColor numberOff;
        {
            App app(today, withToday(size, {}));
            absent = render(app.cal);
        }
        {
            App app(today, withToday(size, "0"));
            QVERIFY(!app.pop.m101(frmPop::TodayItem).Checked());
            QVERIFY(!modSystem::DayWatch::instance().following());
            QCOMPARE(markedCells(app.cal), QList<int>());
            off = render(app.cal);
            cellsOff = cellGeometries(app.cal);
            numberOff = app.cal.Dy(cell)->ForeColor();
        }
        QCOMPARE(off, absent);

        App app(today, withToday(size, "1"));
        QVERIFY(app.pop.m101(frmPop::TodayItem).Checked());
        QCOMPARE(markedCells(app.cal), QList<int> {cell});
        toolkit::Label *day = app.cal.Dy(cell);
        QCOMPARE(day->Caption(), u"%1"_s.arg(today.day(), 2, 10, QLatin1Char('0')));
        QCOMPARE(cellGeometries(app.cal), cellsOff);

        const QRect changed = difference(render(app.cal), off);
        QVERIFY(!changed.isEmpty());
        QVERIFY2(day->geometry().contains(changed),
                 qPrintable(u"changed %1,%2 %3x%4"_s.arg(changed.x())
                                .arg(changed.y())
                                .arg(changed.width())
                                .arg(changed.height())));
        // The disc lies behind the number and covers most of it.
        const QRect mark = day->markRect();
        QVERIFY(day->rect().contains(mark));
        QVERIFY(mark.width() >= day->fontMetrics().horizontalAdvance(day->Caption()));
        QCOMPARE(day->ForeColor(), numberOff);
    }

    // The capture that every wallpaper is made from carries the mark for the current month only.
    void captureCarriesTheMark()
    {
        const QDate today(2026, 9, 10);
        QImage off;
        {
            App app(today, withToday(3, "0"));
            QVERIFY(modCapture::OleSetSub());
            off = modCapture::clipboardCapture();
        }
        App app(today, withToday(3, "1"));
        QVERIFY(modCapture::OleSetSub());
        const QImage on = modCapture::clipboardCapture();
        QCOMPARE(on.size(), QSize(1024, 768));
        const QRect changed = difference(on.convertToFormat(QImage::Format_RGB32),
                                         off.convertToFormat(QImage::Format_RGB32));
        QVERIFY(!changed.isEmpty());
        QVERIFY(app.cal.Dy(11)->geometry().contains(changed));

        // Another month: no mark anywhere.
        App::pick(app.cal.cboMonth, u"10"_s);
        QCOMPARE(markedCells(app.cal), QList<int>());
        App::pick(app.cal.cboYear, u"2012"_s);
        App::pick(app.cal.cboMonth, u"09"_s);
        QCOMPARE(markedCells(app.cal), QList<int>());
    }

    // The menu item stores the choice and shows or removes the mark at once.
    void menuItem()
    {
        App app(QDate(2026, 9, 10), withToday(2, {}));
        frmPop::Items &items = app.pop.m101;
        items(frmPop::TodayItem).action()->trigger();
        QVERIFY(items(frmPop::TodayItem).Checked());
        QCOMPARE(modSystem::CalendarSettings.Today, 1);
        QCOMPARE(markedCells(app.cal), QList<int> {11});
        QVERIFY(modSystem::DayWatch::instance().following());
        QFile ini(app.iniPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().endsWith("\n[OPTION]\nToday=1\n"));

        items(frmPop::TodayItem).action()->trigger();
        QVERIFY(!items(frmPop::TodayItem).Checked());
        QCOMPARE(markedCells(app.cal), QList<int>());
        QVERIFY(!modSystem::DayWatch::instance().following());
        QVERIFY(app.messages.shown.isEmpty());
    }

    // At midnight the mark moves to the new day; when the new day starts a new month, the month
    // on show stays and only the mark leaves it. A wake hours later is caught within a minute.
    void followsMidnight()
    {
        QDate date(2026, 9, 29);
        double seconds = 86'399.5;
        App app(date, withToday(2, "1"));
        toolkit::ScopedClock clock({[&seconds] { return seconds; }, [&date] { return date; }, {}});
        QCOMPARE(markedCells(app.cal), QList<int> {30});
        // Started before the clock was swapped: ticks at the real time's next midnight or minute.
        QVERIFY(timer->interval() > 0 && timer->interval() <= 60'000);
        modSystem::DayWatch::instance().tick();
        QCOMPARE(timer->interval(), 500 + 200);

        date = QDate(2026, 9, 30);
        seconds = 0.2;
        timer->fire();
        QCOMPARE(markedCells(app.cal), QList<int> {31});
        QCOMPARE(timer->interval(), 60'000);

        const qint64 picture = app.cal.imgPic->Picture().cacheKey();
        const QList<QRect> cells = cellGeometries(app.cal);
        date = QDate(2026, 10, 1);
        timer->fire();
        QCOMPARE(markedCells(app.cal), QList<int>());
        QCOMPARE(app.cal.cboMonth->Text(), u"09"_s);
        QCOMPARE(modSystem::CurMonth, 9);
        QCOMPARE(app.cal.Dy(31)->Caption(), u"30"_s);
        QCOMPARE(app.cal.imgPic->Picture().cacheKey(), picture);
        QCOMPARE(cellGeometries(app.cal), cells);

        // The user picks October: the mark is on the 1st (a Thursday, cell 4).
        App::pick(app.cal.cboMonth, u"10"_s);
        QCOMPARE(markedCells(app.cal), QList<int> {4});
        // Asleep over two nights: the first tick after waking finds the 3rd.
        date = QDate(2026, 10, 3);
        seconds = 9 * 3600.0;
        timer->fire();
        QCOMPARE(markedCells(app.cal), QList<int> {6});
    }

    void waitUntilMidnight_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("wait");
        QTest::newRow("a second before") << 86'399.0 << 1'200;
        QTest::newRow("at the stroke") << 86'400.0 << 200;
        QTest::newRow("noon: a minute") << 43'200.0 << 60'000;
        QTest::newRow("61 s before") << 86'339.0 << 60'000;
        QTest::newRow("59 s before") << 86'341.0 << 59'200;
    }
    void waitUntilMidnight()
    {
        QFETCH(double, seconds);
        QFETCH(int, wait);
        QCOMPARE(modSystem::DayWatch::waitFrom(seconds), wait);
    }
};

QTEST_MAIN(TestTodayMark)
#include "tst_today_mark.moc"
