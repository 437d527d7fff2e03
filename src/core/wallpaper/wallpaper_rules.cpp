/*
 * Derives a calendar wallpaper's names, captions, capture sizes and screen fits. capturePixelSize
 * holds the only two fixed capture sizes, modes 2 and 3, and wallpaperFit and fixedSizeMode both
 * compare against it. screenSizeProblem asks the appearance layout table whether a size can be
 * built, and screenSizeToOffer uses it to pick a screen to suggest.
 */
#include "core/wallpaper/wallpaper_rules.h"

#include "core/appearance/placement_table.h"
#include "core/toolkit/errors.h"

#include <algorithm>

#include <array>

namespace modSystem {

QString MonthName(int month)
{
    static const std::array<const char *, 12> Names
        = {"January", "February", "March",     "April",   "May",      "June",
           "July",    "August",   "September", "October", "November", "December"};
    // Months outside 1 to 12 raise the same out-of-range error as a bad table lookup, instead of
    // reading past Names.
    if (month < 1 || month > 12)
        toolkit::raiseError(toolkit::err::SubscriptOutOfRange);
    return QLatin1String(Names[std::size_t(month - 1)]);
}

} // namespace modSystem

namespace wallpaper {

CaptureCaptions captureCaptions(int labelStyle, int year, int month)
{
    // The year is zero-padded to four digits and the month to two, so month 3 shows as "03" in
    // both Japanese styles.
    const QString y = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    const QString m = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    switch (labelStyle) {
    case 1:
        return {QStringLiteral(" /"), QString(),
                y + QLatin1Char(' ') + modSystem::MonthName(month)};
    case 2:
        return {QStringLiteral("年"), QStringLiteral("月"),
                y + QStringLiteral("年") + m + QStringLiteral("月")};
    default:
        return {QStringLiteral("年"), QStringLiteral("月"),
                y + QStringLiteral(" 年 ") + m + QStringLiteral(" 月")};
    }
}

bool hasBitmapSuffix(const QString &path)
{
    // Compares only the last three characters, case-insensitively, so "kabe.Bmp" counts; a path
    // shorter than three characters never matches.
    return path.right(3).toUpper() == QLatin1String("BMP");
}

QString completeBitmapName(const QString &path)
{
    // The length check keeps a bare "bmp" from counting as complete, so it becomes "bmp.bmp".
    if (path.size() >= 4 && hasBitmapSuffix(path))
        return path;
    return path + QStringLiteral(".bmp");
}

std::optional<QSize> capturePixelSize(int sizeMode)
{
    switch (sizeMode) {
    case 2:
        return QSize(800, 600);
    case 3:
        return QSize(1024, 768);
    default:
        return std::nullopt;
    }
}

Fit wallpaperFit(QSize picture, QSize screen)
{
    // An empty size on either side leaves the desktop's own fill mode in place.
    if (screen.isEmpty() || picture.isEmpty())
        return Fit::Keep;
    if (picture == screen)
        return Fit::Fill;
    const bool fixedSize = picture == capturePixelSize(2) || picture == capturePixelSize(3);
    if (!fixedSize)
        return Fit::Keep;
    // Same shape: any fit the user chose shows the whole picture.
    const bool sameShape = qint64(screen.width()) * 3 == qint64(screen.height()) * 4;
    return sameShape ? Fit::Keep : Fit::Stretch;
}

std::optional<int> fixedSizeMode(QSize pixels)
{
    for (int mode = 2; mode <= 3; ++mode) {
        if (capturePixelSize(mode) == pixels)
            return mode;
    }
    return std::nullopt;
}

QString screenSizeCaption(QSize pixels)
{
    return QStringLiteral("画面サイズ (%1 X %2)").arg(pixels.width()).arg(pixels.height());
}

QString screenSizeProblem(QSize pixels)
{
    if (appearance::layoutForSize(pixels.width(), pixels.height()))
        return {};
    return QStringLiteral("画面サイズ (%1 X %2) の壁紙は作れません。\r\n"
                          "壁紙を作れる画面の大きさは %3 X %4 から一辺 %5 まで、"
                          "%6 万画素までです。")
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(appearance::SmallestPictureWidth)
        .arg(appearance::SmallestPictureHeight)
        .arg(appearance::LargestPictureSide)
        .arg(appearance::LargestPictureArea / 10'000);
}

std::optional<QSize> screenSizeToOffer(const QList<QSize> &screens, QSize mode)
{
    for (const QSize &screen : screens) {
        // Shapes compared exactly: 1400 x 1050 is 4:3, 1366 x 768 is not.
        const bool sameShape
            = qint64(screen.width()) * mode.height() == qint64(screen.height()) * mode.width();
        // Returns the first screen that both differs in shape from mode and can be built, in list
        // order.
        if (!sameShape && screenSizeProblem(screen).isEmpty())
            return screen;
    }
    return std::nullopt;
}

QString screenSizeQuestion(QSize screen)
{
    return screenSizeCaption(screen)
        + QStringLiteral(" の壁紙にしますか？\r\n4:3 の壁紙は画面に合わせて引き伸ばされます。");
}

QString screenFileName(const QString &path, int index)
{
    // Index 1 or less keeps the path unchanged, so the first screen writes the plain name.
    if (index <= 1)
        return path;
    // The extension is what follows the last dot of the file's own name, if any.
    const qsizetype slash
        = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder, so "/p.d/kabe" with index 2 becomes
    // "/p.d/kabe-2", while "/p/kabe.bmp" with index 3 becomes "/p/kabe-3.bmp".
    const qsizetype at = dot > slash ? dot : path.size();
    return path.left(at) + QStringLiteral("-%1").arg(index) + path.mid(at);
}

} // namespace wallpaper
