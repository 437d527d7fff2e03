// Secondary windows on a real X server without a window manager: shown again, each comes up
// in front of the main window, as it does under any window manager.
#include "ui/windows/window_kit.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <X11/Xlib.h>

namespace {

// Position of window among the root's children, bottom first; -1 when it is not one of them.
int stackingPlace(Window window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    int place = -1;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            if (children[i] == window)
                place = int(i);
        }
        if (children)
            XFree(children);
    }
    XCloseDisplay(display);
    return place;
}

bool inFront(QWidget &a, QWidget &b)
{
    return stackingPlace(Window(a.winId())) > stackingPlace(Window(b.winId()));
}

} // namespace

class TestX11Stacking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run under xvfb-run");
    }

    void shownAgainComesToTheFront()
    {
        QWidget main;
        main.setGeometry(0, 0, 400, 300);
        QWidget secondary(nullptr, Qt::Window);
        secondary.setGeometry(50, 50, 200, 100);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main, 15000));
        windowkit::bringUp(&secondary);
        QVERIFY(QTest::qWaitForWindowExposed(&secondary, 15000));
        QTRY_VERIFY_WITH_TIMEOUT(inFront(secondary, main), 15000);

        // Hidden by its own button, then the main window clicked to the front.
        secondary.hide();
        main.raise();
        QTRY_VERIFY_WITH_TIMEOUT(inFront(main, secondary), 15000);

        windowkit::bringUp(&secondary);
        QVERIFY(QTest::qWaitForWindowExposed(&secondary, 15000));
        QTRY_VERIFY_WITH_TIMEOUT(inFront(secondary, main), 15000);

        // Already shown and covered: brought up as well.
        main.raise();
        QTRY_VERIFY_WITH_TIMEOUT(inFront(main, secondary), 15000);
        windowkit::bringUp(&secondary);
        QTRY_VERIFY_WITH_TIMEOUT(inFront(secondary, main), 15000);
    }
};

QTEST_MAIN(TestX11Stacking)
#include "tst_x11_stacking.moc"
