// Small helpers the secondary windows share: twip geometry and the top-left strips.
#pragma once

#include <QSize>

class QWidget;

namespace windowkit {

// Places w at left, top with width x height, all in twips (15 to a pixel).
void setTwipsGeometry(QWidget *w, double left, double top, double width, double height);

// Window flags of a strip: no border or title bar, above all normal windows.
void makeStrip(QWidget *w);
// Shows the strip at the screen's top-left corner at exactly size pixels, above every normal
// window.
void showStrip(QWidget *w, QSize size);

// Shows a loaded window again and brings it to the front.
void bringUp(QWidget *w);

} // namespace windowkit
