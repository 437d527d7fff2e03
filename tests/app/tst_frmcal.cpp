/*
 * Checks the calendar form's design-time layout and behaviour, driven through Qt Test with one
 * form built per test function. The label test is table-driven: labels_data supplies a name,
 * caption, rectangle in form units and colour, and labels resolves the name to the form's member
 * before comparing. The menu tests build a frmPop next to the calendar, show and expose the
 * calendar, then send mouse, key, context-menu or tooltip events and read the popup's menu
 * visibility and position. Form_Load is checked last, after fixture::resetState clears the shared
 * program state it writes.
 */
#include "support/program_state.h"
#include "ui/forms/appinfo.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

class TestFrmCal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void designTimeWindow()
    {
        frmCal cal(toolkit::noInstanceLock());
        // The window is frameless and fixed at 641 by 480 pixels at the screen origin.
        QCOMPARE(cal.windowTitle(), QStringLiteral("Sorano(Free) Ver.1.1"));
        QVERIFY(cal.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(cal.size(), QSize(641, 480));
        QCOMPARE(cal.pos(), QPoint(0, 0));
        // The picture spans the whole client area, so any press not taken by a child lands on it.
        QCOMPARE(cal.imgPic->geometry(), QRect(0, 0, 641, 480));
        // The picture lies under everything else.
        QCOMPARE(cal.children().indexOf(cal.imgPic), 0);
    }

    void selectors()
    {
        frmCal cal(toolkit::noInstanceLock());
        QCOMPARE(cal.cboYear->Text(), QStringLiteral("Combo1"));
        QCOMPARE(cal.cboMonth->Text(), QStringLiteral("Combo1"));
        // Both lists are filled at construction, while the edit text keeps the design-time caption
        // rather than the first entry.
        QCOMPARE(cal.cboYear->count(), 12);
        QCOMPARE(cal.cboYear->itemText(0), QStringLiteral("2001"));
        QCOMPARE(cal.cboYear->itemText(11), QStringLiteral("2012"));
        QCOMPARE(cal.cboMonth->count(), 12);
        QCOMPARE(cal.cboMonth->itemText(0), QStringLiteral("01"));
        QCOMPARE(cal.cboMonth->itemText(11), QStringLiteral("12"));
        QVERIFY(cal.cboYear->isEditable());
        // QCOMPARE on floats is a fuzzy comparison, so these unit values match without exact float
        // equality.
        QCOMPARE(cal.cboYear->Left(), 7.988f);
        QCOMPARE(cal.cboMonth->Width(), 36.942f);
        // Typing is only text: no new list entry, no pick.
        cal.cboYear->lineEdit()->setText(QStringLiteral("1999"));
        QTest::keyClick(cal.cboYear->lineEdit(), Qt::Key_Return);
        // Return in the year's line edit must leave the list at its twelve entries.
        QCOMPARE(cal.cboYear->count(), 12);
    }

    void labels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRectF>("units");
        QTest::addColumn<QColor>("color");
        // Labels without an explicit colour are expected to keep the application palette's text
        // colour.
        const QColor text = QApplication::palette().color(QPalette::WindowText);
        QTest::newRow("lblY2") << "lblY2"
                               << "年" << QRectF(63.9, 8, 19.969, 13) << text;
        QTest::newRow("lblM2") << "lblM2"
                               << "月" << QRectF(123.807, 8, 19.969, 13) << text;
        QTest::newRow("lblYM") << "lblYM"
                               << "" << QRectF(47.992, 8, 87.996, 13) << text;
        // The weekday headers sit at top 28, and only Sunday (red) and Saturday (blue) have their
        // own colours.
        QTest::newRow("Sunday") << "lblMon(0)"
                                << "日" << QRectF(3.994, 28, 19.969, 15) << QColor(255, 0, 0);
        QTest::newRow("Wednesday") << "lblMon(3)"
                                   << "水" << QRectF(3.994 + 19.969 * 3, 28, 19.969, 15) << text;
        QTest::newRow("Saturday") << "lblMon(6)"
                                  << "土" << QRectF(3.994 + 19.969 * 6, 28, 19.969, 15)
                                  << QColor(0, 0, 255);
        QTest::newRow("first cell") << "Dy(0)"
                                    << "" << QRectF(3.994, 44, 19.969, 15) << text;
        // Day cells run in rows of seven starting at top 44, each row 16 units lower: cell 13 is
        // column 13 mod 7 = 6 of row 1, so its top is 44 + 16 = 60.
        QTest::newRow("cell 13") << "Dy(13)"
                                 << "" << QRectF(3.994 + 19.969 * 6, 60, 19.969, 15) << text;
        // Cell 37 is column 37 mod 7 = 2 of row 5, giving top 44 + 5 × 16 = 124.
        QTest::newRow("last cell") << "Dy(37)"
                                   << "" << QRectF(3.994 + 19.969 * 2, 124, 19.969, 15) << text;
    }
    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRectF, units);
        QFETCH(QColor, color);
        frmCal cal(toolkit::noInstanceLock());
        toolkit::Label *label = nullptr;
        // mid(7, 1) takes the single digit in "lblMon(3)", and for "Dy(37)" mid(3) gives "37)",
        // which chopped(1) trims to "37".
        if (name == "lblY2")
            label = cal.lblY2;
        else if (name == "lblM2")
            label = cal.lblM2;
        else if (name == "lblYM")
            label = cal.lblYM;
        else if (name.startsWith("lblMon"))
            label = cal.lblMon(name.mid(7, 1).toInt());
        else
            label = cal.Dy(name.mid(3).chopped(1).toInt());
        QCOMPARE(label->Caption(), caption);
        QCOMPARE(label->Left(), float(units.left()));
        QCOMPARE(label->Top(), float(units.top()));
        QCOMPARE(label->Width(), float(units.width()));
        QCOMPARE(label->Height(), float(units.height()));
        // Horizontal units scale by 15.0234375 / 15 before rounding, vertical ones do not: left
        // 3.994 becomes about 4.0002 and width 19.969 about 20.0002, so the first cell is the 4,
        // 44, 20, 15 pixel rectangle.
        QCOMPARE(label->geometry(),
                 QRect(qRound(units.left() * 15.0234375 / 15), qRound(units.top()),
                       qRound(units.width() * 15.0234375 / 15), qRound(units.height())));
        QCOMPARE(label->ForeColor(), color);
        QVERIFY(!label->autoFillBackground());
        QVERIFY(label->Visible());
    }

    void rightPressOpensMenu_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("onPicture");
        QTest::addColumn<bool>("opens");
        // Only the right button opens the menu, whether the press lands on the picture or on the
        // bare window.
        QTest::newRow("right on window") << int(Qt::RightButton) << false << true;
        QTest::newRow("right on picture") << int(Qt::RightButton) << true << true;
        QTest::newRow("left on picture") << int(Qt::LeftButton) << true << false;
        QTest::newRow("middle on picture") << int(Qt::MiddleButton) << true << false;
        QTest::newRow("left on window") << int(Qt::LeftButton) << false << false;
    }
    void rightPressOpensMenu()
    {
        QFETCH(int, button);
        QFETCH(bool, onPicture);
        QFETCH(bool, opens);
        frmCal cal(toolkit::noInstanceLock());
        // The popup form is built before any press, because the assertions read its menu.
        frmPop pop;
        cal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cal));
        // A day cell lets presses through to the picture below it.
        const QPoint at = onPicture ? cal.Dy(10)->geometry().center() : QPoint(300, 300);
        if (!onPicture)
            cal.imgPic->hide();
        QTest::mousePress(&cal, Qt::MouseButton(button), {}, at);
        QCOMPARE(pop.menu->isVisible(), opens);
        if (opens)
            QVERIFY((pop.menu->pos() - cal.mapToGlobal(at)).manhattanLength() < 50);
        pop.menu->hide();
    }

    // The keyboard's menu key (or Shift+F10) opens the command menu at the picture's top left
    // wherever the focus is: on the window, in a selector's text or on the selector itself.
    void menuKeyOpensMenu_data()
    {
        QTest::addColumn<int>("target"); // 0 the window, 1 the month's text, 2 the year selector
        QTest::addColumn<bool>("shiftF10"); // else the menu key's request
        for (const bool shiftF10 : {false, true}) {
            const char *key = shiftF10 ? "Shift+F10" : "menu key";
            QTest::addRow("%s on the window", key) << 0 << shiftF10;
            QTest::addRow("%s in the month selector's text", key) << 1 << shiftF10;
            QTest::addRow("%s on the year selector", key) << 2 << shiftF10;
        }
    }
    void menuKeyOpensMenu()
    {
        QFETCH(int, target);
        QFETCH(bool, shiftF10);
        frmCal cal(toolkit::noInstanceLock());
        frmPop pop;
        cal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cal));
        // The row's target value indexes this array.
        QWidget *const receivers[] = {&cal, cal.cboMonth->lineEdit(), cal.cboYear};
        QWidget *receiver = receivers[target];
        receiver->setFocus();
        if (shiftF10) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
            // The event goes straight to the receiver, so the key handling must work on whichever
            // widget gets it.
            QApplication::sendEvent(receiver, &press);
        } else {
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                      receiver->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(receiver, &menuKey);
        }
        QVERIFY(pop.menu->isVisible());
        // Whatever the receiver, the menu opens near the form's top left rather than at the
        // event's point.
        QVERIFY((pop.menu->pos() - cal.mapToGlobal(QPoint(0, 0))).manhattanLength() < 50);
        pop.menu->hide();
    }

    // Resting the mouse on a day number shows its name, though the number lets presses through
    // to the picture below (the tooltip request reaches the picture first, as Qt sends it).
    void dayTooltips()
    {
        frmCal cal(toolkit::noInstanceLock());
        frmPop pop;
        cal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cal));
        QVERIFY(cal.testAttribute(Qt::WA_AlwaysShowToolTips)); // also when another window has focus
        cal.Dy(10)->setToolTip(QStringLiteral("建国記念の日"));
        cal.Dy(12)->setToolTip(QStringLiteral("振替休日"));
        // The help event is sent to the picture with a point taken from a day cell's geometry, so
        // the picture must look up which cell lies under that point.
        auto rest = [&cal](int cell) {
            const QPoint at = cal.Dy(cell)->geometry().center();
            QHelpEvent help(QEvent::ToolTip, at, cal.mapToGlobal(at));
            QApplication::sendEvent(cal.imgPic, &help);
        };
        rest(10);
        // Tooltips appear asynchronously, so QTRY polls until the condition holds or times out.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("建国記念の日"));
        rest(12);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("振替休日"));
        rest(11); // a day without a name
        // Resting on a cell with no name hides the tooltip that was shown before.
        QTRY_VERIFY(!QToolTip::isVisible());
        // A point near the bottom-left corner lies below the day grid, so the lookup returns an
        // empty string.
        QCOMPARE(cal.dayToolTipAt(cal.mapToGlobal(QPoint(1, 470))), QString());

        // A right press on a named day still opens the menu.
        QTest::mousePress(&cal, Qt::RightButton, {}, cal.Dy(10)->geometry().center());
        QVERIFY(pop.menu->isVisible());
        pop.menu->hide();
    }

    void loadSetsAppDirOrRefuses()
    {
        // The shared state is reset first, so earlier tests' values cannot satisfy the AppDir
        // checks.
        fixture::resetState();
        frmCal free(toolkit::noInstanceLock());
        QVERIFY(free.Form_Load());
        // AppDir must end in a separator and name an existing directory.
        QVERIFY(modSystem::AppDir.endsWith(QDir::separator()));
        QVERIFY(QDir(modSystem::AppDir).exists());
    }
};

// QTEST_MAIN creates the application object and runs each private slot; the moc include is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFrmCal)
#include "tst_frmcal.moc"
