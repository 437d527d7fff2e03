#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

using namespace Qt::StringLiterals;

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

settings::SettingsInput someInput()
{
    settings::CalendarSettings s = settings::defaultSettings();
    s.Months[4] = {6, 0, {15, 14, 13}};
    s.Bold = 1;
    s.Size = 3;
    return settings::inputFrom(s);
}

// Whether the tests run with rights that ignore permission bits (root).
bool permissionsAreIgnored(const QString &dir)
{
    QFile probe(dir + u"/probe"_s);
    const bool written = probe.open(QIODevice::WriteOnly);
    probe.remove();
    return written;
}

} // namespace

class tst_SettingsFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir tmp_;

    QString sub(const QString &name) const { return tmp_.filePath(name); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(tmp_.isValid()); }

    void pathBesideAWritableProgram()
    {
        const QString appDir = sub(u"app"_s) + QDir::separator();
        QVERIFY(QDir().mkpath(appDir));
        QCOMPARE(settings::settingsFilePath(appDir, sub(u"config"_s)), appDir + u"Sorano.ini"_s);
        // The probe leaves nothing behind.
        QCOMPARE(QDir(appDir).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void pathInConfigWhenProgramFolderIsNotWritable_data()
    {
        QTest::addColumn<QString>("appDir");
        QTest::newRow("folder under a regular file") << u"file/app/"_s;
        QTest::newRow("missing folder") << u"nowhere/"_s;
        QTest::newRow("no program folder") << QString();
    }

    void pathInConfigWhenProgramFolderIsNotWritable()
    {
        QFETCH(QString, appDir);
        QVERIFY(put(sub(u"file"_s), "x"));
        const QString dir = appDir.isEmpty() ? appDir : sub(appDir);
        QCOMPARE(settings::settingsFilePath(dir, sub(u"config"_s)), sub(u"config/Sorano.ini"_s));
    }

    void pathInConfigWhenProgramFolderIsReadOnly()
    {
        const QString appDir = sub(u"readonly"_s);
        QVERIFY(QDir().mkpath(appDir));
        QVERIFY(QFile::setPermissions(appDir, QFile::ReadOwner | QFile::ExeOwner));
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(appDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (permissionsAreIgnored(appDir))
            QSKIP("running with rights that write into a read-only folder (root)");
        QCOMPARE(settings::settingsFilePath(appDir + u"/"_s, sub(u"config"_s)),
                 sub(u"config/Sorano.ini"_s));
    }

    // An installed program keeps its settings per user, even when run by root, who may write
    // into its folder: one user's settings must not become everyone's.
    void pathInConfigForAnInstalledProgram_data()
    {
        QTest::addColumn<QString>("appDir");
        QTest::newRow("/usr/bin") << u"/usr/bin/"_s;
        QTest::newRow("/usr/local/bin") << u"/usr/local/bin/"_s;
        QTest::newRow("/opt") << u"/opt/sorano/"_s;
    }
    void pathInConfigForAnInstalledProgram()
    {
        QFETCH(QString, appDir);
        QCOMPARE(settings::settingsFilePath(appDir, sub(u"config"_s)), sub(u"config/Sorano.ini"_s));
    }

    // A portable copy that came with its settings keeps using them, even where it may not
    // create files.
    void pathBesideWhenASettingsFileIsThere()
    {
        const QString appDir = sub(u"portable"_s);
        QVERIFY(QDir().mkpath(appDir));
        QVERIFY(put(appDir + u"/Sorano.ini"_s, "[SIZE]\nSIZE=3\n"));
        QVERIFY(QFile::setPermissions(appDir, QFile::ReadOwner | QFile::ExeOwner));
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(appDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        QCOMPARE(settings::settingsFilePath(appDir + u"/"_s, sub(u"config"_s)),
                 appDir + u"/Sorano.ini"_s);
    }

    void loadMissingFileGivesDefaults()
    {
        QCOMPARE(settings::loadSettingsFile(sub(u"none/Sorano.ini"_s)),
                 settings::defaultSettings());
        QCOMPARE(settings::loadSettingsFile(tmp_.path()), settings::defaultSettings());
    }

    // A save creates the folder and the file; loading gives back what was saved.
    void saveCreatesFolderAndFile()
    {
        const QString path = sub(u"new/config/Sorano.ini"_s);
        const settings::SaveResult r = settings::saveSettingsFile(path, someInput());
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(r.error.isEmpty());
        const settings::CalendarSettings loaded = settings::loadSettingsFile(path);
        QCOMPARE(loaded.Months[4].Picture, 6);
        QCOMPARE(loaded.Months[4].Colors, (std::array<std::int16_t, 3> {15, 14, 13}));
        QCOMPARE(loaded.Size, 3);
        QCOMPARE(settings::inputFrom(loaded).Pictures, someInput().Pictures);
        QCOMPARE(QDir(sub(u"new/config"_s)).entryList(QDir::Files | QDir::Hidden),
                 QStringList {u"Sorano.ini"_s});
    }

    // The old file is replaced by a new one (a hard link to the old file keeps the old bytes),
    // and the lines a save does not own are kept.
    void saveReplacesTheFileWhole()
    {
        const QString path = sub(u"replace/Sorano.ini"_s);
        QVERIFY(QDir().mkpath(sub(u"replace"_s)));
        const QByteArray old = "; mine\r\n[Other]\r\nk=v\r\n[CG]\r\n1=2\r\n"_ba;
        QVERIFY(put(path, old));
        std::filesystem::create_hard_link(path.toStdString(), sub(u"old-link"_s).toStdString());

        const settings::SaveResult r = settings::saveSettingsFile(path, someInput());
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(contents(sub(u"old-link"_s)), old);
        const QByteArray now = contents(path);
        QVERIFY(now.startsWith("; mine\r\n[Other]\r\nk=v\r\n[CG]\r\n1=1\r\n2=2\r\n"));
        QCOMPARE(settings::loadSettingsFile(path).Months[4].Picture, 6);
        QCOMPARE(QDir(sub(u"replace"_s)).entryList(QDir::Files | QDir::Hidden),
                 QStringList {u"Sorano.ini"_s});
    }

    void saveIntoAFolderUnderAFileFails()
    {
        QVERIFY(put(sub(u"plain"_s), "not a folder"));
        const settings::SaveResult r
            = settings::saveSettingsFile(sub(u"plain/Sorano.ini"_s), someInput());
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(contents(sub(u"plain"_s)), "not a folder"_ba);
    }

    // When the replacement cannot be made, the old file stays as it was and no temporary file
    // is left. A name so long that the temporary name beside it exceeds the file system's
    // limit stops the replacement even for root.
    void failedReplacementKeepsTheOldFile()
    {
        QVERIFY(QDir().mkpath(sub(u"long"_s)));
        const QString path = sub(u"long/"_s + QString(250, u'S'));
        const QByteArray old = "[CG]\n1=2\n; keep\n"_ba;
        if (!put(path, old))
            QSKIP("the file system takes no 250-character names");
        const settings::SaveResult r = settings::saveSettingsFile(path, someInput());
        if (r.ok)
            QSKIP("the file system took the temporary file's longer name");
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(contents(path), old);
        QCOMPARE(QDir(sub(u"long"_s)).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // A read-only program folder: the save fails and the old file stays (not as root).
    void saveIntoAReadOnlyFolderFails()
    {
        const QString dir = sub(u"ro"_s);
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(put(dir + u"/Sorano.ini"_s, "[CG]\n1=5\n"));
        QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (permissionsAreIgnored(dir))
            QSKIP("running with rights that write into a read-only folder (root)");
        const settings::SaveResult r
            = settings::saveSettingsFile(dir + u"/Sorano.ini"_s, someInput());
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(contents(dir + u"/Sorano.ini"_s), "[CG]\n1=5\n"_ba);
    }

    // An existing file that cannot be read is not overwritten: its other lines would be lost.
    void unreadableOldFileIsNotOverwritten()
    {
        const QString path = sub(u"locked.ini"_s);
        QVERIFY(put(path, "[Other]\nk=v\n"));
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        const auto restore = qScopeGuard(
            [&] { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner); });
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("running with rights that read a write-only file (root)");
        const settings::SaveResult r = settings::saveSettingsFile(path, someInput());
        QVERIFY(!r.ok);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(contents(path), "[Other]\nk=v\n"_ba);
    }

    // A folder in the file's place is neither read nor replaced.
    void folderInTheFilesPlace()
    {
        const QString path = sub(u"dir.ini"_s);
        QVERIFY(QDir().mkpath(path + u"/inside"_s));
        const settings::SaveResult r = settings::saveSettingsFile(path, someInput());
        QVERIFY(!r.ok);
        QVERIFY(QFileInfo(path + u"/inside"_s).isDir());
    }
};

QTEST_GUILESS_MAIN(tst_SettingsFile)
#include "tst_settings_file.moc"
