/*
 * Checks how the calendar window refreshes, through fixture::App, at start and on each pick of
 * year or month. The tests cover which picture holder is decoded and shown, how many paints a pick
 * causes, the first selection for a given today, how stored month settings replace menu choices,
 * the start font, and what a menu form created late marks. A pick reloads the month's record from
 * modSystem::CalendarSettings. So a test that calls click handlers or edits Months[7] (August)
 * sees the change undone, or sees the refresh fail, on the next pick. Helpers compare pictures by
 * cache key and compare marks as "array:index" lists.
 */
#include "support/app_fixture.h"
#include "support/program_state.h"

#include "app/refresh.h"
#include "core/calendar/picture_set.h"

using fixture::App;

namespace {

// May of every month: picture 3, position 1 (bottom left), colours 1, 9, 12; other months keep
// the defaults.
const QByteArray MayStyle = "[CG]\n5=3\n[POS]\n5=1\n[COLOR]\nH5=1\nD5=9\nQ5=12\n";

// Equal cache keys mean the shown picture shares its data with a holder, so pictures are compared
// without comparing pixels.
qint64 shownPicture(const frmCal &cal)
{
    return cal.imgPic->Picture().cacheKey();
}

qint64 holderPicture(int k)
{
    // Holder numbering, as pictureHolderBySize shows: picture p is holder p at 800 x 600 and
    // holder p + 6 at 1024 x 768.
    return PictureSet::instance().holder(k).cacheKey();
}

// Counts the paint events of watched widgets.
struct PaintCounter : QObject
{
    QHash<QObject *, int> paints;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Counts paints per widget and returns false, so each widget still paints normally.
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

// Every mark of the menu form, as "array:index".
QStringList allMarks(const frmPop &pop)
{
    // Listed in a fixed order, so comparing two lists also compares their order.
    const std::pair<const char *, const frmPop::Items *> arrays[]
        = {{"m01", &pop.m01},   {"m021", &pop.m021}, {"m031", &pop.m031}, {"m04", &pop.m04},
           {"m051", &pop.m051}, {"m061", &pop.m061}, {"m071", &pop.m071}, {"m072", &pop.m072},
           {"m073", &pop.m073}, {"m09", &pop.m09},   {"m101", &pop.m101}};
    QStringList marks;
    for (const auto &[name, items] : arrays) {
        // App::marks gives the checked indices of one array.
        for (const int i : App::marks(*items))
            marks << QStringLiteral("%1:%2").arg(QLatin1String(name)).arg(i);
    }
    return marks;
}

} // namespace

class TestRefresh : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First, while nothing has been decoded in this process.
    void startDecodesOnlyTheFirstMonthsPicture()
    {
        App app(QDate(2026, 12, 12), fixture::settingsFile(3, 0));
        // December shows picture 5 by default; at 1024 x 768 that is holder 11.
        for (int k = 1; k <= PictureSet::HolderCount; ++k)
            QCOMPARE(PictureSet::instance().isDecoded(k), k == 11);
        QCOMPARE(shownPicture(app.cal), holderPicture(11));
    }

