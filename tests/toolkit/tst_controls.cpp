#include "toolkit/controls.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

using toolkit::ComboBox;

namespace {

struct Selector
{
    QWidget window;
    QLineEdit other {&window};
    ComboBox *combo = new ComboBox(&window);
    int clicks = 0;

    Selector()
    {
        for (const char *item : {"2001", "2002", "2003", "2004"})
            combo->addItem(QString::fromLatin1(item));
        combo->setText(QStringLiteral("Combo1"));
        combo->setClickHandler([this] { ++clicks; });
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
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.combo->lineEdit()->selectAll();
        QTest::keyClicks(s.combo->lineEdit(), typed);
        if (leaveByReturn)
            QTest::keyClick(s.combo->lineEdit(), Qt::Key_Return);
        else
            s.other.setFocus();
        QCOMPARE(s.clicks, 0);
        QCOMPARE(s.combo->Text(), typed);
        QCOMPARE(s.combo->count(), 4); // typing never adds to the list
    }

    void choosingFromTheListIsAClick()
    {
        Selector s;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.combo->showPopup();
        QAbstractItemView *view = s.combo->view();
        QTRY_VERIFY(view->isVisible());
        const QRect item = view->visualRect(s.combo->model()->index(2, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        QCOMPARE(s.clicks, 1);
        QCOMPARE(s.combo->Text(), QStringLiteral("2003"));
    }

    void arrowKeyMovesThroughTheListAsAClick()
    {
        Selector s;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.combo->setCurrentIndex(0);
        QTest::keyClick(s.combo, Qt::Key_Down);
        QCOMPARE(s.clicks, 1);
        QCOMPARE(s.combo->Text(), QStringLiteral("2002"));
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
