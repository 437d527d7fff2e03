// Files written whole keep what the replaced file had: its permission bits exactly, whoever
// writes it (root included), and a new file gets the usual rights.
#include "core/toolkit/whole_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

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
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_whole_file.moc"
