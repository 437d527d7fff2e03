/*
 * Tests msgBox, which shows text under a title with numeric flags and returns the number of the
 * button chosen, with 4 being mb::YesNo. BoxProbe drives a real box: a zero-delay timer set before
 * the call fires inside the box's modal loop, records what it shows and presses a button.
 * setMessageHandler replaces the box with a callback that receives the request, and an empty
 * handler restores the real box so later tests show one again.
 */
#include "core/toolkit/errors.h"
#include "ui/toolkit/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace toolkit;

namespace {

// Presses button on the next message box to appear, after recording what it shows.
struct BoxProbe
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;

    void pressWhenShown(QMessageBox::StandardButton button)
    {
        // The timer fires only once msgBox runs the box's modal loop, so the active modal widget
        // is that box.
        QTimer::singleShot(0, [this, button] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton *b : box->buttons())
                buttons << box->standardButton(b);
            // The buttons are sorted so their order on screen does not matter to the test.
            std::sort(buttons.begin(), buttons.end());
            // NoButton stands for closing the box without pressing any of its buttons.
            if (button == QMessageBox::NoButton)
                box->reject();
            else
                box->button(button)->click();
        });
    }
};

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownBox_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttonCount");
        const int ok = QMessageBox::Ok, yes = QMessageBox::Yes, no = QMessageBox::No;
        // Flags 0 give a single OK button and no icon, and pressing it answers 1.
        QTest::newRow("plain ok") << 0 << "Sorano(Free) Ver.1.1" << ok << 1
                                  << "Sorano(Free) Ver.1.1" << int(QMessageBox::NoIcon) << 1;
        // An empty title is shown as "Sorano".
        QTest::newRow("no title") << 0 << QString() << ok << 1 << "Sorano"
                                  << int(QMessageBox::NoIcon) << 1;
        QTest::newRow("yes") << 4 << "T" << yes << 6 << "T" << int(QMessageBox::NoIcon) << 2;
        QTest::newRow("no") << 4 << "T" << no << 7 << "T" << int(QMessageBox::NoIcon) << 2;
        // Closing a yes/no box answers 7, the same as pressing No.
        QTest::newRow("closed yes/no answers no")
            << 4 << "T" << int(QMessageBox::NoButton) << 7 << "T" << int(QMessageBox::NoIcon) << 2;
        // Flags 48 bring the Warning icon with a single OK.
        QTest::newRow("exclamation") << 48 << "OleSetSub Ver.1.0" << ok << 1 << "OleSetSub Ver.1.0"
                                     << int(QMessageBox::Warning) << 1;
        // 36 is 32 plus 4: the Question icon together with the yes/no buttons of flags 4.
        QTest::newRow("question yes/no")
            << 36 << "T" << yes << 6 << "T" << int(QMessageBox::Question) << 2;
    }
    void shownBox()
    {
        QFETCH(int, flags);
        QFETCH(QString, title);
        QFETCH(int, press);
        QFETCH(int, answer);
        QFETCH(QString, shownTitle);
        QFETCH(int, icon);
        QFETCH(int, buttonCount);
        BoxProbe probe;
        probe.pressWhenShown(QMessageBox::StandardButton(press));
        // The text is split by "\r\n", and the probe checks that the second line is shown.
        QCOMPARE(msgBox(QStringLiteral("一行目\r\n二行目"), flags, title), answer);
        QCOMPARE(probe.title, shownTitle);
        QVERIFY(probe.text.contains(QStringLiteral("二行目")));
        QCOMPARE(int(probe.icon), icon);
        QCOMPARE(probe.buttons.size(), buttonCount);
    }

    void badFlagsFailBeforeShowing()
    {
        // A handler that aborts proves that bad flags are refused before any box is asked for.
        setMessageHandler([](const MessageRequest &) -> int {
            qFatal("no box may be shown for bad flags");
            return 0;
        });
        // Flags 2 and 0x70 are both refused by throwing RuntimeError.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, msgBox(QStringLiteral("x"), 2));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, msgBox(QStringLiteral("x"), 0x70));
        setMessageHandler({});
    }

    void handlerSeesDefaultedTitle()
    {
        MessageRequest seen;
        // The handler's return value becomes msgBox's answer in place of a shown box.
        setMessageHandler([&seen](const MessageRequest &r) {
            seen = r;
            return id::No;
        });
        QCOMPARE(msgBox(QStringLiteral("本文"), mb::YesNo), id::No);
        // The default title is already filled in when the handler sees the request.
        QCOMPARE(seen.title, QStringLiteral("Sorano"));
        QCOMPARE(seen.text, QStringLiteral("本文"));
        QCOMPARE(seen.flags, 4);
        setMessageHandler({});
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
