/*
 * Tests the slide bar, which steps the main calendar through the twelve stored months by hand or
 * on a timer. A HandTimer is passed in so ticks happen only when the test fires them and every
 * interval set is recorded; yearOfSettings writes a year of pictures, positions and colours from
 * fixed formulas. The steps test plays a string of button and tick letters, then checks the month,
 * run state, interval and messages, and whether the main window shows that month. Other tests
 * cover the interval choices, the picture offset by size mode, the bar being hidden and shown
 * again, and the real timer.
 */
#include "support/app_fixture.h"

#include "core/appearance/placement_table.h"
#include "core/calendar/picture_set.h"
#include "ui/windows/frmslide.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A timer that ticks only when the test says so, and remembers every interval it was given.
class HandTimer : public windowkit::IntervalTimer
{
public:
    // A list owned by the test; every setInterval call is appended, including 0.
    QList<int> *history;
    explicit HandTimer(QList<int> *h)
        : history(h)
    { }
    // An interval of 0 counts as stopped: fire() refuses to tick, and interval() reports 0.
    void setInterval(int ms) override
    {
        interval_ = ms;
        history->append(ms);
    }
    int interval() const override { return interval_; }
    // Calls onTick directly in place of a real timeout; ticking while stopped fails the test.
    void fire()
    {
        QVERIFY2(interval_ > 0, "a stopped timer does not tick");
        onTick();
    }

private:
    int interval_ = 0;
};

// Stored month k: picture (k + 2) % 6 + 1 (January 4), position k % 5, weekday colour
// (k + 3) % 16, Saturday 9, holiday 12.
int pictureOf(int k)
{
    return (k + 2) % 6 + 1;
}
int positionOf(int k)
{
    return k % 5;
}
int weekdayColorOf(int k)
{
    return (k + 3) % 16;
}

// Builds settings text with a CG, a POS and a COLOR entry for each month 1 to 12, plus the size.
// For month 5 that gives CG 5=2, POS 5=0, and H5=8, D5=9, Q5=12.
QByteArray yearOfSettings(int size)
{
    QByteArray cg = "[CG]\n", pos = "[POS]\n", colors = "[COLOR]\n";
    for (int k = 1; k <= 12; ++k) {
        const QByteArray n = QByteArray::number(k);
        cg += n + '=' + QByteArray::number(pictureOf(k)) + '\n';
        pos += n + '=' + QByteArray::number(positionOf(k)) + '\n';
        colors += 'H' + n + '=' + QByteArray::number(weekdayColorOf(k)) + "\nD" + n + "=9\nQ" + n
            + "=12\n";
    }
    return cg + pos + colors + "[SIZE]\nSIZE=" + QByteArray::number(size) + '\n';
}

} // namespace

