// A wallpaper made through the real program's menu on an X display, as a user makes one:
// right click, "壁紙生成", "1024 X 768", a file name, then yes to setting it.
#include "desktop_actions.h"
#include "program.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>
#include <QStandardPaths>

using e2e::bitsPerPixel;
using e2e::key;
using e2e::xdotool;

class TestE2eWallpaper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed (scripts/setup --test installs it)");
    }

    void generateFromTheMenu()
    {
        QTemporaryDir home;
        e2e::Program program(home.path());
        // swaymsg stands in for the desktop: it records what it was asked to show.
        const QString asked = program.recordingSway();

        e2e::Running sorano(program);
        QVERIFY(sorano.settled());

        // Today's month with the sample settings: the calendar at the bottom right.
        // The menu: seven commands above the separator, then "壁紙生成", its second item.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("200"),
                 QStringLiteral("click"), QStringLiteral("3")});
        key(QStringLiteral("Down"), 8);
        key(QStringLiteral("Right"));
        key(QStringLiteral("Down"));
        key(QStringLiteral("Return"));

        // The save dialog: a name without its extension, which the program completes.
        const QString target = home.filePath(QStringLiteral("wall"));
        QTest::qWait(1000);
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), target});
        key(QStringLiteral("Return"));
        // The window during the pause, as the screen shows it: the wallpaper must be exactly that.
        QTest::qWait(1200);
        const QImage onScreen = QGuiApplication::primaryScreen()
                                    ->grabWindow(0, 0, 0, 1024, 768)
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);

        const QString bmp = target + QStringLiteral(".bmp");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(bmp), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(program.messages().size(), 3, 10000);

        const QStringList said = program.messages();
        QCOMPARE(said[0], QStringLiteral("Sorano(Free) Ver.1.1\t0\t壁紙を生成しました。"));
        QCOMPARE(said[1], QStringLiteral("Sorano(Free) Ver.1.1\t4\t作成した壁紙を設定しますか？"));
        QCOMPARE(said[2], QStringLiteral("Sorano(Free) Ver.1.1\t0\t壁紙を変更しました。"));

        QImageReader reader(bmp);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        QCOMPARE(bitsPerPixel(bmp), quint16(24));
        const QImage wallpaper = reader.read();
        QCOMPARE(wallpaper.size(), QSize(1024, 768));
        // Black weekday text, light red holidays and light blue Saturdays in the bottom-right
        // corner where the calendar sits; the picture elsewhere.
        int weekday = 0, holiday = 0, saturday = 0;
        for (int y = 440; y < 768; ++y) {
            for (int x = 760; x < 1024; ++x) {
                const QRgb c = wallpaper.pixel(x, y);
                weekday += qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
                holiday += qRed(c) > 200 && qGreen(c) < 70 && qBlue(c) < 70;
                saturday += qBlue(c) > 200 && qRed(c) < 70 && qGreen(c) < 70;
            }
        }
        QVERIFY2(weekday > 300 && holiday > 40 && saturday > 40,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(weekday).arg(holiday).arg(saturday)));
        wallpaper.save(QStringLiteral(SCREENSHOT_DIR "/e2e_wallpaper.png"));
        onScreen.save(QStringLiteral(SCREENSHOT_DIR "/e2e_wallpaper_screen.png"));
        const QImage written = wallpaper.convertToFormat(QImage::Format_RGB32);
        int differ = 0;
        for (int y = 0; y < written.height(); ++y) {
            for (int x = 0; x < written.width(); ++x)
                differ += written.pixel(x, y) != onScreen.pixel(x, y) ? 1 : 0;
        }
        QCOMPARE(differ, 0);

        QFile args(asked);
        QVERIFY(args.open(QIODevice::ReadOnly));
        const QStringList swaymsgArgs
            = QString::fromUtf8(args.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(swaymsgArgs.join(u' ').contains(bmp));
        // 1024 x 768 on the 1280 x 1024 screen: stretched, so the calendar is not cut off.
        QCOMPARE(swaymsgArgs.value(swaymsgArgs.size() - 1), QStringLiteral("stretch"));
        QCOMPARE(sorano.process.state(), QProcess::Running);
    }

    // Without a mouse: the focus sits in a selector, and the menu key or Shift+F10 opens the
    // command menu all the same; "壁紙設定" > "ｶﾚﾝﾀﾞｰ有り" by arrows and Return sets the wallpaper.
    void setFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("menuKey");
        QTest::newRow("menu key") << QStringLiteral("Menu");
        QTest::newRow("Shift+F10") << QStringLiteral("shift+F10");
    }
    void setFromTheKeyboard()
    {
        QFETCH(QString, menuKey);
        QTemporaryDir home;
        e2e::Program program(home.path());
        const QString asked = program.recordingSway();
        e2e::Running sorano(program);
        QVERIFY(sorano.settled());

        key(menuKey);
        // Nine commands down to "壁紙設定", its first item "ｶﾚﾝﾀﾞｰ有り".
        key(QStringLiteral("Down"), 9);
        key(QStringLiteral("Right"));
        key(QStringLiteral("Return"));

        QFile args(asked);
        QTRY_VERIFY_WITH_TIMEOUT(args.exists(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(program.messages().size() >= 3, 10000);
        const QStringList said = program.messages();
        // A new user on the 5:4 screen is offered its size first.
        QVERIFY2(said.first().contains(QStringLiteral("画面サイズ (1280 X 1024) の壁紙にしますか")),
                 qPrintable(said.join(u'|')));
        QVERIFY2(said.at(1).endsWith(QStringLiteral("カレンダー付壁紙を生成します。")),
                 qPrintable(said.join(u'|')));
        QVERIFY2(said.last().endsWith(QStringLiteral("壁紙を変更しました。")),
                 qPrintable(said.join(u'|')));
        QVERIFY(args.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(args.readAll()).contains(QStringLiteral("kabe.bmp")));
    }
};

QTEST_MAIN(TestE2eWallpaper)
#include "tst_e2e_wallpaper.moc"
