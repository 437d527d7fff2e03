// Files written whole keep what the replaced file had: its permission bits exactly, whoever
// writes it (root included); a new file gets what the umask leaves, and a private one is the
// owner's alone whatever the umask.
#include "core/toolkit/whole_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

unsigned modeOf(const QString &path)
{
    struct stat s
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &s) != 0)
        return 0;
    return s.st_mode & 07777;
}

} // namespace

class TestWholeFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rights a written file ends with, by the umask, what stood there before and how private
    // the file is to be.
    void rightsOfWrittenFiles_data()
    {
        QTest::addColumn<unsigned>("umask");
        QTest::addColumn<unsigned>("before"); // 0: no file yet
        QTest::addColumn<toolkit::Access>("access");
        QTest::addColumn<unsigned>("after");
        using A = toolkit::Access;
        QTest::newRow("new file, umask 022") << 022u << 0u << A::Shared << 0644u;
        QTest::newRow("new file, umask 077") << 077u << 0u << A::Shared << 0600u;
        QTest::newRow("new file, umask 002") << 002u << 0u << A::Shared << 0664u;
        QTest::newRow("replaced file keeps 0640") << 022u << 0640u << A::Shared << 0640u;
        QTest::newRow("private file, umask 000") << 000u << 0u << A::Private << 0600u;
        QTest::newRow("private file replacing 0644") << 022u << 0644u << A::Private << 0600u;
        QTest::newRow("new settings, umask 000") << 000u << 0u << A::PrivateIfNew << 0600u;
        QTest::newRow("settings kept at 0640") << 022u << 0640u << A::PrivateIfNew << 0640u;
    }
    void rightsOfWrittenFiles()
    {
        QFETCH(unsigned, umask);
        QFETCH(unsigned, before);
        QFETCH(toolkit::Access, access);
        QFETCH(unsigned, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Sorano.ini"));
        if (before != 0) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
            QVERIFY(::chmod(QFile::encodeName(path).constData(), before) == 0);
        }
        const mode_t was = ::umask(umask);
        const toolkit::WriteResult r
            = toolkit::writeWholeFile(path, "new bytes", toolkit::Links::Follow, access);
        ::umask(was);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(modeOf(path), after);
    }

    // A private folder is the user's alone however it came to be: made anew whatever the umask,
    // or narrowed when it was there with wider rights. A link in its place is refused.
    void privateFolders_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("made");
        QTest::newRow("new, umask 000") << "new" << true;
        QTest::newRow("there with 0755") << "0755" << true;
        QTest::newRow("there with 0777") << "0777" << true;
        QTest::newRow("a link to a folder") << "link" << false;
    }
    void privateFolders()
    {
        QFETCH(QString, setup);
        QFETCH(bool, made);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("cache/calendars"));
        const QByteArray name = QFile::encodeName(folder);
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("cache"))));
        if (setup == u"link") {
            QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("elsewhere"))));
            QVERIFY(
                ::chmod(QFile::encodeName(dir.filePath(QStringLiteral("elsewhere"))).constData(),
                        0755)
                == 0);
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere")), folder));
        } else if (setup != u"new") {
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(::chmod(name.constData(), setup.toUInt(nullptr, 8)) == 0);
        }
        const mode_t was = ::umask(0);
        const QString failure = toolkit::createPrivateFolder(folder);
        ::umask(was);
        QCOMPARE(failure.isEmpty(), made);
        if (made)
            QCOMPARE(modeOf(folder), 0700u);
        else
            QCOMPARE(modeOf(dir.filePath(QStringLiteral("elsewhere"))), 0755u);
    }

    void replacedFileKeepsItsMode_data()
    {
        QTest::addColumn<unsigned>("mode");
        QTest::newRow("read-only for all (0444)") << 0444u;
        QTest::newRow("the owner's alone (0600)") << 0600u;
        QTest::newRow("group may read (0640)") << 0640u;
        QTest::newRow("a script (0755)") << 0755u;
        QTest::newRow("group may write (0664)") << 0664u;
    }
    void replacedFileKeepsItsMode()
    {
        QFETCH(unsigned, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kabe.bmp"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);

        const toolkit::WriteResult r = toolkit::writeWholeFile(path, "new bytes");
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(modeOf(path), mode);
        QFile now(path);
        QVERIFY(now.open(QIODevice::ReadOnly));
        QCOMPARE(now.readAll(), QByteArray("new bytes"));
    }

    // Any name the file system takes is written, up to its 255 bytes, though the temporary name
    // beside it adds twenty.
    void namesUpToTheLimit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("235 bytes") << QString(231, u'a') + QStringLiteral(".bmp");
        QTest::newRow("236 bytes") << QString(232, u'a') + QStringLiteral(".bmp");
        QTest::newRow("255 bytes") << QString(251, u'a') + QStringLiteral(".bmp");
        // Three bytes a character: cut between characters, never inside one.
        QTest::newRow("250 bytes of Japanese")
            << QString(82, QChar(0x58C1)) + QStringLiteral(".bmp");
        QTest::newRow("a character outside the BMP") << QStringLiteral("x")
                + QString(62, QChar(0x58C1)) + QString::fromUcs4(U"\U0001F5FB")
                + QString(20, QChar(0x58C1)) + QStringLiteral(".bmp");
    }
    void namesUpToTheLimit()
    {
        QFETCH(QString, name);
        QVERIFY(QFile::encodeName(name).size() <= 255);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const toolkit::WriteResult r = toolkit::writeWholeFile(path, "bytes");
        QVERIFY2(r.ok, qPrintable(r.error));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("bytes"));
        // Nothing beside it: the temporary file became the file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {name});
    }

    // Only regular files are replaced. What a path leads to, directly or through links, decides:
    // a folder, a pipe or a device is refused and left as it is; a link to a regular file (or to
    // one not there yet) stays a link and its target is written; in the program's own folders
    // (Links::Replace) a link is replaced by the file and its target left alone.
    void hostileTargets_data()
    {
        QTest::addColumn<QString>("setup"); // what stands at "out.png"
        QTest::addColumn<bool>("replaceLinks");
        QTest::addColumn<bool>("written");
        QTest::newRow("folder") << "folder" << false << false;
        QTest::newRow("pipe") << "fifo" << false << false;
        QTest::newRow("link to a pipe") << "link fifo" << false << false;
        QTest::newRow("link to a device") << "link /dev/null" << false << false;
        QTest::newRow("link to a link to a pipe") << "link link fifo" << false << false;
        QTest::newRow("link to a folder") << "link folder" << false << false;
        QTest::newRow("pipe in our own folder") << "fifo" << true << false;
        QTest::newRow("link to a file") << "link file" << false << true;
        QTest::newRow("link to a link to a file") << "link link file" << false << true;
        QTest::newRow("link to a file not there yet") << "link missing" << false << true;
        QTest::newRow("link in our own folder") << "link file" << true << true;
        QTest::newRow("link to a device in our own folder") << "link /dev/null" << true << true;
    }
    void hostileTargets()
    {
        QFETCH(QString, setup);
        QFETCH(bool, replaceLinks);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.png"));
        const QString file = dir.filePath(QStringLiteral("file")), fifo = dir.filePath(u"fifo"_s);
        const QString folder = dir.filePath(QStringLiteral("folder"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("mine");
        f.close();
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QVERIFY(QDir().mkdir(folder));
        // "link a b ...": out.png links to a link ... to the last; else out.png is the thing.
        QStringList chain = setup.split(u' ');
        QString last = chain.takeLast();
        if (!last.startsWith(u'/'))
            last = dir.filePath(last);
        if (chain.isEmpty()) {
            QVERIFY(QFile::rename(last, out));
            last = out;
        } else {
            QString to = last;
            for (qsizetype i = chain.size() - 1; i > 0; --i) {
                const QString hop = dir.filePath(QStringLiteral("hop%1").arg(i));
                QVERIFY(QFile::link(to, hop));
                to = hop;
            }
            QVERIFY(QFile::link(to, out));
        }
        const QFileInfo lastBefore(last);

        const toolkit::WriteResult r = toolkit::writeWholeFile(
            out, "picture", replaceLinks ? toolkit::Links::Replace : toolkit::Links::Follow);
        QCOMPARE(r.ok, written);
        if (!written) {
            QVERIFY(!r.error.isEmpty());
            // Left as it was: the same kind of thing at the end of the same links.
            QCOMPARE(QFileInfo(last).isDir(), lastBefore.isDir());
            QCOMPARE(QFileInfo(last).isFile(), false);
            QCOMPARE(QFileInfo(out).isSymLink(), !chain.isEmpty());
            return;
        }
        QFile result(out);
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(result.readAll(), QByteArray("picture"));
        QCOMPARE(QFileInfo(out).isSymLink(), !replaceLinks);
        QFile mine(file);
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(),
                 QByteArray(!replaceLinks && setup.endsWith(u" file") ? "picture" : "mine"));
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    }

    void newFileIsReadableByOthers()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.bmp"));
        const mode_t mask = ::umask(022);
        const toolkit::WriteResult r = toolkit::writeWholeFile(path, "bytes");
        ::umask(mask);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(modeOf(path), 0644u);
    }

    // A temporary file that another process is still writing (it holds its lock) is no
    // leftover: a write of the same file passes it by, and removes it once it is let go.
    void leftoverInUseIsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"kabe.bmp"_s);
        const QString other = dir.filePath(u".kabe.bmp.sorano-save-Ab3dE9"_s);
        const int fd = ::open(QFile::encodeName(other).constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        QVERIFY(toolkit::writeWholeFile(path, "first").ok);
        QVERIFY(QFile::exists(other));
        ::close(fd);
        QVERIFY(toolkit::writeWholeFile(path, "second").ok);
        QVERIFY(!QFile::exists(other));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList {u"kabe.bmp"_s});
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_whole_file.moc"
