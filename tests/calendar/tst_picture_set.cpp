/*
 * Tests PictureSet, a shared instance that hands out picture holders numbered 1 to 12 and
 * thumbnails numbered 1 to 6. The tests check that a holder is decoded only when it is first asked
 * for, and that later calls return the same cached image. They check that prefetch leaves a holder
 * equal to a direct load of its file, and that holderFor maps a picture number and a mode to a
 * holder. They also check that holders 1 to 6 are 800 x 600, that 7 to 12 are 1024 x 768 and show
 * the same motifs, and that numbers outside these ranges throw toolkit::RuntimeError 340. The
 * instance is shared by every slot, so the slots' order matters.
 */
#include "core/calendar/picture_set.h"
#include "core/toolkit/errors.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestPictureSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // This slot is declared first, so the shared instance is still untouched. Asking for holder 9
    // must decode that holder and no other.
    void nothingDecodedUntilAsked()
    {
        for (int k = 1; k <= PictureSet::HolderCount; ++k)
            QVERIFY(!PictureSet::instance().isDecoded(k));
        PictureSet::instance().holder(9);
        for (int k = 1; k <= PictureSet::HolderCount; ++k)
            QCOMPARE(PictureSet::instance().isDecoded(k), k == 9);
    }

#ifdef Q_OS_LINUX
    // Start-up decodes one picture: that must load the JPEG decoder alone, not every image
    // plugin installed (each one costs a library load before the first frame).
    void decodingLoadsOnlyTheJpegDecoder()
    {
        // Decodes a prefetched holder, a direct holder and a thumbnail, then collects the names of
        // image-format plugin libraries mapped into the process.
        PictureSet::instance().prefetch(10);
        PictureSet::instance().holder(10);
        PictureSet::instance().thumbnail(1);
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QString mapped = QString::fromUtf8(maps.readAll());
        const QRegularExpression plugin(QStringLiteral("imageformats/lib(\\w+)\\.so"));
        QStringList loaded;
        for (const QRegularExpressionMatch &m : plugin.globalMatch(mapped))
            loaded << m.captured(1);
        // A shared library usually appears on several mapping lines, one per segment, so the names
        // are deduplicated before the comparison.
        loaded.removeDuplicates();
        QCOMPARE(loaded, QStringList {QStringLiteral("qjpeg")});
    }
#endif

    void holderFor_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("holder");
        // The rows pin the mapping: in mode 2 the holder is the picture number, in mode 3 it is
        // the picture number plus 6 (2 → 8, 6 → 12), and mode 0 gives the picture number (4 → 4).
        QTest::newRow("picture 1, 800 x 600") << 1 << 2 << 1;
        QTest::newRow("picture 6, 1024 x 768") << 6 << 3 << 12;
        QTest::newRow("picture 2, 1024 x 768") << 2 << 3 << 8;
        QTest::newRow("picture 5, 800 x 600") << 5 << 2 << 5;
        QTest::newRow("a mode without its own pictures") << 4 << 0 << 4;
    }
    void holderFor()
    {
        QFETCH(int, picture);
        QFETCH(int, mode);
        QFETCH(int, holder);
        QCOMPARE(PictureSet::holderFor(picture, mode), holder);
    }

    void holders_data()
    {
        QTest::addColumn<int>("holder");
        QTest::addColumn<QSize>("size");
        for (int k = 1; k <= 12; ++k)
            QTest::addRow("holder %d", k) << k << (k <= 6 ? QSize(800, 600) : QSize(1024, 768));
    }
    void holders()
    {
        QFETCH(int, holder);
        QFETCH(QSize, size);
        const QImage &image = PictureSet::instance().holder(holder);
        QCOMPARE(image.size(), size);
        // Decoded once and kept: the same image comes back.
        QCOMPARE(PictureSet::instance().holder(holder).cacheKey(), image.cacheKey());
        // The same motif at both sizes: the small and large versions look alike.
        const int other = holder <= 6 ? holder + 6 : holder - 6;
        // Holder k and holder k ± 6 (3 and 9, for example) are shrunk to 16 x 12, a total of 192
        // pixels. The mean grey difference must stay below 24 in integer division, so a total of
        // 4000 gives 20 and passes.
        const QImage a = image.scaled(16, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage b = PictureSet::instance().holder(other).scaled(16, 12, Qt::IgnoreAspectRatio,
                                                                     Qt::SmoothTransformation);
        int difference = 0;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 16; ++x)
                difference += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
        }
        QVERIFY2(difference / (16 * 12) < 24, qPrintable(QString::number(difference / 192)));
    }

    void prefetchedHolderIsTheSamePicture()
    {
        PictureSet::instance().prefetch(11);
        PictureSet::instance().prefetch(11); // a second call changes nothing
        PictureSet::instance().prefetch(0); // nor does a holder that does not exist
        PictureSet::instance().prefetch(13);
        const QImage &image = PictureSet::instance().holder(11);
        QVERIFY(PictureSet::instance().isDecoded(11));
        // Holder 11 must equal picture 5's 1024 x 768 file decoded directly, which agrees with the
        // mode 3 offset of 6.
        const QImage direct = QImage(QStringLiteral(":/pictures/5_1024x768.jpg"))
                                  .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image, direct);
        QCOMPARE(PictureSet::instance().holder(11).cacheKey(), image.cacheKey());
    }

    void thumbnails()
    {
        // Every thumbnail, 1 to 6, has the same 71 x 53 size.
        for (int p = 1; p <= 6; ++p)
            QCOMPARE(PictureSet::instance().thumbnail(p).size(), QSize(71, 53));
    }

    void missingHoldersFail_data()
    {
        QTest::addColumn<int>("holder");
        QTest::addColumn<bool>("thumbnail");
        QTest::newRow("holder 0") << 0 << false;
        QTest::newRow("holder 13") << 13 << false;
        QTest::newRow("thumbnail 0") << 0 << true;
        QTest::newRow("thumbnail 7") << 7 << true;
    }
    void missingHoldersFail()
    {
        QFETCH(int, holder);
        QFETCH(bool, thumbnail);
        // If neither call throws, QFAIL fails the row. An exception of another type leaves the
        // slot uncaught and fails the row as well.
        try {
            thumbnail ? PictureSet::instance().thumbnail(holder)
                      : PictureSet::instance().holder(holder);
            QFAIL("a missing holder must fail");
        } catch (const toolkit::RuntimeError &e) {
            QCOMPARE(e.number(), 340);
        }
    }
};

QTEST_GUILESS_MAIN(TestPictureSet)
#include "tst_picture_set.moc"
