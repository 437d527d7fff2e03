// The six built-in pictures, one scene each, painted at any size from the same description.
#pragma once

#include "core/artwork/canvas.h"

#include <array>

namespace artwork {

void paintSpringBlossoms(Canvas &canvas); // 1: cherry blossom over a spring river
void paintRainyHydrangea(Canvas &canvas); // 2: hydrangeas in early-summer rain
void paintSummerSea(Canvas &canvas); // 3: a summer sea under tall clouds
void paintAutumnMaples(Canvas &canvas); // 4: maples over a still autumn pond
void paintWinterMountain(Canvas &canvas); // 5: a snow mountain on a clear winter day
void paintStarryTwilight(Canvas &canvas); // 6: first stars over a lake at dusk

using SceneFn = void (*)(Canvas &);

// Picture p (1..6) is scenes[p - 1].
inline constexpr std::array<SceneFn, 6> scenes = {
    paintSpringBlossoms, paintRainyHydrangea, paintSummerSea,
    paintAutumnMaples,   paintWinterMountain, paintStarryTwilight,
};

} // namespace artwork
