// The screens' physical pixel sizes, which the wallpaper at the screen's own size is made for.
#pragma once

#include <QList>
#include <QSize>

class QWidget;

namespace toolkit {

// The physical pixel size of the screen the window is on: its logical size times its device
// pixel ratio (a 1440 x 900 screen at 2x gives 2880 x 1800). Empty when there is no screen.
QSize screenPixelSize(const QWidget &window);

// Every screen's physical pixel size, in the window system's order of screens.
QList<QSize> screenPixelSizes();

} // namespace toolkit