class tst_FrmSlide : public QObject
{
    Q_OBJECT

private:
    // Checks that the main window shows stored month m as the slide show does.
    static void checkShows(const frmCal &cal, int m)
    {
        // The month selector shows the month with two digits, so 6 must read "06".
        QCOMPARE(cal.cboMonth->Text(), QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        QCOMPARE(modSystem::CurMonth, m);
        QCOMPARE(modSystem::WeekdayColor, weekdayColorOf(m));
        // At size 3 the holder is 6 further on: January at size 3 is 4 + 6 = 10.
        const int holder = pictureOf(m) + (modSystem::CurSize == 3 ? 6 : 0);
        QCOMPARE(cal.imgPic->Picture().cacheKey(),
                 PictureSet::instance().holder(holder).cacheKey());
        // Stored positions start at 0 but calendarOrigin takes them from 1, so month 3 (position
        // 3) asks for origin 4. The year selector and the first day cell must stand where that
        // origin's layout puts them.
        const auto origin = appearance::calendarOrigin(positionOf(m) + 1, modSystem::CurSize);
        QVERIFY(origin);
        const auto places = appearance::calendarPlaces(origin->x, origin->y, modSystem::CurSize);
        QCOMPARE(cal.cboYear->Left(), places->yearSelector.left);
        QCOMPARE(cal.Dy(0)->Top(), places->days[0].top);
    }

private Q_SLOTS:
    void steps_data()
    {
        // In every row the first F or B starts from no month: F gives January and B gives
        // December. A sets the month to 1 and starts the timer, each T moves one month on, and the
        // tick after December stops the run and shows the message. F and B during a run give the
        // "stop" message instead.
        QTest::addColumn<QString>("events"); // F ＞, B ＜, A 自動, T tick, S 停止, C キャンセル
        QTest::addColumn<int>("month"); // SlideMonth after the events
        QTest::addColumn<int>("shown"); // the month on show in the main window
        QTest::addColumn<bool>("autoRun");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QStringList>("messages");
        const QString stop = u"停止を押してね。"_s;
        const QString done = u"全てのＣＧを表示しました。"_s;
        QTest::newRow("first forward: January") << u"F"_s << 1 << 1 << false << 0 << QStringList {};
        QTest::newRow("first back: December") << u"B"_s << 12 << 12 << false << 0 << QStringList {};
        QTest::newRow("December forward: January")
            << u"BF"_s << 1 << 1 << false << 0 << QStringList {};
        QTest::newRow("January back: December")
            << u"FB"_s << 12 << 12 << false << 0 << QStringList {};
        QTest::newRow("from March, forward then back")
            << u"FFFFB"_s << 3 << 3 << false << 0 << QStringList {};
        // 自動 shows only January's picture; the month on show stays until the first tick.
        QTest::newRow("auto: January's picture, nothing else yet")
            << u"A"_s << 1 << 5 << true << 5000 << QStringList {};
        QTest::newRow("auto, one tick: February")
            << u"AT"_s << 2 << 2 << true << 5000 << QStringList {};
        QTest::newRow("forward and back refused while running")
            << u"ATFB"_s << 2 << 2 << true << 5000 << QStringList {stop, stop};
        QTest::newRow("stop at May, then forward: June")
            << u"ATTTTSF"_s << 6 << 6 << false << 0 << QStringList {};
        QTest::newRow("auto again restarts at January")
            << u"ATTTA"_s << 1 << 4 << true << 5000 << QStringList {};
        QTest::newRow("the run ends after December")
            << u"ATTTTTTTTTTT"_s << 12 << 12 << true << 5000 << QStringList {};
        QTest::newRow("the tick after December: the message")
            << u"ATTTTTTTTTTTT"_s << 12 << 12 << false << 0 << QStringList {done};
        QTest::newRow("after the run, forward: January")
            << u"ATTTTTTTTTTTTF"_s << 1 << 1 << false << 0 << QStringList {done};
        QTest::newRow("cancel stops the run")
            << u"ATTC"_s << 3 << 3 << false << 0 << QStringList {};
    }
    void steps()
    {
        QFETCH(QString, events);
        QFETCH(int, month);
        QFETCH(int, shown);
        QFETCH(bool, autoRun);
        QFETCH(int, interval);
        QFETCH(QStringList, messages);
        // Size 2 settings; the fixture's date puts May on show before the bar does anything.
        fixture::App app(QDate(2004, 5, 12), yearOfSettings(2));
        QList<int> intervals;
        // The test keeps a raw pointer to the timer it hands over, so it can fire it while the bar
        // owns it.
        auto *timer = new HandTimer(&intervals);
        frmSlide slide {std::unique_ptr<windowkit::IntervalTimer>(timer)};
        slide.Form_Load();
        // The position the menu commands use is captured so it can be checked as unchanged at the
        // end.
        const int pos = modSystem::CurPos;
        for (const QChar e : events) {
            switch (e.unicode()) {
            case u'F':
                slide.cmdFor->click();
                break;
            case u'B':
                slide.cmdPre->click();
                break;
            case u'A':
                slide.cmdAuto->click();
                break;
            case u'T':
                timer->fire();
                break;
            case u'S':
                slide.cmdStop->click();
                break;
            case u'C':
                slide.cmdCancel->click();
                break;
            }
        }
        QCOMPARE(slide.SlideMonth(), month);
        QCOMPARE(slide.AutoRun(), autoRun);
        QCOMPARE(timer->interval(), interval);
        QCOMPARE(app.messages.texts(), messages);
        for (const toolkit::MessageRequest &r : app.messages.shown) {
            QCOMPARE(r.title, u"Sorano(Free) Ver.1.1"_s);
            QCOMPARE(r.flags, toolkit::mb::Ok);
        }
        // Only cancel hides the bar; the other buttons leave it showing.
        QCOMPARE(slide.isHidden(), events.endsWith(u'C'));
        // Right after auto starts, only the picture changes, so checkShows, which expects
        // January's layout and colours, would not hold.
        if (events.endsWith(u'A')) {
            // The month on show stays, with January's picture.
            QCOMPARE(app.cal.cboMonth->Text(),
                     QStringLiteral("%1").arg(shown, 2, 10, QLatin1Char('0')));
            QCOMPARE(app.cal.imgPic->Picture().cacheKey(),
                     PictureSet::instance().holder(pictureOf(1)).cacheKey());
        } else {
            checkShows(app.cal, shown);
        }
        // The position the menu commands work from, the size and the settings are untouched.
        QCOMPARE(modSystem::CurPos, pos);
        QCOMPARE(modSystem::CurSize, 2);
        // January's stored picture stays the 4 written by yearOfSettings; the slide show does not
        // write the settings.
        QCOMPARE(modSystem::CalendarSettings.Months[0].Picture, 4);
    }

    // Each combo index maps to an interval in milliseconds; each row tag is that item's text,
    // compared at the line after setCurrentIndex.
    void intervalTable_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("interval");
        QTest::newRow("　３秒") << 0 << 3000;
        QTest::newRow("　５秒") << 1 << 5000;
        QTest::newRow("１０秒") << 2 << 10000;
    }
    void intervalTable()
    {
        QFETCH(int, choice);
        QFETCH(int, interval);
        fixture::App app(QDate(2004, 5, 12), yearOfSettings(2));
        QList<int> intervals;
        auto *timer = new HandTimer(&intervals);
        frmSlide slide {std::unique_ptr<windowkit::IntervalTimer>(timer)};
        slide.Form_Load();
        // After loading, the bar selects the middle choice, 5000 ms.
        QCOMPARE(slide.cboTime->currentText(), u"　５秒"_s);
        QCOMPARE(slide.cboTime->count(), 3);
        slide.cboTime->setCurrentIndex(choice);
        QCOMPARE(slide.cboTime->currentText(), QString::fromUtf8(QTest::currentDataTag()));
        slide.cmdAuto->click();
        slide.cmdStop->click();
        slide.cmdAuto->click();
        // Loaded stopped, started, stopped, started again: every start at the chosen interval.
        QCOMPARE(intervals, (QList<int> {0, interval, 0, interval}));
    }

