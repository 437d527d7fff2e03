// The slide show: a bar at the screen's top-left that pages the main window through the year.
#pragma once

#include "core/windows/slide_rules.h"
#include "ui/toolkit/interval_timer.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QPushButton;

class frmSlide : public QWidget
{
public:
    // timer stands in for the real one (tests drive the ticks by hand).
    explicit frmSlide(std::unique_ptr<windowkit::IntervalTimer> timer = nullptr,
                      QWidget *parent = nullptr);
    ~frmSlide() override;

    // The menu's command: loads the bar on first use, otherwise shows it again as it was left
    // (month and interval kept). Returns the loaded window.
    static frmSlide &showForm();
    // The loaded bar, or nullptr before the first showing and after a window-system close.
    static frmSlide *loaded();

    QPushButton *cmdPre = nullptr;
    QPushButton *cmdFor = nullptr;
    QComboBox *cboTime = nullptr;
    QPushButton *cmdAuto = nullptr;
    QPushButton *cmdStop = nullptr;
    QPushButton *cmdCancel = nullptr;
    windowkit::IntervalTimer &Timer1() { return *timer_; }

    int SlideMonth() const { return state_.slideMonth; }
    bool AutoRun() const { return state_.autoRun; }
    int PictureOffset() const { return pictureOffset_; }

    // Chooses the 5-second interval and puts the bar at the top-left, top-most.
    void Form_Load();
    void cmdFor_Click();
    void cmdPre_Click();
    void cmdAuto_Click();
    void cmdStop_Click();
    void cmdCancel_Click();
    void Timer1_Timer();

private:
    // Shows month m (1..12) in the main window as stored: picture, month text, colours, grid,
    // size and place. Failures (a settings value without a picture or a place) propagate.
    void showMonth(int m);
    void setPictureOffset();
    void connectButton(QPushButton *button, void (frmSlide::*handler)());

    std::unique_ptr<windowkit::IntervalTimer> timer_;
    slideshow::State state_;
    int pictureOffset_ = 0;
};