    // A pick paints the calendar once: every cell, the headers and the picture one paint each,
    // with the events that follow the pick handled.
    void onePaintPerPick_data()
    {
        QTest::addColumn<QString>("month");
        QTest::newRow("another month, other picture and colours") << "05";
        QTest::newRow("the same month again") << "12";
    }
    void onePaintPerPick()
    {
        QFETCH(QString, month);
        // Starts in December 2006. Picking "05" changes the picture and colours through MayStyle,
        // while "12" picks the same month again.
        App app(QDate(2006, 12, 12), fixture::settingsFile(2, 0, MayStyle));
        app.cal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.cal));
        // Paints from showing the window are flushed before the counters are installed, so only
        // the pick's paints are counted.
        QCoreApplication::processEvents();
        PaintCounter counter;
        QList<QWidget *> watched {app.cal.imgPic};
        for (int i = 0; i < 38; ++i)
            watched << app.cal.Dy(i);
        for (int i = 0; i < 7; ++i)
            watched << app.cal.lblMon(i);
        for (QWidget *w : watched)
            w->installEventFilter(&counter);

        App::pick(app.cal.cboMonth, month);
        QCOMPARE(modSystem::CurMonth, month.toInt());
        // Five rounds, because events handled here can post further ones; a deferred second
        // repaint would then show up as a count of 2.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
        for (QWidget *w : watched) {
            // Exactly one paint each: 0 means a widget was not repainted, and 2 means it was
            // repainted twice.
            QVERIFY2(counter.paints.value(w) == 1,
                     qPrintable(QStringLiteral("%1: %2 paints")
                                    .arg(w->metaObject()->className())
                                    .arg(counter.paints.value(w))));
        }
    }

    void initialSelection_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("firstCell");
        // firstCell counts from Sunday = 0 to the weekday of the 1st: 1 Jan 2025 is a Wednesday,
        // giving 3; 1 Dec 2001 a Saturday, giving 6; 1 Feb 2024 a Thursday, giving 4.
        QTest::newRow("year outside the list") << QDate(2025, 1, 15) << "2025"
                                               << "01" << 3;
        QTest::newRow("last day of a listed year") << QDate(2001, 12, 31) << "2001"
                                                   << "12" << 6;
        QTest::newRow("leap day") << QDate(2024, 2, 29) << "2024"
                                  << "02" << 4;
    }
    void initialSelection()
    {
        QFETCH(QDate, today);
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(int, firstCell);
        // An empty byte array means no settings file.
        App app(today, {});
        QCOMPARE(app.cal.cboYear->Text(), year);
        QCOMPARE(app.cal.cboMonth->Text(), month);
        QCOMPARE(modSystem::CurYear, today.year());
        QCOMPARE(modSystem::CurMonth, today.month());
        QCOMPARE(app.cal.Dy(firstCell)->Caption(), QStringLiteral("01"));
        // Expected to stay empty after the start.
        QCOMPARE(app.cal.lblYM->Caption(), QString());
        // No settings file: the sample settings, 800 x 600 at the bottom right.
        QCOMPARE(modSystem::CurSize, 2);
        QCOMPARE(modSystem::CurPos, 5);
        QCOMPARE(app.cal.size(), QSize(800, 600));
        QCOMPARE(App::marks(app.pop.m021), QList<int> {5});
        QCOMPARE(App::marks(app.pop.m031), QList<int> {2});
        QCOMPARE(App::marks(app.pop.m051), QList<int> {2});
    }

    void pickingAYearKeepsTheMonth()
    {
        App app(QDate(2026, 5, 20), fixture::settingsFile(2, 1, MayStyle));
        // Picking a year leaves the month at 5.
        App::pick(app.cal.cboYear, QStringLiteral("2004"));
        QCOMPARE(modSystem::CurYear, 2004);
        QCOMPARE(modSystem::CurMonth, 5);
        QCOMPARE(app.cal.Dy(6)->Caption(), QStringLiteral("01")); // 1 May 2004 was a Saturday
        // 31 May sits 30 places after the 1st: 6 + 30 = 36.
        QCOMPARE(app.cal.Dy(36)->Caption(), QStringLiteral("31"));
        QCOMPARE(shownPicture(app.cal), holderPicture(3));
        // MayStyle stores position 1, which shows as CurPos 2 with the m021(2) mark.
        QCOMPARE(modSystem::CurPos, 2);
        QCOMPARE(App::marks(app.pop.m021), QList<int> {2});
        QCOMPARE(modSystem::WeekdayColor, 1);
        QCOMPARE(App::marks(app.pop.m071), QList<int> {1});
        QCOMPARE(App::marks(app.pop.m072), QList<int> {9});
        QCOMPARE(App::marks(app.pop.m073), QList<int> {12});
        // The weekday header takes colour 1, (0, 0, 128).
        QCOMPARE(app.cal.lblMon(3)->ForeColor(), QColor(0, 0, 128));
        // The file was written with bold 1.
        QVERIFY(app.cal.Dy(20)->FontBold());
    }

    void pictureHolderBySize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("holder");
        QTest::addColumn<QSize>("pictureSize");
        // holder is the picture at size 2 and picture + 6 at size 3: 2 becomes 8, and 6 becomes
        // 12.
        QTest::newRow("large, August, picture 2") << 3 << 8 << 2 << 8 << QSize(1024, 768);
        QTest::newRow("small, August, picture 2") << 2 << 8 << 2 << 2 << QSize(800, 600);
        QTest::newRow("large, December, picture 6") << 3 << 12 << 6 << 12 << QSize(1024, 768);
        QTest::newRow("small, January, picture 1") << 2 << 1 << 1 << 1 << QSize(800, 600);
    }
    void pictureHolderBySize()
    {
        QFETCH(int, size);
        QFETCH(int, month);
        QFETCH(int, picture);
        QFETCH(int, holder);
        QFETCH(QSize, pictureSize);
        // The [CG] section sets the picture only for the month being tested.
        const QByteArray cg
            = "[CG]\n" + QByteArray::number(month) + "=" + QByteArray::number(picture) + "\n";
        App app(QDate(2010, month, 1), fixture::settingsFile(size, 0, cg));
        QCOMPARE(shownPicture(app.cal), holderPicture(holder));
        QCOMPARE(app.cal.imgPic->Picture().size(), pictureSize);
        // The window takes the picture's own size.
        QCOMPARE(app.cal.size(), pictureSize);
    }

    void storedPositionReplacesTheMenusOnTheNextPick()
    {
        App app(QDate(2026, 5, 20), fixture::settingsFile(2, 0, MayStyle));
        // Handlers called directly change CurPos and WeekdayColor but not the month's stored
        // record.
        app.pop.m021_Click(4);
        QCOMPARE(modSystem::CurPos, 4);
        app.pop.m071_Click(13);
        QCOMPARE(modSystem::WeekdayColor, 13);
        // Picking May again reloads its stored position and colour, which drops both clicks.
        App::pick(app.cal.cboMonth, QStringLiteral("05"));
        QCOMPARE(modSystem::CurPos, 2);
        QCOMPARE(App::marks(app.pop.m021), QList<int> {2});
        QCOMPARE(modSystem::WeekdayColor, 1);
        QCOMPARE(App::marks(app.pop.m071), QList<int> {1});
    }

    // The text font is set for the whole program before the first widget exists, and the month's
    // cells and headers draw with that very font (one font engine), unhinted.
    void cellsDrawWithTheStartFont_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("bold");
        QTest::newRow("800 x 600") << 2 << 0;
        QTest::newRow("1024 x 768, bold") << 3 << 1;
    }
    void cellsDrawWithTheStartFont()
    {
        QFETCH(int, size);
        QFETCH(int, bold);
        const QFont before = QApplication::font();
        // Built for the row's size and weight, and installed program-wide before App creates any
        // widget.
        const QFont start = frmCal::startTextFont(size, bold == 1);
        frmCal::setStartTextFont(start);
        {
            App app(QDate(2026, 12, 12), fixture::settingsFile(size, bold));
            // Hinting must be off.
            QCOMPARE(start.hintingPreference(), QFont::PreferNoHinting);
            QCOMPARE(start.bold(), bold == 1);
            for (int i = 0; i < 38; ++i)
                QCOMPARE(app.cal.Dy(i)->font(), start);
            for (int i = 0; i < 7; ++i)
                QCOMPARE(app.cal.lblMon(i)->font(), start);
        }
        // Restores the application font so that later tests do not inherit it.
        QApplication::setFont(before);
    }

    // The start has no use for the menu: it is created at the first right click.
    void startCreatesNoMenuForm()
    {
        QTemporaryDir dir;
        // The clock reports 20 May 2026 as today.
        toolkit::ScopedClock clock({{},
                                    [] { return QDate(2026, 5, 20); },
                                    [] {
                                    }});
        // Clears the globals left by earlier tests before the window is built, and again at the
        // end, after the window is destroyed.
        fixture::resetState();
        QFile ini(dir.filePath(QStringLiteral("Sorano.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(fixture::settingsFile(3, 1, MayStyle));
        ini.close();
        // The trailing slash is needed because file names are appended to AppDir directly.
        modSystem::AppDir = dir.path() + QLatin1Char('/');
        {
            // Built directly rather than through App.
            frmCal cal {toolkit::noInstanceLock()};
            // The stored settings still apply (CurPos 2 from MayStyle), yet no menu form exists.
            modSystem::InitialMonthSelection();
            QCOMPARE(modSystem::CurPos, 2);
            QCOMPARE(frmPop::loaded(), nullptr);
        }
        fixture::resetState();
    }

    // A menu form created late marks what one that was there all along marks, whatever the
    // loads and refreshes before it did.
    void menuCreatedLaterMarksTheState_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("no settings file, the start only") << QByteArray() << QString() << false;
        QTest::newRow("May's own style, large, bold, every option") << fixture::settingsFile(
            3, 1, MayStyle + "[OPTION]\nLawHolidays=1\nToday=1\nScreenSize=1\n")
                                                                    << QString() << false;
        QTest::newRow("another month picked")
            << fixture::settingsFile(2, 0, MayStyle) << "08" << false;
        QTest::newRow("a refresh that failed on the position")
            << fixture::settingsFile(2, 0, MayStyle) << "08" << true;
    }
    void menuCreatedLaterMarksTheState()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, pick);
        QFETCH(bool, damaged);
        App app(QDate(2026, 5, 20), settings);
        // Months[7] is August, the month picked by the rows that set it; position 9 has no menu
        // item, so August's refresh fails on the position.
        if (damaged)
            modSystem::CalendarSettings.Months[7].Position = 9;
        if (!pick.isEmpty())
            App::pick(app.cal.cboMonth, pick);
        const QStringList tracked = allMarks(app.pop);
        // Guards against an empty list passing trivially: one size mark must always be present.
        QVERIFY(tracked.contains(QStringLiteral("m031:2"))
                || tracked.contains(QStringLiteral("m031:3")));
        // Created after every load and pick, it must mark exactly what the App's menu form marks.
        frmPop later;
        QCOMPARE(allMarks(later), tracked);
    }

    void unreadableYearLeavesTheDisplay()
    {
        App app(QDate(2026, 5, 20), fixture::settingsFile(2, 0, MayStyle));
        const qint64 picture = shownPicture(app.cal);
        const QString firstCells = app.cal.Dy(5)->Caption() + app.cal.Dy(6)->Caption();
        // Text that cannot be read as a year.
        app.cal.cboYear->setText(QStringLiteral("二千四"));
        // The pick is ignored: the month, the picture, the first captions and the position all
        // stay as they were.
        App::pick(app.cal.cboMonth, QStringLiteral("08"));
        QCOMPARE(modSystem::CurMonth, 5);
        QCOMPARE(shownPicture(app.cal), picture);
        QCOMPARE(app.cal.Dy(5)->Caption() + app.cal.Dy(6)->Caption(), firstCells);
        QCOMPARE(modSystem::CurPos, 2);
    }

    void failureStopsTheRefreshKeepingWhatWasDone()
    {
        App app(QDate(2026, 5, 20), fixture::settingsFile(2, 0, MayStyle));
        // Only a damaged record in memory can hold a position without a menu item.
        modSystem::CalendarSettings.Months[7].Position = 9;
        // Picture 4 at size 2 means holder 4.
        modSystem::CalendarSettings.Months[7].Picture = 4;
        modSystem::CalendarSettings.Months[7].Colors = {5, 5, 5};
        App::pick(app.cal.cboMonth, QStringLiteral("08"));
        // Done before the failure: the grid, the picture; not done after it: marks, colours.
        QCOMPARE(modSystem::CurMonth, 8);
        QCOMPARE(app.cal.Dy(6)->Caption(), QStringLiteral("01")); // 1 August 2026, a Saturday
        QCOMPARE(shownPicture(app.cal), holderPicture(4));
        // m021 ends with no mark at all: the old mark 2 is cleared, and there is no item for
        // position 9.
        QCOMPARE(App::marks(app.pop.m021), QList<int> {});
        // The weekday colour stays at May's 1 rather than August's 5.
        QCOMPARE(modSystem::WeekdayColor, 1);
    }
};

QTEST_MAIN(TestRefresh)
#include "tst_refresh.moc"
