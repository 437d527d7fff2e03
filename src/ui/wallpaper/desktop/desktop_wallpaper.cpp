/*
 * Shared pieces of the wallpaper backends: a null backend whose every set fails with a given
 * reason, the path check each backend runs first, a default per-screen set that falls back to one
 * picture, and one process-wide backend slot. desktopWallpaper fills that slot on first use with
 * createDesktopWallpaper's choice, and keeps it until setDesktopWallpaper replaces it.
 */
#include "ui/wallpaper/desktop/desktop_wallpaper.h"

#include "ui/wallpaper/desktop/backends.h"

#include "core/toolkit/user_file.h"

#include <QDir>

namespace wallpaper {

namespace desktop {

namespace {

class NullWallpaper final : public DesktopWallpaper
{
public:
    explicit NullWallpaper(QString reason)
        : m_reason(std::move(reason))
    { }
    QString name() const override { return QStringLiteral("null"); }
    SetResult setWallpaper(const QString &, Fit) override { return {false, m_reason}; }

private:
    QString m_reason;
};

} // namespace

std::unique_ptr<DesktopWallpaper> makeNullWallpaper(const QString &reason)
{
    return std::make_unique<NullWallpaper>(reason);
}

QString checkImageFile(const QString &path)
{
    // An empty or relative path fails here, before any file access; the message quotes the path as
    // given.
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return QStringLiteral("壁紙にはファイルの完全なパスが必要です（「%1」）。").arg(path);
    // Opened by its bytes, as the desktop will open it: a name that is not UTF-8 is found.
    if (!toolkit::checkUserFile(path, toolkit::UserFileKind::Wallpaper).ok())
        return QStringLiteral("%1 は読み込めるファイルではありません。")
            .arg(QDir::toNativeSeparators(path));
    return {};
}

} // namespace desktop

QString DesktopWallpaper::largestScreenFile(const QList<ScreenFile> &files)
{
    QString largest;
    // Starting below zero lets even a zero-area screen win, so the result is empty only for an
    // empty list; the strict > keeps the first of equals. Example: 1920x1080 (2073600) then
    // 2560x1440 (3686400) picks the second.
    qint64 most = -1;
    for (const ScreenFile &f : files) {
        // Widened to 64 bits before multiplying, so large sizes cannot overflow int.
        const qint64 area = qint64(f.pixels.width()) * f.pixels.height();
        if (area > most) {
            most = area;
            largest = f.path;
        }
    }
    return largest;
}

SetResult DesktopWallpaper::setScreenWallpapers(const QList<ScreenFile> &files)
{
    return setWallpaper(largestScreenFile(files), Fit::Fill);
}

namespace {

std::unique_ptr<DesktopWallpaper> &current()
{
    static std::unique_ptr<DesktopWallpaper> backend;
    return backend;
}

} // namespace

std::unique_ptr<DesktopWallpaper> createDesktopWallpaper()
{
    // Trimmed and lower-cased, so " KDE " selects "kde"; an unknown name gives a failing backend
    // that names it, not the platform's choice.
    const QString forced = qEnvironmentVariable("SORANO_WALLPAPER_BACKEND").trimmed().toLower();
    if (forced.isEmpty())
        return desktop::platformBackend();
    if (auto backend = desktop::backendByName(forced))
        return backend;
    return desktop::makeNullWallpaper(
        QStringLiteral("SORANO_WALLPAPER_BACKEND の壁紙の設定方法「%1」はありません。")
            .arg(forced));
}

DesktopWallpaper &desktopWallpaper()
{
    // A null slot, never filled or reset with nullptr, is refilled here, so the environment is
    // read again after a reset.
    if (!current())
        current() = createDesktopWallpaper();
    return *current();
}

void setDesktopWallpaper(std::unique_ptr<DesktopWallpaper> backend)
{
    current() = std::move(backend);
}

} // namespace wallpaper
