// The two wallpaper commands on the real main window, offscreen: the file dialog, the pause, the
// window stage and the desktop are stand-ins that record what they were asked.
#include "app/refresh.h"
#include "core/appearance/palette.h"
#include "core/calendar/picture_set.h"
#include "core/toolkit/errors.h"
#include "support/image_checks.h"
#include "support/photo_fixtures.h"
#include "support/program_state.h"
#include "ui/appearance/size_mode.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/messagebox.h"
#include "ui/wallpaper/capture_pause.h"
#include "ui/wallpaper/desktop/desktop_wallpaper.h"
#include "ui/wallpaper/file_dialog.h"
#include "ui/wallpaper/wallpaper_steps.h"
#include "ui/wallpaper/window_stage.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using imagecheck::bitmapDepth;
using imagecheck::countNear;

namespace {

const QString Title = QStringLiteral("Sorano(Free) Ver.1.1");
const QString Generated = QStringLiteral("壁紙を生成しました。");
const QString Offer = QStringLiteral("作成した壁紙を設定しますか？");
const QString Changed = QStringLiteral("壁紙を変更しました。");
const QString NotChanged = QStringLiteral("壁紙を変更しませんでした。");
const QString NoName = QStringLiteral("ファイル名が指定されていません。ファイルを指定しますか？");
const QString NotGenerated = QStringLiteral("壁紙を生成しませんでした。");
const QString NotBitmap
    = QStringLiteral("アクティブデスクトップ以外の環境で表示出来ませんが、指定しますか？");
const QString WithCalendar = QStringLiteral("カレンダー付壁紙を生成します。");

class RecordingStage : public wallpaper::WindowStage
{
public:
    QStringList *log;
    bool takeClipboardOnRelease = false; // another program grabs the clipboard meanwhile
    QSize forcedSize; // what a window manager makes of the window (a tiling one: its tile)
    explicit RecordingStage(QStringList *l)
        : log(l)
    { }
    void keepOnTop(QWidget &w, const QSize &size) override
    {
        *log << QStringLiteral("top %1x%2").arg(size.width()).arg(size.height());
        w.move(0, 0);
        w.show();
        if (forcedSize.isValid())
            w.resize(forcedSize);
    }
    void releaseTop(QWidget &) override
    {
        *log << QStringLiteral("release");
        if (takeClipboardOnRelease)
            QGuiApplication::clipboard()->setText(QStringLiteral("someone else's"));
    }
    void inputMethodOff(QWidget &owner) override
    {
        *log << QStringLiteral("ime off %1").arg(owner.windowTitle());
    }
};

class RecordingWallpaper : public wallpaper::DesktopWallpaper
{
public:
    QStringList *paths;
    wallpaper::SetResult answer {true, QString()};
    QList<wallpaper::Fit> fits;
    QList<Qt::CursorShape> cursors; // the main window's cursor while the desktop works
    explicit RecordingWallpaper(QStringList *p)
        : paths(p)
    { }
    QString name() const override { return QStringLiteral("recording"); }
    wallpaper::SetResult setWallpaper(const QString &path, wallpaper::Fit fit) override
    {
        *paths << path;
        fits << fit;
        cursors << frmCal::instance().cursor().shape();
        return answer;
    }
};

// What the window looked like when it was captured.
struct AtCapture
{
    QString title, yearLabel;
    bool selectorsShown = true;
    float headerSize = 0;
    QSize windowSize;
    bool titleFits = false; // no character of the title is cut off
    Qt::CursorShape cursor = Qt::ArrowCursor; // the main window's, while the pause lasts
};

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestWallpaperCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<frmCal> cal;
    std::unique_ptr<frmPop> pop;
    std::unique_ptr<QTemporaryDir> dir;
    QList<toolkit::MessageRequest> boxes;
    QMap<QString, int> answers; // by text; any other box gets its first button
    QList<QStringList> dialogAnswers;
    QList<filedialog::Request> dialogRequests;
    QStringList stageLog;
    QStringList wallpaperPaths;
    RecordingStage *stage = nullptr;
    RecordingWallpaper *desktop = nullptr;
    int pauses = 0;
    AtCapture atCapture;
    std::function<void()> duringPause;

