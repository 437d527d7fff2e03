// The option menu: holidays by the law, stored at once and kept across a restart.
#include "support/app_fixture.h"

#include "core/appearance/palette.h"
#include "core/settings/calendar_settings.h"
#include "ui/settings/load_save.h"
#include "ui/wallpaper/renew/auto_renew.h"
#include "ui/wallpaper/renew/date_watch.h"
#include "ui/windows/frmslide.h"

#include <QDir>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Palette indices the settings file gives every month: weekday black, holiday light red.
constexpr int Weekday = 0, Holiday = 12;

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The colour and name of a day of September 2026 (the 1st is a Tuesday, in cell 2).
QColor colorOfSep2026(const frmCal &cal, int day)
{
    return cal.Dy(2 + day - 1)->ForeColor();
}

// Checks that the window shows September 2026 by the law (law) or by the program's own rules.
void checkSeptember2026(const frmCal &cal, bool law)
{
    QCOMPARE(cal.cboYear->Text(), u"2026"_s);
    QCOMPARE(cal.cboMonth->Text(), u"09"_s);
    QCOMPARE(colorOfSep2026(cal, 15), palette::color(law ? Weekday : Holiday));
    QCOMPARE(colorOfSep2026(cal, 21), palette::color(law ? Holiday : Weekday));
    QCOMPARE(colorOfSep2026(cal, 22), palette::color(law ? Holiday : Weekday));
    QCOMPARE(colorOfSep2026(cal, 23), palette::color(Holiday));
    QCOMPARE(cal.Dy(2 + 22 - 1)->toolTip(), law ? u"国民の休日"_s : QString());
}

// Renewing as a test sets it: records what it is asked and can refuse.
class FakeRenew : public wallpaper::renew::AutoRenew
{
public:
    bool on = false;
    bool byWindow = false;
    QString refusal; // non-empty: turning on or off fails with it
    QStringList calls;

    bool isOn() const override { return on; }
    bool windowRenews() const override { return on && byWindow; }
    wallpaper::renew::Result turnOn(const QByteArray &program) override
    {
        calls << u"on "_s + QString::fromUtf8(program);
        if (!refusal.isEmpty())
            return {false, refusal};
        on = true;
        return {true, {}};
    }
    wallpaper::renew::Result turnOff() override
    {
        calls << u"off"_s;
        if (!refusal.isEmpty())
            return {false, refusal};
        on = false;
        return {true, {}};
    }
};

// Puts a FakeRenew in place for a test.
struct WithFakeRenew
{
    FakeRenew *fake;
    WithFakeRenew()
    {
        auto f = std::make_unique<FakeRenew>();
        fake = f.get();
        wallpaper::renew::setAutoRenew(std::move(f));
    }
    ~WithFakeRenew() { wallpaper::renew::setAutoRenew(nullptr); }
};

} // namespace