    void pictureOfTheSizeMode_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("holder");
        // January's holder: pictureOf(1) is 4 at size 2, and 4 + 6 = 10 at size 3.
        QTest::newRow("800 x 600") << 2 << 4;
        QTest::newRow("1024 x 768") << 3 << 10;
    }
    void pictureOfTheSizeMode()
    {
        QFETCH(int, size);
        QFETCH(int, holder);
        fixture::App app(QDate(2004, 5, 12), yearOfSettings(size));
        QCOMPARE(modSystem::CurSize, size);
        QList<int> intervals;
        frmSlide slide {std::make_unique<HandTimer>(&intervals)};
        slide.Form_Load();
        slide.cmdAuto->click();
        // The offset added to the picture number is 6 at size 3 and 0 otherwise.
        QCOMPARE(slide.PictureOffset(), size == 3 ? 6 : 0);
        QCOMPARE(app.cal.imgPic->Picture().cacheKey(),
                 PictureSet::instance().holder(holder).cacheKey());
        slide.cmdStop->click();
        // Back from January goes to December, and forward wraps to January again, so the same
        // holder must show when stepping by hand.
        slide.cmdPre->click();
        slide.cmdFor->click(); // January by hand
        QCOMPARE(app.cal.imgPic->Picture().cacheKey(),
                 PictureSet::instance().holder(holder).cacheKey());
        QCOMPARE(app.cal.imgPic->Picture().size(), PictureSet::instance().holder(holder).size());
    }

    void barAndItsLifecycle()
    {
        fixture::App app(QDate(2004, 5, 12), yearOfSettings(2));
        QVERIFY(!frmSlide::loaded());
        // Triggering this action loads the bar; it stays non-modal, frameless and on top, 344 by
        // 20 at the top left.
        app.pop.m04(2).action()->trigger();
        frmSlide *slide = frmSlide::loaded();
        QVERIFY(slide);
        QVERIFY(slide->isVisible());
        QVERIFY(!slide->isModal());
        QCOMPARE(slide->geometry(), QRect(0, 0, 344, 20));
        QVERIFY(slide->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(slide->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(slide->windowTitle(), u"Sorano(Free)"_s);

        slide->cboTime->setCurrentIndex(2);
        slide->cmdAuto->click();
        QCOMPARE(slide->Timer1().interval(), 10000);
        // Cancel stops the timer, setting the interval to 0, and hides the bar without destroying
        // it.
        slide->cmdCancel->click();
        QVERIFY(slide->isHidden());
        QCOMPARE(slide->Timer1().interval(), 0);

        // Opened again: the same bar, idle, with the interval chosen before.
        app.pop.m04(2).action()->trigger();
        QCOMPARE(frmSlide::loaded(), slide);
        QVERIFY(slide->isVisible());
        QVERIFY(!slide->AutoRun());
        QCOMPARE(slide->SlideMonth(), 1);
        QCOMPARE(slide->cboTime->currentText(), u"１０秒"_s);
        delete slide;
    }

    void realTimerTicksAndStops()
    {
        // Uses the real timer: at 5 ms it must tick at least twice within QTRY_VERIFY's timeout,
        // and after setInterval(0) no ticks may come during a 30 ms wait.
        auto timer = windowkit::createIntervalTimer();
        int ticks = 0;
        timer->onTick = [&ticks] {
            ++ticks;
        };
        timer->setInterval(5);
        QCOMPARE(timer->interval(), 5);
        QTRY_VERIFY(ticks >= 2);
        timer->setInterval(0);
        QCOMPARE(timer->interval(), 0);
        const int stopped = ticks;
        QTest::qWait(30);
        QCOMPARE(ticks, stopped);
    }
};

QTEST_MAIN(tst_FrmSlide)
#include "tst_frmslide.moc"
