// Wallpapers at the screens' own sizes on the real main window, offscreen with two screens of
// 1920 x 1080 and 1280 x 1024: the file dialog and the desktop are stand-ins.
#include "app/refresh.h"
#include "core/appearance/palette.h"
#include "core/appearance/placement_table.h"
#include "core/appearance/size_table.h"
#include "core/artwork/painter.h"
#include "core/calendar/photo_source.h"
#include "core/settings/calendar_settings.h"
#include "core/toolkit/errors.h"
#include "core/toolkit/units.h"
#include "support/day_cells.h"
#include "support/image_checks.h"
#include "support/program_state.h"
#include "ui/calendar/month_picture.h"
#include "ui/forms/appinfo.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/settings/load_save.h"
#include "ui/toolkit/messagebox.h"
#include "ui/toolkit/screens.h"
#include "ui/wallpaper/desktop/desktop_wallpaper.h"
#include "ui/wallpaper/file_dialog.h"
#include "ui/wallpaper/render.h"
#include "ui/wallpaper/wallpaper_steps.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using imagecheck::bitmapDepth;
using imagecheck::countNear;

namespace {

class RecordingWallpaper : public wallpaper::DesktopWallpaper
{
public:
    QStringList *calls;
    explicit RecordingWallpaper(QStringList *c)
        : calls(c)
    { }
    QString name() const override { return QStringLiteral("recording"); }
    wallpaper::SetResult setWallpaper(const QString &path, wallpaper::Fit fit) override
    {
        const char *name = fit == wallpaper::Fit::Fill ? "fill"
            : fit == wallpaper::Fit::Stretch           ? "stretch"
                                                       : "keep";
        *calls << QStringLiteral("%1 %2").arg(name, QFileInfo(path).fileName());
        return {true, {}};
    }
    wallpaper::SetResult setScreenWallpapers(const QList<wallpaper::ScreenFile> &files) override
    {
        QStringList each;
        for (const wallpaper::ScreenFile &f : files)
            each << QStringLiteral("%1=%2").arg(f.screen, QFileInfo(f.path).fileName());
        // Each file has its screen's size: always filled.
        *calls << QStringLiteral("fill %1").arg(each.join(u' '));
        return {true, {}};
    }
};

} // namespace

class TestScreenWallpaper : public QObject
{
    Q_OBJECT

    std::unique_ptr<frmCal> cal;
    std::unique_ptr<frmPop> pop;
    std::unique_ptr<QTemporaryDir> dir;
    QStringList boxes;
    QList<QStringList> dialogAnswers;
    QStringList desktopCalls;

    QString kabe(const QString &name = QStringLiteral("kabe.bmp")) const
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            .filePath(name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(QGuiApplication::screens().size(), 2);
    }

    void init()
    {
        fixture::resetState();
        dir = std::make_unique<QTemporaryDir>();
        cal = std::make_unique<frmCal>(toolkit::noInstanceLock());
        pop = std::make_unique<frmPop>();
        modSystem::AppDir = dir->path() + QLatin1Char('/');
        modSystem::CalendarSettings = settings::defaultSettings(); // 800 x 600, bottom right
        modSystem::MonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // November 2026 (picture 4): Tuesday the 3rd is a holiday, the 7th a Saturday.
        cal->cboYear->setText(QStringLiteral("2026"));
        cal->cboMonth->setText(QStringLiteral("11"));
        modSystem::RefreshMonth();
        cal->move(0, 0);
        cal->show();
        boxes.clear();
        toolkit::setMessageHandler([this](const toolkit::MessageRequest &r) {
            boxes.append(r.text);
            return (r.flags & 0xF) == toolkit::mb::YesNo ? toolkit::id::Yes : toolkit::id::Ok;
        });
        dialogAnswers.clear();
        filedialog::setRunner([this](const filedialog::Request &) {
            return dialogAnswers.isEmpty() ? QStringList() : dialogAnswers.takeFirst();
        });
        desktopCalls.clear();
        wallpaper::setDesktopWallpaper(std::make_unique<RecordingWallpaper>(&desktopCalls));
        QFile::remove(kabe());
        QFile::remove(kabe(QStringLiteral("kabe-2.bmp")));
    }

