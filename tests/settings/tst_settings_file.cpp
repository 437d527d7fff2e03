#include "core/settings/settings_file.h"
#include "support/child_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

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

// A complete settings file of other values, as a save would have written it.
QByteArray fileOfOtherSettings()
{
    settings::CalendarSettings s = settings::defaultSettings();
    s.Months[0] = {3, 2, {1, 2, 3}};
    return settings::applyWrites({}, settings::settingsWrites(settings::inputFrom(s)));
}

// Leftovers of a killed save of Sorano.ini, and names that only look alike.
const QString Leftover = u".Sorano.ini.sorano-save-Ab3dE9"_s;
const QStringList NotLeftovers = {u"Sorano.ini.backup"_s, u".Sorano.ini.sorano-save-Ab3dE9x"_s,
                                  u".Other.ini.sorano-save-Ab3dE9"_s, u"Sorano.ini.Ab3dE9"_s};

// The failed save a full disk gives: the old bytes stay, the reason is the system's.
QString failedSaveIn(const QString &path)
{
    const settings::SaveResult r = settings::saveSettingsFile(path, someInput());
    return r.ok ? u"saved"_s : u"failed: "_s + r.error;
}

} // namespace

class tst_SettingsFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir tmp_;

    QString sub(const QString &name) const { return tmp_.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(tmp_.isValid());
        // The test user, who checks what a user without root's rights cannot do, may pass.
        QCOMPARE(::chmod(QFile::encodeName(tmp_.path()).constData(), 0755), 0);
    }

    void pathBesideAWritableProgram()
    {
        const QString appDir = sub(u"app"_s) + QDir::separator();
        QVERIFY(QDir().mkpath(appDir));
        const QString beside = appDir + u"Sorano.ini"_s;
        QCOMPARE(settings::settingsLocation(appDir, sub(u"config"_s)),
                 (settings::SettingsLocation {beside, beside}));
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
        const QString own = sub(u"config/Sorano.ini"_s);
        QCOMPARE(settings::settingsLocation(dir, sub(u"config"_s)),
                 (settings::SettingsLocation {own, own}));
    }

    void pathInConfigWhenProgramFolderIsReadOnly()
    {
        const QString appDir = sub(u"readonly"_s);
        QVERIFY(QDir().mkpath(appDir));
        QVERIFY(QFile::setPermissions(appDir, QFile::ReadOwner | QFile::ExeOwner));
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(appDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        // Root writes into any folder: the rule is asked as a user without that right.
        if (!testsupport::canRunUnprivileged())
            QSKIP("running as root without the test user (scripts/setup --test makes it)");
        QVERIFY(testsupport::giveToUnprivileged(QFile::encodeName(appDir)));
        QCOMPARE(testsupport::asUnprivileged([&] {
                     return settings::settingsLocation(appDir + u"/"_s, sub(u"config"_s)).writePath;
                 }),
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
        const QString own = sub(u"config/Sorano.ini"_s);
        QCOMPARE(settings::settingsLocation(appDir, sub(u"config"_s)),
                 (settings::SettingsLocation {own, own}));
    }

    // A copy that came with its settings keeps reading them, even where it may not create
    // files; its saves go to the per-user folder.
    void pathBesideWhenASettingsFileIsThere()
    {
        const QString appDir = sub(u"portable"_s);
        QVERIFY(QDir().mkpath(appDir));
        QVERIFY(put(appDir + u"/Sorano.ini"_s, "[SIZE]\nSIZE=3\n"));
        QVERIFY(QFile::setPermissions(appDir, QFile::ReadOwner | QFile::ExeOwner));
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(appDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        // Root writes into any folder: the rule is asked as a user without that right.
        if (!testsupport::canRunUnprivileged())
            QSKIP("running as root without the test user (scripts/setup --test makes it)");
        QVERIFY(testsupport::giveToUnprivileged(QFile::encodeName(appDir)));
        QCOMPARE(testsupport::asUnprivileged([&] {
                     const settings::SettingsLocation l
                         = settings::settingsLocation(appDir + u"/"_s, sub(u"config"_s));
                     return l.readPath + u'|' + l.writePath;
                 }),
                 appDir + u"/Sorano.ini|"_s + sub(u"config/Sorano.ini"_s));
    }

    void loadMissingFileGivesDefaults()
    {
        const settings::LoadResult none = settings::loadSettingsFile(sub(u"none/Sorano.ini"_s));
        QCOMPARE(none.settings, settings::defaultSettings());
        QVERIFY(none.problem == settings::LoadResult::Problem::None);
    }

    // A save creates the folder and the file; loading gives back what was saved.
    void saveCreatesFolderAndFile()
    {
        const QString path = sub(u"new/config/Sorano.ini"_s);
        const settings::SaveResult r = settings::saveSettingsFile(path, someInput());
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(r.error.isEmpty());
        const settings::CalendarSettings loaded = settings::loadSettingsFile(path).settings;
        QCOMPARE(loaded.Months[4].Picture, 6);
        QCOMPARE(loaded.Months[4].Colors, (std::array<std::int16_t, 3> {15, 14, 13}));
        QCOMPARE(loaded.Size, 3);
        QCOMPARE(settings::inputFrom(loaded).Pictures, someInput().Pictures);
        QCOMPARE(QDir(sub(u"new/config"_s)).entryList(QDir::Files | QDir::Hidden),
                 QStringList {u"Sorano.ini"_s});
    }

    // A new settings file can hold a calendar's private address: it is the user's alone, and
    // another user of the machine, who may enter the folder, cannot read it.
    void newSettingsFileIsPrivate()
    {
        const QString path = sub(u"private/Sorano.ini"_s);
        settings::CalendarSettings secret = settings::defaultSettings();
        secret.Calendars[0] = u"https://cal.example.jp/private-t0ken/basic.ics"_s;
        const mode_t was = ::umask(022);
        const settings::SaveResult r = settings::saveCalendarsFile(path, secret);
        ::umask(was);
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(contents(path).contains("private-t0ken"));
        struct stat status
        {
        };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, 0600u);
        if (!testsupport::canActAsOtherUser())
            return;
        const std::optional<QString> seen = testsupport::asUnprivileged([&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? u"read"_s : u"refused"_s;
        });
        QCOMPARE(seen, u"refused"_s);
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
        QVERIFY(now.startsWith("; mine\r\n[Other]\r\nk=v\r\n[CG]\r\n1=5\r\n2=5\r\n"));
        QCOMPARE(settings::loadSettingsFile(path).settings.Months[4].Picture, 6);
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
        // Root writes into any folder: the save runs as a user without that right, whose folder
        // and file they are.
        if (!testsupport::canRunUnprivileged())
            QSKIP("running as root without the test user (scripts/setup --test makes it)");
        QVERIFY(testsupport::giveToUnprivileged(QFile::encodeName(dir)));
        QVERIFY(testsupport::giveToUnprivileged(QFile::encodeName(dir + u"/Sorano.ini"_s)));
        const std::optional<QString> error = testsupport::asUnprivileged([&] {
            const settings::SaveResult r
                = settings::saveSettingsFile(dir + u"/Sorano.ini"_s, someInput());
            return r.ok ? u"saved"_s : u"failed: "_s + r.error;
        });
        QVERIFY2(error.has_value(), "the child did not answer");
        QVERIFY2(error->startsWith(u"failed: "_s) && error->size() > 8, qPrintable(*error));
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
        // Root reads any file: the save runs as a user without that right, whose file it is.
        if (!testsupport::canRunUnprivileged())
            QSKIP("running as root without the test user (scripts/setup --test makes it)");
        QVERIFY(testsupport::giveToUnprivileged(QFile::encodeName(path)));
        const std::optional<QString> saved = testsupport::asUnprivileged([&] {
            return settings::saveSettingsFile(path, someInput()).ok ? u"saved"_s : u"refused"_s;
        });
        QCOMPARE(saved, u"refused"_s);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(contents(path), "[Other]\nk=v\n"_ba);
    }

    // The rule: beside a writable program; else saves go to the per-user folder, and a file
    // beside the program is read until the per-user one exists.
    void locationRule_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("besideExists");
        QTest::addColumn<bool>("ownExists");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("write");
        QTest::newRow("writable program folder") << true << true << true << u"app"_s << u"app"_s;
        QTest::newRow("read-only, nothing yet") << false << false << false << u"own"_s << u"own"_s;
        QTest::newRow("read-only with a file beside")
            << false << true << false << u"app"_s << u"own"_s;
        QTest::newRow("read-only after the first save")
            << false << true << true << u"own"_s << u"own"_s;
        QTest::newRow("read-only, own file only") << false << false << true << u"own"_s << u"own"_s;
    }

    void locationRule()
    {
        QFETCH(bool, writable);
        QFETCH(bool, besideExists);
        QFETCH(bool, ownExists);
        QFETCH(QString, read);
        QFETCH(QString, write);
        QTemporaryDir dir;
        const QString app = dir.filePath(u"app"_s) + u"/"_s;
        const QString config = dir.filePath(u"config"_s);
        QVERIFY(QDir().mkpath(app) && QDir().mkpath(config));
        if (besideExists)
            QVERIFY(put(app + u"Sorano.ini"_s, "[CG]\n1=2\n"));
        if (ownExists)
            QVERIFY(put(config + u"/Sorano.ini"_s, "[CG]\n1=3\n"));
        const auto where = [&](const QString &which) {
            return which == u"app"_s ? app + u"Sorano.ini"_s : config + u"/Sorano.ini"_s;
        };
        QCOMPARE(settings::chooseSettingsLocation(app, writable, config),
                 (settings::SettingsLocation {where(read), where(write)}));
    }

    // The first save from a read-only program folder starts from the file there and leaves it.
    void saveStartsFromTheFileItRead()
    {
        const QString base = sub(u"base.ini"_s);
        const QByteArray old = "; shared settings\n[Other]\nk=v\n[CG]\n1=4\n"_ba;
        QVERIFY(put(base, old));
        const QString path = sub(u"own/config/Sorano.ini"_s);
        const settings::SaveResult r = settings::saveSettingsFile(path, someInput(), base);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(contents(base), old);
        QVERIFY(contents(path).startsWith("; shared settings\n[Other]\nk=v\n[CG]\n1=5\n2=5\n"));
    }

    // A file larger than 1 MiB is no settings file: not read (the defaults), not replaced
    // unless asked. Generated here, filled the way that once made loading and saving slow.
    void tooLargeFile_data()
    {
        QTest::addColumn<QByteArray>("unit");
        QTest::newRow("empty lines") << "\n"_ba;
        QTest::newRow("one-line sections") << "[S]\n"_ba;
        QTest::newRow("entries") << "[CG]\n1=6\n"_ba;
    }

    void tooLargeFile()
    {
        QFETCH(QByteArray, unit);
        const QString path = sub(u"large/Sorano.ini"_s);
        QVERIFY(QDir().mkpath(sub(u"large"_s)));
        QByteArray big = unit.repeated(settings::MaxFileSize / unit.size() + 1);
        QVERIFY(big.size() > settings::MaxFileSize);
        QVERIFY(put(path, big));

        const settings::LoadResult loaded = settings::loadSettingsFile(path);
        QVERIFY(loaded.problem == settings::LoadResult::Problem::TooLarge);
        QCOMPARE(loaded.settings, settings::defaultSettings());

        const settings::SaveResult kept = settings::saveSettingsFile(path, someInput());
        QVERIFY(!kept.ok);
        QVERIFY(kept.tooLarge);
        QCOMPARE(contents(path), big);

        const settings::SaveResult replaced
            = settings::saveSettingsFile(path, someInput(), QString(), settings::TooLarge::Replace);
        QVERIFY2(replaced.ok, qPrintable(replaced.error));
        QCOMPARE(contents(path), settings::applyWrites({}, settings::settingsWrites(someInput())));

        // Right at the limit a file is still read.
        big.truncate(settings::MaxFileSize);
        big.replace(0, 9, "[SIZE]\nSIZE=3\n");
        big.truncate(settings::MaxFileSize);
        QVERIFY(put(path, big));
        const settings::LoadResult atLimit = settings::loadSettingsFile(path);
        QVERIFY(atLimit.problem == settings::LoadResult::Problem::None);
        QCOMPARE(atLimit.settings.Size, 3);
    }

    // Something that is not a plain file under the name is not opened (a pipe would block) and
    // is told as unreadable; so is a file without read rights (not for root).
    void unreadableFile()
    {
        const QString fifo = sub(u"fifo.ini"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const settings::LoadResult pipe = settings::loadSettingsFile(fifo);
        QVERIFY(pipe.problem == settings::LoadResult::Problem::Unreadable);
        QVERIFY(!pipe.reason.isEmpty());
        QCOMPARE(pipe.settings, settings::defaultSettings());

        const QString folder = sub(u"folder.ini"_s);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(settings::loadSettingsFile(folder).problem
                == settings::LoadResult::Problem::Unreadable);

        const QString locked = sub(u"locked-read.ini"_s);
        QVERIFY(put(locked, "[SIZE]\nSIZE=3\n"));
        QVERIFY(QFile::setPermissions(locked, QFile::WriteOwner));
        // Root reads any file: the load runs as a user without that right, whose file it is.
        if (!testsupport::canRunUnprivileged())
            QSKIP("running as root without the test user (scripts/setup --test makes it)");
        QVERIFY(testsupport::giveToUnprivileged(QFile::encodeName(locked)));
        const std::optional<QString> reason = testsupport::asUnprivileged([&] {
            const settings::LoadResult noRights = settings::loadSettingsFile(locked);
            return noRights.problem == settings::LoadResult::Problem::Unreadable ? noRights.reason
                                                                                 : u"not refused"_s;
        });
        QVERIFY2(reason.has_value(), "the child did not answer");
        QVERIFY2(!reason->isEmpty() && *reason != u"not refused"_s, qPrintable(*reason));
    }

    // A full disk, without root: the save runs in a child whose files may not grow beyond a
    // few bytes, so the write fails midway as on a full disk. The save must fail with the
    // system's reason, and the old file must keep every byte.
    void fullDiskKeepsTheOldFile()
    {
        const QString dir = sub(u"full"_s);
        QVERIFY(QDir().mkpath(dir));
        const QString path = dir + u"/Sorano.ini"_s;
        const QByteArray old = fileOfOtherSettings();
        QVERIFY(put(path, old));
        const std::optional<QString> outcome = testsupport::inChild([&] {
            if (!testsupport::limitFileSize(rlim_t(old.size() / 2)))
                return u"no limit"_s;
            return failedSaveIn(path);
        });
        QVERIFY(outcome);
        QVERIFY2(outcome->startsWith(u"failed: "_s), qPrintable(*outcome));
        QVERIFY2(outcome->contains(u"too large"_s, Qt::CaseInsensitive), qPrintable(*outcome));
        QCOMPARE(contents(path), old);
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList {u"Sorano.ini"_s});
    }

    // The same on a real full file system: a small tmpfs in a private mount namespace of a
    // child (needs root, as the tests run in CI).
    void fullTmpfsKeepsTheOldFile()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        const QString dir = sub(u"tmpfs"_s);
        QVERIFY(QDir().mkpath(dir));
        const QByteArray old = fileOfOtherSettings();
        const std::optional<QString> outcome = testsupport::inChild([&]() -> QString {
            if (::unshare(CLONE_NEWNS) != 0
                || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                || ::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=64k")
                    != 0)
                return u"no mount"_s;
            const QString path = dir + u"/Sorano.ini"_s;
            if (!put(path, old))
                return u"no old file"_s;
            // Fill what is left, so the new file finds no room.
            QFile filler(dir + u"/filler"_s);
            if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return u"no filler"_s;
            const QByteArray block(512, 'x');
            while (filler.write(block) == block.size()) { }
            filler.close();
            const QString result = failedSaveIn(path);
            const QStringList left
                = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
            return result + u"|"_s + (contents(path) == old ? u"old kept"_s : u"old changed"_s)
                + u"|"_s + left.join(u',');
        });
        QVERIFY(outcome);
        if (*outcome == u"no mount"_s)
            QSKIP("this system does not let the tests mount a file system");
        QVERIFY2(outcome->startsWith(u"failed: No space left on device|old kept|"_s),
                 qPrintable(*outcome));
        QCOMPARE(outcome->section(u'|', 2), u"filler,Sorano.ini"_s);
    }

    // Temporary files of our own naming that killed saves left are gone after the next save;
    // names that only look alike stay.
    void leftoversRemovedOnTheNextSave()
    {
        const QString dir = sub(u"leftovers"_s);
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(put(dir + u"/"_s + Leftover, "[CG]\n1="));
        for (const QString &name : NotLeftovers)
            QVERIFY(put(dir + u"/"_s + name, "mine"));
        const settings::SaveResult r
            = settings::saveSettingsFile(dir + u"/Sorano.ini"_s, someInput());
        QVERIFY2(r.ok, qPrintable(r.error));
        QStringList expected = NotLeftovers;
        expected.append(u"Sorano.ini"_s);
        expected.sort();
        QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        left.sort();
        QCOMPARE(left, expected);
        for (const QString &name : NotLeftovers)
            QCOMPARE(contents(dir + u"/"_s + name), "mine"_ba);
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
