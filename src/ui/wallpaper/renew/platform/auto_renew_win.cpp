// Renewing on Windows: an entry of the user's Run key starts the job at every logon; while the
// window is open it renews the wallpaper when the date changes.
#include "core/wallpaper/renew/renew_files.h"
#include "ui/wallpaper/renew/auto_renew.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace wallpaper::renew {

namespace {

const QString RunKey
    = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString ValueName = QStringLiteral("SoranoWallpaper");

class WindowsAutoRenew final : public AutoRenew
{
public:
    bool isOn() const override
    {
        return QSettings(RunKey, QSettings::NativeFormat).contains(ValueName);
    }

    bool windowRenews() const override { return isOn(); }

    Result turnOn(const QByteArray &program) override
    {
        QString command = u'"' + QDir::toNativeSeparators(QFile::decodeName(program)) + u'"';
        for (const QString &argument : jobArguments())
            command += u' ' + argument;
        QSettings run(RunKey, QSettings::NativeFormat);
        run.setValue(ValueName, command);
        run.sync();
        if (run.status() != QSettings::NoError)
            return {false, QStringLiteral("レジストリに書き込めません: %1").arg(RunKey)};
        return {true, {}};
    }

    Result turnOff() override
    {
        QSettings run(RunKey, QSettings::NativeFormat);
        run.remove(ValueName);
        run.sync();
        if (run.status() != QSettings::NoError || run.contains(ValueName))
            return {false, QStringLiteral("レジストリから削除できません: %1").arg(RunKey)};
        return {true, {}};
    }
};

} // namespace

// Windows names files in UTF-16, which Qt's UTF-8 bytes carry whole.
QByteArray runningProgram()
{
    return QFile::encodeName(QCoreApplication::applicationFilePath());
}

std::unique_ptr<AutoRenew> createAutoRenew()
{
    return std::make_unique<WindowsAutoRenew>();
}

} // namespace wallpaper::renew
