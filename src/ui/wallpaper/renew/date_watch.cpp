/*
 * The constructor starts a minute timer driving check, which compares today with the date last
 * seen and, on a change, runs the job while the window has to renew; watchDate leaves the watch to
 * its parent as a QObject child.
 */
#include "ui/wallpaper/renew/date_watch.h"

#include "core/toolkit/clock.h"
#include "core/wallpaper/renew/renew_files.h"
#include "ui/wallpaper/renew/auto_renew.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

namespace wallpaper::renew {

DateWatch::DateWatch(QObject *parent, std::function<void()> job)
    : QObject(parent)
    , timer_(new QTimer(this))
    , seen_(toolkit::today())
    , job_(std::move(job))
{
    if (!job_) {
        job_ = [] {
            QProcess::startDetached(QCoreApplication::applicationFilePath(), jobArguments());
        };
    }
    // A coarse timer: a minute late is no matter, and it costs next to nothing.
    timer_->setTimerType(Qt::VeryCoarseTimer);
    connect(timer_, &QTimer::timeout, this, &DateWatch::check);
    timer_->start(60 * 1000);
}

void DateWatch::check()
{
    const QDate today = toolkit::today();
    if (today == seen_)
        return;
    // Moved on even when the window does not renew, so each change of date runs the job at most
    // once.
    seen_ = today;
    if (autoRenew().windowRenews())
        job_();
}

void watchDate(QObject *parent)
{
    new DateWatch(parent);
}

} // namespace wallpaper::renew
