// The option menu's commands: extra behaviour, off until the user turns it on. Each option is
// stored in the settings file the moment it changes.
#include "app/appinfo.h"
#include "app/frmpop.h"
#include "app/modsystem.h"
#include "calendar/fill_month.h"
#include "settings/load_save.h"
#include "toolkit/application.h"
#include "toolkit/messagebox.h"

void frmPop::m101_Click(int index)
{
    if (index != LawHolidaysItem)
        return;
    const int value = modSystem::CalendarSettings.LawHolidays == 1 ? 0 : 1;
    const settings::SaveResult saved = modSystem::SaveOption(settings::Field::LawHolidays, value);
    if (!saved.ok) {
        // Nothing changed: the mark and the calendar still show the stored choice.
        toolkit::msgBox(
            QStringLiteral("オプション設定を保存できませんでした。\r\n%1").arg(saved.error),
            toolkit::mb::Exclamation, appinfo::Title);
        return;
    }
    m101(LawHolidaysItem).setChecked(value == 1);
    // The month on show takes the other holidays at once. Selectors holding typed text that is no
    // month leave it as it was, as a refresh would.
    toolkit::runSilently(modSystem::FillMonth);
}
