// The option menu's commands: extra behaviour, off until the user turns it on but for the law's
// holidays, which the program's own rules get wrong. Each option is stored in the settings file
// the moment it changes.
#include "app/commands.h"
#include "ui/calendar/fill_month.h"
#include "ui/calendar/today_mark.h"
#include "ui/forms/appinfo.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/settings/frmcalendars.h"
#include "ui/settings/load_save.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/messagebox.h"
#include "ui/wallpaper/renew/auto_renew.h"

namespace {

// Turns renewing the wallpaper on or off as the item asks, the opposite of what is in force.
// A failure is told and changes nothing; the mark shows what is in force either way.
void toggleAutoRenew(frmPop &pop)
{
    wallpaper::renew::AutoRenew &renew = wallpaper::renew::autoRenew();
    const bool on = !renew.isOn();
    const wallpaper::renew::Result done
        = on ? renew.turnOn(wallpaper::renew::runningProgram()) : renew.turnOff();
    if (!done.ok) {
        toolkit::msgBox((on ? QStringLiteral("壁紙の自動更新を設定できませんでした。\r\n%1")
                            : QStringLiteral("壁紙の自動更新を解除できませんでした。\r\n%1"))
                            .arg(done.error),
                        toolkit::mb::Exclamation, appinfo::Title);
    } else {
        const settings::SaveResult saved
            = modSystem::SaveOption(settings::Field::AutoRenew, on ? 1 : 0);
        if (!saved.ok)
            toolkit::msgBox(
                QStringLiteral("オプション設定を保存できませんでした。\r\n%1").arg(saved.error),
                toolkit::mb::Exclamation, appinfo::Title);
    }
    commands::showOptionStates(pop);
}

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

namespace commands {

void showOptionStates(frmPop &pop)
{
    pop.m101(frmPop::AutoRenewItem).setChecked(wallpaper::renew::autoRenew().isOn());
}

void m10_Click(frmPop &pop)
{
    showOptionStates(pop);
}

void m101_Click(frmPop &pop, int index)
{
    switch (index) {
    case frmPop::LawHolidaysItem:
        if (!toggleOption(pop.m101, index, settings::Field::LawHolidays,
                          modSystem::CalendarSettings.LawHolidays))
            return;
        // The month on show takes the other holidays at once. Selectors holding typed text that
        // is no month leave it as it was, as a refresh would.
        toolkit::runSilently(modSystem::FillMonth);
        break;
    case frmPop::AutoRenewItem:
        toggleAutoRenew(pop);
        break;
    case frmPop::TodayItem:
        if (!toggleOption(pop.m101, index, settings::Field::Today,
                          modSystem::CalendarSettings.Today))
            return;
        // Only the mark changes: the month on show stays, whatever the selectors hold.
        modSystem::MarkToday();
        break;
    case frmPop::CalendarsItem:
        frmCalendars::showForm();
        break;
    case frmPop::ScreenSizeItem:
        // Read by the wallpaper setter when it next runs; nothing on show changes.
        toggleOption(pop.m101, index, settings::Field::ScreenSize,
                     modSystem::CalendarSettings.ScreenSize);
        break;
    default:
        break;
    }
}

} // namespace commands
