// The steps the two wallpaper commands share: the capture layout of the main window, the stage
// it is captured on, writing the capture, and setting the desktop wallpaper.
#pragma once

#include "ui/wallpaper/desktop/desktop_wallpaper.h"

#include <QString>

class QImage;

namespace wallpaper {

// The two text fields of the menu form that the wallpaper commands share, kept between
// commands: the path of the last command and the filter handed to the file dialog.
struct PopFields
{
    QString path;
    QString filter;
};
PopFields &popFields();

// The main window dressed as a wallpaper: the printed title instead of the selectors. Whatever
// ends a command, the normal layout comes back when this goes out of scope.
// A second wallpaper command can run while the first waits for its capture (the pause lets
// events through): the layout is shared, and only the last command to leave it brings the
// normal layout back, so the first capture still shows the title and no selectors.
class CaptureLayout
{
public:
    CaptureLayout() = default;
    CaptureLayout(const CaptureLayout &) = delete;
    CaptureLayout &operator=(const CaptureLayout &) = delete;
    ~CaptureLayout();

    // The captions of lblY2, lblM2 and the title lblYM by LabelStyle, for the month on show.
    void setCaptions();
    // Hides the selectors and their labels; for LabelStyle 1 the weekday headers become
    // 5 points smaller. Comes after the captions and after any rescaling, so that leaving
    // gives back the mode's sizes. A title too wide for its box gets a wider box, growing away
    // from the side it is aligned to, so that no character of it is cut off.
    void hideSelectors();
    // The window as the wallpaper of the month on show at size mode sizeMode, as every wallpaper
    // of a size mode is laid out, whether the generator captures it or renderWallpaper renders
    // it: the captions, CurSize and the mode's layout (unless applyMode is false: another
    // command's capture holds the window at that size already), the selectors hidden, and
    // picture. A failure leaves CurSize at sizeMode.
    void showSizeMode(int sizeMode, const QImage &picture, bool applyMode = true);
    // The normal layout: selectors shown, headers and title box as before, title empty,
    // repainted unless repaint is false (the caller restores a layout of its own first).
    void leave(bool repaint = true);

    // True while some command holds the capture layout (this one or another).
    static bool held();

private:
    void enter();
    void fitTitle();

    bool active_ = false;
};

// The main window at the screen's corner above all others with the input method off, repainted;
// it stops being top-most on release() or when this goes out of scope. Shared like the layout:
// the window stays on top until the last command on stage releases it.
class CaptureStage
{
public:
    // size is the client size of sizeMode; a mode without a size is a failure (5).
    explicit CaptureStage(int sizeMode);
    CaptureStage(const CaptureStage &) = delete;
    CaptureStage &operator=(const CaptureStage &) = delete;
    ~CaptureStage();
    void release();

private:
    bool onTop_ = false;
};

// Pauses, captures the window and writes the capture as a 24-bit bitmap at path, releasing the
// stage right after the capture. path is the command's own copy: another command run during the
// pause may change the menu form's shared path field, never where this capture goes. False when it
// did not get that far: a failed capture (already reported), a clipboard that does not give the
// capture back, or a file that cannot be written (both reported here with the path).
bool captureAndSave(CaptureStage &stage, QString path);

// Tells the user that a command which would change the window's size waits until the pending
// capture is done ("壁紙を作成中です。…").
void refuseWhileCapturing();

// Writes a 24-bit bitmap of image at path; false after telling the user why not.
bool saveWallpaperFile(const QImage &image, const QString &path);

// Makes the file at path the desktop wallpaper and says so ("壁紙を変更しました。"); when the
// desktop does not take it, tells why and names the file, so it can be set by hand.
// The desktop's fit comes from the file's size and the screen's (wallpaperFit), and a busy
// cursor shows while the desktop takes it.
void setWallpaperAndTell(const QString &path);
// The same with a file per screen, each made at its screen's own size (filled).
void setScreenWallpapersAndTell(const QList<ScreenFile> &files);

} // namespace wallpaper
