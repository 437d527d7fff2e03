// The open window's own renewing, for sessions where nothing else runs at midnight.
#pragma once

#include <QDate>
#include <QObject>

#include <functional>

class QTimer;

namespace wallpaper::renew {

// Checks the date every minute, so a new day is seen shortly after midnight and right after the
// machine wakes. On a new day, while renewing falls to the window (AutoRenew::windowRenews),
// starts the job: this program with jobArguments(), as a process of its own, so the window
// goes on as it is.
class DateWatch : public QObject
{
public:
    // job replaces starting the process (for tests).
    explicit DateWatch(QObject *parent = nullptr, std::function<void()> job = {});

    // One check: the work of the timer.
    void check();

private:
    QTimer *timer_;
    QDate seen_;
    std::function<void()> job_;
};

// Starts the watch for the program's main window (parent).
void watchDate(QObject *parent);

} // namespace wallpaper::renew
