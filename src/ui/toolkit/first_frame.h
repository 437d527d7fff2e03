// Start-up measurement: ends the process once a window's first frame is on screen.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

namespace toolkit {

// Runs job once, right after window's first paint: work the first frame does not need (the
// window icon, for one) waits until that frame is on screen.
inline void afterFirstPaint(QWidget *window, std::function<void()> job)
{
    struct Waiter : QObject
    {
        QWidget *window = nullptr;
        std::function<void()> job;
        bool eventFilter(QObject *receiver, QEvent *event) override
        {
            auto *widget = qobject_cast<QWidget *>(receiver);
            if (job && event->type() == QEvent::Paint && widget && widget->window() == window) {
                // The rest of the frame's paints need not pass through here.
                QCoreApplication::instance()->removeEventFilter(this);
                QTimer::singleShot(0, window, std::exchange(job, nullptr));
                deleteLater();
            }
            return false;
        }
    };
    auto *waiter = new Waiter;
    waiter->window = window;
    waiter->job = std::move(job);
    waiter->setParent(window);
    QCoreApplication::instance()->installEventFilter(waiter);
}

// When SORANO_EXIT_AFTER_FIRST_FRAME is set, the process ends right after window's first
// paint has been flushed, so that an outside timer measures start-up to first frame. end is how
// it ends; it must not return. The program passes its own end, which runs the registered
// cleanups (the instance lock is released, so the next start finds no stale lock).
inline void exitAfterFirstFrameIfAsked(QWidget *window, void (*end)() = nullptr)
{
    if (!qEnvironmentVariableIsSet("SORANO_EXIT_AFTER_FIRST_FRAME"))
        return;
    struct Watcher : QObject
    {
        QWidget *window = nullptr;
        void (*end)() = nullptr;
        bool eventFilter(QObject *receiver, QEvent *event) override
        {
            // Any widget of the window counts: opaque children may cover the window itself.
            auto *widget = qobject_cast<QWidget *>(receiver);
            if (event->type() == QEvent::Paint && widget && widget->window() == window) {
                // Once: the frame paints every child, and a posted end per child would be work
                // the measured start does not do.
                QCoreApplication::instance()->removeEventFilter(this);
                // Posted, so it runs once the paint is done and the frame flushed.
                QTimer::singleShot(0, [end = end] {
                    std::fflush(nullptr);
                    if (end)
                        end();
                    std::_Exit(0);
                });
            }
            return false;
        }
    };
    auto *watcher = new Watcher;
    watcher->window = window;
    watcher->end = end;
    watcher->setParent(window);
    QCoreApplication::instance()->installEventFilter(watcher);
}

} // namespace toolkit
