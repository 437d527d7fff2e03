/*
 * Converts a QScreen's logical size to device pixels by its own ratio, for the window's screen (or
 * the primary one) or for every screen.
 */
#include "ui/toolkit/screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace toolkit {

namespace {

QSize physicalSize(const QScreen &screen)
{
    const qreal ratio = screen.devicePixelRatio();
    // qRound keeps fractional ratios whole: a width of 1280 at 1.25 gives 1600.
    return {qRound(screen.size().width() * ratio), qRound(screen.size().height() * ratio)};
}

} // namespace

QSize screenPixelSize(const QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? physicalSize(*screen) : QSize();
}

QList<QSize> screenPixelSizes()
{
    QList<QSize> sizes;
    for (const QScreen *screen : QGuiApplication::screens())
        sizes.append(physicalSize(*screen));
    return sizes;
}

} // namespace toolkit
