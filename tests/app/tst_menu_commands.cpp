/*
 * Drives menu commands through fixture::App, which builds the calendar window and its menu form
 * for a given today and settings file. The tests check the effects on the window's widgets, on
 * modSystem's globals, and on the toolkit's message, launcher and program-end hooks. A command
 * runs either by triggering an item's action or by calling a click handler directly. Tests that
 * replace a hook rely on cleanup to put the defaults back before the next test function.
 */
#include "support/app_fixture.h"

#include "core/appearance/placement_table.h"
#include "core/calendar/picture_set.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/launcher.h"
#include "ui/toolkit/messagebox.h"

using fixture::App;

namespace {

// Used as today, so May is the month shown at start and MayStyle's May entries apply.
const QDate May2026(2026, 5, 20);
// May: picture 3, bottom left, colours 1, 9, 12.
const QByteArray MayStyle = "[CG]\n5=3\n[POS]\n5=1\n[COLOR]\nH5=1\nD5=9\nQ5=12\n";

// Replaces the launcher. It logs each help path into the caller's list and answers with the fixed
// result; openUrl always fails.
class RecordingLauncher : public toolkit::Launcher
{
public:
    QStringList *helpOpened;
    bool answer;
    RecordingLauncher(QStringList *log, bool ok)
        : helpOpened(log)
        , answer(ok)
    { }
    bool showHelp(const QString &path) override
    {
        *helpOpened << path;
        return answer;
    }
    bool openUrl(const QUrl &) override { return false; }
};

// Thrown by the program-end hook, so exit unwinds back into the test carrying its code instead of
// ending the test process.
struct ProgramEnded
{
    int code;
};

} // namespace

class TestMenuCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function. The handlers set in the tests capture local lists by
    // reference, so they must not be left in place once those locals are gone.
    void cleanup()
    {
        toolkit::setMessageHandler({});
        toolkit::setLauncher(nullptr);
        toolkit::setProgramEnd({});
    }

    void boldTogglesMarkAndWeight()
    {
        App app(May2026, fixture::settingsFile(2, 0, MayStyle));
        // Captured first: turning on bold must not move or resize anything.
        const QRect before = app.cal.Dy(10)->geometry();
        app.pop.m01(2).action()->trigger();
        QVERIFY(app.pop.m01(2).Checked());
        // The weight reaches the year label and the year combo, not only the calendar.
        QVERIFY(app.cal.Dy(10)->FontBold() && app.cal.lblY2->FontBold()
                && app.cal.cboYear->FontBold());
        QCOMPARE(app.cal.Dy(10)->geometry(), before);
        app.pop.m01(2).action()->trigger();
        QVERIFY(!app.pop.m01(2).Checked());
        QVERIFY(!app.cal.Dy(10)->FontBold() && !app.cal.lblMon(0)->FontBold());
        // The file was written with bold 0 (settingsFile's second argument), and toggling does not
        // store a new value.
        QCOMPARE(modSystem::CalendarSettings.Bold, 0); // nothing stored
    }

    void positionMovesTheBlock()
    {
        App app(May2026, fixture::settingsFile(3, 0, MayStyle));
        // settingsFile(3, ...) starts at the 1024 x 768 size, so the block is laid out for size 3
        // at position 3.
        app.pop.m021(3).action()->trigger();
        QCOMPARE(modSystem::CurPos, 3);
        QCOMPARE(App::marks(app.pop.m021), QList<int> {3});
        const auto origin = appearance::calendarOrigin(3, 3);
        // Position 3 at size 3 has its origin at (390, 227); calendarPlaces derives every widget's
        // place from that origin.
        QVERIFY(origin && origin->x == 390 && origin->y == 227);
        const auto places = appearance::calendarPlaces(origin->x, origin->y, 3);
        QCOMPARE(app.cal.Dy(0)->Left(), places->days[0].left);
        QCOMPARE(app.cal.Dy(0)->Top(), places->days[0].top);
        QCOMPARE(app.cal.cboYear->Left(), places->yearSelector.left);
        QVERIFY(app.cal.imgPic->Visible());
        // Again: nothing moves.
        app.pop.m021(3).action()->trigger();
        QCOMPARE(app.cal.Dy(0)->Left(), places->days[0].left);
        QCOMPARE(App::marks(app.pop.m021), QList<int> {3});
    }

    void sizeShowsTheSmallPictureStretchedUntilTheNextPick()
    {
        App app(May2026, fixture::settingsFile(2, 0, MayStyle));
        // The window grows to 1024 x 768, but it keeps May's picture 3 from the small set (holder
        // 3), so that picture is shown stretched.
        app.pop.m031(3).action()->trigger();
        QCOMPARE(modSystem::CurSize, 3);
        QCOMPARE(app.cal.size(), QSize(1024, 768));
        QCOMPARE(app.cal.imgPic->Picture().cacheKey(), PictureSet::instance().holder(3).cacheKey());
        // 14.4 is the 800 x 600 size of 11.25 scaled by 1024 / 800 = 1.28.
        QCOMPARE(app.cal.Dy(0)->FontSize(), 14.4f);
        QCOMPARE(App::marks(app.pop.m031), QList<int> {3});
        // The m051 mark follows the size as well.
        QCOMPARE(App::marks(app.pop.m051), QList<int> {3});
        // The next pick brings back the stored size, with its own picture.
        App::pick(app.cal.cboMonth, QStringLiteral("05"));
        QCOMPARE(app.cal.size(), QSize(800, 600));
        QCOMPARE(app.cal.Dy(0)->FontSize(), 11.25f);
    }

    void sizeFailureEndsSilently()
    {
        App app(May2026, fixture::settingsFile(2, 0, MayStyle));
        modSystem::CurMonth = 0; // no stored picture for it: the command stops after resizing
        app.pop.m031(3).action()->trigger();
        QCOMPARE(app.cal.size(), QSize(1024, 768));
        // The window was resized, but the mark stays on 2 because the command stops before moving
        // it.
        QCOMPARE(App::marks(app.pop.m031), QList<int> {2});
    }

    void colours_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("weekdayHeader");
        QTest::addColumn<QColor>("sundayHeader");
        QTest::addColumn<QColor>("saturdayHeader");
        const QColor darkBlue(0, 0, 128), lightRed(255, 0, 0), lightBlue(0, 0, 255);
        // menu selects m071, m072 or m073, and index is the colour picked. Headers not picked keep
        // MayStyle's colours: weekday (0, 0, 128) from H5=1, Saturday (0, 0, 255) from D5=9, and
        // Sunday (255, 0, 0) from Q5=12.
        QTest::newRow("weekday 白 is light grey")
            << 1 << 7 << QColor(192, 192, 192) << lightRed << lightBlue;
        QTest::newRow("saturday 赤") << 2 << 4 << darkBlue << lightRed << QColor(128, 0, 0);
        QTest::newRow("holiday 緑") << 3 << 2 << darkBlue << QColor(0, 128, 0) << lightBlue;
    }
    void colours()
    {
        QFETCH(int, menu);
        QFETCH(int, index);
        QFETCH(QColor, weekdayHeader);
        QFETCH(QColor, sundayHeader);
        QFETCH(QColor, saturdayHeader);
        App app(May2026, fixture::settingsFile(2, 0, MayStyle));
        // 1 gives m071, 2 gives m072, and any other value gives m073.
        frmPop::Items &items = menu == 1 ? app.pop.m071 : menu == 2 ? app.pop.m072 : app.pop.m073;
        items(index).action()->trigger();
        QCOMPARE(App::marks(items), QList<int> {index});
        QCOMPARE(app.cal.lblMon(2)->ForeColor(), weekdayHeader);
        QCOMPARE(app.cal.lblMon(0)->ForeColor(), sundayHeader);
        QCOMPARE(app.cal.lblMon(6)->ForeColor(), saturdayHeader);
        // 2 May 2026 is a Saturday, 3 May a Sunday holiday, 7 May a working Thursday (6 May is
        // the law's substitute holiday).
        QCOMPARE(app.cal.Dy(6)->ForeColor(), saturdayHeader);
        QCOMPARE(app.cal.Dy(7)->ForeColor(), sundayHeader);
        QCOMPARE(app.cal.Dy(11)->ForeColor(), weekdayHeader);
    }

    void helpOpensTheDocumentBesideTheProgram_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("opens") << true;
        QTest::newRow("cannot open") << false;
    }
    void helpOpensTheDocumentBesideTheProgram()
    {
        QFETCH(bool, opens);
        App app(May2026, {});
        QStringList opened;
        // setLauncher takes ownership; the launcher answers with the row's opens value.
        toolkit::setLauncher(std::make_unique<RecordingLauncher>(&opened, opens));
        QList<toolkit::MessageRequest> said;
        // Each request is recorded and answered with 1.
        toolkit::setMessageHandler([&said](const toolkit::MessageRequest &r) {
            said << r;
            return 1;
        });
        app.pop.m09(1).action()->trigger();
        // The path is AppDir with the file name appended directly.
        QCOMPARE(opened, QStringList {modSystem::AppDir + QStringLiteral("Sorano.hlp")});
        QCOMPARE(said.size(), opens ? 0 : 1);
        if (!opens) {
            QVERIFY(said[0].text.contains(opened[0]));
            // Only when opening fails: one message whose text contains the path, with flags 48 and
            // the program's title.
            QCOMPARE(said[0].flags, 48);
            QCOMPARE(said[0].title, QStringLiteral("Sorano(Free) Ver.1.1"));
        }
    }

    void exitSaysFarewellThenEnds()
    {
        App app(May2026, {});
        QList<toolkit::MessageRequest> said;
        toolkit::setMessageHandler([&said](const toolkit::MessageRequest &r) {
            said << r;
            return 1;
        });
        // Ending the program throws instead of exiting.
        toolkit::setProgramEnd([](int code) { throw ProgramEnded {code}; });
        try {
            // The handler is called directly with index 3 rather than through an action.
            app.pop.m09_Click(3);
            // Reached only if the handler returns without ending the program.
            QFAIL("exit must end the program");
        } catch (const ProgramEnded &end) {
            QCOMPARE(end.code, 0);
        }
        // The farewell was recorded even though ending threw, so the message is shown before the
        // program ends.
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0].text,
                 QStringLiteral("悲しいけどお別れですね。\r\nまた起動してくださいね。"));
        QCOMPARE(said[0].flags, 0);
        QCOMPARE(said[0].title, QStringLiteral("Sorano(Free) Ver.1.1"));
    }
};

QTEST_MAIN(TestMenuCommands)
#include "tst_menu_commands.moc"
