// The wallpaper setter: the desktop wallpaper in one step, from the window with its calendar,
// from the month's picture alone, or from any picture file.
#include "app/commands.h"
#include "core/appearance/size_table.h"
#include "core/settings/calendar_settings.h"
#include "core/toolkit/errors.h"
#include "core/wallpaper/wallpaper_rules.h"
#include "core/wallpaper/windows_dir.h"
#include "ui/forms/appinfo.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/settings/load_save.h"
#include "ui/toolkit/messagebox.h"
#include "ui/toolkit/screens.h"
#include "ui/wallpaper/file_dialog.h"
#include "ui/wallpaper/render.h"
#include "ui/wallpaper/wallpaper_steps.h"

#include <QDir>
#include <QGuiApplication>

namespace {

// kabe.bmp in the per-user folder; every run replaces it.
QString wallpaperFile()
{
    return QDir::toNativeSeparators(
        QDir(modSystem::GetWindowsDir()).filePath(QStringLiteral("kabe.bmp")));
}

// Whether kabe.bmp's folder is there; when not, says why and that nothing was written.
bool folderReady(const QString &file)
{
    const QString failure = modSystem::WindowsDirFailure();
    if (failure.isEmpty())
        return true;
    toolkit::msgBox(
        QStringLiteral("壁紙ファイルを保存できませんでした。\r\n%1\r\n%2").arg(file, failure),
        toolkit::mb::Exclamation, appinfo::Title);
    return false;
}

// The wallpaper files at every screen's own size, one per screen (kabe.bmp, kabe-2.bmp ...).
// Empty, after telling the user, when a screen has no size a wallpaper can be made for (nothing
// is written then) or a file cannot be written.
QList<wallpaper::ScreenFile> makeScreenWallpapers(bool withCalendar)
{
    const QList<QSize> sizes = toolkit::screenPixelSizes();
    for (const QSize &size : sizes) {
        if (const QString problem = wallpaper::screenSizeProblem(size); !problem.isEmpty()) {
            toolkit::msgBox(problem, toolkit::mb::Exclamation, appinfo::Title);
            return {};
        }
    }
    const QString first = wallpaperFile();
    if (!folderReady(first))
        return {};
    QList<wallpaper::ScreenFile> files;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        // Each screen is laid out in turn, and painting lets events through: a command started
        // meanwhile may be waiting for its capture, which needs the window as it is.
        if (wallpaper::CaptureLayout::held()) {
            wallpaper::refuseWhileCapturing();
            return {};
        }
        const QString file = wallpaper::screenFileName(first, int(i + 1));
        const QImage image = wallpaper::renderWallpaper(sizes[i], withCalendar);
        if (!wallpaper::saveWallpaperFile(image, file))
            return {};
        files.append(wallpaper::screenFile(int(i), file, sizes[i]));
    }
    return files;
}

// Offers the screen's own size once, to a user whose screen the size mode's 4:3 wallpaper would
// be stretched across and who has not turned the option on: nothing tells them it exists
// otherwise. Yes turns it on; either answer is remembered, so it is never asked again.
void offerScreenSize(frmPop &pop)
{
    using modSystem::CalendarSettings;
    if (CalendarSettings.ScreenSize == 1 || CalendarSettings.ScreenSizeAsked == 1)
        return;
    const std::optional<appearance::ModeSize> mode = appearance::modeSize(modSystem::CurSize);
    if (!mode)
        return;
    const std::optional<QSize> screen = wallpaper::screenSizeToOffer(
        toolkit::screenPixelSizes(), QSize(mode->pictureWidth, mode->pictureHeight));
    if (!screen)
        return;
    const bool yes = toolkit::msgBox(wallpaper::screenSizeQuestion(*screen),
                                     toolkit::mb::YesNo | toolkit::mb::Question, appinfo::Title)
        == toolkit::id::Yes;
    settings::SaveResult saved = modSystem::SaveOption(settings::Field::ScreenSizeAsked, 1);
    if (saved.ok && yes) {
        saved = modSystem::SaveOption(settings::Field::ScreenSize, 1);
        if (saved.ok)
            pop.m101(frmPop::ScreenSizeItem).setChecked(true);
    }
    if (!saved.ok) {
        // The answer still holds for this wallpaper; only remembering it failed.
        toolkit::msgBox(
            QStringLiteral("オプション設定を保存できませんでした。\r\n%1").arg(saved.error),
            toolkit::mb::Exclamation, appinfo::Title);
        if (yes)
            CalendarSettings.ScreenSize = 1;
    }
}

} // namespace

