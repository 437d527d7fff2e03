// The user's files read one way: by their bytes, never waiting on a pipe, a regular file only,
// under the kind's limit, with the reason when they cannot be read.
#include "core/toolkit/file_names.h"
#include "core/toolkit/user_file.h"
#include "support/child_process.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

Q_DECLARE_METATYPE(toolkit::UserFile::Status)
Q_DECLARE_METATYPE(toolkit::UserFileKind)

namespace toolkit {
// QTest prints failed Status comparisons through this overload and frees the string, hence
// qstrdup.
char *toString(UserFile::Status status)
{
    // The names are indexed by the enum's value, so their order must follow the enum's.
    static const char *const names[] = {"Read", "Missing", "NotAFile", "Unreadable", "TooLarge"};
    return qstrdup(names[int(status)]);
}
} // namespace toolkit

class TestUserFile : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp_;

    QByteArray under(const QByteArray &name) const
    {
        return QFile::encodeName(tmp_.path()) + '/' + name;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(tmp_.isValid());
        // Another user is let through the folder; a file's own rights then decide.
        QCOMPARE(::chmod(QFile::encodeName(tmp_.path()).constData(), 0755), 0);
    }
    // QTemporaryDir lists in UTF-8 alone and would leave the names made here behind.
    void cleanupTestCase()
    {
        std::error_code error;
        fs::remove_all(fs::path(QFile::encodeName(tmp_.path()).toStdString()), error);
    }

    void kinds_data()
    {
        QTest::addColumn<QByteArray>("name"); // under the test's folder, as bytes
        QTest::addColumn<QString>("setup");
        QTest::addColumn<toolkit::UserFileKind>("kind");
        QTest::addColumn<toolkit::UserFile::Status>("status");
        using S = toolkit::UserFile;
        using K = toolkit::UserFileKind;
        QTest::newRow("regular file") << "cal.ics"_ba
                                      << "file" << K::Calendar << S::Read;
        QTest::newRow("empty file") << "empty.ics"_ba
                                    << "empty" << K::Calendar << S::Read;
        QTest::newRow("pipe without a writer") << "pipe"_ba
                                               << "fifo" << K::Calendar << S::NotAFile;
        // A link to a pipe is followed and still refused, as the pipe itself is.
        QTest::newRow("link to a pipe") << "to-pipe"_ba
                                        << "link fifo" << K::Photo << S::NotAFile;
        QTest::newRow("folder") << "folder"_ba
                                << "folder" << K::Photo << S::NotAFile;
        // /dev/null is a device, not a regular file, so it is refused as well.
        QTest::newRow("device") << "null"_ba
                                << "link /dev/null" << K::Photo << S::NotAFile;
        QTest::newRow("missing") << "none.ics"_ba
                                 << "none" << K::Calendar << S::Missing;
        // A regular file standing where a folder should be reports Missing, not Unreadable.
        QTest::newRow("under a file, as if a folder")
            << "cal2.ics/x.ics"_ba
            << "file in path" << K::Calendar << S::Missing;
        // The file is one byte longer than the calendar limit, so it is just past it.
        QTest::newRow("one byte over a calendar's limit")
            << "big.ics"_ba
            << "over calendar" << K::Calendar << S::TooLarge;
        // The same size is read as a photo, so a photo's limit lies above the calendar's.
        QTest::newRow("the same within a photo's limit") << "big.jpg"_ba
                                                         << "over calendar" << K::Photo << S::Read;
        QTest::newRow("Latin-1 byte in the folder's name") << "caf\xE9/cal.ics"_ba
                                                           << "file" << K::Calendar << S::Read;
        QTest::newRow("Latin-1 byte in the file's name") << "\xE9t\xE9.jpg"_ba
                                                         << "file" << K::Photo << S::Read;
    }
    void kinds()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, setup);
        QFETCH(toolkit::UserFileKind, kind);
        QFETCH(toolkit::UserFile::Status, status);
        using K = toolkit::UserFileKind;
        const QByteArray path = under(name);
        const fs::path where(path.toStdString());
        fs::create_directories(where.parent_path());
        // The content includes the name, so each row's file holds its own bytes.
        const QByteArray content = "BEGIN:VCALENDAR\r\n" + name + "\r\nEND:VCALENDAR\r\n";
        if (setup == u"file") {
            std::ofstream(where) << content.constData();
        } else if (setup == u"empty") {
            std::ofstream(where).flush();
        } else if (setup == u"fifo") {
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        } else if (setup == u"link fifo") {
            // The link points at a second pipe, made under its own name beside the link.
            QCOMPARE(::mkfifo(under("pipe2").constData(), 0600), 0);
            fs::create_symlink(under("pipe2").toStdString(), where);
        } else if (setup == u"folder") {
            fs::create_directory(where);
        } else if (setup == u"link /dev/null") {
            fs::create_symlink("/dev/null", where);
        } else if (setup == u"file in path") {
            std::ofstream(where.parent_path()) << "a file";
        } else if (setup == u"over calendar") {
            // Sparse: the size is what counts, not the disk it takes.
            std::ofstream(where).flush();
            fs::resize_file(where, std::uintmax_t(toolkit::sizeLimit(K::Calendar) + 1));
        }
        QElapsedTimer clock;
        clock.start();
        const toolkit::UserFile read = toolkit::readUserFile(toolkit::pathFromBytes(path), kind);
        // Five seconds bounds the read: a read that waited on a pipe without a writer would never
        // return.
        QVERIFY2(clock.elapsed() < 5000, "a pipe was waited on");
        QCOMPARE(read.status, status);
        // checkUserFile must reach the same status as a full read, for every row.
        QCOMPARE(toolkit::checkUserFile(toolkit::pathFromBytes(path), kind).status, status);
        if (status == toolkit::UserFile::Read) {
            // The reported size matches the size on disk, including the sparse file read as a
            // photo.
            QCOMPARE(read.size, qint64(fs::file_size(where)));
            QVERIFY(read.modified.isValid());
            if (setup == u"file")
                QCOMPARE(read.bytes, content);
            else
                QCOMPARE(read.bytes.size(), read.size);
        } else {
            QVERIFY(read.bytes.isEmpty());
        }
    }

    // A file the user may not read says why, in the system's words. Root reads every file, so
    // the read is tried as the test user then.
    void unreadable()
    {
        // As root with no test user, the unreadable case cannot be shown, so the test is skipped.
        if (!testsupport::canRunUnprivileged())
            QSKIP("running as root without the test user (scripts/setup --test makes it)");
        const QByteArray path = under("secret.ics");
        std::ofstream(path.toStdString()) << "BEGIN:VCALENDAR\r\n";
        // Mode 0200 lets the owner write but no one read, so the test user's read is refused.
        QCOMPARE(::chmod(path.constData(), 0200), 0);
        // The lambda runs as the test user in a child process, and its string comes back, or
        // nothing if the child did not answer.
        const std::optional<QString> seen = testsupport::asUnprivileged([&] {
            const toolkit::UserFile read = toolkit::readUserFile(toolkit::pathFromBytes(path),
                                                                 toolkit::UserFileKind::Calendar);
            // The status number and the reason are joined by a space, and section(1) later takes
            // the whole rest, since the reason may hold spaces.
            return QString::number(int(read.status)) + u' ' + read.reason;
        });
        QVERIFY2(seen.has_value(), "the child did not answer");
        QCOMPARE(seen->section(u' ', 0, 0).toInt(), int(toolkit::UserFile::Unreadable));
        // The reason must be the system's own text for EACCES.
        QCOMPARE(seen->section(u' ', 1), QString::fromLocal8Bit(std::strerror(EACCES)));
    }
};

QTEST_GUILESS_MAIN(TestUserFile)
#include "tst_user_file.moc"
