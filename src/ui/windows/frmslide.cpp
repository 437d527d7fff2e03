/*
 * Runs the slide show bar, which pages the main window, frmCal, through the stored months either
 * by hand or on a timer. The month and run state live in slideshow::State, and the slideshow rule
 * functions decide each step. The form acts on their outcome: it shows a month through showMonth,
 * tells the user with a message box, or sets the timer. Each path that ends the show sets the
 * timer's interval to 0. One bar is loaded at a time, tracked by a guarded pointer that clears
 * when a window-system close deletes it.
 */
#include "ui/windows/frmslide.h"

#include "core/appearance/size_table.h"
#include "core/toolkit/errors.h"
#include "core/windows/design_font.h"
#include "ui/appearance/size_mode.h"
#include "ui/appearance/text_style.h"
#include "ui/calendar/fill_month.h"
#include "ui/calendar/month_picture.h"
#include "ui/forms/appinfo.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/messagebox.h"
#include "ui/windows/window_kit.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>

namespace {

QPointer<frmSlide> &current()
{
    static QPointer<frmSlide> form;
    return form;
}

// Month m (1..12) maps to index m - 1; at() throws std::out_of_range outside the stored list, and
// m = 0 wraps to a huge index.
const settings::MonthStyle &storedMonth(int m)
{
    return modSystem::CalendarSettings.Months.at(std::size_t(m - 1));
}

// A message box with only OK, titled with the program's title.
void tell(const QString &text)
{
    toolkit::msgBox(text, toolkit::mb::Ok, appinfo::Title);
}

} // namespace

// Without a timer from the caller, the platform's is made.
frmSlide::frmSlide(std::unique_ptr<windowkit::IntervalTimer> timer, QWidget *parent)
    : QWidget(parent)
    , timer_(timer ? std::move(timer) : windowkit::createIntervalTimer())
{
    windowkit::makeStrip(this);
    setWindowTitle(QStringLiteral("Sorano(Free)"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(windowfonts::font(windowfonts::Face::PGothic, 9));

    auto button = [this](const QString &caption, double left, double width) {
        auto *b = new QPushButton(caption, this);
        windowkit::setTwipsGeometry(b, left, 0, width, 315);
        return b;
    };
    cmdPre = button(QStringLiteral("＜"), 0, 555);
    cmdFor = button(QStringLiteral("＞"), 540, 555);
    // A plain list: the interval is always one of the three.
    cboTime = new QComboBox(this);
    cboTime->setFont(windowfonts::font(windowfonts::Face::Gothic, 9));
    for (const QString &caption : slideshow::IntervalCaptions)
        cboTime->addItem(caption);
    // Nothing chosen until Form_Load picks InitialInterval.
    cboTime->setCurrentIndex(-1);
    windowkit::setTwipsGeometry(cboTime, 1200, 0, 1035, 300);
    cmdAuto = button(QStringLiteral("自動"), 2220, 855);
    cmdStop = button(QStringLiteral("停止"), 3060, 855);
    cmdCancel = button(QStringLiteral("キャンセル"), 4020, 1155);
    // Client area of the design, before the bar is cut to its final size.
    resize(5205 / 15, 315 / 15);

    connectButton(cmdPre, &frmSlide::cmdPre_Click);
    connectButton(cmdFor, &frmSlide::cmdFor_Click);
    connectButton(cmdAuto, &frmSlide::cmdAuto_Click);
    connectButton(cmdStop, &frmSlide::cmdStop_Click);
    connectButton(cmdCancel, &frmSlide::cmdCancel_Click);
    // The timer stays quiet until cmdAuto_Click sets an interval; each tick runs Timer1_Timer
    // through toolkit::runHandler.
    timer_->setInterval(0);
    timer_->onTick = [this] {
        toolkit::runHandler([this] { Timer1_Timer(); });
    };
}

frmSlide::~frmSlide()
{
    // The tick callback captures this, so it is cleared before the form goes away.
    timer_->onTick = nullptr;
    timer_->setInterval(0);
}

// One lambda serves every button, calling the given member handler through toolkit::runHandler.
void frmSlide::connectButton(QPushButton *button, void (frmSlide::*handler)())
{
    connect(button, &QPushButton::clicked, this,
            [this, handler] { toolkit::runHandler([this, handler] { (this->*handler)(); }); });
}

// Form_Load runs only for a new bar, so showing it again keeps the month, the interval and the run
// state.
frmSlide &frmSlide::showForm()
{
    if (current()) {
        windowkit::bringUp(current());
        return *current();
    }
    current() = new frmSlide();
    current()->Form_Load();
    return *current();
}

frmSlide *frmSlide::loaded()
{
    return current();
}

void frmSlide::Form_Load()
{
    cboTime->setCurrentIndex(slideshow::InitialInterval);
    windowkit::showStrip(this, QSize(344, 20));
}

// Taken from CurSize each time a month is shown or the show starts, so a size change in between is
// followed.
void frmSlide::setPictureOffset()
{
    pictureOffset_ = slideshow::pictureOffset(modSystem::CurSize);
}

void frmSlide::showMonth(int m)
{
    frmCal &cal = frmCal::instance();
    const auto mode = appearance::modeSize(modSystem::CurSize);
    // A CurSize with no size of its own raises InvalidCall; mode->factor below needs the size.
    if (!mode)
        toolkit::raiseError(toolkit::err::InvalidCall);
    setPictureOffset();
    const settings::MonthStyle &month = storedMonth(m);
    cal.imgPic->setPicture(modSystem::MonthPicture(m, modSystem::CurSize));
    // Two digits, e.g. 3 gives "03".
    cal.cboMonth->setText(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    modSystem::ApplyWeekdayColor(month.Colors[0], month.Colors[1], month.Colors[2]);
    modSystem::FillMonth();
    // Scales by the mode's factor and passes the stored Position plus one.
    modSystem::ScaleCalendar(mode->factor, month.Position + 1);
}

void frmSlide::cmdFor_Click()
{
    // On PressStop the user is told and no month is shown.
    if (slideshow::forward(state_) == slideshow::Outcome::PressStop)
        return tell(slideshow::PressStopMessage);
    showMonth(state_.slideMonth);
}

void frmSlide::cmdPre_Click()
{
    if (slideshow::back(state_) == slideshow::Outcome::PressStop)
        return tell(slideshow::PressStopMessage);
    showMonth(state_.slideMonth);
}

void frmSlide::cmdAuto_Click()
{
    // Only January's picture now; its month, colours and place come with the first tick.
    setPictureOffset();
    frmCal::instance().imgPic->setPicture(modSystem::MonthPicture(1, modSystem::CurSize));
    // The interval follows the chosen entry of cboTime, and the timer gets it from state_.
    slideshow::start(state_, cboTime->currentIndex());
    timer_->setInterval(state_.intervalMs);
}

void frmSlide::Timer1_Timer()
{
    // Finished stops the ticks before telling the user; any other outcome shows the month the
    // rules moved to.
    if (slideshow::tick(state_) == slideshow::Outcome::Finished) {
        timer_->setInterval(0);
        return tell(slideshow::FinishedMessage);
    }
    showMonth(state_.slideMonth);
}

void frmSlide::cmdStop_Click()
{
    // The bar stays open and the month stays as it is.
    slideshow::stop(state_);
    timer_->setInterval(0);
}

void frmSlide::cmdCancel_Click()
{
    slideshow::stop(state_);
    timer_->setInterval(0);
    // Only hidden, not closed, so the bar stays loaded and showForm brings it back with its state.
    hide();
}
