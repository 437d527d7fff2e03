/*
 * Picks the picture for a month: the user's photo for that month at the mode's picture size, or
 * else the built-in picture chosen in the settings. A photo that fails to load is reported once
 * per path, through a handler set by setPhotoProblemHandler or else a message box.
 * forgetPhotoMessages resets that memory and clears the photo source.
 */
#include "ui/calendar/month_picture.h"

#include "core/appearance/size_table.h"
#include "core/calendar/photo_source.h"
#include "core/calendar/picture_set.h"
#include "core/toolkit/errors.h"
#include "ui/forms/appinfo.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/messagebox.h"

#include <QDir>
#include <QSet>

namespace modSystem {

namespace {

QSet<QString> &told()
{
    static QSet<QString> paths;
    return paths;
}

PhotoProblemHandler &problemHandler()
{
    static PhotoProblemHandler handler;
    return handler;
}

void tellOnce(const QString &path, const QString &reason)
{
    // The path is recorded before the report, so later failures of the same path stay silent until
    // forgetPhotoMessages.
    if (told().contains(path))
        return;
    told().insert(path);
    if (problemHandler()) {
        problemHandler()(path, reason);
        return;
    }
    toolkit::msgBox(QStringLiteral("写真を表示できませんでした。\r\n%1\r\n%2\r\n"
                                   "代わりに内蔵の絵を表示します。")
                        .arg(QDir::toNativeSeparators(path), reason),
                    toolkit::mb::Exclamation, appinfo::Title);
}

} // namespace

QImage MonthPhoto(int month, QSize pixels)
{
    if (month < 1 || month > 12)
        toolkit::raiseError(toolkit::err::SubscriptOutOfRange);
    const QString &path = CalendarSettings.Photos[std::size_t(month - 1)];
    // With no photo set or an empty size, the result is a null image, which makes MonthPicture use
    // the built-in picture.
    if (path.isEmpty() || pixels.isEmpty())
        return {};
    const photo::Picture photo = photo::PhotoSource::instance().cover(path, pixels);
    if (photo.image.isNull())
        tellOnce(path, photo.error);
    return photo.image;
}

QImage MonthPicture(int month, int sizeMode)
{
    if (month < 1 || month > 12)
        toolkit::raiseError(toolkit::err::SubscriptOutOfRange);
    // An unknown size mode skips the photo and goes straight to the built-in picture.
    if (const std::optional<appearance::ModeSize> mode = appearance::modeSize(sizeMode)) {
        QImage photo = MonthPhoto(month, QSize(mode->pictureWidth, mode->pictureHeight));
        if (!photo.isNull())
            return photo;
    }
    return PictureSet::instance().holder(
        PictureSet::holderFor(CalendarSettings.Months[std::size_t(month - 1)].Picture, sizeMode));
}

void setPhotoProblemHandler(PhotoProblemHandler handler)
{
    problemHandler() = std::move(handler);
}

void forgetPhotoMessages()
{
    told().clear();
    photo::PhotoSource::instance().clear();
}

} // namespace modSystem
