#include "ui/wallpaper/wallpaper_steps.h"

#include "core/toolkit/errors.h"
#include "core/toolkit/file_names.h"
#include "core/toolkit/units.h"
#include "core/toolkit/user_file.h"
#include "core/wallpaper/bitmap_file.h"
#include "core/wallpaper/wallpaper_rules.h"
#include "ui/appearance/size_mode.h"
#include "ui/forms/appinfo.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/messagebox.h"
#include "ui/toolkit/screens.h"
#include "ui/wallpaper/capture.h"
#include "ui/wallpaper/capture_pause.h"
#include "ui/wallpaper/desktop/desktop_wallpaper.h"
#include "ui/wallpaper/render.h"
#include "ui/wallpaper/window_stage.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QScreen>

namespace wallpaper {

namespace {

constexpr float HeaderShrink = 5;

// The busy cursor over the main window while the user has to wait: the pause before a
// capture, writing a wallpaper, the desktop taking it.
class BusyCursor
{
public:
    BusyCursor() { frmCal::instance().setCursor(Qt::WaitCursor); }
    ~BusyCursor() { frmCal::instance().unsetCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

void setHeaderSizes(float change)
{
    frmCal &cal = frmCal::instance();
    for (int i = 0; i < 7; ++i)
        cal.lblMon(i)->setFontSize(cal.lblMon(i)->FontSize() + change);
}

// The capture layout as the window has it, shared by every command that holds it.
struct SharedLayout
{
    int holders = 0;
    bool shrunk = false;
    bool widened = false;
    float titleLeft = 0;
    float titleWidth = 0;
};

SharedLayout &sharedLayout()
{
    static SharedLayout layout;
    return layout;
}

int &stageHolders()
{
    static int holders = 0;
    return holders;
}

} // namespace

PopFields &popFields()
{
    static PopFields fields;
    return fields;
}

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

bool CaptureLayout::held()
{
    return sharedLayout().holders > 0;
}

void CaptureLayout::enter()
{
    if (active_)
        return;
    active_ = true;
    ++sharedLayout().holders;
}

void CaptureLayout::setCaptions()
{
    enter();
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
    enter();
    SharedLayout &shared = sharedLayout();
    modSystem::ShowSelectors(false);
    if (modSystem::LabelStyle == 1 && !shared.shrunk) {
        setHeaderSizes(-HeaderShrink);
        shared.shrunk = true;
    }
    fitTitle();
}

void CaptureLayout::showSizeMode(int sizeMode, const QImage &picture, bool applyMode)
{
    setCaptions();
    modSystem::CurSize = std::uint8_t(sizeMode);
    if (applyMode)
        modSystem::ApplySizeMode(sizeMode, true);
    hideSelectors();
    frmCal::instance().imgPic->setPicture(picture);
}

void CaptureLayout::fitTitle()
{
    // The title's box is sized for "2001 年 05 月"; "2001 September" in a wide font is longer,
    // and a right-aligned title would lose the year's first digits in the wallpaper.
    toolkit::Label *title = frmCal::instance().lblYM;
    const int missing
        = title->fontMetrics().horizontalAdvance(title->Caption()) + 1 - title->width();
    SharedLayout &shared = sharedLayout();
    if (missing <= 0 || shared.widened)
        return;
    shared.titleLeft = title->Left();
    shared.titleWidth = title->Width();
    shared.widened = true;
    const float extra
        = float(missing * toolkit::units::TwipsPerPixel / toolkit::units::TwipsPerUnitX) + 1;
    if (title->alignment() & Qt::AlignRight)
        title->setLeft(shared.titleLeft - extra);
    title->setWidth(shared.titleWidth + extra);
}

void CaptureLayout::leave(bool repaint)
{
    SharedLayout &shared = sharedLayout();
    if (active_) {
        active_ = false;
        --shared.holders;
    }
    frmCal &cal = frmCal::instance();
    // Another command still waits for its capture: it needs the layout as it is.
    if (shared.holders > 0) {
        if (repaint)
            cal.repaint();
        return;
    }
    modSystem::ShowSelectors(true);
    if (shared.shrunk) {
        shared.shrunk = false;
        setHeaderSizes(HeaderShrink);
    }
    if (shared.widened) {
        shared.widened = false;
        cal.lblYM->setLeft(shared.titleLeft);
        cal.lblYM->setWidth(shared.titleWidth);
    }
    cal.lblYM->setCaption(QString());
    if (repaint)
        cal.repaint();
}

CaptureStage::CaptureStage(int sizeMode)
{
    const std::optional<QSize> size = capturePixelSize(sizeMode);
    if (!size)
        toolkit::raiseError(toolkit::err::InvalidCall);
    frmCal &cal = frmCal::instance();
    windowStage().keepOnTop(cal, *size);
    onTop_ = true;
    ++stageHolders();
    windowStage().inputMethodOff(frmPop::instance());
    cal.repaint();
}

CaptureStage::~CaptureStage()
{
    release();
}

void CaptureStage::release()
{
    if (onTop_) {
        onTop_ = false;
        if (--stageHolders() == 0)
            windowStage().releaseTop(frmCal::instance());
    }
}

void refuseWhileCapturing()
{
    toolkit::msgBox(
        QStringLiteral("壁紙を作成中です。作成が終わってから、もう一度選んでください。"),
        toolkit::mb::Exclamation, appinfo::Title);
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

bool captureAndSave(CaptureStage &stage, QString path)
{
    QImage capture;
    {
        BusyCursor busy;
        pauseBeforeCapture();
        const bool captured = modCapture::OleSetSub();
        stage.release();
        if (!captured)
            return false;
        capture = modCapture::clipboardCapture();
    }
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

namespace {

// The size of the picture in the file at path, read by its bytes; empty when it cannot be read.
QSize imageSize(const QString &path)
{
    toolkit::UserFile file = toolkit::readUserFile(path, toolkit::UserFileKind::Wallpaper);
    QBuffer buffer(&file.bytes);
    buffer.open(QIODevice::ReadOnly);
    return file.ok() ? QImageReader(&buffer).size() : QSize();
}

void tellResult(const SetResult &result, const QString &path)
{
    const QString file = QDir::toNativeSeparators(toolkit::absolutePath(path));
    if (result.ok) {
        toolkit::msgBox(QStringLiteral("壁紙を変更しました。"), toolkit::mb::Ok, appinfo::Title);
        return;
    }
    QString text = QStringLiteral("壁紙を変更できませんでした。\r\n");
    if (!result.detail.isEmpty())
        text += result.detail + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n次のファイルをデスクトップの設定で壁紙に指定してください。\r\n")
        + file;
    toolkit::msgBox(text, toolkit::mb::Exclamation, appinfo::Title);
}

} // namespace

void setWallpaperAndTell(const QString &path)
{
    // The screen's physical pixels: a file made at the screen's own size is filled one to one.
    const Fit fit = wallpaperFit(imageSize(path), toolkit::screenPixelSize(frmCal::instance()));
    SetResult result;
    {
        BusyCursor busy;
        result = desktopWallpaper().setWallpaper(toolkit::absolutePath(path), fit);
    }
    tellResult(result, path);
}

void setScreenWallpapersAndTell(const QList<ScreenFile> &files)
{
    QList<ScreenFile> absolute = files;
    for (ScreenFile &f : absolute)
        f.path = toolkit::absolutePath(f.path);
    SetResult result;
    {
        BusyCursor busy;
        result = desktopWallpaper().setScreenWallpapers(absolute);
    }
    tellResult(result, DesktopWallpaper::largestScreenFile(files));
}

} // namespace wallpaper
