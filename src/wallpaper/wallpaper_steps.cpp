/*
 * Steps of making the calendar the desktop wallpaper. CaptureLayout changes the main window's
 * header for a capture and puts it back; CaptureStage holds the main window on top at the capture
 * size; captureAndSave pauses, captures through the clipboard, releases the stage and writes the
 * bitmap; setWallpaperAndTell hands the file to the desktop backend and reports the outcome. A
 * busy cursor covers each wait, and failures are reported in message boxes. A CaptureStage must
 * exist before captureAndSave, which releases it right after the capture.
 */
#include "wallpaper/wallpaper_steps.h"

#include "app/appinfo.h"
#include "app/frmcal.h"
#include "app/frmpop.h"
#include "app/modsystem.h"
#include "appearance/size_mode.h"
#include "toolkit/errors.h"
#include "toolkit/messagebox.h"
#include "toolkit/units.h"
#include "wallpaper/bitmap_file.h"
#include "wallpaper/capture.h"
#include "wallpaper/capture_pause.h"
#include "wallpaper/desktop/desktop_wallpaper.h"
#include "wallpaper/wallpaper_rules.h"
#include "wallpaper/window_stage.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QScreen>

namespace wallpaper {

namespace {

// How much the lblMon labels' font size is lowered in label style 1 and raised back by leave().
constexpr float HeaderShrink = 5;

// The busy cursor over the main window while the user has to wait: the pause before a
// capture, writing a wallpaper, the desktop taking it.
class BusyCursor
{
public:
    // The cursor is unset in the destructor, so it is restored on every way out of the scope;
    // copying is deleted so it is unset once.
    BusyCursor() { frmCal::instance().setCursor(Qt::WaitCursor); }
    ~BusyCursor() { frmCal::instance().unsetCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

void setHeaderSizes(float change)
{
    frmCal &cal = frmCal::instance();
    // Applies the same change to each of the seven labels lblMon(0) to lblMon(6).
    for (int i = 0; i < 7; ++i)
        cal.lblMon(i)->setFontSize(cal.lblMon(i)->FontSize() + change);
}

} // namespace

PopFields &popFields()
{
    // Created on the first call and shared by every later caller.
    static PopFields fields;
    return fields;
}

// Restores only when setCaptions or hideSelectors ran and leave() has not; exceptions are
// swallowed because one leaving a destructor during unwinding would end the program.
CaptureLayout::~CaptureLayout()
{
    if (!active_)
        return;
    try {
        leave();
    } catch (...) {
        // Already on the way out of a failed command; the next size change shows the selectors.
    }
}

void CaptureLayout::setCaptions()
{
    // Set before any change, so the destructor restores even if a later step throws.
    active_ = true;
    frmCal &cal = frmCal::instance();
    // The month the grid shows: the selectors may hold typed text that was never picked.
    const CaptureCaptions c
        = captureCaptions(modSystem::LabelStyle, modSystem::CurYear, modSystem::CurMonth);
    cal.lblY2->setCaption(c.yearLabel);
    cal.lblM2->setCaption(c.monthLabel);
    cal.lblYM->setCaption(c.title);
}

void CaptureLayout::hideSelectors()
{
    active_ = true;
    modSystem::ShowSelectors(false);
    // shrunk_ keeps a second call from shrinking the headers twice.
    if (modSystem::LabelStyle == 1 && !shrunk_) {
        setHeaderSizes(-HeaderShrink);
        shrunk_ = true;
    }
    fitTitle();
}

void CaptureLayout::fitTitle()
{
    // The title's box is sized for "2001 年 05 月"; "2001 September" in a wide font is longer,
    // and a right-aligned title would lose the year's first digits in the wallpaper.
    toolkit::Label *title = frmCal::instance().lblYM;
    // Pixels the caption lacks: a caption 130 pixels wide in a 120-pixel box gives 130 + 1 - 120 =
    // 11.
    const int missing
        = title->fontMetrics().horizontalAdvance(title->Caption()) + 1 - title->width();
    // The original place and width are saved once, so leave() can restore them; once widened,
    // later calls change nothing.
    if (missing <= 0 || widened_)
        return;
    titleLeft_ = title->Left();
    titleWidth_ = title->Width();
    widened_ = true;
    // The shortfall converted from pixels to the label's units through twips, plus one.
    const float extra
        = float(missing * toolkit::units::TwipsPerPixel / toolkit::units::TwipsPerUnitX) + 1;
    // A right-aligned title moves its left edge out by as much as it grows, so its right edge
    // stays put.
    if (title->alignment() & Qt::AlignRight)
        title->setLeft(titleLeft_ - extra);
    title->setWidth(titleWidth_ + extra);
}

void CaptureLayout::leave()
{
    // Each change is undone only if its flag says it was made; with none made this only shows the
    // selectors and clears the title.
    active_ = false;
    frmCal &cal = frmCal::instance();
    modSystem::ShowSelectors(true);
    if (shrunk_) {
        shrunk_ = false;
        setHeaderSizes(HeaderShrink);
    }
    if (widened_) {
        widened_ = false;
        cal.lblYM->setLeft(titleLeft_);
        cal.lblYM->setWidth(titleWidth_);
    }
    cal.lblYM->setCaption(QString());
    cal.repaint();
}

CaptureStage::CaptureStage(int sizeMode)
{
    // An unknown sizeMode raises before anything is changed, so there is nothing to release.
    const std::optional<QSize> size = capturePixelSize(sizeMode);
    if (!size)
        toolkit::raiseError(toolkit::err::InvalidCall);
    frmCal &cal = frmCal::instance();
    windowStage().keepOnTop(cal, *size);
    // Set only after keepOnTop succeeded, so release() undoes only what was done.
    onTop_ = true;
    windowStage().inputMethodOff(frmPop::instance());
    cal.repaint();
}

CaptureStage::~CaptureStage()
{
    release();
}

// Harmless to call twice: captureAndSave releases early and the destructor calls it again.
void CaptureStage::release()
{
    if (onTop_) {
        onTop_ = false;
        windowStage().releaseTop(frmCal::instance());
    }
}

bool saveWallpaperFile(const QImage &image, const QString &path)
{
    QString error;
    bool written = false;
    {
        BusyCursor busy;
        written = writeBitmap(image, path, &error);
    }
    if (written)
        return true;
    toolkit::msgBox(QStringLiteral("壁紙ファイルを保存できませんでした。\r\n%1\r\n%2")
                        .arg(QDir::toNativeSeparators(path), error),
                    toolkit::mb::Exclamation, appinfo::Title);
    return false;
}

bool captureAndSave(CaptureStage &stage, const QString &path)
{
    QImage capture;
    {
        BusyCursor busy;
        // Pause, capture, then release the stage at once, captured or not, before the clipboard is
        // read.
        pauseBeforeCapture();
        const bool captured = modCapture::OleSetSub();
        stage.release();
        // A failed capture returns without a message here.
        if (!captured)
            return false;
        capture = modCapture::clipboardCapture();
    }
    // With no image nothing is written, and the path is named in the message.
    if (capture.isNull()) {
        toolkit::msgBox(
            QStringLiteral("取り込んだ画面をクリップボードから受け取れませんでした。\r\n"
                           "壁紙ファイルは保存していません。\r\n%1")
                .arg(QDir::toNativeSeparators(path)),
            toolkit::mb::Exclamation, appinfo::Title);
        return false;
    }
    return saveWallpaperFile(capture, path);
}

void setWallpaperAndTell(const QString &path)
{
    // The native, absolute form is only for the message; the backend gets the absolute path with
    // Qt separators.
    const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QScreen *screen = frmCal::instance().screen();
    // The image size is read from the file's header; with no screen an empty QSize is passed.
    const Fit fit = wallpaperFit(QImageReader(path).size(), screen ? screen->size() : QSize());
    SetResult result;
    {
        BusyCursor busy;
        result = desktopWallpaper().setWallpaper(QFileInfo(path).absoluteFilePath(), fit);
    }
    if (result.ok) {
        toolkit::msgBox(QStringLiteral("壁紙を変更しました。"), toolkit::mb::Ok, appinfo::Title);
        return;
    }
    QString text = QStringLiteral("壁紙を変更できませんでした。\r\n");
    // The backend's reason is added only when it gave one; the message always ends with the file
    // so the user can set it by hand.
    if (!result.detail.isEmpty())
        text += result.detail + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n次のファイルをデスクトップの設定で壁紙に指定してください。\r\n")
        + file;
    toolkit::msgBox(text, toolkit::mb::Exclamation, appinfo::Title);
}

} // namespace wallpaper
