// Reads and writes desktop settings with the "gsettings" tool (GNOME, Cinnamon, MATE, Budgie).
#pragma once

#include "core/wallpaper/wallpaper_rules.h"

#include <QString>
#include <QStringList>

namespace wallpaper::desktop::gsettings {

// The keys of schema. False, with the reason in failure, when the schema is not installed or
// gsettings cannot be run.
bool listKeys(const QString &schema, QStringList *keys, QString *failure);

// Sets a string (or enumeration) key, then reads it back. Empty on success, else the reason.
QString setString(const QString &schema, const QString &key, const QString &value);

struct Setting
{
    QString key;
    QString value;
    bool required = true; // false: set only where the installed schema has the key
};

// Sets each setting of schema in order, skipping optional keys the schema lacks. Empty on
// success, else the reason (a missing schema, a missing required key, the first failed set).
QString setAll(const QString &schema, const QList<Setting> &settings);

// The settings of a picture for a background schema: "picture-options" first when fit asks
// for one ("stretched", or "zoom" for a file of the screen's own size, so that the new picture
// is drawn once, already fitted), then pictures, in order.
QList<Setting> pictureSettings(Fit fit, const QList<Setting> &pictures);

} // namespace wallpaper::desktop::gsettings
