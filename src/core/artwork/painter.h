// The six built-in pictures painted at any size.
#pragma once

#include <QImage>
#include <QSize>

namespace artwork {

inline constexpr int PictureCount = 6;
// Raised whenever a change of the painter changes any picture, so that no cached painting of
// the old one is used.
inline constexpr int PainterVersion = 4;

// Picture p (1..6) painted for size: every size is painted from the same description, composed
// for its own width and height, never scaled from another size. The same picture and size give
// the same pixels every time. An RGB32 image; a null image for a picture outside 1..6 or an
// empty size.
QImage paintPicture(int picture, QSize size);

} // namespace artwork
