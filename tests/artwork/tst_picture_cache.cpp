#include "core/artwork/painter.h"
#include "core/artwork/picture_cache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

const QSize Size(640, 480);
constexpr int Picture = 6;

} // namespace

class TestPictureCache : public QObject
{
    Q_OBJECT

    QImage painted;

private Q_SLOTS:
    void initTestCase() { painted = artwork::paintPicture(Picture, Size); }

    // Painted once and written; then read back, the same pixels.
    void paintsOnceThenReads()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("cache/pictures"));
        const artwork::CachedPicture first = artwork::cachedPicture(Picture, Size, folder);
        QVERIFY(!first.fromCache);
        QVERIFY(first.stored);
        QCOMPARE(first.image, painted);
        QVERIFY(QFile::exists(artwork::pictureCacheFile(folder, Picture, Size)));
        const artwork::CachedPicture second = artwork::cachedPicture(Picture, Size, folder);
        QVERIFY(second.fromCache);
        QCOMPARE(second.image, painted);
        // Another size is another file.
        QVERIFY(!artwork::cachedPicture(Picture, QSize(648, 480), folder).fromCache);
    }

    // A damaged, cut short or foreign file is never shown: the picture is painted again and the
    // file replaced by a good one.
    void badFileIsPaintedAgain_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("bytes overwritten in the middle") << 0;
        QTest::newRow("cut short") << 1;
        QTest::newRow("a picture of another size") << 2;
        QTest::newRow("not a picture") << 3;
    }

    void badFileIsPaintedAgain()
    {
        QFETCH(int, damage);
        QTemporaryDir dir;
        const QString folder = dir.path();
        QVERIFY(artwork::cachedPicture(Picture, Size, folder).stored);
        const QString path = artwork::pictureCacheFile(folder, Picture, Size);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 size = file.size();
        switch (damage) {
        case 0:
            file.seek(size / 2);
            file.write(QByteArray(64, '\x5a'));
            break;
        case 1:
            file.resize(size / 3);
            break;
        case 2:
            file.resize(0);
            QVERIFY(painted.scaled(320, 240).save(&file, "png"));
            break;
        default:
            file.resize(0);
            file.write("Sorano");
            break;
        }
        file.close();

        const artwork::CachedPicture again = artwork::cachedPicture(Picture, Size, folder);
        QVERIFY(!again.fromCache);
        QCOMPARE(again.image, painted);
        QVERIFY(again.stored);
        QVERIFY(artwork::cachedPicture(Picture, Size, folder).fromCache);
    }

    // A painter's new version leaves no dead files: writing the picture removes what earlier
    // versions wrote for that picture and size, and nothing else.
    void earlierVersionsRemoved()
    {
        QTemporaryDir dir;
        const QString current
            = QFileInfo(artwork::pictureCacheFile(dir.path(), Picture, Size)).fileName();
        const QString stem = current.left(current.lastIndexOf(QStringLiteral("_v")));
        // An earlier painter's files of any picture and size are never read again; this
        // painter's files of other sizes and what is not a painting stay.
        const QStringList old {stem + QStringLiteral("_v0.png"), stem + QStringLiteral("_v1.bmp"),
                               QStringLiteral("picture%1_648x480_v0.png").arg(Picture),
                               QStringLiteral("picture%1_%2x%3_v0.png")
                                   .arg(Picture % 6 + 1)
                                   .arg(Size.width())
                                   .arg(Size.height())};
        const QStringList kept {
            QStringLiteral("picture%1_648x480_v%2.png").arg(Picture).arg(artwork::PainterVersion),
            QStringLiteral("notes.txt")};
        for (const QString &name : old + kept) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(artwork::cachedPicture(Picture, Size, dir.path()).stored);
        QStringList left = QDir(dir.path()).entryList(QDir::Files);
        QStringList expected = kept + QStringList {current};
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
    }

    // The folder stays within its limit: a new painting pushes out the least recently used, and a
    // painting read is used (it outlives older ones it was written before).
    void leastRecentlyUsedGoFirst()
    {
        QTemporaryDir dir;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto plant = [&](int picture, int ageSeconds) {
            const QString path = artwork::pictureCacheFile(dir.path(), picture, QSize(700, 500));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(QByteArray(100, 'x')), 100);
            QVERIFY(f.flush()); // else the write on closing makes it new again
            QVERIFY(f.setFileTime(now.addSecs(-ageSeconds), QFileDevice::FileModificationTime));
        };
        plant(1, 400);
        plant(2, 300);
        plant(3, 200);
        // The real painting, written long ago but read just now.
        const QString used = artwork::pictureCacheFile(dir.path(), Picture, Size);
        QVERIFY(artwork::cachedPicture(Picture, Size, dir.path()).stored);
        {
            QFile f(used);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(now.addSecs(-500), QFileDevice::FileModificationTime));
        }
        QVERIFY(artwork::cachedPicture(Picture, Size, dir.path()).fromCache);
        QVERIFY(QFileInfo(used).lastModified().secsTo(QDateTime::currentDateTime()) < 60);

        // A new painting (stored uncompressed: as large as any other of its size), and room for
        // it, the read one and one planted file of 100 bytes.
        const int other = Picture % 6 + 1;
        const QString fresh = artwork::pictureCacheFile(dir.path(), other, Size);
        const qint64 limit = 2 * QFileInfo(used).size() + 150;
        QVERIFY(artwork::cachedPicture(other, Size, dir.path(), limit).stored);
        QCOMPARE(QFileInfo(fresh).size(), QFileInfo(used).size());
        QVERIFY(QFile::exists(fresh));
        QVERIFY(QFile::exists(used));
        QVERIFY(!QFile::exists(artwork::pictureCacheFile(dir.path(), 1, QSize(700, 500))));
        QVERIFY(!QFile::exists(artwork::pictureCacheFile(dir.path(), 2, QSize(700, 500))));
        QVERIFY(QFile::exists(artwork::pictureCacheFile(dir.path(), 3, QSize(700, 500))));

        // A limit smaller than the new painting alone keeps that painting all the same.
        QVERIFY(artwork::cachedPicture(Picture, QSize(656, 480), dir.path(), 10).stored);
        QCOMPARE(
            QDir(dir.path()).entryList(QDir::Files),
            QStringList {QFileInfo(artwork::pictureCacheFile(dir.path(), Picture, QSize(656, 480)))
                             .fileName()});
    }

    // A cache that cannot be written still gives the picture.
    // What is planted at a cache file's place is neither followed nor read, so nothing hangs: a
    // link (to a file of the user's, which keeps what it had) is replaced by the painting; a pipe,
    // which a read would wait on for ever, is left alone and the painting is used unstored.
    void plantedThingsAreNotRead_data()
    {
        QTest::addColumn<bool>("fifo"); // else a link to another file
        QTest::newRow("link to a file") << false;
        QTest::newRow("pipe") << true;
    }
    void plantedThingsAreNotRead()
    {
        QFETCH(bool, fifo);
        QTemporaryDir dir;
        const QString path = artwork::pictureCacheFile(dir.path(), Picture, Size);
        const QString victim = dir.filePath(QStringLiteral("victim.txt"));
        QFile f(victim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
        f.close();
        if (fifo)
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        else
            QVERIFY(QFile::link(victim, path));

        const artwork::CachedPicture result = artwork::cachedPicture(Picture, Size, dir.path());
        QVERIFY(!result.fromCache);
        QCOMPARE(result.image, painted);
        QCOMPARE(result.stored, !fifo);
        const QFileInfo now(path);
        QVERIFY(!now.isSymLink());
        QCOMPARE(now.isFile(), !fifo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("keep me"));
        QCOMPARE(artwork::cachedPicture(Picture, Size, dir.path()).fromCache, !fifo);
    }

    void unwritableCache()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString folder = dir.filePath(QStringLiteral("file/pictures"));
        const artwork::CachedPicture result = artwork::cachedPicture(Picture, Size, folder);
        QVERIFY(!result.stored);
        QVERIFY(!result.fromCache);
        QCOMPARE(result.image, painted);
    }

    void noSuchPicture()
    {
        QTemporaryDir dir;
        QVERIFY(artwork::cachedPicture(0, Size, dir.path()).image.isNull());
        QVERIFY(artwork::cachedPicture(7, Size, dir.path()).image.isNull());
        QVERIFY(artwork::cachedPicture(1, QSize(), dir.path()).image.isNull());
    }
};

QTEST_MAIN(TestPictureCache)
#include "tst_picture_cache.moc"
