// The popup command menu: every command of the program hangs in this one tree.
#pragma once

#include "core/toolkit/checked_array.h"
#include "ui/toolkit/menu.h"

#include <QMenu>
#include <QWidget>

#include <functional>

class frmPop : public QWidget
{
public:
    explicit frmPop(QWidget *parent = nullptr);
    ~frmPop() override;

    // The menu form the program uses; created on first use, never shown itself.
    static frmPop &instance();
    // The menu form if it has been created. The start creates none: nothing shows the menu before
    // the first right click, and a form created later marks what the state holds (see
    // showState), so code that keeps the marks up to date may skip a form that does not exist.
    static frmPop *loaded();

    using Items = toolkit::CheckedArray<toolkit::MenuItem>;
    // Clears every mark of items, then marks index.
    static void markOnly(Items &items, int index);

    // The items of the option menu m101, by index.
    static constexpr int LawHolidaysItem = 1; // holidays by the law in force
    static constexpr int AutoRenewItem = 2; // the desktop wallpaper renews itself
    static constexpr int TodayItem = 3; // today's day number marked
    static constexpr int ScreenSizeItem = 4; // the wallpaper setter at the screen's own size
    static constexpr int CalendarsItem = 5; // the user's own calendars (a dialog)
    // The item of m051 that makes the wallpaper at the screen's own size.
    static constexpr int ScreenSizeWallpaper = 4;

    QMenu *menu = nullptr; // the root, opened by the main window
    Items m01; // 1 font, 2 bold
    QMenu *m07 = nullptr; // colours
    QMenu *m07a = nullptr, *m07b = nullptr, *m07c = nullptr;
    Items m071, m072, m073; // 0..15 weekday, Saturday and holiday colour
    QMenu *m02 = nullptr;
    Items m021; // 1..5 calendar position
    QMenu *m03 = nullptr;
    Items m031; // 2..3 size mode
    Items m04; // 1 settings dialog, 2 slide show
    QAction *s1 = nullptr;
    QMenu *m05 = nullptr;
    Items m051; // 2..3 wallpaper file at a size mode, 4 at the screen's own size
    QMenu *m06 = nullptr;
    Items m061; // 1 with calendar, 2 without, 3 any file
    QMenu *m10 = nullptr; // options: every extra command lives here
    Items m101; // options, from 1
    QAction *s2 = nullptr;
    Items m09; // 1 help, 2 about, 3 exit

    // What the program does when the menu is used, given the form and the item's index. The
    // program sets these once at start (app/form_events.h): the form lays out the menu and raises
    // its events, and calls nothing above it. An event without a handler does nothing.
    struct Events
    {
        std::function<void(frmPop &, int)> m01_Click, m021_Click, m031_Click, m04_Click, m051_Click,
            m061_Click, m071_Click, m072_Click, m073_Click, m09_Click, m101_Click;
        // A submenu opening, as a menu title's click raises it: the option menu's marks that
        // show a state of the system are refreshed then.
        std::function<void(frmPop &)> m10_Click;
    };
    static Events &events();

    // One click handler per array, given the item's index: each raises its event.
    virtual void m01_Click(int index);
    virtual void m021_Click(int index);
    virtual void m031_Click(int index);
    virtual void m04_Click(int index);
    virtual void m051_Click(int index);
    virtual void m061_Click(int index);
    virtual void m071_Click(int index);
    virtual void m072_Click(int index);
    virtual void m073_Click(int index);
    virtual void m09_Click(int index);
    virtual void m101_Click(int index);

    // Marks the size, weight and options the settings loaded last hold.
    void showSettings();
    // Marks size mode size (2 or 3) in both size menus, m031 and m051; 0 marks neither.
    void markSize(int size);

private:
    // Marks everything the loads and refreshes so far would have marked on a form that existed.
    void showState();
    void connectArray(const Items &items, void (frmPop::*handler)(int));
};
