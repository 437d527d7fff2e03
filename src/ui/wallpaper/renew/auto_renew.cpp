/*
 * Keeps the AutoRenew in use in one function-local static that both functions share.
 */
#include "ui/wallpaper/renew/auto_renew.h"

namespace wallpaper::renew {

namespace {

std::unique_ptr<AutoRenew> &current()
{
    static std::unique_ptr<AutoRenew> renew;
    return renew;
}

} // namespace

AutoRenew &autoRenew()
{
    // Empty again after setAutoRenew(nullptr), so the platform's comes back here.
    if (!current())
        current() = createAutoRenew();
    return *current();
}

void setAutoRenew(std::unique_ptr<AutoRenew> renew)
{
    current() = std::move(renew);
}

} // namespace wallpaper::renew
