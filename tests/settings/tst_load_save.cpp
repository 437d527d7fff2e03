#include "support/program_state.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/settings/load_save.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

bool put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The check marks LoadSettings owns, as "m031(2) m031(3) m051(2) m051(3) m01(2)" with 1 = checked.
QString marks()
{
    frmPop &p = frmPop::instance();
    QString s;
    for (const toolkit::MenuItem *item :
         {&p.m031(2), &p.m031(3), &p.m051(2), &p.m051(3), &p.m01(2)})
        s += item->Checked() ? u'1' : u'0';
    return s;
}

void setMarks(bool on)
{
    frmPop &p = frmPop::instance();
    for (toolkit::MenuItem *item : {&p.m031(2), &p.m031(3), &p.m051(2), &p.m051(3), &p.m01(2)})
        item->setChecked(on);
}

} // namespace

class tst_LoadSave : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir tmp_;
    QString appDir_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(tmp_.isValid());
        // The per-user config folder, used when the program's folder is not writable.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp_.filePath(u"config"_s)));
        appDir_ = tmp_.filePath(u"app"_s) + QDir::separator();
        QVERIFY(QDir().mkpath(appDir_));
    }

    void init()
    {
        fixture::resetState();
        modSystem::AppDir = appDir_;
        QFile::remove(appDir_ + u"Sorano.ini"_s);
    }

    void cleanupTestCase() { fixture::resetState(); }

    void load_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("marksBefore");
        QTest::addColumn<QString>("marks");
        QTest::newRow("SIZE 3, BOLD 1")
            << "[SIZE]\nSIZE=3\n[BOLD]\nBOLD=1\n"_ba << false << u"01011"_s;
        QTest::newRow("SIZE 3 clears item 2") << "[SIZE]\nSIZE=3\n"_ba << true << u"01010"_s;
        QTest::newRow("SIZE 2, BOLD 0")
            << "[size]\nsize=2\n[bold]\nbold=0\n"_ba << true << u"10100"_s;
        QTest::newRow("unusable SIZE, BOLD")
            << "[SIZE]\nSIZE=0\n[BOLD]\nBOLD=7\n"_ba << true << u"10100"_s;
        QTest::newRow("no file") << QByteArray() << true << u"10100"_s;
    }

    void load()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, marksBefore);
        QFETCH(QString, marks);
        if (!file.isNull())
            QVERIFY(put(appDir_ + u"Sorano.ini"_s, file));
        setMarks(marksBefore);
        modSystem::LoadSettings();
        QCOMPARE(::marks(), marks);
        QCOMPARE(modSystem::CalendarSettings,
                 settings::readSettings(file.isNull() ? QByteArray() : file));
    }

    // The start reads the file once: the first load takes what the start read, the next one
    // reads again, and what was read from another file is not taken.
    void firstLoadTakesWhatTheStartRead_data()
    {
        QTest::addColumn<bool>("samePath");
        QTest::addColumn<int>("firstSize");
        QTest::newRow("the file the load reads") << true << 3;
        QTest::newRow("another file") << false << 2;
    }
    void firstLoadTakesWhatTheStartRead()
    {
        QFETCH(bool, samePath);
        QFETCH(int, firstSize);
        const QString path = appDir_ + u"Sorano.ini"_s;
        QVERIFY(put(path, "[SIZE]\nSIZE=3\n"_ba));
        modSystem::KeepStartSettings(samePath ? path : path + u".old"_s,
                                     settings::loadSettingsFile(path));
        QVERIFY(put(path, "[SIZE]\nSIZE=2\n"_ba));
        modSystem::LoadSettings();
        QCOMPARE(modSystem::CalendarSettings.Size, firstSize);
        QCOMPARE(marks().left(2), firstSize == 3 ? u"01"_s : u"10"_s);
        modSystem::LoadSettings();
        QCOMPARE(modSystem::CalendarSettings.Size, 2);
    }

    // Saving and loading give back what was saved, and the menu follows the saved file.
    void saveThenLoad()
    {
        settings::CalendarSettings s = settings::defaultSettings();
        s.Months[2].Colors = {4, 1, 12};
        s.Months[4].Position = 0;
        s.Bold = 1;
        s.Size = 3;
        const settings::SaveResult r = modSystem::SaveSettings(settings::inputFrom(s));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(modSystem::CalendarSettings,
                 settings::CalendarSettings {}); // saving reads nothing
        QVERIFY(QFile::exists(appDir_ + u"Sorano.ini"_s));
        modSystem::LoadSettings();
        QCOMPARE(modSystem::CalendarSettings, s);
        QCOMPARE(marks(), u"01011"_s);
    }

    // An option is stored at once, beside the other keys, and its mark follows the file. The
    // law's holidays are on in a file that does not mention them, and turning them off writes 0.
    void optionSavedAndLoaded()
    {
        const QByteArray before = "[SIZE]\nSIZE=3\n"_ba;
        QVERIFY(put(appDir_ + u"Sorano.ini"_s, before));
        toolkit::MenuItem &item = frmPop::instance().m101(frmPop::LawHolidaysItem);
        item.setChecked(false);
        modSystem::LoadSettings();
        QVERIFY(item.Checked());
        QCOMPARE(modSystem::CalendarSettings.LawHolidays, 1);

        settings::SaveResult r = modSystem::SaveOption(settings::Field::LawHolidays, 0);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(modSystem::CalendarSettings.LawHolidays, 0);
        QCOMPARE(contents(appDir_ + u"Sorano.ini"_s), before + "\n[OPTION]\nLawHolidays=0\n");
        QVERIFY(item.Checked()); // marks are the caller's to set, or the next load's
        modSystem::LoadSettings();
        QVERIFY(!item.Checked());
        QCOMPARE(modSystem::CalendarSettings.Size, 3);

        r = modSystem::SaveOption(settings::Field::LawHolidays, 1);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(contents(appDir_ + u"Sorano.ini"_s), before + "\n[OPTION]\nLawHolidays=1\n");
        modSystem::LoadSettings();
        QVERIFY(item.Checked());

        QVERIFY(put(appDir_ + u"Sorano.ini"_s, "[OPTION]\nLawHolidays=0\n"));
        modSystem::LoadSettings();
        QVERIFY(!item.Checked());
        // No file at all, or [OPTION] without the key: the law.
        QVERIFY(QFile::remove(appDir_ + u"Sorano.ini"_s));
        modSystem::LoadSettings();
        QVERIFY(item.Checked());
        QVERIFY(put(appDir_ + u"Sorano.ini"_s, "[OPTION]\nToday=1\n"));
        item.setChecked(false);
        modSystem::LoadSettings();
        QVERIFY(item.Checked());
        QCOMPARE(modSystem::CalendarSettings.LawHolidays, 1);
    }

    // With the program's folder not writable, both go to the per-user config folder.
    void configFolderWhenProgramFolderIsNotWritable()
    {
        QVERIFY(put(tmp_.filePath(u"plain"_s), "x"));
        modSystem::AppDir = tmp_.filePath(u"plain/app"_s) + QDir::separator();
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
            + u"/Sorano.ini"_s;
        QVERIFY(expected.startsWith(tmp_.path()));
        QCOMPARE(modSystem::SettingsFiles(), (settings::SettingsLocation {expected, expected}));

        settings::CalendarSettings s = settings::defaultSettings();
        s.Months[11].Picture = 4;
        const settings::SaveResult r = modSystem::SaveSettings(settings::inputFrom(s));
        QVERIFY2(r.ok, qPrintable(r.error));
        modSystem::LoadSettings();
        QCOMPARE(modSystem::CalendarSettings, s);
        QVERIFY(QFile::remove(expected));
    }

    // A save that cannot be written says so and leaves the settings in memory alone.
    void failedSaveIsReported()
    {
        modSystem::CalendarSettings.Months[0].Picture = 5;
        const settings::CalendarSettings before = modSystem::CalendarSettings;
        // A file takes the config folder's place, and the program's folder lies under it.
        QVERIFY(put(tmp_.filePath(u"config-file"_s), "x"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp_.filePath(u"config-file"_s)));
        const auto restore = qScopeGuard(
            [&] { qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp_.filePath(u"config"_s))); });
        modSystem::AppDir = tmp_.filePath(u"config-file/app"_s) + QDir::separator();

        const settings::SaveResult r
            = modSystem::SaveSettings(settings::inputFrom(settings::defaultSettings()));
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(modSystem::CalendarSettings, before);
        // An option that cannot be stored is not taken either (the law's holidays stay on).
        QCOMPARE(before.LawHolidays, 1);
        const settings::SaveResult option = modSystem::SaveOption(settings::Field::LawHolidays, 0);
        QVERIFY(!option.ok);
        QVERIFY(!option.error.isEmpty());
        QCOMPARE(modSystem::CalendarSettings, before);
        QCOMPARE(contents(tmp_.filePath(u"config-file"_s)), "x"_ba);
    }
};

QTEST_MAIN(tst_LoadSave)
#include "tst_load_save.moc"
