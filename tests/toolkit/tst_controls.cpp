/*
 * Tests toolkit::ComboBox and toolkit::Label in real windows. The combo's click handler must fire
 * only when the user picks from the list or steps through it with an arrow key. It must not fire
 * when the program sets the text or the user types. Typed text must stay as typed, and the open
 * list must mark the entry that matches the text. The combo's height must equal a stock editable
 * QComboBox's size hint, and a shrinking label's caption must fit its box.
 */
#include "ui/toolkit/controls.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

using toolkit::ComboBox;

namespace {

// A shown window holding a combo with four year entries and a line edit that focus can move to;
// clicks counts each call of the click handler.
struct Selector
{
    QWidget window;
    QLineEdit other {&window};
    // Parented to window, which deletes it.
    ComboBox *combo = new ComboBox(&window);
    int clicks = 0;

    Selector()
    {
        for (const char *item : {"2001", "2002", "2003", "2004"})
            combo->addItem(QString::fromLatin1(item));
        combo->setText(QStringLiteral("Combo1"));
        combo->setClickHandler([this] { ++clicks; });
        // Puts the line edit 40 pixels lower so that it does not lie under the combo.
        other.move(0, 40);
        window.show();
        combo->setFocus();
    }
};

} // namespace

class TestControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingTextIsNotAClick()
    {
        Selector s;
        s.combo->setText(QStringLiteral("2003"));
        QCOMPARE(s.combo->Text(), QStringLiteral("2003"));
        QCOMPARE(s.clicks, 0);
    }

    void typedTextIsNotAClick_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leaveByReturn");
        // Each text is left by Return or by moving focus to the other field, both for an entry and
        // for a text that is none; no way may call the handler.
        QTest::newRow("matching entry, Return") << "2004" << true;
        QTest::newRow("matching entry, focus leaves") << "2004" << false;
        QTest::newRow("no such entry, Return") << "1999" << true;
        QTest::newRow("no such entry, focus leaves") << "1999" << false;
    }
    void typedTextIsNotAClick()
    {
        QFETCH(QString, typed);
        QFETCH(bool, leaveByReturn);
        Selector s;
        // Typed keys reach only an active window, so each typing test waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        // Selecting all first makes the typed keys replace the current text instead of adding to
        // it.
        s.combo->lineEdit()->selectAll();
        QTest::keyClicks(s.combo->lineEdit(), typed);
        if (leaveByReturn)
            QTest::keyClick(s.combo->lineEdit(), Qt::Key_Return);
        else
            s.other.setFocus();
        QCOMPARE(s.clicks, 0);
        QCOMPARE(s.combo->Text(), typed);
        // Four is the count Selector fills in, so this shows that Return left no new entry.
        QCOMPARE(s.combo->count(), 4); // typing never adds to the list
    }

    // Qt's inline completion would make "200" into "2001" when the field is left.
    void typedPrefixStaysAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leaveByTab");
        QTest::newRow("prefix of four entries, Tab") << "200" << true;
        QTest::newRow("prefix of four entries, Return") << "200" << false;
        QTest::newRow("prefix of one entry, Tab") << "2003 " << true;
        QTest::newRow("one digit, Tab") << "2" << true;
    }
    void typedPrefixStaysAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, leaveByTab);
        Selector s;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.combo->lineEdit()->selectAll();
        QTest::keyClicks(s.combo->lineEdit(), typed);
        QTest::keyClick(s.combo->lineEdit(), leaveByTab ? Qt::Key_Tab : Qt::Key_Return);
        QCOMPARE(s.combo->Text(), typed);
        QCOMPARE(s.clicks, 0);
    }

    // The open list shows the entry that the box's text names, whether the text was set by the
    // program or typed.
    void openListShowsTheBoxsText_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shown");
        // shown is the list's current row: 2003 is row 2, 2004 row 3, and -1 means that no row is
        // marked because the text matches no entry.
        QTest::newRow("set, an entry") << false << "2003" << 2;
        QTest::newRow("set, no entry") << false << "1999" << -1;
        QTest::newRow("typed, an entry") << true << "2004" << 3;
    }
    void openListShowsTheBoxsText()
    {
        QFETCH(bool, typed);
        QFETCH(QString, text);
        QFETCH(int, shown);
        Selector s;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        // Starting from 2001, row 0, makes the list move its current row to follow the text, or
        // clear it for 1999.
        s.combo->setText(QStringLiteral("2001"));
        if (typed) {
            s.combo->lineEdit()->selectAll();
            QTest::keyClicks(s.combo->lineEdit(), text);
        } else {
            s.combo->setText(text);
        }
        s.combo->showPopup();
        // QTRY_VERIFY processes events until the list is visible instead of checking once.
        QTRY_VERIFY(s.combo->view()->isVisible());
        QCOMPARE(s.combo->view()->currentIndex().row(), shown);
        QCOMPARE(s.combo->Text(), text);
        s.combo->hidePopup();
        // Opening and closing the list is no click either.
        QCOMPARE(s.clicks, 0);
    }

    // The box is as high as a stock editable box with the same font and entries.
    void heightIsQtsForTheFont_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::newRow("design size") << 16 << false;
        QTest::newRow("large mode, bold") << 20 << true;
        QTest::newRow("tiny") << 6 << false;
        QTest::newRow("huge") << 48 << true;
    }
    void heightIsQtsForTheFont()
    {
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QWidget window;
        ComboBox combo(&window);
        QComboBox stock(&window);
        stock.setEditable(true);
        QFont font = combo.font();
        font.setPixelSize(pixels);
        font.setBold(bold);
        // Both boxes get the same font and the same 41 years, so a difference in height can only
        // come from ComboBox.
        for (QComboBox *box : {static_cast<QComboBox *>(&combo), &stock}) {
            box->setFont(font);
            for (int year = 1990; year <= 2030; ++year)
                box->addItem(QString::number(year));
        }
        // Whatever height 20 units would give, the box's height is expected to equal the stock
        // box's size hint.
        combo.setUnitGeometry(0, 0, 80, 20);
        QCOMPARE(combo.height(), stock.sizeHint().height());
    }

    void choosingFromTheListIsAClick()
    {
        Selector s;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.combo->showPopup();
        QAbstractItemView *view = s.combo->view();
        QTRY_VERIFY(view->isVisible());
        // Row 2 is 2003; the click goes to the centre of its rectangle in the viewport, which
        // takes the view's mouse input.
        const QRect item = view->visualRect(s.combo->model()->index(2, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        QCOMPARE(s.clicks, 1);
        QCOMPARE(s.combo->Text(), QStringLiteral("2003"));
    }

    void arrowKeyMovesThroughTheListAsAClick()
    {
        Selector s;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        // setCurrentIndex from the program counts no click; Down from row 0 to row 1, 2002, counts
        // one.
        s.combo->setCurrentIndex(0);
        QTest::keyClick(s.combo, Qt::Key_Down);
        QCOMPARE(s.clicks, 1);
        QCOMPARE(s.combo->Text(), QStringLiteral("2002"));
    }

    // A caption wider than its box is drawn smaller, whole; one that fits keeps its size.
    void captionShrinksToFitItsBox_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("shrinks");
        // At size 12 in a box of 40 by 20 units, "MON" fits and "WEDNESDAY" does not.
        QTest::newRow("fits") << "MON" << false;
        QTest::newRow("too wide") << "WEDNESDAY" << true;
    }
    void captionShrinksToFitItsBox()
    {
        QFETCH(QString, caption);
        QFETCH(bool, shrinks);
        QWidget window;
        window.resize(200, 100);
        auto *label = new toolkit::Label(&window, caption);
        label->setUnitGeometry(0, 0, 40, 20);
        label->setFontSize(12);
        label->setShrinkToFit(true);
        // assigned is the pixel size that setFontSize gave the font, and drawn is the size the
        // label paints with; FontSize() still reports 12 after shrinking.
        const int assigned = label->font().pixelSize();
        const int drawn = label->drawnPixelSize();
        QCOMPARE(label->FontSize(), 12.0f);
        QCOMPARE(drawn < assigned, shrinks);
        QFont f = label->font();
        f.setPixelSize(drawn);
        // At the drawn size the whole caption is no wider than the contents rectangle.
        QVERIFY(QFontMetrics(f).horizontalAdvance(caption) <= label->contentsRect().width());

        // The caption is painted at all, in the label's colour.
        QImage shot(label->size(), QImage::Format_RGB32);
        shot.fill(Qt::white);
        label->render(&shot);
        // Counts pixels darker than mid grey on the white background; more than 10 of them shows
        // that text was drawn.
        int ink = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                ink += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
        }
        QVERIFY(ink > 10);
    }
};

// QTEST_MAIN, unlike the GUI-less main of the other toolkit tests, because these tests show
// widgets.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