class tst_OptionCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A file that does not mention the option shows the law's holidays. Off, a restart, then on
    // again: the mark, the file and the month on show agree at each step.
    void lawHolidaysAcrossARestart()
    {
        const QDate today(2026, 9, 10);
        const QByteArray start = fixture::settingsFile(2, 0, "[MEMO]\nkeep=this\n");
        QByteArray saved;
        {
            fixture::App app(today, start);
            frmPop::Items &items = app.pop.m101;
            QVERIFY(items(frmPop::LawHolidaysItem).Checked());
            checkSeptember2026(app.cal, true);
            // Another month picked from the list keeps to the law.
            fixture::App::pick(app.cal.cboMonth, u"05"_s);
            QCOMPARE(app.cal.Dy(5 + 6 - 1)->toolTip(), u"振替休日"_s); // Wednesday 6 May
            fixture::App::pick(app.cal.cboMonth, u"09"_s);

            items(frmPop::LawHolidaysItem).action()->trigger();
            QVERIFY(!items(frmPop::LawHolidaysItem).Checked());
            QCOMPARE(modSystem::CalendarSettings.LawHolidays, 0);
            checkSeptember2026(app.cal, false);
            saved = contents(app.iniPath());
            QCOMPARE(saved, start + "\n[OPTION]\nLawHolidays=0\n");
            QVERIFY(app.messages.shown.isEmpty());
        }
        {
            fixture::App app(today, saved);
            frmPop::Items &items = app.pop.m101;
            QVERIFY(!items(frmPop::LawHolidaysItem).Checked());
            checkSeptember2026(app.cal, false);
            // Another month picked from the list keeps to the program's own rules.
            fixture::App::pick(app.cal.cboMonth, u"05"_s);
            QCOMPARE(app.cal.Dy(5 + 6 - 1)->toolTip(), QString());

            fixture::App::pick(app.cal.cboMonth, u"09"_s);
            items(frmPop::LawHolidaysItem).action()->trigger();
            QVERIFY(items(frmPop::LawHolidaysItem).Checked());
            QCOMPARE(modSystem::CalendarSettings.LawHolidays, 1);
            checkSeptember2026(app.cal, true);
            QCOMPARE(contents(app.iniPath()), start + "\n[OPTION]\nLawHolidays=1\n");
        }
    }

    // The settings dialog's save writes its own keys and leaves the option as it is stored.
    void dialogSaveKeepsTheOption()
    {
        fixture::App app(QDate(2026, 9, 10),
                         fixture::settingsFile(3, 1, "[OPTION]\nLawHolidays=0\n"));
        QVERIFY(!app.pop.m101(frmPop::LawHolidaysItem).Checked());
        const settings::SaveResult r
            = modSystem::SaveSettings(settings::inputFrom(settings::defaultSettings()));
        QVERIFY2(r.ok, qPrintable(r.error));
        modSystem::LoadSettings();
        QCOMPARE(modSystem::CalendarSettings.LawHolidays, 0);
        QVERIFY(!app.pop.m101(frmPop::LawHolidaysItem).Checked());
        QVERIFY(contents(app.iniPath()).contains("[OPTION]\nLawHolidays=0\n"));
    }

    // A value that cannot be stored is told; the mark, the setting and the month stay as they were.
    void failedSaveChangesNothing()
    {
        fixture::App app(QDate(2026, 9, 10), {});
        // A folder where the file should be: it can be neither read nor replaced.
        QVERIFY(QDir(app.dir.path()).mkdir(u"Sorano.ini"_s));
        app.pop.m101(frmPop::LawHolidaysItem).action()->trigger();
        QCOMPARE(app.messages.shown.size(), 1);
        const toolkit::MessageRequest &m = app.messages.shown.first();
        QVERIFY2(m.text.startsWith(u"オプション設定を保存できませんでした。\r\n"_s),
                 qPrintable(m.text));
        QCOMPARE(m.title, u"Sorano(Free) Ver.1.1"_s);
        QVERIFY(app.pop.m101(frmPop::LawHolidaysItem).Checked());
        QCOMPARE(modSystem::CalendarSettings.LawHolidays, 1);
        checkSeptember2026(app.cal, true);
    }

    // On and off: what is in force changes, the option is stored, the mark follows.
    void autoRenewOnAndOff()
    {
        WithFakeRenew renew;
        const QByteArray start = fixture::settingsFile(2, 0, "[OPTION]\nLawHolidays=1\n");
        fixture::App app(QDate(2026, 9, 10), start);
        toolkit::MenuItem &item = app.pop.m101(frmPop::AutoRenewItem);
        QCOMPARE(item.action()->text(), u"壁紙を自動で更新"_s);
        QCOMPARE(item.action()->parent(), app.pop.m10);

        item.action()->trigger();
        QCOMPARE(renew.fake->calls,
                 QStringList {u"on "_s + QCoreApplication::applicationFilePath()});
        QVERIFY(item.Checked());
        QCOMPARE(modSystem::CalendarSettings.AutoRenew, 1);
        QCOMPARE(contents(app.iniPath()), start + "AutoRenew=1\n");

        item.action()->trigger();
        QCOMPARE(renew.fake->calls.last(), u"off"_s);
        QVERIFY(!item.Checked());
        QCOMPARE(contents(app.iniPath()), start + "AutoRenew=0\n");
        QVERIFY(app.messages.shown.isEmpty());
    }

    // The mark shows what is in force when the menu opens, not what the file says; the item
    // turns off what is in force even when the file says it is off.
    void autoRenewShowsTheRealState()
    {
        WithFakeRenew renew;
        fixture::App app(QDate(2026, 9, 10),
                         fixture::settingsFile(2, 0, "[OPTION]\nAutoRenew=1\n"));
        toolkit::MenuItem &item = app.pop.m101(frmPop::AutoRenewItem);
        Q_EMIT app.pop.m10->aboutToShow();
        QVERIFY(!item.Checked());

        renew.fake->on = true; // set up by another copy, or by hand
        Q_EMIT app.pop.m10->aboutToShow();
        QVERIFY(item.Checked());
        item.action()->trigger();
        QCOMPARE(renew.fake->calls, QStringList {u"off"_s});
        QVERIFY(!item.Checked());
    }

    // A session that refuses: told, nothing stored, the mark as it was.
    void autoRenewRefused()
    {
        WithFakeRenew renew;
        renew.fake->refusal = u"systemctl enable: Access denied"_s;
        const QByteArray start = fixture::settingsFile(2, 0);
        fixture::App app(QDate(2026, 9, 10), start);
        toolkit::MenuItem &item = app.pop.m101(frmPop::AutoRenewItem);
        item.action()->trigger();
        QVERIFY(!item.Checked());
        QCOMPARE(modSystem::CalendarSettings.AutoRenew, 0);
        QCOMPARE(contents(app.iniPath()), start);
        QCOMPARE(
            app.messages.texts(),
            QStringList {
                u"壁紙の自動更新を設定できませんでした。\r\nsystemctl enable: Access denied"_s});

        renew.fake->on = true;
        Q_EMIT app.pop.m10->aboutToShow();
        item.action()->trigger();
        QVERIFY(item.Checked());
        QCOMPARE(app.messages.texts().last(),
                 u"壁紙の自動更新を解除できませんでした。\r\nsystemctl enable: Access denied"_s);
    }

    // The open window starts the job once on each new day, and only while renewing falls to it.
    void dateWatch()
    {
        WithFakeRenew renew;
        QDate today(2026, 9, 30);
        toolkit::ScopedClock clock({{}, [&today] { return today; }, {}});
        int jobs = 0;
        wallpaper::renew::DateWatch watch(nullptr, [&jobs] { ++jobs; });

        renew.fake->on = true;
        renew.fake->byWindow = true;
        watch.check();
        QCOMPARE(jobs, 0); // the same day
        today = QDate(2026, 10, 1);
        watch.check();
        watch.check();
        QCOMPARE(jobs, 1);
        today = QDate(2026, 10, 3); // woke two days later
        watch.check();
        QCOMPARE(jobs, 2);

        renew.fake->byWindow = false; // the session's timer does it
        today = QDate(2026, 10, 4);
        watch.check();
        renew.fake->on = false;
        today = QDate(2026, 10, 5);
        watch.check();
        QCOMPARE(jobs, 2);
    }

    // The slide show colours its months by the law too.
    void slideShowFollowsTheLaw()
    {
        fixture::App app(QDate(2026, 9, 10),
                         fixture::settingsFile(2, 0, "[OPTION]\nLawHolidays=1\n"));
        frmSlide slide;
        slide.Form_Load();
        for (int m = 1; m <= 9; ++m)
            slide.cmdFor->click();
        checkSeptember2026(app.cal, true);
    }
};

QTEST_MAIN(tst_OptionCommands)
#include "tst_option_commands.moc"
