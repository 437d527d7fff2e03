/*
 * Picks the picture shown for a month. It uses the month's photo, fitted to the size mode's
 * picture size, when one is set and loads; otherwise it uses the built-in picture named in that
 * month's settings. A failed photo raises one warning per path. forgetPhotoMessages empties that
 * list of warned paths and clears the photo source.
 */
#include "calendar/month_picture.h"

#include "app/appinfo.h"
#include "app/modsystem.h"
#include "appearance/size_table.h"
#include "calendar/photo_source.h"
#include "calendar/picture_set.h"
#include "toolkit/errors.h"
#include "toolkit/messagebox.h"

#include <QDir>
#include <QSet>

namespace modSystem {

namespace {

QSet<QString> &told()
{
    // Paths already warned about, shared by tellOnce and forgetPhotoMessages and kept for the
    // program's life.
    static QSet<QString> paths;
    return paths;
}

void tellOnce(const QString &path, const QString &reason)
{
    if (told().contains(path))
        return;
    told().insert(path);
    toolkit::msgBox(QStringLiteral("写真を表示できませんでした。\r\n%1\r\n%2\r\n"
                                   "代わりに内蔵の絵を表示します。")
                        .arg(QDir::toNativeSeparators(path), reason),
                    toolkit::mb::Exclamation, appinfo::Title);
}

} // namespace

QImage MonthPicture(int month, int sizeMode)
{
    if (month < 1 || month > 12)
        toolkit::raiseError(toolkit::err::SubscriptOutOfRange);
    // Months 1..12 map to indices 0..11; for example, March (3) reads Photos[2] and Months[2].
    const auto m = std::size_t(month - 1);
    const QString &path = CalendarSettings.Photos[m];
    const std::optional<appearance::ModeSize> mode = appearance::modeSize(sizeMode);
    // With no photo path, or a size mode other than 2 or 3, no load is tried and no warning shown.
    if (!path.isEmpty() && mode) {
        const photo::Picture photo = photo::PhotoSource::instance().cover(
            path, QSize(mode->pictureWidth, mode->pictureHeight));
        if (!photo.image.isNull())
            return photo.image;
        tellOnce(path, photo.error);
    }
    return PictureSet::instance().holder(
        PictureSet::holderFor(CalendarSettings.Months[m].Picture, sizeMode));
}

void forgetPhotoMessages()
{
    told().clear();
    photo::PhotoSource::instance().clear();
}

} // namespace modSystem
