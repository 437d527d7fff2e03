// The option menu's commands: extra behaviour, off until the user turns it on. Each option is
// stored in the settings file the moment it changes.
#include "app/appinfo.h"
#include "app/frmpop.h"
#include "app/modsystem.h"
#include "calendar/fill_month.h"
#include "calendar/today_mark.h"
#include "settings/load_save.h"
#include "toolkit/application.h"
#include "toolkit/messagebox.h"

namespace {

// Stores the option of item as the other of its two values; false, after telling the user, when
// the file could not be written (then nothing changed: the mark and the calendar still show the
// stored choice).
bool toggleOption(frmPop::Items &items, int item, settings::Field field, std::uint8_t current)
{
    const int value = current == 1 ? 0 : 1;
    const settings::SaveResult saved = modSystem::SaveOption(field, value);
    if (!saved.ok) {
        toolkit::msgBox(
            QStringLiteral("オプション設定を保存できませんでした。\r\n%1").arg(saved.error),
            toolkit::mb::Exclamation, appinfo::Title);
        return false;
    }
    items(item).setChecked(value == 1);
    return true;
}

} // namespace

void frmPop::m101_Click(int index)
{
    switch (index) {
    case LawHolidaysItem:
        if (!toggleOption(m101, index, settings::Field::LawHolidays,
                          modSystem::CalendarSettings.LawHolidays))
            return;
        // The month on show takes the other holidays at once. Selectors holding typed text that
        // is no month leave it as it was, as a refresh would.
        toolkit::runSilently(modSystem::FillMonth);
        break;
    case TodayItem:
        if (!toggleOption(m101, index, settings::Field::Today, modSystem::CalendarSettings.Today))
            return;
        // Only the mark changes: the month on show stays, whatever the selectors hold.
        modSystem::MarkToday();
        break;
    default:
        break;
    }
}
