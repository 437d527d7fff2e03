/*
 * Keeps one process-wide stage, made from the platform's implementation on first request and
 * replaceable at any time.
 */
#include "ui/wallpaper/window_stage.h"

namespace wallpaper {

namespace {

std::unique_ptr<WindowStage> &current()
{
    static std::unique_ptr<WindowStage> stage;
    return stage;
}

} // namespace

WindowStage &windowStage()
{
    // Empty at start or after setWindowStage(nullptr), so a fresh platform stage is made.
    if (!current())
        current() = createWindowStage();
    return *current();
}

void setWindowStage(std::unique_ptr<WindowStage> stage)
{
    current() = std::move(stage);
}

} // namespace wallpaper