    void cleanup()
    {
        toolkit::setMessageHandler({});
        filedialog::setRunner({});
        wallpaper::setDesktopWallpaper(nullptr);
        pop.reset();
        cal.reset();
        dir.reset();
    }

    // The window's screen, in physical pixels.
    void screenSizes()
    {
        QCOMPARE(toolkit::screenPixelSizes(), (QList<QSize> {{1920, 1080}, {1280, 1024}}));
        QCOMPARE(toolkit::screenPixelSize(*cal), QSize(1920, 1080));
        QCOMPARE(pop->m051(frmPop::ScreenSizeWallpaper).Caption(),
                 QStringLiteral("画面サイズ (1920 X 1080)"));
        // The items that were there keep their captions and indices.
        QCOMPARE(pop->m051(2).Caption(), QStringLiteral(" 800 X 600"));
        QCOMPARE(pop->m051(3).Caption(), QStringLiteral("1024 X 768"));
        QCOMPARE(pop->m101(frmPop::ScreenSizeItem).Caption(),
                 QStringLiteral("壁紙を画面サイズで作る"));
    }

    // The third item of 壁紙生成: a 1920 x 1080 bitmap with the painted picture and the calendar
    // where the placement of any size puts it; the window and the size mode stay as they were.
    void generateAtScreenSize()
    {
        const QSize windowBefore = cal->size();
        const float dayLeft = cal->Dy(20)->Left(), dayFont = cal->Dy(20)->FontSize();
        const QString chosen = dir->filePath(QStringLiteral("screen"));
        dialogAnswers << QStringList {chosen};
        pop->m051_Click(frmPop::ScreenSizeWallpaper);

        const QString file = chosen + QStringLiteral(".bmp");
        QCOMPARE(bitmapDepth(file), 24);
        const QImage shot = QImage(file).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), QSize(1920, 1080));

        // Nothing of the window changed: size, calendar, selectors, size mode, picture.
        QCOMPARE(cal->size(), windowBefore);
        QCOMPARE(cal->Dy(20)->Left(), dayLeft);
        QCOMPARE(cal->Dy(20)->FontSize(), dayFont);
        QVERIFY(cal->cboYear->Visible());
        QCOMPARE(cal->lblYM->Caption(), QString());
        QCOMPARE(int(modSystem::CurSize), 2);
        QCOMPARE(cal->imgPic->Picture().size(), QSize(800, 600));

        // The painted picture, one to one, away from the calendar.
        const QImage picture = artwork::paintPicture(4, QSize(1920, 1080));
        for (QPoint p : {QPoint(40, 40), QPoint(960, 200), QPoint(60, 1040)})
            QCOMPARE(shot.pixel(p), picture.pixel(p));

        // The day numbers' colours in the cells the placement gives (bottom right): the holiday
        // light red, the Saturday light blue, the weekday neither.
        const QColor red = palette::color(12), blue = palette::color(9);
        const QRect holiday = daycells::cellRect(shot.size(), 5, 2),
                    saturday = daycells::cellRect(shot.size(), 5, 6),
                    weekday = daycells::cellRect(shot.size(), 5, 3);
        QVERIFY(QRect(QPoint(), shot.size()).contains(saturday));
        QVERIFY2(countNear(shot, holiday, red) >= 20,
                 qPrintable(QString::number(countNear(shot, holiday, red))));
        QCOMPARE(countNear(shot, holiday, blue), 0);
        QVERIFY(countNear(shot, saturday, blue) >= 20);
        QCOMPARE(countNear(shot, weekday, red), 0);
        QCOMPARE(countNear(shot, weekday, blue), 0);
        // The title is printed above the weekdays, at the size's own scale: its text is dark.
        const QRect title
            = daycells::cellRect(shot.size(), 5, 0).translated(0, -90).adjusted(40, 0, 200, 0);
        QVERIFY(countNear(shot, title, Qt::black) >= 20);

        QCOMPARE(boxes,
                 (QStringList {QStringLiteral("壁紙を生成しました。"),
                               QStringLiteral("作成した壁紙を設定しますか？"),
                               QStringLiteral("壁紙を変更しました。")}));
        QCOMPARE(desktopCalls, QStringList {QStringLiteral("fill screen.bmp")});
        QVERIFY(pop->m051(frmPop::ScreenSizeWallpaper).Checked());
        QVERIFY(!pop->m051(2).Checked());
    }

    // Text is drawn at the size, not enlarged from a smaller bitmap: the rendering at 1920 x 1080
    // has the font of factor 2.25, and the fixed sizes give exactly the capture's layout.
    void renderUsesTheSizesFont()
    {
        QImage big = wallpaper::renderWallpaper(QSize(1920, 1080), true);
        QCOMPARE(big.size(), QSize(1920, 1080));
        const QImage fixed = wallpaper::renderWallpaper(QSize(1024, 768), true);
        QCOMPARE(fixed.size(), QSize(1024, 768));
        // Without the calendar: the picture alone.
        QCOMPARE(wallpaper::renderWallpaper(QSize(1920, 1080), false),
                 artwork::paintPicture(4, QSize(1920, 1080)));
        // The Saturday cell's blue ink grows with the square of the factor: (2.25 / 1.6)^2 = 2.
        const QColor blue = palette::color(9);
        const int inkBig = countNear(big, daycells::cellRect(big.size(), 5, 6), blue);
        const int inkFixed = countNear(fixed, daycells::cellRect(fixed.size(), 5, 6), blue);
        QVERIFY2(inkBig > inkFixed * 1.5 && inkBig < inkFixed * 2.6,
                 qPrintable(QStringLiteral("%1 against %2").arg(inkBig).arg(inkFixed)));
    }

    void badSize()
    {
        for (const QSize size : {QSize(639, 480), QSize(1920, 16385)}) {
            QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, wallpaper::renderWallpaper(size, true));
        }
        QCOMPARE(cal->size(), QSize(800, 600));
    }

    // A month with its own photo: a wallpaper at any other size is the photo cut to cover that
    // size, not a painting; the fixed sizes show what the window shows.
    void photoAtTheScreensSize()
    {
        const QString path = dir->filePath(QStringLiteral("photo.png"));
        // Wider than any screen: the sides are cut off, the red middle stays.
        QImage photo(4000, 1000, QImage::Format_RGB32);
        photo.fill(QColor(20, 40, 200));
        for (int y = 0; y < photo.height(); ++y) {
            for (int x = 1000; x < 3000; ++x)
                photo.setPixel(x, y, qRgb(200, 30, 30));
        }
        QVERIFY(photo.save(path));
        modSystem::CalendarSettings.Photos[10] = path; // November

        const QImage alone = wallpaper::renderWallpaper(QSize(1920, 1080), false);
        QCOMPARE(alone, photo::PhotoSource::instance().cover(path, QSize(1920, 1080)).image);
        QCOMPARE(alone.pixelColor(40, 40), QColor(200, 30, 30));
        const QImage withCalendar = wallpaper::renderWallpaper(QSize(1920, 1080), true);
        QCOMPARE(withCalendar.pixel(40, 40), alone.pixel(40, 40));
        QCOMPARE(wallpaper::renderWallpaper(QSize(1024, 768), false),
                 modSystem::MonthPicture(11, 3));
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'|')));
        modSystem::forgetPhotoMessages();
    }

    // The option: kabe.bmp at the first screen's size, kabe-2.bmp at the second's; the desktop is
    // given each screen's file, filled.
    void setterWithScreenSizeOption_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("with calendar") << 1;
        QTest::newRow("without calendar") << 2;
    }

    void setterWithScreenSizeOption()
    {
        QFETCH(int, index);
        modSystem::CalendarSettings.ScreenSize = 1;
        pop->m061_Click(index);
        QCOMPARE(QImage(kabe()).size(), QSize(1920, 1080));
        QCOMPARE(QImage(kabe(QStringLiteral("kabe-2.bmp"))).size(), QSize(1280, 1024));
        QCOMPARE(bitmapDepth(kabe(QStringLiteral("kabe-2.bmp"))), 24);
        QCOMPARE(desktopCalls, QStringList {QStringLiteral("fill left=kabe.bmp right=kabe-2.bmp")});
        QCOMPARE(cal->size(), QSize(800, 600));
        if (index == 2) {
            QCOMPARE(
                QImage(kabe(QStringLiteral("kabe-2.bmp"))).convertToFormat(QImage::Format_RGB32),
                artwork::paintPicture(4, QSize(1280, 1024)));
        }
    }

    // Off by default: the setter makes the size mode's kabe.bmp as always (once the screen's
    // size has been offered).
    void setterWithoutOption()
    {
        modSystem::CalendarSettings.ScreenSizeAsked = 1;
        pop->m061_Click(2);
        QCOMPARE(QImage(kabe()).size(), QSize(800, 600));
        QVERIFY(!QFile::exists(kabe(QStringLiteral("kabe-2.bmp"))));
        QCOMPARE(desktopCalls, QStringList {QStringLiteral("stretch kabe.bmp")});
        QVERIFY(!boxes.join(u'|').contains(QStringLiteral("の壁紙にしますか")));
    }

    // The 4:3 wallpaper would be stretched over the 16:9 screen: the screen's size is offered at
    // the first use of the setter, the answer kept in the settings file, and never asked again.
    void screenSizeOfferedOnce_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void screenSizeOfferedOnce()
    {
        QFETCH(bool, yes);
        QStringList questions;
        toolkit::setMessageHandler([&](const toolkit::MessageRequest &r) {
            if ((r.flags & 0xF) != toolkit::mb::YesNo)
                return toolkit::id::Ok;
            questions.append(r.title + u'|' + r.text);
            return yes ? toolkit::id::Yes : toolkit::id::No;
        });
        pop->m061_Click(2);
        QCOMPARE(questions,
                 QStringList {appinfo::Title
                              + QStringLiteral("|画面サイズ (1920 X 1080) の壁紙にしますか？\r\n"
                                               "4:3 の壁紙は画面に合わせて引き伸ばされます。")});
        QCOMPARE(QImage(kabe()).size(), yes ? QSize(1920, 1080) : QSize(800, 600));
        QCOMPARE(QFile::exists(kabe(QStringLiteral("kabe-2.bmp"))), yes);
        QCOMPARE(pop->m101(frmPop::ScreenSizeItem).Checked(), yes);
        QFile file(modSystem::SettingsFiles().writePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const settings::CalendarSettings stored = settings::readSettings(file.readAll());
        QCOMPARE(stored.ScreenSizeAsked, 1);
        QCOMPARE(stored.ScreenSize, yes ? 1 : 0);

        // Used again, with the settings read afresh as a new run would: no question.
        modSystem::LoadSettings();
        pop->m061_Click(2);
        QCOMPARE(questions.size(), 1);
        QCOMPARE(QImage(kabe()).size(), yes ? QSize(1920, 1080) : QSize(800, 600));
    }
};

int main(int argc, char *argv[])
{
    // Two screens side by side, as the offscreen platform reads them from a file.
    QTemporaryDir config;
    const QString path = config.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96,
         "logicalBaseDpi": 96, "dpr": 1},
        {"name": "right", "x": 1920, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96,
         "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
    // A home, and so a picture cache, of our own: never a painting left by another build.
    qputenv("HOME", config.filePath(QStringLiteral("home")).toLocal8Bit());
    QApplication app(argc, argv);
    TestScreenWallpaper test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_wallpaper.moc"
