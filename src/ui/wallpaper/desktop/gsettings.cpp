/*
 * Drives the gsettings command-line tool through runProgram. listKeys reads a schema's key names;
 * setString writes one key as a quoted GVariant literal and reads it back; setAll fetches the key
 * list once, then sets each setting in turn and stops at the first failure. pictureSettings builds
 * the list the backends pass to setAll, with the fit option ahead of the picture keys.
 */
#include "ui/wallpaper/desktop/gsettings.h"

#include "core/wallpaper/desktop/desktop_text.h"
#include "ui/wallpaper/desktop/program_runner.h"

namespace wallpaper::desktop::gsettings {

namespace {
const QString Program = QStringLiteral("gsettings");
}

bool listKeys(const QString &schema, QStringList *keys, QString *failure)
{
    const ProgramResult run = runProgram(Program, {QStringLiteral("list-keys"), schema});
    if (!run.ok) {
        *failure
            = QStringLiteral("デスクトップの設定 %1 を読めません（%2）。").arg(schema, run.failure);
        return false;
    }
    *keys = QString::fromUtf8(run.output).split(u'\n', Qt::SkipEmptyParts);
    for (QString &key : *keys)
        key = key.trimmed();
    return true;
}

QString setString(const QString &schema, const QString &key, const QString &value)
{
    // A quoted literal: gsettings parses the value as GVariant text, so a bare path that
    // happened to look like another type or contain quotes would be misread.
    const ProgramResult set
        = runProgram(Program, {QStringLiteral("set"), schema, key, gvariantStringLiteral(value)});
    if (!set.ok)
        return QStringLiteral("デスクトップの設定 %1 の %2 を変更できませんでした（%3）。")
            .arg(schema, key, set.failure);
    const ProgramResult get = runProgram(Program, {QStringLiteral("get"), schema, key});
    if (!get.ok)
        return QStringLiteral("デスクトップの設定 %1 の %2 を確かめられませんでした（%3）。")
            .arg(schema, key, get.failure);
    // The printed value is parsed from GVariant text before comparing; on a mismatch the message
    // shows the raw printed form.
    const auto stored = parseGVariantString(QString::fromUtf8(get.output));
    if (stored != value) {
        return QStringLiteral(
                   "デスクトップの設定 %1 の %2 が新しい値になりませんでした（今の値: %3）。")
            .arg(schema, key, QString::fromUtf8(get.output).trimmed());
    }
    return {};
}

QString setAll(const QString &schema, const QList<Setting> &settings)
{
    QStringList keys;
    QString failure;
    if (!listKeys(schema, &keys, &failure))
        return failure;
    // Keys already set stay set when a later one fails; nothing is undone.
    for (const Setting &setting : settings) {
        if (!keys.contains(setting.key)) {
            if (!setting.required)
                continue;
            return QStringLiteral("デスクトップの設定 %1 にキー %2 がありません。")
                .arg(schema, setting.key);
        }
        failure = setString(schema, setting.key, setting.value);
        if (!failure.isEmpty())
            return failure;
    }
    return {};
}

QList<Setting> pictureSettings(Fit fit, const QList<Setting> &pictures)
{
    QList<Setting> settings;
    // When gnomePictureOptions gives nothing for fit, no picture-options entry is added and the
    // desktop keeps its own fit.
    if (const QString options = gnomePictureOptions(fit); !options.isEmpty())
        settings.append({QStringLiteral("picture-options"), options});
    return settings + pictures;
}

} // namespace wallpaper::desktop::gsettings
