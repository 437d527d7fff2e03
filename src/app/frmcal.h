// The main window: the month's picture with the calendar laid over it.
#pragma once

#include "toolkit/checked_array.h"
#include "toolkit/controls.h"
#include "toolkit/instance_lock.h"

#include <QWidget>

#include <memory>

class frmCal : public QWidget
{
public:
    // lock decides whether another instance runs; the default is this desktop session's lock.
    explicit frmCal(std::unique_ptr<toolkit::InstanceLock> lock = nullptr,
                    QWidget *parent = nullptr);
    ~frmCal() override;

    // The main window in use; there is one while the program runs. The first call creates it
    // with lock (the default lock when empty).
    static frmCal &instance(std::unique_ptr<toolkit::InstanceLock> lock = nullptr);

    // The first step of start-up, before anything is read or decoded: takes lock and returns
    // true; or, when another instance holds it, tells the user and returns false. A lock that
    // cannot be made at all is no running instance: the user is told that a second start will
    // not be noticed, lock becomes one that is always free, and the start goes on.
    static bool claimInstance(std::unique_ptr<toolkit::InstanceLock> &lock);

    toolkit::ComboBox *cboYear = nullptr;
    toolkit::ComboBox *cboMonth = nullptr;
    toolkit::Label *lblY2 = nullptr;
    toolkit::Label *lblM2 = nullptr;
    toolkit::Label *lblYM = nullptr;
    toolkit::CheckedArray<toolkit::Label *> lblMon; // 0..6, Sunday first
    toolkit::CheckedArray<toolkit::Label *> Dy; // 0..37, 7 columns from Sunday
    toolkit::PictureBox *imgPic = nullptr;

    // Outer size of the borderless window in twips (15 to a pixel), as last assigned.
    float Width() const { return widthTwips_; }
    float Height() const { return heightTwips_; }
    void setWidth(float twips);
    void setHeight(float twips);

    // Start-up. Returns false, after telling the user, when another instance already runs in
    // this desktop session (claimInstance); the caller then ends the program without showing
    // anything.
    bool Form_Load();

    // Button is a bit set: 1 left, 2 right, 4 middle. A right press opens the command menu at
    // globalPos; nothing else does anything.
    void Form_MouseDown(int Button, const QPoint &globalPos);
    void imgPic_MouseDown(int Button, const QPoint &globalPos);
    // Any close request ends the program at once; it is never refused.
    void Form_QueryUnload();

    void cboYear_Click();
    void cboMonth_Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    std::unique_ptr<toolkit::InstanceLock> lock_;
    float widthTwips_ = 0;
    float heightTwips_ = 0;
};

// The mouse button bits of a press, as the handlers take them.
int mouseButtonBits(Qt::MouseButton button);
