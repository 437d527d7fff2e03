/*
 * Picks the scene for a picture number, lets it paint a fresh canvas of the asked size, then
 * finishes that canvas with a seed fixed per picture.
 */
#include "core/artwork/painter.h"

#include "core/artwork/canvas.h"
#include "core/artwork/scenes.h"

#include <cstdint>
#include <utility>

namespace artwork {

QImage paintPicture(int picture, QSize size)
{
    if (picture < 1 || picture > PictureCount || size.isEmpty())
        return {};
    Canvas canvas(size);
    // Pictures count from 1 and scenes from 0, so picture 1 runs scenes[0].
    scenes[std::size_t(picture - 1)](canvas);
    // The seed is 1000 plus the picture number, so picture 4 always gets 1004.
    return std::move(canvas).finish(static_cast<std::uint32_t>(1000 + picture));
}

} // namespace artwork
