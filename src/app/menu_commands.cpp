// The menu's appearance commands (weight, position, size, colours), help and exit. They change
// only what is on screen; the next month refresh applies the stored settings again.
#include "app/commands.h"
#include "core/appearance/size_table.h"
#include "core/toolkit/appdir.h"
#include "core/toolkit/errors.h"
#include "ui/appearance/size_mode.h"
#include "ui/appearance/text_style.h"
#include "ui/calendar/fill_month.h"
#include "ui/calendar/month_picture.h"
#include "ui/forms/appinfo.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/settings/load_save.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/launcher.h"
#include "ui/toolkit/messagebox.h"
#include "ui/wallpaper/wallpaper_steps.h"
#include "ui/windows/frmabout.h"
#include "ui/windows/frmfont.h"

namespace {

double factorOf(int sizeMode)
{
    const auto mode = appearance::modeSize(sizeMode);
    if (!mode)
        toolkit::raiseError(toolkit::err::InvalidCall);
    return mode->factor;
}

} // namespace

namespace commands {

void m01_Click(frmPop &pop, int index)
{
    if (index == 1)
        frmFont::showForm();
    if (index == 2) {
        const bool bold = !pop.m01(2).Checked();
        pop.m01(2).setChecked(bold);
        modSystem::ApplyBold(bold);
    }
}

void m021_Click(frmPop &pop, int index)
{
    frmCal &cal = frmCal::instance();
    cal.imgPic->setVisible(false);
    const double factor = factorOf(modSystem::CurSize);
    modSystem::CurPos = index;
    modSystem::ScaleCalendar(factor, modSystem::CurPos);
    cal.imgPic->setVisible(true);
    frmPop::markOnly(pop.m021, index);
}

void m031_Click(frmPop &pop, int index)
{
    // Any failure ends the command silently; what was done stays.
    toolkit::runSilently([&] {
        // A new size now would spoil the capture another command is waiting for.
        if (wallpaper::CaptureLayout::held() && index != modSystem::CurSize) {
            wallpaper::refuseWhileCapturing();
            return;
        }
        frmCal &cal = frmCal::instance();
        modSystem::CurSize = std::uint8_t(index);
        modSystem::ApplySizeMode(modSystem::CurSize, false);
        // The 800 x 600 version, stretched; the next refresh shows the one of the new size.
        cal.imgPic->setPicture(modSystem::MonthPicture(modSystem::CurMonth, 2));
        modSystem::ScaleCalendar(factorOf(modSystem::CurSize), modSystem::CurPos);
        cal.repaint();
        pop.markSize(modSystem::CurSize);
    });
}

void m071_Click(frmPop &pop, int index)
{
    modSystem::ApplyWeekdayColor(index, modSystem::SaturdayColor, modSystem::HolidayColor);
    frmPop::markOnly(pop.m071, index);
}

void m072_Click(frmPop &pop, int index)
{
    modSystem::SaturdayColor = index;
    modSystem::FillMonth();
    frmPop::markOnly(pop.m072, index);
}

void m073_Click(frmPop &pop, int index)
{
    modSystem::HolidayColor = index;
    modSystem::FillMonth();
    frmPop::markOnly(pop.m073, index);
}

void m09_Click(frmPop &, int index)
{
    switch (index) {
    case 1: {
        const QString path = toolkit::shippedFile(
            modSystem::AppDir, toolkit::installedDataDirectory(), QStringLiteral("Sorano.hlp"));
        if (!toolkit::launcher().showHelp(path)) {
            toolkit::msgBox(QStringLiteral("ヘルプファイルを開けませんでした。\r\n%1").arg(path),
                            toolkit::mb::Exclamation, appinfo::Title);
        }
        break;
    }
    case 2:
        frmAbout::showForm();
        break;
    case 3:
        toolkit::msgBox(QStringLiteral("悲しいけどお別れですね。\r\nまた起動してくださいね。"),
                        toolkit::mb::Ok, appinfo::Title);
        toolkit::endProgram(0);
    default:
        break;
    }
}

} // namespace commands
