// Renewing the desktop wallpaper without the user: turning it on and off, and its real state.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace wallpaper::renew {

struct Result
{
    bool ok = false;
    QString error; // why not, in words a user can act on; empty when ok
};

class AutoRenew
{
public:
    virtual ~AutoRenew() = default;
    // Whether renewing is set up and in force (the timer present and enabled, or the login
    // entry present), whatever the settings file says.
    virtual bool isOn() const = 0;
    // Sets up renewing with program (absolute, the file system's own bytes: see runningProgram)
    // as the job. A path the files cannot hold is refused. On failure nothing of it is left
    // behind and the result says why.
    virtual Result turnOn(const QByteArray &program) = 0;
    // Stops and removes whatever renews the wallpaper, and the folders that held it once they
    // are empty. On failure the result says why; what could not be removed stays in force.
    virtual Result turnOff() = 0;
    // Whether the open window has to renew the wallpaper when the date changes, since nothing in
    // the session does it at midnight (renewing is on through the login entry only).
    virtual bool windowRenews() const = 0;
};

// The running program's path as the file system names it. Qt's applicationFilePath() is that
// name decoded, with a byte that is not UTF-8 replaced: written out, it would name another file.
QByteArray runningProgram();

// The platform's way: a systemd user timer, else a login entry (Unix); a Run key (Windows).
std::unique_ptr<AutoRenew> createAutoRenew();

// The one in use: the platform's unless a test put another in place.
AutoRenew &autoRenew();
// Puts one in place (nullptr goes back to the platform's). For tests.
void setAutoRenew(std::unique_ptr<AutoRenew> renew);

} // namespace wallpaper::renew