    QStringList boxTexts() const
    {
        QStringList t;
        for (const auto &b : boxes)
            t << b.text;
        return t;
    }

    QString kabe() const
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            .filePath(QStringLiteral("kabe.bmp"));
    }

    // The selectors back, the title empty, the weekday headers and the title box at the mode's
    // size and place.
    void verifyNormalLayout(float modeFactor)
    {
        const float left = cal->lblYM->Left(), width = cal->lblYM->Width();
        modSystem::ScaleCalendar(double(modeFactor), modSystem::CurPos);
        QCOMPARE(cal->lblYM->Left(), left);
        QCOMPARE(cal->lblYM->Width(), width);
        QVERIFY(cal->cboYear->Visible());
        QVERIFY(cal->cboMonth->Visible());
        QVERIFY(cal->lblY2->Visible());
        QVERIFY(cal->lblM2->Visible());
        QCOMPARE(cal->lblYM->Caption(), QString());
        for (int i = 0; i < 7; ++i)
            QCOMPARE(cal->lblMon(i)->FontSize(), float(9 * double(modeFactor)));
    }

    // The cell that shows day (two digits).
    toolkit::Label *cell(const QString &day)
    {
        for (int i = 0; i < 38; ++i) {
            if (cal->Dy(i)->Caption() == day)
                return cal->Dy(i);
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        fixture::resetState();
        dir = std::make_unique<QTemporaryDir>();
        cal = std::make_unique<frmCal>(toolkit::noInstanceLock());
        pop = std::make_unique<frmPop>();
        modSystem::AppDir = dir->path() + QLatin1Char('/');
        modSystem::CalendarSettings = settings::defaultSettings(); // 800 x 600, bottom right
        // The offscreen screen is square: the screen's size has been offered and declined
        // (tst_screen_wallpaper tests the offer).
        modSystem::CalendarSettings.ScreenSizeAsked = 1;
        modSystem::MonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // November 2026: Tuesday the 3rd and Monday the 23rd are holidays.
        cal->cboYear->setText(QStringLiteral("2026"));
        cal->cboMonth->setText(QStringLiteral("11"));
        modSystem::RefreshMonth();
        pop->m031(2).setChecked(true);
        pop->m051(2).setChecked(true);

        boxes.clear();
        answers.clear();
        toolkit::setMessageHandler([this](const toolkit::MessageRequest &r) {
            boxes.append(r);
            if (answers.contains(r.text))
                return answers.value(r.text);
            return (r.flags & 0xF) == toolkit::mb::YesNo ? toolkit::id::Yes : toolkit::id::Ok;
        });
        dialogAnswers.clear();
        dialogRequests.clear();
        filedialog::setRunner([this](const filedialog::Request &r) {
            dialogRequests.append(r);
            return dialogAnswers.isEmpty() ? QStringList() : dialogAnswers.takeFirst();
        });
        stageLog.clear();
        auto s = std::make_unique<RecordingStage>(&stageLog);
        stage = s.get();
        wallpaper::setWindowStage(std::move(s));
        wallpaperPaths.clear();
        auto d = std::make_unique<RecordingWallpaper>(&wallpaperPaths);
        desktop = d.get();
        wallpaper::setDesktopWallpaper(std::move(d));
        pauses = 0;
        atCapture = {};
        duringPause = nullptr;
        wallpaper::setCapturePause([this] {
            ++pauses;
            QApplication::processEvents();
            toolkit::Label *t = cal->lblYM;
            atCapture = {t->Caption(),
                         cal->lblY2->Caption(),
                         cal->cboYear->Visible(),
                         cal->lblMon(3)->FontSize(),
                         cal->size(),
                         t->fontMetrics().horizontalAdvance(t->Caption()) <= t->width()
                             && t->geometry().right() < cal->width(),
                         cal->cursor().shape()};
            if (duringPause)
                duringPause();
        });
        QFile::remove(kabe());
    }

    void cleanup()
    {
        toolkit::setMessageHandler({});
        filedialog::setRunner({});
        wallpaper::setCapturePause({});
        wallpaper::setWindowStage(nullptr);
        wallpaper::setDesktopWallpaper(nullptr);
        pop.reset();
        cal.reset();
        dir.reset();
    }

    // The whole generation at 1024 x 768 from a window at 800 x 600.
    void generate1024()
    {
        const QString chosen = dir->filePath(QStringLiteral("november"));
        dialogAnswers << QStringList {chosen};
        pop->m051_Click(3);

        const QString file = chosen + QStringLiteral(".bmp");
        QCOMPARE(wallpaper::popFields().path, file);
        QCOMPARE(bitmapDepth(file), 24);
        QImageReader reader(file);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage shot = reader.read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), QSize(1024, 768));

        // The month's picture at 1024 x 768 (November shows picture 4), away from the calendar.
        const QImage picture = PictureSet::instance().holder(10);
        QCOMPARE(cal->imgPic->Picture().size(), QSize(1024, 768));
        QCOMPARE(cal->imgPic->Picture(), picture);
        for (QPoint p : {QPoint(20, 20), QPoint(500, 100), QPoint(30, 740)})
            QVERIFY2(near(shot.pixelColor(p), picture.pixelColor(p), 12),
                     qPrintable(QStringLiteral("picture at %1,%2").arg(p.x()).arg(p.y())));

        // Day colours: light red for the holiday, light blue for Saturday, neither on a weekday.
        const QColor red = palette::color(12), blue = palette::color(9);
        toolkit::Label *holiday = cell("03"), *saturday = cell("07"), *weekday = cell("04");
        QVERIFY(holiday && saturday && weekday);
        QVERIFY(QRect(QPoint(0, 0), shot.size()).contains(holiday->geometry()));
        QVERIFY2(countNear(shot, holiday->geometry(), red) >= 8,
                 qPrintable(QString::number(countNear(shot, holiday->geometry(), red))));
        QCOMPARE(countNear(shot, holiday->geometry(), blue), 0);
        QVERIFY(countNear(shot, saturday->geometry(), blue) >= 8);
        QCOMPARE(countNear(shot, saturday->geometry(), red), 0);
        QCOMPARE(countNear(shot, weekday->geometry(), red), 0);
        QCOMPARE(countNear(shot, weekday->geometry(), blue), 0);

        // What was captured, and how.
        QCOMPARE(pauses, 1);
        QCOMPARE(atCapture.title, QStringLiteral("2026 年 11 月"));
        QVERIFY(!atCapture.selectorsShown);
        QCOMPARE(atCapture.windowSize, QSize(1024, 768));
        QCOMPARE(stageLog, (QStringList {"top 1024x768", "ime off frmPop", "release"}));
        QCOMPARE(dialogRequests.size(), 1);
        const filedialog::Request &r = dialogRequests[0];
        QCOMPARE(r.kind, short(2));
        QCOMPARE(r.owner, pop.get());
        QCOMPARE(r.title, QStringLiteral("カレンダー付き壁紙ファイルの保存"));
        QCOMPARE(r.directory, modSystem::AppDir);
        QCOMPARE(r.nameFilters, QStringList {QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)")});
        QVERIFY(r.traits.save);

        // The messages, the offer taken, the wallpaper set with the file's full path.
        QCOMPARE(boxTexts(), (QStringList {Generated, Offer, Changed}));
        for (const auto &b : boxes)
            QCOMPARE(b.title, Title);
        QCOMPARE(boxes[1].flags, 4);
        QCOMPARE(wallpaperPaths, QStringList {file});

        // The new size stays, with its mark; the size menu keeps its own.
        QCOMPARE(int(modSystem::CurSize), 3);
        QCOMPARE(cal->size(), QSize(1024, 768));
        QVERIFY(pop->m051(3).Checked());
        QVERIFY(!pop->m051(2).Checked());
        QVERIFY(pop->m031(2).Checked());
        verifyNormalLayout(1.6f);
    }

    // The title and the weekday headers by label style, in the bitmap and afterwards.
    void labelStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("yearLabel");
        QTest::addColumn<float>("headerDuring");
        QTest::newRow("0 at 1024") << 0 << 3 << "2026 年 11 月"
                                   << "年" << 14.4f;
        QTest::newRow("1 at 1024") << 1 << 3 << "2026 November"
                                   << " /" << 9.4f;
        QTest::newRow("1 at 800") << 1 << 2 << "2026 November"
                                  << " /" << 6.25f;
        QTest::newRow("2 at 800") << 2 << 2 << "2026年11月"
                                  << "年" << 11.25f;
    }
    void labelStyles()
    {
        QFETCH(int, style);
        QFETCH(int, mode);
        QFETCH(QString, title);
        QFETCH(QString, yearLabel);
        QFETCH(float, headerDuring);
        modSystem::LabelStyle = style;
        dialogAnswers << QStringList {dir->filePath(QStringLiteral("w.bmp"))};
        answers[Offer] = toolkit::id::No;
        pop->m051_Click(mode);
        QCOMPARE(atCapture.title, title);
        QCOMPARE(atCapture.yearLabel, yearLabel);
        QCOMPARE(atCapture.headerSize, headerDuring);
        QVERIFY(atCapture.titleFits);
        QCOMPARE(boxTexts(), (QStringList {Generated, Offer}));
        QVERIFY(wallpaperPaths.isEmpty());
        QCOMPARE(cal->lblY2->Caption(), yearLabel); // the labels keep the style's captions
        verifyNormalLayout(mode == 3 ? 1.6f : 1.25f);
    }

    // Cancelling asks again; Yes shows the same dialog again, No gives up.
    void cancelThenRetry()
    {
        dialogAnswers << QStringList {} << QStringList {} << QStringList {dir->filePath("x.BMP")};
        pop->m051_Click(2);
        QCOMPARE(dialogRequests.size(), 3);
        for (const filedialog::Request &r : dialogRequests) {
            QCOMPARE(r.title, dialogRequests[0].title);
            QCOMPARE(r.directory, dialogRequests[0].directory);
            QCOMPARE(r.nameFilters, dialogRequests[0].nameFilters);
        }
        QCOMPARE(boxTexts(), (QStringList {NoName, NoName, Generated, Offer, Changed}));
        QVERIFY(QFile::exists(dir->filePath("x.BMP")));
        QVERIFY(!QFile::exists(dir->filePath("x.BMP.bmp")));
    }

    void cancelThenGiveUp()
    {
        answers[NoName] = toolkit::id::No;
        pop->m051_Click(3);
        QCOMPARE(boxTexts(), (QStringList {NoName, NotGenerated}));
        QCOMPARE(boxes[0].flags, 4);
        QCOMPARE(boxes[1].flags, 0);
        QCOMPARE(wallpaper::popFields().path, QStringLiteral("CANCEL"));
        QVERIFY(stageLog.isEmpty());
        QCOMPARE(pauses, 0);
        QCOMPARE(int(modSystem::CurSize), 3); // the size stays, the marks do not move
        QVERIFY(pop->m051(2).Checked());
        QVERIFY(!pop->m051(3).Checked());
        verifyNormalLayout(1.6f);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
    }

    // "ERROR" from the dialog routine is no file name: nothing is written, the layout is back.
    void dialogErrorStops()
    {
        filedialog::setRunner([](const filedialog::Request &) -> QStringList {
            throw toolkit::RuntimeError(51, "内部エラーです。");
        });
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(dir->path());
        pop->m051_Click(3);
        QDir::setCurrent(cwd);
        QCOMPARE(boxTexts(), QStringList {QStringLiteral("エラーNo:51内容内部エラーです。")});
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
        QVERIFY(stageLog.isEmpty());
        verifyNormalLayout(1.6f);
        QVERIFY(!pop->m051(3).Checked());
    }

    // A file that cannot be written is told with its path; nothing is announced as done.
    void unwritableFile()
    {
        const QString chosen = dir->filePath(QStringLiteral("no/such/folder/w.bmp"));
        dialogAnswers << QStringList {chosen};
        pop->m051_Click(3);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.startsWith(QStringLiteral("壁紙ファイルを保存できませんでした。")));
        QVERIFY(boxes[0].text.contains(chosen));
        QCOMPARE(boxes[0].flags, 48);
        QCOMPARE(stageLog.last(), QStringLiteral("release"));
        QVERIFY(wallpaperPaths.isEmpty());
        verifyNormalLayout(1.6f);
        QVERIFY(!pop->m051(3).Checked());
    }

    // The clipboard taken over between capture and reading: no old picture is saved.
    void clipboardTakenOver()
    {
        stage->takeClipboardOnRelease = true;
        dialogAnswers << QStringList {dir->filePath(QStringLiteral("w.bmp"))};
        pop->m051_Click(2);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.contains(QStringLiteral("クリップボード")));
        QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("w.bmp"))));
        verifyNormalLayout(1.25f);
    }

    // A failed capture has been told by the capture; the command stops there.
    void failedCaptureStops()
    {
        dialogAnswers << QStringList {dir->filePath(QStringLiteral("w.bmp"))};
        duringPause = [this] {
            cal->setMinimumSize(0, 0);
            cal->resize(0, 0);
        };
        pop->m051_Click(2);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("OleSetSub Ver.1.0"));
        QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("w.bmp"))));
        QCOMPARE(stageLog.last(), QStringLiteral("release"));
        verifyNormalLayout(1.25f);
    }

    // A desktop that does not take the file: said so, with the file to set by hand.
    void wallpaperRefused()
    {
        desktop->answer = {false, QStringLiteral("デスクトップが応答しません。")};
        dialogAnswers << QStringList {dir->filePath(QStringLiteral("w"))};
        pop->m051_Click(2);
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes[2].flags, 48);
        QVERIFY(boxes[2].text.startsWith(QStringLiteral("壁紙を変更できませんでした。")));
        QVERIFY(boxes[2].text.contains(QStringLiteral("デスクトップが応答しません。")));
        QVERIFY(boxes[2].text.contains(QDir::toNativeSeparators(dir->filePath("w.bmp"))));
        QVERIFY(!boxTexts().contains(Changed));
        QVERIFY(pop->m051(2).Checked());
    }

    // Index 1: the window with its calendar into kabe.bmp, at the size in effect, set at once.
    void setWithCalendar()
    {
        pop->m061(1).action()->trigger(); // through the menu
        QCOMPARE(boxTexts(), (QStringList {WithCalendar, Changed}));
        QCOMPARE(boxes[0].title, QStringLiteral("Sorano"));
        QCOMPARE(boxes[0].flags, 0);
        QCOMPARE(wallpaperPaths, QStringList {kabe()});
        QCOMPARE(wallpaper::popFields().path, QDir::toNativeSeparators(kabe()));
        QCOMPARE(bitmapDepth(kabe()), 24);
        QCOMPARE(QImage(kabe()).size(), QSize(800, 600));
        QCOMPARE(stageLog, (QStringList {"top 800x600", "ime off frmPop", "release"}));
        QCOMPARE(atCapture.title, QStringLiteral("2026 年 11 月"));
        QVERIFY(!atCapture.selectorsShown);
        QCOMPARE(int(modSystem::CurSize), 2);
        verifyNormalLayout(1.25f);

        // The user is shown to wait through the pause and while the desktop takes the file,
        // and the usual cursor is back afterwards.
        QCOMPARE(atCapture.cursor, Qt::WaitCursor);
        QCOMPARE(desktop->cursors, QList<Qt::CursorShape> {Qt::WaitCursor});
        QCOMPARE(cal->cursor().shape(), Qt::ArrowCursor);
        // 800 x 600 on the offscreen platform's square screen: stretched, so the calendar in
        // its corner is not cut off.
        QVERIFY(cal->screen()->size().width() * 3 != cal->screen()->size().height() * 4);
        QCOMPARE(desktop->fits, QList<wallpaper::Fit> {wallpaper::Fit::Stretch});

        // Again: kabe.bmp is replaced without a question.
        boxes.clear();
        pop->m061_Click(1);
        QCOMPARE(boxTexts(), (QStringList {WithCalendar, Changed}));
    }

    // Whatever size a window manager gives the window on stage (a tiling one makes it fill its
    // tile), the wallpaper is the size mode's picture, pixel for pixel the one made when the
    // window keeps its size.
    void windowManagerResizesTheWindow_data()
    {
        QTest::addColumn<QSize>("forced");
        QTest::newRow("tiled larger") << QSize(1916, 1053);
        QTest::newRow("squeezed smaller") << QSize(700, 500);
    }
    void windowManagerResizesTheWindow()
    {
        QFETCH(QSize, forced);
        pop->m061_Click(1);
        const QImage asked = QImage(kabe()).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(asked.size(), QSize(800, 600));

        stage->forcedSize = forced;
        pop->m061_Click(1);
        QCOMPARE(boxTexts().mid(2), (QStringList {WithCalendar, Changed}));
        const QImage tiled = QImage(kabe()).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(tiled.size(), QSize(800, 600));
        QCOMPARE(tiled, asked);
    }

    // A month with a photo of its own: the picture alone is the photo at the picture's size, and
    // a wallpaper file shows it under the calendar at the file's size.
    void photoWallpapers()
    {
        const QString photo = dir->filePath(QStringLiteral("wide.png"));
        QVERIFY(photos::writeSquare(photo, {1600, 400}, 200));
        modSystem::CalendarSettings.Photos[10] = photo; // November, on show
        modSystem::RefreshMonth();

        pop->m061_Click(2);
        const QImage alone = QImage(kabe()).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(alone.size(), QSize(800, 600));
        QVERIFY(photos::near(alone.pixelColor(258, 300), photos::Red));
        QVERIFY(photos::near(alone.pixelColor(242, 300), photos::Blue));
        QVERIFY(photos::near(alone.pixelColor(3, 300), photos::Blue)); // the green ends cut off

        const QString chosen = dir->filePath(QStringLiteral("photo.bmp"));
        dialogAnswers << QStringList {chosen};
        pop->m051_Click(3);
        const QImage file = QImage(chosen).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(file.size(), QSize(1024, 768));
        QVERIFY(photos::near(file.pixelColor(328, 384), photos::Red));
        QVERIFY(photos::near(file.pixelColor(312, 384), photos::Blue));
        QVERIFY(photos::near(file.pixelColor(512, 200), photos::Red));
        QVERIFY(!boxTexts().join(u' ').contains(QStringLiteral("写真")));
    }

    // Index 2: the month's picture alone, at its own size, whatever the window shows on it.
    void setWithoutCalendar()
    {
        pop->m061_Click(2);
        QCOMPARE(boxTexts(), QStringList {Changed});
        QVERIFY(stageLog.isEmpty());
        QCOMPARE(pauses, 0);
        QCOMPARE(bitmapDepth(kabe()), 24);
        const QImage written = QImage(kabe()).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(written, cal->imgPic->Picture().convertToFormat(QImage::Format_RGB32));
        QCOMPARE(written.size(), QSize(800, 600));
        QCOMPARE(wallpaperPaths, QStringList {kabe()});
        verifyNormalLayout(1.25f);
    }

    void kabeCannotBeWritten()
    {
        QVERIFY(QDir().mkpath(kabe())); // a folder where the file should go
        pop->m061_Click(2);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.startsWith(QStringLiteral("壁紙ファイルを保存できませんでした。")));
        QVERIFY(boxes[0].text.contains(QDir::toNativeSeparators(kabe())));
        QVERIFY(wallpaperPaths.isEmpty());
        verifyNormalLayout(1.25f);
        QDir(kabe()).removeRecursively();
    }

    void setRefused()
    {
        desktop->answer = {false, QStringLiteral("壁紙の設定に対応していないデスクトップです。")};
        pop->m061_Click(2);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.contains(QDir::toNativeSeparators(kabe())));
        QVERIFY(boxes[0].text.contains(desktop->answer.detail));
        verifyNormalLayout(1.25f);
    }

    // Index 3: any file, used where it is.
    void anyFile_data()
    {
        QTest::addColumn<QStringList>("picked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("set");
        QTest::newRow("bitmap in capitals")
            << QStringList {"/pics/A.BMP"} << 0 << QStringList {Changed} << true;
        QTest::newRow("JPEG, yes") << QStringList {"/pics/a.jpg"} << int(toolkit::id::Yes)
                                   << QStringList {NotBitmap, Changed} << true;
        QTest::newRow("GIF, no") << QStringList {"/pics/a.gif"} << int(toolkit::id::No)
                                 << QStringList {NotBitmap, NotChanged} << false;
        QTest::newRow("PNG, yes") << QStringList {"/pics/a.png"} << int(toolkit::id::Yes)
                                  << QStringList {NotBitmap, Changed} << true;
        QTest::newRow("WebP, no") << QStringList {"/pics/a.webp"} << int(toolkit::id::No)
                                  << QStringList {NotBitmap, NotChanged} << false;
        QTest::newRow("cancelled") << QStringList {} << 0 << QStringList {NotChanged} << false;
    }
    void anyFile()
    {
        QFETCH(QStringList, picked);
        QFETCH(int, answer);
        QFETCH(QStringList, texts);
        QFETCH(bool, set);
        dialogAnswers << picked;
        if (answer)
            answers[NotBitmap] = answer;
        pop->m061_Click(3);
        QCOMPARE(boxTexts(), texts);
        QCOMPARE(wallpaperPaths, set ? picked : QStringList());
        // The user's own pictures leave the desktop's fit as it is.
        QCOMPARE(desktop->fits,
                 set ? QList<wallpaper::Fit> {wallpaper::Fit::Keep} : QList<wallpaper::Fit>());
        QCOMPARE(wallpaper::popFields().path,
                 picked.isEmpty() ? QStringLiteral("CANCEL") : picked.first());
        QCOMPARE(dialogRequests.size(), 1);
        QCOMPARE(dialogRequests[0].kind, short(1));
        QCOMPARE(dialogRequests[0].title, QStringLiteral("壁紙ファイルの選択"));
        QCOMPARE(
            dialogRequests[0].nameFilters,
            (QStringList {QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)"), QStringLiteral("JPEGｲﾒｰｼﾞ(*.jpg)"),
                          QStringLiteral("GIFｲﾒｰｼﾞ(*.gif)"), QStringLiteral("PNGｲﾒｰｼﾞ(*.png)"),
                          QStringLiteral("すべての画像 (*.bmp *.jpg *.jpeg *.gif *.png *.webp)")}));
        QVERIFY(stageLog.isEmpty());
        QVERIFY(!QFile::exists(kabe()));
        verifyNormalLayout(1.25f);
    }

    void anyFileDialogError()
    {
        filedialog::setRunner([](const filedialog::Request &) -> QStringList {
            throw toolkit::RuntimeError(51, "内部エラーです。");
        });
        pop->m061_Click(3);
        QCOMPARE(boxTexts(), QStringList {QStringLiteral("エラーNo:51内容内部エラーです。")});
        QVERIFY(wallpaperPaths.isEmpty());
        verifyNormalLayout(1.25f);
    }

    // A second command chosen during the first one's pause: each writes the file it was given,
    // and each capture shows the wallpaper layout (title, no selectors). Only a command that
    // would change the window's size under the waiting capture is refused.
    void secondCommandDuringThePause_data()
    {
        QTest::addColumn<QString>("second"); // "m061 n" or "m051 n"
        QTest::addColumn<QString>("kabeHolds"); // "capture", "picture" or "" for no file
        QTest::addColumn<bool>("secondFileIsCapture");
        QTest::addColumn<bool>("refused");
        QTest::newRow("set without calendar") << "m061 2"
                                              << "picture" << false << false;
        QTest::newRow("set with calendar") << "m061 1"
                                           << "capture" << false << false;
        QTest::newRow("generate, same size") << "m051 2"
                                             << "" << true << false;
        QTest::newRow("generate, other size") << "m051 3"
                                              << "" << false << true;
        QTest::newRow("display size, other") << "m031 3"
                                             << "" << false << true;
    }
    void secondCommandDuringThePause()
    {
        QFETCH(QString, second);
        QFETCH(QString, kabeHolds);
        QFETCH(bool, secondFileIsCapture);
        QFETCH(bool, refused);

        // What the first command writes when nothing interrupts it.
        const QString reference = dir->filePath(QStringLiteral("reference.bmp"));
        dialogAnswers << QStringList {reference};
        pop->m051_Click(2);
        const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(expected.size(), QSize(800, 600));

        const QString first = dir->filePath(QStringLiteral("first.bmp"));
        const QString other = dir->filePath(QStringLiteral("second.bmp"));
        dialogAnswers << QStringList {first} << QStringList {other};
        boxes.clear();
        wallpaperPaths.clear();
        bool started = false;
        duringPause = [&] {
            if (started)
                return;
            started = true;
            const int index = second.section(QLatin1Char(' '), 1).toInt();
            if (second.startsWith(QStringLiteral("m061")))
                pop->m061_Click(index);
            else if (second.startsWith(QStringLiteral("m051")))
                pop->m051_Click(index);
            else
                pop->m031_Click(index);
        };
        pop->m051_Click(2);
        QVERIFY(started);

        // The first command's file is where it was named, and is the plain capture.
        QCOMPARE(QImage(first).convertToFormat(QImage::Format_RGB32), expected);
        QCOMPARE(wallpaperPaths.last(), first);

        if (kabeHolds == QStringLiteral("picture"))
            QCOMPARE(QImage(kabe()).convertToFormat(QImage::Format_RGB32),
                     cal->imgPic->Picture().convertToFormat(QImage::Format_RGB32));
        else if (kabeHolds == QStringLiteral("capture"))
            QCOMPARE(QImage(kabe()).convertToFormat(QImage::Format_RGB32), expected);
        else
            QVERIFY(!QFile::exists(kabe()));
        if (secondFileIsCapture)
            QCOMPARE(QImage(other).convertToFormat(QImage::Format_RGB32), expected);
        else
            QVERIFY(!QFile::exists(other));

        const QString refusal
            = QStringLiteral("壁紙を作成中です。作成が終わってから、もう一度選んでください。");
        QCOMPARE(boxTexts().contains(refusal), refused);
        QCOMPARE(int(modSystem::CurSize), 2);
        // The window stays on top until the last capture on stage is made: one release for the
        // reference run, one for the two commands together.
        QCOMPARE(stageLog.count(QStringLiteral("release")), 2);
        QCOMPARE(stageLog.last(), QStringLiteral("release"));
        verifyNormalLayout(1.25f);
    }
};

QTEST_MAIN(TestWallpaperCommands)
#include "tst_wallpaper_commands.moc"
