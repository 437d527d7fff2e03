// The option menu's commands: extra behaviour, off until the user turns it on. Each option is
// stored in the settings file the moment it changes.
#include "app/appinfo.h"
#include "app/frmpop.h"
#include "app/modsystem.h"
#include "calendar/fill_month.h"
#include "settings/load_save.h"
#include "toolkit/application.h"
#include "toolkit/messagebox.h"

namespace {

// Stores the other value of an option; false, after telling the user, when it could not be
// stored (nothing changed then: the mark still shows the stored choice).
bool toggleOption(settings::Field field, std::uint8_t current, int &value)
{
    value = current == 1 ? 0 : 1;
    const settings::SaveResult saved = modSystem::SaveOption(field, value);
    if (!saved.ok) {
        toolkit::msgBox(
            QStringLiteral("オプション設定を保存できませんでした。\r\n%1").arg(saved.error),
            toolkit::mb::Exclamation, appinfo::Title);
        return false;
    }
    return true;
}

} // namespace

void frmPop::m101_Click(int index)
{
    int value = 0;
    switch (index) {
    case LawHolidaysItem:
        if (!toggleOption(settings::Field::LawHolidays, modSystem::CalendarSettings.LawHolidays,
                          value))
            return;
        m101(LawHolidaysItem).setChecked(value == 1);
        // The month on show takes the other holidays at once. Selectors holding typed text that
        // is no month leave it as it was, as a refresh would.
        toolkit::runSilently(modSystem::FillMonth);
        break;
    case ScreenSizeItem:
        // Read by the wallpaper setter when it next runs; nothing on show changes.
        if (toggleOption(settings::Field::ScreenSize, modSystem::CalendarSettings.ScreenSize,
                         value))
            m101(ScreenSizeItem).setChecked(value == 1);
        break;
    default:
        break;
    }
}
