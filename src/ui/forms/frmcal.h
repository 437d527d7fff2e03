// The main window: the month's picture with the calendar laid over it.
#pragma once

#include "core/toolkit/checked_array.h"
#include "core/toolkit/instance_lock.h"
#include "ui/toolkit/controls.h"

#include <QWidget>

#include <functional>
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

    // The calendar's text font as the first refresh will set it: the Japanese faces at the
    // pixel size of the stored size mode, bold or not. Set before the first widget exists (it
    // becomes the application font too), the controls are built with it, so the only font
    // engine loaded at start is the one the first frame draws with. Without it the controls
    // start at the design-time 9 points. Their FontSize is the design-time value either way.
    static QFont startTextFont(int sizeMode, bool bold);
    static void setStartTextFont(const QFont &font);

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

    // What the program does on the window's events. The program sets these once at start
    // (app/form_events.h): the form lays out its controls and raises its events, and calls
    // nothing above it. An event without a handler does nothing.
    struct Events
    {
        // The rest of start-up, once the lock is held and the program's folder known.
        std::function<void(frmCal &)> Form_Load;
        std::function<void()> cboYear_Click, cboMonth_Click;
    };
    static Events &events();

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

    // The tooltip of the day number under globalPos (its holiday's name), or an empty text.
    QString dayToolTipAt(const QPoint &globalPos) const;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    const toolkit::Label *dayAt(const QPoint &globalPos) const;
    std::unique_ptr<toolkit::InstanceLock> lock_;
    float widthTwips_ = 0;
    float heightTwips_ = 0;
};

// The mouse button bits of a press, as the handlers take them.
int mouseButtonBits(Qt::MouseButton button);
