// The wallpaper at the screen's own size made by the real program on a 1920 x 1080 X display:
// through the menu (right click, "壁紙生成", its third item, a file name, then yes to setting it)
// and from a script.
#include "desktop_actions.h"
#include "program.h"

#include "../support/day_cells.h"

#include <QImage>
#include <QImageReader>
#include <QStandardPaths>

using e2e::bitsPerPixel;
using e2e::key;
using e2e::xdotool;

class TestE2eScreenWallpaper : public QObject
{
    Q_OBJECT

    QTemporaryDir cache; // shared by the runs: the second finds the painted picture

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed (scripts/setup --test installs it)");
    }

    // At scale 2 the screen is 960 x 540 logical pixels: the file still has its 1920 x 1080
    // physical pixels, twice the logical size.
    void generateFromTheMenu_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::newRow("scale 1") << QStringLiteral("1");
        QTest::newRow("scale 2") << QStringLiteral("2");
    }

    void generateFromTheMenu()
    {
        QFETCH(QString, scale);
        QTemporaryDir home;
        e2e::Program program(home.path());
        // November 2026 at the bottom right: the 3rd is a holiday, the 7th a Saturday.
        program.extraEnvironment.insert(QStringLiteral("SORANO_TODAY"),
                                        QStringLiteral("2026-11-15"));
        program.extraEnvironment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        program.extraEnvironment.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());

        QProcess sorano;
        program.start(sorano);
        QVERIFY(sorano.waitForStarted());
        const auto stop = qScopeGuard([&sorano] {
            sorano.kill();
            sorano.waitForFinished(5000);
        });
        QTest::qWait(1500);
        QCOMPARE(sorano.state(), QProcess::Running);

        // Seven commands above the separator, then "壁紙生成" and its third item.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("200"),
                 QStringLiteral("click"), QStringLiteral("3")});
        key(QStringLiteral("Down"), 8);
        key(QStringLiteral("Right"));
        key(QStringLiteral("Down"), 2);
        key(QStringLiteral("Return"));

        const QString target = home.filePath(QStringLiteral("wall"));
        QTest::qWait(1000);
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), target});
        key(QStringLiteral("Return"));

        const QString bmp = target + QStringLiteral(".bmp");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(bmp), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(program.messages().size(), 3, 10000);
        QCOMPARE(program.messages()[0],
                 QStringLiteral("Sorano(Free) Ver.1.1\t0\t壁紙を生成しました。"));

        QCOMPARE(bitsPerPixel(bmp), quint16(24));
        const QImage wallpaper = QImageReader(bmp).read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(wallpaper.size(), QSize(1920, 1080));
        wallpaper.save(QStringLiteral(SCREENSHOT_DIR "/e2e_screen_wallpaper_%1.png").arg(scale));
        // Light red in the holiday's cell, light blue in the Saturday's, black in a weekday's,
        // where the placement of any size puts them.
        const auto count = [&](const QRect &area, auto test) {
            int n = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    n += test(wallpaper.pixel(x, y)) ? 1 : 0;
            }
            return n;
        };
        const auto red = [](QRgb c) {
            return qRed(c) > 200 && qGreen(c) < 70 && qBlue(c) < 70;
        };
        const auto blue = [](QRgb c) {
            return qBlue(c) > 200 && qRed(c) < 70 && qGreen(c) < 70;
        };
        const auto black = [](QRgb c) {
            return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
        };
        const QSize size = wallpaper.size();
        QVERIFY(count(daycells::cellRect(size, 5, 2), red) > 30);
        QCOMPARE(count(daycells::cellRect(size, 5, 2), blue), 0);
        QVERIFY(count(daycells::cellRect(size, 5, 6), blue) > 30);
        QVERIFY(count(daycells::cellRect(size, 5, 3), black) > 30);
        QCOMPARE(count(daycells::cellRect(size, 5, 3), red), 0);
        QCOMPARE(sorano.state(), QProcess::Running);
    }

    // From a script on the desktop: "--size screen", or the stored option with no size given,
    // makes the file at the screen's own pixels, and each screen is handed its file (here sway,
    // one "output" command per screen, through a recording swaymsg).
    void commandLineAtTheScreensSize_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("file"); // relative to the home folder
        QTest::newRow("--size screen")
            << QStringList {QStringLiteral("--wallpaper"), QStringLiteral("cli.png"),
                            QStringLiteral("--size"), QStringLiteral("screen"),
                            QStringLiteral("--set")}
            << QByteArray() << QStringLiteral("cli.png");
        QTest::newRow("stored option, as the daily renewal runs it")
            << QStringList {QStringLiteral("--wallpaper"), QStringLiteral("--set"),
                            QStringLiteral("--quiet")}
            << QByteArray("[OPTION]\nScreenSize=1\n")
            << QStringLiteral(".local/share/Sorano/kabe.bmp");
    }

    void commandLineAtTheScreensSize()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, settings);
        QFETCH(QString, file);
        QTemporaryDir home;
        e2e::Program program(home.path());
        if (!settings.isEmpty())
            program.writeSettings(settings);
        const QString argsFile = program.recordingSway();
        program.extraEnvironment.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
        program.forwardErrors = false;

        QProcess script;
        script.setArguments(arguments);
        script.setWorkingDirectory(home.path());
        program.start(script);
        QVERIFY(script.waitForFinished(60000));
        QCOMPARE(script.readAllStandardError(), QByteArray());
        QCOMPARE(script.exitCode(), 0);

        const QString written = home.filePath(file);
        QCOMPARE(QImageReader(written).size(), QSize(1920, 1080));
        QFile args(argsFile);
        QVERIFY(args.open(QIODevice::ReadOnly));
        const QStringList asked = QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'));
        // -r, then "output <screen> bg <file> fill" for the one screen.
        QCOMPARE(asked.size(), 7);
        QCOMPARE(asked.value(1), QStringLiteral("output"));
        QVERIFY(!asked.value(2).isEmpty());
        QVERIFY2(asked.value(4).contains(written), qPrintable(asked.join(u' ')));
        QCOMPARE(asked.value(5), QStringLiteral("fill"));
    }
};

QTEST_MAIN(TestE2eScreenWallpaper)
#include "tst_e2e_screen_wallpaper.moc"
