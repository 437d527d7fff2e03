#include "windows/window_kit.h"

#include "toolkit/units.h"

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
    // A window that is shown anew comes up on top by itself; one already open may be covered.
    const bool wasVisible = w->isVisible();
    w->show();
    if (wasVisible)
        w->raise();
    w->activateWindow();
}

} // namespace windowkit
