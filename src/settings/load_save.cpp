/*
 * Connects the settings file in AppDir to the program's state: loading replaces CalendarSettings
 * and sets the checks of frmPop's items to match, saving writes the dialog's input, and saving an
 * option changes CalendarSettings only when the save reports ok.
 */
#include "settings/load_save.h"

#include "app/frmpop.h"
#include "app/modsystem.h"

namespace modSystem {

QString SettingsPath()
{
    return settings::settingsFilePath(AppDir);
}

void LoadSettings()
{
    CalendarSettings = settings::loadSettingsFile(SettingsPath());

    frmPop &pop = frmPop::instance();
    // Both sizes are unchecked first, so only the loaded size stays checked in m031 and m051.
    for (int size = 2; size <= 3; ++size) {
        pop.m031(size).setChecked(false);
        pop.m051(size).setChecked(false);
    }
    // Size is 2 or 3 after loading; an index outside the arrays would fail here (340).
    pop.m031(CalendarSettings.Size).setChecked(true);
    pop.m051(CalendarSettings.Size).setChecked(true);
    pop.m01(2).setChecked(CalendarSettings.Bold == 1);
    pop.m101(frmPop::LawHolidaysItem).setChecked(CalendarSettings.LawHolidays == 1);
    pop.m101(frmPop::ScreenSizeItem).setChecked(CalendarSettings.ScreenSize == 1);
}

settings::SaveResult SaveSettings(const settings::SettingsInput &input)
{
    return settings::saveSettingsFile(SettingsPath(), input);
}

settings::SaveResult SaveOption(settings::Field field, int value)
{
    const settings::SaveResult saved = settings::saveOptionFile(SettingsPath(), field, value);
    // A failed save leaves CalendarSettings as it was, so memory never holds an option the file
    // did not take.
    if (saved.ok)
        settings::setOption(CalendarSettings, field, value);
    return saved;
}

} // namespace modSystem
