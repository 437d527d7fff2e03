/*
 * Unit tests for the wallpaper rules: month names and calendar captions, bitmap file naming and
 * suffix checks, capture sizes and fit choices, the bitmap writer, the per-user data folder, and
 * screen-size limits and offers. Most slots are table-driven: each _data slot adds rows, and the
 * matching slot fetches them and compares one call's result. The writer tests check that a failed
 * write leaves the old file intact. To force that failure they use support helpers that run the
 * write in a child process, either as an unprivileged user or under a file size limit.
 * initTestCase switches on QStandardPaths test mode before anything else, so the data-folder tests
 * create and delete folders in test locations.
 */
#include "core/toolkit/errors.h"
#include "core/wallpaper/bitmap_file.h"
#include "core/wallpaper/wallpaper_rules.h"
#include "core/wallpaper/windows_dir.h"
#include "support/child_process.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// The bits per pixel in a Windows bitmap's header.
int bitmapDepth(const QString &path)
{
    // Returns -1 for a file that cannot be opened, is shorter than the header or does not start
    // with BM, so a failed write never compares equal to 24.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The bits-per-pixel field is a little-endian 16-bit value at offset 28 of a BMP file, just
    // past the 14-byte file header and the info header's first fields, so 30 bytes are enough to
    // reach it.
    const QByteArray head = f.read(30);
    if (head.size() < 30 || !head.startsWith("BM"))
        return -1;
    return qFromLittleEndian<quint16>(head.constData() + 28);
}

} // namespace

class TestWallpaperRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Test mode redirects AppDataLocation to a test path, which later slots remove recursively, so
    // it must be on before any of them run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void monthNames()
    {
        // Month m is checked against names.at(m - 1), since the list is indexed from zero.
        const QStringList names {"January",   "February", "March",    "April",
                                 "May",       "June",     "July",     "August",
                                 "September", "October",  "November", "December"};
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(modSystem::MonthName(m), names.at(m - 1));
        // 0, 13 and -1 lie outside 1..12; each must throw toolkit::RuntimeError with number 9, and
        // reaching QFAIL means nothing was thrown.
        for (int m : {0, 13, -1}) {
            try {
                modSystem::MonthName(m);
                QFAIL("no failure");
            } catch (const toolkit::RuntimeError &e) {
                QCOMPARE(e.number(), 9);
            }
        }
    }

    // Each row gives a style, year and month, then the three captions expected back: the label
    // after the year, the label after the month, and the title.
    void captions_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("yearLabel");
        QTest::addColumn<QString>("monthLabel");
        QTest::addColumn<QString>("title");
        // Style 1 has an empty month label and a title made of the year and the English month
        // name.
        QTest::newRow("1: English") << 1 << 2001 << 5 << " /"
                                    << ""
                                    << "2001 May";
        // Style 2 joins the parts with no spaces and pads the month to two digits: 2001 and 5 give
        // 2001年05月.
        QTest::newRow("2: run together") << 2 << 2001 << 5 << "年"
                                         << "月"
                                         << "2001年05月";
        // Style 0 puts a space between each part of the title.
        QTest::newRow("0: spaced") << 0 << 2001 << 5 << "年"
                                   << "月"
                                   << "2001 年 05 月";
        QTest::newRow("0: December") << 0 << 2026 << 12 << "年"
                                     << "月"
                                     << "2026 年 12 月";
        // Style 7 has no rule of its own and is expected to give style 0's spaced form.
        QTest::newRow("another style reads as 0") << 7 << 2026 << 1 << "年"
                                                  << "月"
                                                  << "2026 年 01 月";
        // Year 99 is padded with zeros to four digits, giving 0099.
        QTest::newRow("a year typed short") << 2 << 99 << 10 << "年"
                                            << "月"
                                            << "0099年10月";
    }
    void captions()
    {
        QFETCH(int, style);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, yearLabel);
        QFETCH(QString, monthLabel);
        QFETCH(QString, title);
        // Brace initialization follows the field order yearLabel, monthLabel, title, and QCOMPARE
        // needs CaptureCaptions to have an equality operator.
        const wallpaper::CaptureCaptions expected {yearLabel, monthLabel, title};
        QCOMPARE(wallpaper::captureCaptions(style, year, month), expected);
    }

    void completion_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("completed");
        // Taken together, the rows require this: a path longer than three characters whose last
        // three are bmp in any case is kept as it is, while anything else, including exactly bmp
        // and the empty string, gets .bmp appended.
        QTest::newRow("no extension") << "C:\\A\\PIC"
                                      << "C:\\A\\PIC.bmp";
        QTest::newRow("upper case BMP stays") << "C:\\A\\PIC.BMP"
                                              << "C:\\A\\PIC.BMP";
        QTest::newRow("mixed case stays") << "/home/u/pic.bMp"
                                          << "/home/u/pic.bMp";
        QTest::newRow("another extension gets one more") << "C:\\A\\pic.jpg"
                                                         << "C:\\A\\pic.jpg.bmp";
        QTest::newRow("bmp without a dot stays") << "/home/u/picbmp"
                                                 << "/home/u/picbmp";
        QTest::newRow("four characters ending in bmp stay") << "abmp"
                                                            << "abmp";
        QTest::newRow("three characters always get one") << "bmp"
                                                         << "bmp.bmp";
        QTest::newRow("empty") << ""
                               << ".bmp";
    }
    void completion()
    {
        QFETCH(QString, path);
        QFETCH(QString, completed);
        QCOMPARE(wallpaper::completeBitmapName(path), completed);
    }

    void bitmapSuffix_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("bitmap");
        // Here the check is looser than completion's: bare bmp counts as a bitmap suffix, while
        // .bitmap does not.
        QTest::newRow("lower") << "/p/a.bmp" << true;
        QTest::newRow("upper") << "/p/A.BMP" << true;
        QTest::newRow("mixed") << "/p/a.Bmp" << true;
        QTest::newRow("jpeg") << "/p/a.jpg" << false;
        QTest::newRow("gif") << "/p/a.gif" << false;
        QTest::newRow("just bmp") << "bmp" << true;
        QTest::newRow("bitmap word") << "/p/a.bitmap" << false;
    }
    void bitmapSuffix()
    {
        QFETCH(QString, path);
        QFETCH(bool, bitmap);
        QCOMPARE(wallpaper::hasBitmapSuffix(path), bitmap);
    }

    void captureSizes()
    {
        // Only modes 2 and 3 have a fixed capture size; modes 1 and 0 give none.
        QCOMPARE(wallpaper::capturePixelSize(2), QSize(800, 600));
        QCOMPARE(wallpaper::capturePixelSize(3), QSize(1024, 768));
        QVERIFY(!wallpaper::capturePixelSize(1));
        QVERIFY(!wallpaper::capturePixelSize(0));
    }

    // The desktop's fit is only changed where a calendar could be cut off.
    void fit_data()
    {
        using wallpaper::Fit;
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<Fit>("fit");
        // Pictures of the fixed capture sizes are stretched on a screen of another aspect ratio,
        // such as 16:9, 16:10 or 5:4.
        QTest::newRow("800x600 on 16:9") << QSize(800, 600) << QSize(1920, 1080) << Fit::Stretch;
        QTest::newRow("1024x768 on 16:10") << QSize(1024, 768) << QSize(1280, 800) << Fit::Stretch;
        QTest::newRow("1024x768 on 5:4") << QSize(1024, 768) << QSize(1280, 1024) << Fit::Stretch;
        // A 4:3 picture on a larger 4:3 screen keeps the desktop's fit, since scaling cuts nothing
        // off.
        QTest::newRow("800x600 on 4:3") << QSize(800, 600) << QSize(1600, 1200) << Fit::Keep;
        // A file of exactly the screen's pixels is filled one to one, fixed size or not.
        QTest::newRow("1024x768 on 1024x768") << QSize(1024, 768) << QSize(1024, 768) << Fit::Fill;
        QTest::newRow("screen's own size") << QSize(1920, 1080) << QSize(1920, 1080) << Fit::Fill;
        QTest::newRow("tall screen's own size")
            << QSize(1080, 1920) << QSize(1080, 1920) << Fit::Fill;
        // A picture of any size other than the fixed capture sizes keeps the fit, unless it
        // matches the screen exactly.
        QTest::newRow("another screen's size")
            << QSize(2560, 1440) << QSize(1920, 1080) << Fit::Keep;
        QTest::newRow("a 4:3 photo of other size")
            << QSize(640, 480) << QSize(1920, 1080) << Fit::Keep;
        // An invalid size on either side falls back to Keep.
        QTest::newRow("unreadable picture") << QSize() << QSize(1920, 1080) << Fit::Keep;
        QTest::newRow("no screen") << QSize(800, 600) << QSize() << Fit::Keep;
    }
    void fit()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, screen);
        QFETCH(wallpaper::Fit, fit);
        QCOMPARE(wallpaper::wallpaperFit(picture, screen), fit);
    }

    // Any image becomes a plain 24-bit bitmap with the same pixels.
    void bitmapIs24Bit_data()
    {
        // Formats are stored as int and cast back to QImage::Format in the test slot.
        QTest::addColumn<int>("format");
        QTest::newRow("RGB32") << int(QImage::Format_RGB32);
        QTest::newRow("ARGB32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("RGB888") << int(QImage::Format_RGB888);
        QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
        QTest::newRow("grey") << int(QImage::Format_Grayscale8);
    }
    void bitmapIs24Bit()
    {
        QFETCH(int, format);
        QImage image(37, 21, QImage::Format(format)); // odd width: rows are padded
        // Each channel varies with x, y or both, so a shifted row or swapped channel fails the
        // comparison; the largest values are 36*6 = 216 and 20*12 = 240, both within 0..255.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixelColor(x, y, QColor(x * 6, y * 12, (x * y) % 256));
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("w.bmp");
        QString error;
        // The error text must stay empty on success and is printed if the write fails.
        QVERIFY2(wallpaper::writeBitmap(image, path, &error), qPrintable(error));
        QVERIFY(error.isEmpty());
        // The header is read directly, so a reader that accepted another depth cannot hide the
        // wrong depth.
        QCOMPARE(bitmapDepth(path), 24);
        QImageReader reader(path);
        // QImageReader detects the format from the file's contents, so this checks that the bytes
        // really are a bitmap.
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage back = reader.read();
        QCOMPARE(back.size(), image.size());
        // Both sides are compared in RGB32, so the source's format does not matter; a grey image
        // is compared as the grey values it stores.
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32),
                 image.convertToFormat(QImage::Format_RGB32));
        // Nothing but the bitmap is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"w.bmp"});
    }

    // A write that cannot complete leaves what was there and says why.
    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        QString error;
        // A null image cannot be written, and it must leave no file at that path.
        QVERIFY(!wallpaper::writeBitmap(QImage(), dir.filePath("empty.bmp"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("empty.bmp")));

        error.clear();
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        // A missing parent folder makes the write fail with a reason.
        QVERIFY(!wallpaper::writeBitmap(image, dir.filePath("no/such/folder/w.bmp"), &error));
        QVERIFY(!error.isEmpty());

        // These bytes must survive the failed write checked at the end.
        const QString path = dir.filePath("old.bmp");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        // Taking write permission off the folder stops new files being made in it, while the old
        // file keeps its own permissions.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        // Root writes into any folder: the write runs as a user without that right, whose
        // folder and file they are.
        if (!testsupport::canRunUnprivileged())
            QSKIP("running as root without the test user (scripts/setup --test makes it)");
        // Folder and file are handed to the unprivileged user, so only the folder's missing write
        // right stops the write.
        QVERIFY(testsupport::giveToUnprivileged(QFile::encodeName(dir.path())));
        QVERIFY(testsupport::giveToUnprivileged(QFile::encodeName(path)));
        // The write runs in a child process as that user; the lambda's string comes back to the
        // parent, and an empty optional means the child did not answer.
        const std::optional<QString> failure = testsupport::asUnprivileged([&] {
            QString reason;
            return wallpaper::writeBitmap(image, path, &reason)
                ? QStringLiteral("written")
                : QStringLiteral("failed: ") + reason;
        });
        // Write permission is restored before any check, so a failing check still lets
        // QTemporaryDir remove the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(failure.has_value(), "the child did not answer");
        // size() > 8 requires a reason after the eight-character prefix "failed: ".
        QVERIFY2(failure->startsWith(QStringLiteral("failed: ")) && failure->size() > 8,
                 qPrintable(*failure));
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old contents"));
    }

    // A full disk midway through the bitmap (a child whose files may not grow past half of
    // it): the write fails with the system's reason, not "Unknown error", and the old bitmap
    // keeps every byte.
    void fullDiskKeepsTheOldBitmap()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("kabe.bmp");
        QImage old(64, 48, QImage::Format_RGB32);
        old.fill(Qt::blue);
        QString error;
        QVERIFY2(wallpaper::writeBitmap(old, path, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The old bitmap's bytes are kept for the final comparison, and their count becomes the
        // child's file size limit.
        const QByteArray oldBytes = file.readAll();
        file.close();

        // At 200x150 the new bitmap is far larger than the 64x48 one, so it cannot be written
        // under that limit.
        QImage image(200, 150, QImage::Format_RGB32);
        image.fill(Qt::red);
        const std::optional<QString> outcome = testsupport::inChild([&] {
            // If the limit cannot be set, the child answers "no limit", which fails the startsWith
            // check below.
            if (!testsupport::limitFileSize(rlim_t(oldBytes.size())))
                return QStringLiteral("no limit");
            QString reason;
            return wallpaper::writeBitmap(image, path, &reason)
                ? QStringLiteral("written")
                : QStringLiteral("failed: ") + reason;
        });
        QVERIFY(outcome);
        QVERIFY2(outcome->startsWith(QStringLiteral("failed: ")), qPrintable(*outcome));
        QVERIFY2(!outcome->contains(QStringLiteral("Unknown error")), qPrintable(*outcome));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), oldBytes);
        // No partial or temporary file may remain beside the bitmap.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"kabe.bmp"});
    }

    // The data folder cannot be made (a file stands where one of its parents should be): the
    // reason is the system's, with the folder's name.
    void windowsDirFailureNamesTheCause()
    {
        // The data folder is removed and its parent is replaced by a plain file, so creating the
        // data folder must fail.
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir(data).removeRecursively();
        const QString parent = QFileInfo(data).absolutePath();
        // The grandparent is made so that the blocking file can be created in it.
        QVERIFY(QDir().mkpath(QFileInfo(parent).absolutePath()));
        QDir(parent).removeRecursively();
        {
            QFile blocker(parent);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        // GetWindowsDir still returns the folder's path; the failure is read afterwards from
        // WindowsDirFailure.
        const QString dir = modSystem::GetWindowsDir();
        const QString failure = modSystem::WindowsDirFailure();
        // The blocking file is removed straight after the calls, so the next GetWindowsDir and
        // later tests can create the folder.
        QFile::remove(parent);
        QCOMPARE(dir, QDir::toNativeSeparators(data));
        QVERIFY2(failure.contains(QDir::toNativeSeparators(data)), qPrintable(failure));
        // "Not a directory" is the system's text for ENOTDIR, a path part that is a file.
        QVERIFY2(failure.contains(QStringLiteral("Not a directory")), qPrintable(failure));
        // After a successful call, WindowsDirFailure is expected to be empty again.
        modSystem::GetWindowsDir();
        QCOMPARE(modSystem::WindowsDirFailure(), QString());
    }

    void windowsDirIsThePerUserDataFolder()
    {
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // Removing the folder first makes GetWindowsDir create it; the result uses native
        // separators and has no trailing separator.
        QDir(expected).removeRecursively();
        const QString dir = modSystem::GetWindowsDir();
        QCOMPARE(dir, QDir::toNativeSeparators(expected));
        QVERIFY(!dir.endsWith(QDir::separator()));
        QVERIFY(QFileInfo(dir).isDir());
    }

    void screenFileNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        // Index 1 leaves the path as it is; higher indexes insert -N before the extension, and a
        // dot in a folder name is not taken as one.
        QTest::newRow("first screen keeps it") << "/d/kabe.bmp" << 1 << "/d/kabe.bmp";
        QTest::newRow("second") << "/d/kabe.bmp" << 2 << "/d/kabe-2.bmp";
        QTest::newRow("tenth") << "/d/kabe.bmp" << 10 << "/d/kabe-10.bmp";
        QTest::newRow("dot in the folder only") << "/d.x/kabe" << 2 << "/d.x/kabe-2";
        QTest::newRow("backslashes") << "C:\\W.1\\kabe.bmp" << 3 << "C:\\W.1\\kabe-3.bmp";
    }

    void screenFileNames()
    {
        QFETCH(QString, path);
        QFETCH(int, index);
        QTEST(wallpaper::screenFileName(path, index), "expected");
    }

    void screenSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("possible");
        QTest::addColumn<int>("fixedMode");
        // Only 800x600 and 1024x768 map to fixed modes 2 and 3; other sizes give none, read as 0.
        QTest::newRow("800x600") << QSize(800, 600) << true << 2;
        QTest::newRow("1024x768") << QSize(1024, 768) << true << 3;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << true << 0;
        QTest::newRow("smallest") << QSize(640, 480) << true << 0;
        // The limits are at least 640x480, at most 16384 on each side and at most 40 million
        // pixels: 16384*2441 = 39,993,344 is allowed, while 16384*16384 is far over.
        QTest::newRow("largest sides") << QSize(16384, 2441) << true << 0;
        QTest::newRow("8K") << QSize(7680, 4320) << true << 0;
        QTest::newRow("too many pixels") << QSize(16384, 16384) << false << 0;
        QTest::newRow("too narrow") << QSize(639, 1080) << false << 0;
        QTest::newRow("too low") << QSize(1920, 479) << false << 0;
        QTest::newRow("too wide") << QSize(16385, 1080) << false << 0;
        QTest::newRow("no screen") << QSize() << false << 0;
    }

    void screenSizes()
    {
        QFETCH(QSize, size);
        QFETCH(bool, possible);
        QFETCH(int, fixedMode);
        const QString problem = wallpaper::screenSizeProblem(size);
        QCOMPARE(problem.isEmpty(), possible);
        if (!possible) {
            // Any rejected size gets the same message stating the allowed range.
            QVERIFY(problem.contains(QStringLiteral("の壁紙は作れません。")));
            QVERIFY2(
                problem.contains(QStringLiteral("640 X 480 から一辺 16384 まで、4000 万画素まで")),
                qPrintable(problem));
        }
        QCOMPARE(wallpaper::fixedSizeMode(size).value_or(0), fixedMode);
    }

    // The screen's size is offered for the first screen a 4:3 wallpaper would be stretched on.
    void screenSizeOffer_data()
    {
        QTest::addColumn<QList<QSize>>("screens");
        QTest::addColumn<QSize>("offered"); // invalid: nothing offered
        // Screens that are not 4:3 are offered at their own size, whether landscape or upright.
        QTest::newRow("16:9") << QList<QSize> {{1920, 1080}} << QSize(1920, 1080);
        QTest::newRow("5:4") << QList<QSize> {{1280, 1024}} << QSize(1280, 1024);
        QTest::newRow("upright") << QList<QSize> {{1080, 1920}} << QSize(1080, 1920);
        // A screen of exactly 4:3 is not offered, since nothing would be stretched.
        QTest::newRow("4:3 exactly") << QList<QSize> {{1400, 1050}} << QSize();
        QTest::newRow("the mode's own") << QList<QSize> {{800, 600}, {1024, 768}} << QSize();
        // Screens are checked in order: the 4:3 first screen is passed over and the 16:9 second
        // one is offered.
        QTest::newRow("second screen")
            << QList<QSize> {{1024, 768}, {2560, 1440}} << QSize(2560, 1440);
        // 600x400 is below the 640x480 minimum, so it is not offered even though it is not 4:3.
        QTest::newRow("too small to make") << QList<QSize> {{600, 400}} << QSize();
        // 20000 is wider than 16384, so the next screen in the list that qualifies is offered
        // instead.
        QTest::newRow("too large to make")
            << QList<QSize> {{20000, 1080}, {1366, 768}} << QSize(1366, 768);
        QTest::newRow("no screen") << QList<QSize> {} << QSize();
    }

    void screenSizeOffer()
    {
        QFETCH(QList<QSize>, screens);
        QFETCH(QSize, offered);
        // Both modes must give the same answer, so the offer does not depend on the current mode.
        for (const QSize mode : {QSize(640, 480), QSize(800, 600)}) {
            const std::optional<QSize> got = wallpaper::screenSizeToOffer(screens, mode);
            QCOMPARE(got.value_or(QSize()), offered);
        }
        // The question puts a CRLF line break between the offer and the note about stretching.
        QCOMPARE(wallpaper::screenSizeQuestion(QSize(1920, 1080)),
                 QStringLiteral("画面サイズ (1920 X 1080) の壁紙にしますか？\r\n"
                                "4:3 の壁紙は画面に合わせて引き伸ばされます。"));
    }

    void screenSizeCaption()
    {
        QCOMPARE(wallpaper::screenSizeCaption(QSize(1920, 1080)),
                 QStringLiteral("画面サイズ (1920 X 1080)"));
        // The caption holds the screen's size, not one of the fixed mode sizes.
        QCOMPARE(wallpaper::screenSizeCaption(QSize(2880, 1800)),
                 QStringLiteral("画面サイズ (2880 X 1800)"));
    }
};

// Runs the slots without a GUI application; the moc include supplies the meta-object code for a
// class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestWallpaperRules)
#include "tst_wallpaper_rules.moc"
