// The wallpaper commands' rules without a window: month names, the printed title, file names.
#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace modSystem {

// "January" .. "December" for months 1 to 12; any other month is a failure (RuntimeError 9).
QString MonthName(int month);

} // namespace modSystem

namespace wallpaper {

// The captions of lblY2, lblM2 and the title lblYM while the calendar is captured.
struct CaptureCaptions
{
    QString yearLabel;
    QString monthLabel;
    QString title;
    bool operator==(const CaptureCaptions &) const = default;
};

// By label style: 1 "2001 May" with " /" and no month label; 2 "2001年05月"; 0 (and any
// other style) "2001 年 05 月"; 2 and 0 with "年" and "月". The year is written with four
// digits as the year selector lists it. A month outside 1..12 fails for style 1 (9).
CaptureCaptions captureCaptions(int labelStyle, int year, int month);

// The wallpaper file's name: kept when it has at least four characters and ends in "bmp" in
// any case, otherwise ".bmp" is appended ("pic.jpg" becomes "pic.jpg.bmp").
QString completeBitmapName(const QString &path);

// Whether the last three characters are "bmp" in any case: such a file is set without asking.
bool hasBitmapSuffix(const QString &path);

// The main window's client size in a size mode (2 and 3), which is the bitmap's size.
std::optional<QSize> capturePixelSize(int sizeMode);

// How the desktop is to fit a wallpaper to the screen.
enum class Fit {
    Keep, // the desktop's own setting, as the user chose it, stays
    Stretch, // the whole picture over the whole screen
    Fill, // a file of the screen's own size, one to one (zoomed, never stretched)
};

// Fill for a picture of exactly the screen's pixels, made for it. Stretch only where the
// picture needs it: a wallpaper of the fixed sizes (800 x 600, 1024 x 768) on a screen of
// another shape, where the desktop's usual zoom would cut off a calendar in a corner. Any other
// picture, or an unknown size, keeps the desktop's setting.
Fit wallpaperFit(QSize picture, QSize screen);
// The size mode whose bitmap has exactly this size (2 for 800 x 600, 3 for 1024 x 768).
std::optional<int> fixedSizeMode(QSize pixels);

// The caption of the wallpaper item at the screen's own size: "画面サイズ (1920 X 1080)".
QString screenSizeCaption(QSize pixels);

// Why no wallpaper can be made for a screen of this size (a side under 640 x 480 or over 16384),
// as a message for the user; empty when it can.
QString screenSizeProblem(QSize pixels);

// The screen size to offer a user whose wallpapers are made at the size mode's size: the first
// screen whose shape is not the mode's (its picture would be stretched) and that a wallpaper can
// be made for; none when every screen has the mode's shape.
std::optional<QSize> screenSizeToOffer(const QList<QSize> &screens, QSize mode);
// The question that offers it, Yes for the screen's size.
QString screenSizeQuestion(QSize screen);

// The file of the screen with this index (1 for the first): the first keeps path, the later
// ones get "-2", "-3" ... before the extension (kabe.bmp, kabe-2.bmp).
QString screenFileName(const QString &path, int index);

} // namespace wallpaper
