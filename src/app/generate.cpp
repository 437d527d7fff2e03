// The wallpaper generator: the main window at a size mode, with the printed title, captured
// into a bitmap file the user names, and offered as the desktop wallpaper.
#include "app/commands.h"
#include "core/toolkit/errors.h"
#include "core/toolkit/whole_file.h"
#include "core/wallpaper/file_dialog_rules.h"
#include "core/wallpaper/wallpaper_rules.h"
#include "core/wallpaper/windows_dir.h"
#include "ui/appearance/size_mode.h"
#include "ui/calendar/month_picture.h"
#include "ui/forms/appinfo.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/messagebox.h"
#include "ui/toolkit/screens.h"
#include "ui/wallpaper/file_dialog.h"
#include "ui/wallpaper/render.h"
#include "ui/wallpaper/wallpaper_steps.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// The folder the save dialog opens in (saveDialogFolder): beside a portable copy, else where the
// wallpaper setter puts its file, else the user's pictures.
QString firstSaveFolder()
{
    filedialog::SaveFolders folders;
    folders.program = modSystem::AppDir;
    folders.data = QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    folders.pictures = QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    return filedialog::saveDialogFolder(folders, [&folders](const QString &dir) {
        // The data folder is made the first time it is needed, as the wallpaper setter makes it.
        if (dir == folders.data) {
            try {
                modSystem::GetWindowsDir();
            } catch (const toolkit::RuntimeError &) {
                return false; // no home to put it under
            }
        }
        return toolkit::canCreateFileIn(dir);
    });
}

// Asks for the file to write, as long as the user wants to name one. Empty when the user gave
// up (after saying so) or the dialog failed (after telling why).
QString askWallpaperFile(frmPop &pop)
{
    wallpaper::PopFields &fields = wallpaper::popFields();
    for (;;) {
        fields.filter = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp");
        QString dir = firstSaveFolder();
        QString title = QStringLiteral("カレンダー付き壁紙ファイルの保存");
        fields.path = modSystem::ShowFileDlg(filedialog::SaveDialog, &pop, fields.filter, dir,
                                             title, 3, 1, 1);
        // The dialog routine has told what went wrong; "ERROR" is no file name.
        if (fields.path == filedialog::Failed)
            return {};
        if (fields.path != filedialog::Cancelled)
            break;
        if (toolkit::msgBox(
                QStringLiteral("ファイル名が指定されていません。ファイルを指定しますか？"),
                toolkit::mb::YesNo, appinfo::Title)
            != toolkit::id::Yes) {
            toolkit::msgBox(QStringLiteral("壁紙を生成しませんでした。"), toolkit::mb::Ok,
                            appinfo::Title);
            return {};
        }
    }
    fields.path = wallpaper::completeBitmapName(fields.path);
    return fields.path;
}

// Says the file is made and, if the user wants, makes it the desktop wallpaper.
void offerAsWallpaper(const QString &path)
{
    toolkit::msgBox(QStringLiteral("壁紙を生成しました。"), toolkit::mb::Ok, appinfo::Title);
    if (toolkit::msgBox(QStringLiteral("作成した壁紙を設定しますか？"), toolkit::mb::YesNo,
                        appinfo::Title)
        == toolkit::id::Yes)
        wallpaper::setWallpaperAndTell(path);
}

// The wallpaper at the screen's own size: the window is laid out for it and rendered off screen,
// so the size mode and the window on screen stay as they are.
void makeScreenSizeWallpaper(frmPop &pop)
{
    // The window is laid out at another size: not while another command waits for its capture.
    if (wallpaper::CaptureLayout::held()) {
        wallpaper::refuseWhileCapturing();
        return;
    }
    const QSize size = toolkit::screenPixelSize(frmCal::instance());
    if (const QString problem = wallpaper::screenSizeProblem(size); !problem.isEmpty()) {
        toolkit::msgBox(problem, toolkit::mb::Exclamation, appinfo::Title);
        return;
    }
    // From here on this command writes where it was told, whatever another command run while
    // the picture is painted puts into the shared field.
    const QString path = askWallpaperFile(pop);
    if (path.isEmpty())
        return;
    if (wallpaper::CaptureLayout::held()) {
        wallpaper::refuseWhileCapturing();
        return;
    }
    const QImage image = wallpaper::renderWallpaper(size, true);
    if (!wallpaper::saveWallpaperFile(image, path))
        return;
    offerAsWallpaper(path);
    for (int i = pop.m051.lower(); i <= pop.m051.upper(); ++i)
        pop.m051(i).setChecked(i == frmPop::ScreenSizeWallpaper);
}

} // namespace

namespace commands {

void m051_Click(frmPop &pop, int index)
{
    // Failures end the command without a message; the normal layout comes back on the way out.
    toolkit::runSilently([&] {
        if (index == frmPop::ScreenSizeWallpaper) {
            makeScreenSizeWallpaper(pop);
            return;
        }
        using namespace modSystem;
        // Started while another wallpaper command waits for its capture: the window can only
        // have one size, so a capture at another size would spoil the other one's file.
        const bool nested = wallpaper::CaptureLayout::held();
        if (nested && index != CurSize) {
            wallpaper::refuseWhileCapturing();
            return;
        }
        wallpaper::CaptureLayout layout;

        // Applying the mode again would bring the selectors back under the other command. The
        // month on show's picture at the size; a month outside 1..12 fails (9).
        layout.showSizeMode(index, MonthPicture(CurMonth, index), !nested);

        // From here on this command writes where it was told, whatever another command run
        // during the pause puts into the shared field.
        const QString path = askWallpaperFile(pop);
        if (path.isEmpty())
            return;

        {
            wallpaper::CaptureStage stage(CurSize);
            if (!wallpaper::captureAndSave(stage, path))
                return;
        }
        offerAsWallpaper(path);
        for (int i = pop.m051.lower(); i <= pop.m051.upper(); ++i)
            pop.m051(i).setChecked(i == CurSize);
        layout.leave();
    });
}

} // namespace commands
