/*
 * Resizes the main window and its picture for a size mode and makes the calendar controls match.
 * ApplySizeMode looks up the mode's sizes, shows the selectors and resizes the window and the
 * picture. With rescale it calls ScaleCalendar, which sets element sizes through
 * scaleCalendarElements and then moves the elements with PlaceCalendar. The picture stays hidden
 * during each change and is shown again at the end.
 */
#include "ui/appearance/size_mode.h"

#include "core/appearance/placement_table.h"
#include "core/appearance/size_table.h"
#include "core/toolkit/errors.h"
#include "ui/appearance/placement.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/modsystem.h"

namespace modSystem {

namespace {

// Used for labels, which take height, width and font size from the table.
template<class Control> void setSize(Control *control, const appearance::ElementSize &size)
{
    control->setHeight(size.height);
    control->setWidth(size.width);
    control->setFontSize(size.fontSize);
}

// Used for the selectors, which get only width and font size; their height is not set here.
template<class Control> void setWidthAndFont(Control *control, const appearance::ElementSize &size)
{
    control->setWidth(size.width);
    control->setFontSize(size.fontSize);
}

} // namespace

void ApplySizeMode(int mode, bool rescale)
{
    // Only modes 2 and 3 have a size; fail before the window changes at all.
    const std::optional<appearance::ModeSize> size = appearance::modeSize(mode);
    if (!size)
        toolkit::raiseError(toolkit::err::InvalidCall);
    frmCal &f = frmCal::instance();

    ShowSelectors(true);
    // Hidden while the window changes size, so the stretched picture is drawn once, at the end.
    f.imgPic->setVisible(false);
    f.setWidth(float(size->windowWidthTwips));
    f.setHeight(float(size->windowHeightTwips));
    f.imgPic->setWidth(float(size->pictureWidth));
    f.imgPic->setHeight(float(size->pictureHeight));
    // Without rescale, only the window and the picture change; the calendar keeps its sizes and
    // places.
    if (rescale)
        ScaleCalendar(size->factor, CurPos);
    f.imgPic->setVisible(true);
}

void ScaleCalendar(double factor, int position)
{
    frmCal &f = frmCal::instance();
    f.imgPic->setVisible(false);
    // Sizes are set before placing, so PlaceCalendar lays out elements that already have their new
    // size.
    scaleCalendarElements(factor);

    // A damaged settings file can give a position with no origin: then nothing moves.
    if (const std::optional<appearance::Origin> origin
        = appearance::calendarOrigin(position, CurSize))
        PlaceCalendar(origin->x, origin->y);
    f.imgPic->setVisible(true);
}

void scaleCalendarElements(double factor)
{
    const appearance::ElementSizes s = appearance::elementSizes(factor);
    frmCal &f = frmCal::instance();
    setSize(f.lblY2, s.yearMonthLabel);
    setSize(f.lblM2, s.yearMonthLabel);
    setSize(f.lblYM, s.title);
    setWidthAndFont(f.cboYear, s.yearSelector);
    setWidthAndFont(f.cboMonth, s.monthSelector);
    for (int i = 0; i < 7; ++i)
        setSize(f.lblMon(i), s.cell);
    // Covers all 38 cells, including those left blank for the month.
    for (int i = 0; i < 38; ++i)
        setSize(f.Dy(i), s.cell);
}

void ShowSelectors(bool visible)
{
    frmCal &f = frmCal::instance();
    f.lblY2->setVisible(visible);
    f.lblM2->setVisible(visible);
    f.cboYear->setVisible(visible);
    f.cboMonth->setVisible(visible);
}

} // namespace modSystem
