#include "ui/windows/window_kit.h"

#include "core/toolkit/units.h"

#include <QWidget>

namespace windowkit {

void setTwipsGeometry(QWidget *w, double left, double top, double width, double height)
{
    using toolkit::units::twipsToPixels;
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                   twipsToPixels(height));
}

void makeStrip(QWidget *w)
{
    w->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

void showStrip(QWidget *w, QSize size)
{
    w->setFixedSize(size);
    w->move(0, 0);
    bringUp(w);
}

void bringUp(QWidget *w)
{
    // Raised on every showing: without a window manager a window shown again after hide()
    // comes back where it was in the stacking order, under the main window.
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace windowkit
