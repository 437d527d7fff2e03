// Helpers of the desktop wallpaper tests: environment overrides, private session buses, stubs
// and image files, so that no test reaches the real user's desktop.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace desktoptest {

// Sets environment variables for one scope and puts the old values back after it.
class ScopedEnv
{
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;
    ~ScopedEnv()
    {
        for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
            if (it->second.isNull())
                qunsetenv(it->first.constData());
            else
                qputenv(it->first.constData(), it->second);
        }
    }
    // An empty value unsets the variable.
    void set(const char *name, const QString &value)
    {
        m_saved.append(
            {QByteArray(name), qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    }

private:
    QList<QPair<QByteArray, QByteArray>> m_saved;
};

// A session bus of our own, for the life of the object, on which only the test's stand-ins run:
// started with a configuration of ours rather than the system's session one, whose service
// folders would start the desktop's real services (the portal, installed on almost every
// desktop) before a stand-in could take their names. It starts no service by itself but those
// named in activatable, from their service files in the data folders (xfconfd, which a test
// drives in a temporary home). address() is empty when none could be started (no dbus-daemon).
class PrivateBus
{
public:
    explicit PrivateBus(const QStringList &activatable = {})
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty() || !m_dir.isValid())
            return;
        const QString services = m_dir.filePath(QStringLiteral("services"));
        if (!QDir().mkpath(services))
            return;
        for (const QString &name : activatable) {
            const QString file = name + QStringLiteral(".service");
            const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                         QStringLiteral("dbus-1/services/") + file);
            if (found.isEmpty() || !QFile::copy(found, services + u'/' + file))
                return;
        }
        const QString config = m_dir.filePath(QStringLiteral("session.conf"));
        QFile conf(config);
        if (!conf.open(QIODevice::WriteOnly))
            return;
        conf.write(QStringLiteral(
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                       "1.0//EN\"\n \"http://www.freedesktop.org/standards/dbus/1.0/"
                       "busconfig.dtd\">\n<busconfig>\n"
                       "  <type>session</type>\n"
                       "  <listen>unix:dir=%1</listen>\n"
                       "  <auth>EXTERNAL</auth>\n"
                       "  <servicedir>%2</servicedir>\n"
                       "  <policy context=\"default\">\n"
                       "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                       "    <allow eavesdrop=\"true\"/>\n"
                       "    <allow own=\"*\"/>\n"
                       "  </policy>\n"
                       "</busconfig>\n")
                       .arg(m_dir.path().toHtmlEscaped(), services.toHtmlEscaped())
                       .toUtf8());
        conf.close();
        m_daemon.start(daemon,
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000))
            return;
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) { }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000))
            m_daemon.kill();
    }
    QString address() const { return m_address; }

private:
    QTemporaryDir m_dir; // the configuration, the socket and the service files
    QProcess m_daemon;
    QString m_address;
};

// Writes a small 24-bit bitmap of one colour; false when it cannot be written.
inline bool writeImage(const QString &path, QRgb colour = qRgb(200, 40, 40))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(64, 48, QImage::Format_RGB888);
    image.fill(colour);
    return image.save(path, "BMP");
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a program with arguments and gives its standard output ("" when it failed).
inline QString output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace desktoptest