// Failures other than the reported ones are left to the final report, as for any command
// without handling of its own; the normal layout still comes back on the way out.
namespace commands {

void m061_Click(frmPop &pop, int index)
{
    using namespace modSystem;
    frmCal &cal = frmCal::instance();
    wallpaper::PopFields &fields = wallpaper::popFields();

    if (index == 1 || index == 2)
        offerScreenSize(pop);
    // The option makes kabe.bmp at every screen's own size: each laid out and rendered off
    // screen, no pause, and the window on show keeps its layout.
    if (CalendarSettings.ScreenSize == 1 && (index == 1 || index == 2)) {
        if (index == 1) {
            toolkit::msgBox(QStringLiteral("カレンダー付壁紙を生成します。"), toolkit::mb::Ok,
                            toolkit::DefaultTitle);
        }
        const QList<wallpaper::ScreenFile> screenFiles = makeScreenWallpapers(index == 1);
        if (screenFiles.isEmpty())
            return;
        fields.path = screenFiles.constFirst().path;
        cal.repaint();
        wallpaper::setScreenWallpapersAndTell(screenFiles);
        return;
    }

    wallpaper::CaptureLayout layout;

    layout.setCaptions();
    layout.hideSelectors();

    // The command's own path, fixed once it is known: a command run during the pause or a
    // message box may put another into the shared field.
    QString path;
    bool change = true;
    switch (index) {
    case 1: {
        wallpaper::CaptureStage stage(CurSize);
        toolkit::msgBox(QStringLiteral("カレンダー付壁紙を生成します。"), toolkit::mb::Ok,
                        toolkit::DefaultTitle);
        fields.path = wallpaperFile();
        path = fields.path;
        if (!folderReady(path) || !wallpaper::captureAndSave(stage, path))
            return;
        break;
    }
    case 2:
        fields.path = wallpaperFile();
        path = fields.path;
        // The picture as loaded, at its own size: no calendar, however the window shows it.
        if (!folderReady(path) || !wallpaper::saveWallpaperFile(cal.imgPic->Picture(), path))
            return;
        break;
    case 3: {
        // PNG and the rest after the three classic kinds: current desktops show PNG and WebP
        // as wallpaper too, and the first pair stays the one preselected.
        fields.filter = QStringLiteral(
            "ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp|JPEGｲﾒｰｼﾞ(*.jpg)|*.jpg|GIFｲﾒｰｼﾞ(*.gif)|*.gif|"
            "PNGｲﾒｰｼﾞ(*.png)|*.png|すべての画像|*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.webp");
        QString dir = AppDir;
        QString title = QStringLiteral("壁紙ファイルの選択");
        fields.path = ShowFileDlg(filedialog::OpenDialog, &pop, fields.filter, dir, title, 3, 1, 1);
        path = fields.path;
        // The dialog routine has told what went wrong; "ERROR" is no file.
        if (path == filedialog::Failed)
            return;
        if (path == filedialog::Cancelled) {
            change = false;
        } else if (!wallpaper::hasBitmapSuffix(path)) {
            change = toolkit::msgBox(
                         QStringLiteral("アクティブデスクトップ以外の環境で表示出来ませんが、"
                                        "指定しますか？"),
                         toolkit::mb::YesNo, appinfo::Title)
                == toolkit::id::Yes;
        }
        break;
    }
    default:
        toolkit::raiseError(toolkit::err::InvalidCall);
    }

    cal.repaint();
    if (change) {
        wallpaper::setWallpaperAndTell(path);
    } else {
        toolkit::msgBox(QStringLiteral("壁紙を変更しませんでした。"), toolkit::mb::Ok,
                        appinfo::Title);
    }
    layout.leave();
}

} // namespace commands
