/*
 * Tests the about window, with the desktop opener swapped for a fake that records addresses.
 * FakeLauncher installs a RecordingLauncher for one test and removes it when the test ends, so the
 * test can read what was opened and choose whether the opener succeeds, fails or throws. The tests
 * cover the site constants, the window's texts and layout, link colours on press and release,
 * failure messages, and how closing unloads the window so the next opening builds a new one.
 */
#include "support/app_fixture.h"

#include "core/toolkit/errors.h"
#include "core/windows/about_info.h"
#include "ui/toolkit/launcher.h"
#include "ui/windows/frmabout.h"

#include <QFontInfo>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Records every address it is asked to open and answers as the test says.
class RecordingLauncher : public toolkit::Launcher
{
public:
    // Points at the list held by the FakeLauncher that made this launcher, so the test reads
    // recorded addresses without holding the launcher itself.
    QList<QUrl> *opened;
    bool succeed = true;
    int throwNumber = 0; // when set, fails with this RuntimeError instead of answering

    explicit RecordingLauncher(QList<QUrl> *o)
        : opened(o)
    { }
    bool showHelp(const QString &) override { return false; }
    // The address is recorded before the outcome is decided, so a call that fails or throws still
    // counts as one opening; failureIsReported relies on this.
    bool openUrl(const QUrl &url) override
    {
        opened->append(url);
        if (throwNumber)
            throw toolkit::RuntimeError(throwNumber, "接続できません。");
        return succeed;
    }
};

// Kept on the stack for the whole test; the destructor takes the fake out again, so it does not
// carry over into the next test.
struct FakeLauncher
{
    QList<QUrl> opened;
    RecordingLauncher *fake;
    FakeLauncher()
    {
        auto l = std::make_unique<RecordingLauncher>(&opened);
        // The raw pointer is taken before ownership moves into setLauncher, so the test can still
        // set succeed and throwNumber after installing the fake.
        fake = l.get();
        toolkit::setLauncher(std::move(l));
    }
    ~FakeLauncher() { toolkit::setLauncher(nullptr); }
};

// Delivers pending DeferredDelete events, so a window scheduled for deletion is really destroyed
// before loaded() is checked; without this loaded() could still return the closing window.
void settleDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A link is Blue at rest and Red while the button is held on it.
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

} // namespace

class tst_FrmAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both site constants must parse under strict rules as https addresses on a .example host, and
    // must differ from each other.
    void sitesAreInventedAddresses()
    {
        const about::Site sites[] = {about::ArtistSite, about::ProgrammerSite};
        for (const about::Site &site : sites) {
            const QUrl url(site.address, QUrl::StrictMode);
            QVERIFY2(url.isValid(), qPrintable(site.address));
            QCOMPARE(url.scheme(), u"https"_s);
            // A reserved name: the links lead nowhere real.
            QVERIFY2(url.host().endsWith(u".example"_s), qPrintable(site.address));
        }
        QVERIFY(about::ArtistSite.address != about::ProgrammerSite.address);
    }

    void windowShowsTitleCreditsAndLinks()
    {
        fixture::App app(QDate(2004, 5, 12), {});
        FakeLauncher launcher;
        // Triggering this action loads the about window and shows it without making it modal;
        // loaded() then returns that instance.
        app.pop.m09(2).action()->trigger();
        frmAbout *form = frmAbout::loaded();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QVERIFY(!form->isModal());
        QCOMPARE(form->windowTitle(), u"Sorano(Free) Ver.1.1"_s);
        QCOMPARE(form->size(), QSize(195, 202));
        QCOMPARE(form->lblAbout->text(), u"Sorano(Free) Ver.1.1"_s);
        QVERIFY(form->lblAbout->font().bold());
        QCOMPARE(form->Label2->text(), about::ArtistCredit);
        QCOMPARE(form->Label1->text(), about::ProgrammerCredit);
        QCOMPARE(form->lblLicense->text(), u"ライセンス：MIT"_s);
        QCOMPARE(form->Label6->text(), about::ArtistSite.linkText);
        QCOMPARE(form->Label8->text(), about::ProgrammerSite.linkText);
        QCOMPARE(form->Label6->toolTip(), about::ArtistSite.address);
        QCOMPARE(form->Label8->toolTip(), about::ProgrammerSite.address);
        for (LinkLabel *link : {form->Label6, form->Label8}) {
            QCOMPARE(link->ForeColor(), Blue);
            QVERIFY(link->font().underline());
        }
        // Every text fits the part of its box that the frame shows, in the face it is drawn with.
        for (QLabel *l :
             {form->lblAbout, form->Label2, form->Label1, form->lblLicense,
              static_cast<QLabel *>(form->Label6), static_cast<QLabel *>(form->Label8)}) {
            const QFontMetrics fm(l->font());
            // The visible width is the label's own width, clipped where the frame ends: a label at
            // x 10 that is 200 wide, in a frame 195 wide, shows 185.
            const int visible = std::min(l->width(), form->fraAbout->width() - l->x());
            QVERIFY2(fm.horizontalAdvance(l->text()) <= visible, qPrintable(l->text()));
            QVERIFY2(fm.height() <= l->height(), qPrintable(l->text()));
        }
        // Opening it again brings up the same window.
        app.pop.m09(2).action()->trigger();
        QCOMPARE(frmAbout::loaded(), form);
        // The test deletes the window the action created before the fixture and the fake launcher
        // go out of scope.
        delete form;
    }

    // Each row picks one link and gives the address it must open.
    void linkOpensItsSite_data()
    {
        QTest::addColumn<bool>("artist");
        QTest::addColumn<QString>("address");
        QTest::newRow("Label6") << true << about::ArtistSite.address;
        QTest::newRow("Label8") << false << about::ProgrammerSite.address;
    }
    void linkOpensItsSite()
    {
        QFETCH(bool, artist);
        QFETCH(QString, address);
        fixture::App app(QDate(2004, 5, 12), {});
        FakeLauncher launcher;
        frmAbout form;
        form.show();
        LinkLabel *link = artist ? form.Label6 : form.Label8;
        const QPoint inside = link->rect().center();

        // A press only turns the link red; nothing is opened until the button is released inside
        // the link.
        QTest::mousePress(link, Qt::LeftButton, {}, inside);
        QCOMPARE(link->ForeColor(), Red);
        QVERIFY(launcher.opened.isEmpty());
        QTest::mouseRelease(link, Qt::LeftButton, {}, inside);
        QCOMPARE(link->ForeColor(), Blue);
        // Exactly one address is opened, and it is the row's address; the fake succeeds, so no
        // message is shown.
        QCOMPARE(launcher.opened, QList<QUrl> {QUrl(address)});
        QVERIFY(app.messages.shown.isEmpty());

        // Released away from the link: the colour comes back, nothing opens.
        QTest::mousePress(link, Qt::LeftButton, {}, inside);
        // (-5, -5) lies outside the link's rect, so this release counts as moved away.
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(link->ForeColor(), Blue);
        QCOMPARE(launcher.opened.size(), 1);
    }

    // Two ways to fail: the opener returns false, giving number 75 and the text from
    // openFailedDescription for the address; or the opener throws RuntimeError 53, whose number
    // and text reach the message unchanged.
    void failureIsReported_data()
    {
        QTest::addColumn<int>("throwNumber");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::newRow("the desktop cannot open it")
            << 0 << 75 << about::openFailedDescription(about::ProgrammerSite.address);
        QTest::newRow("the opener fails with its own number") << 53 << 53 << u"接続できません。"_s;
    }
    void failureIsReported()
    {
        QFETCH(int, throwNumber);
        QFETCH(int, number);
        QFETCH(QString, description);
        fixture::App app(QDate(2004, 5, 12), {});
        FakeLauncher launcher;
        // succeed is false in both rows; with throwNumber 0 the fake returns false, otherwise it
        // throws before returning.
        launcher.fake->succeed = false;
        launcher.fake->throwNumber = throwNumber;
        frmAbout form;
        form.show();
        // The click handler is called directly, without mouse events, and goes to the programmer
        // site.
        form.Label8_Click();
        QCOMPARE(launcher.opened.size(), 1);
        QCOMPARE(app.messages.shown.size(), 1);
        const toolkit::MessageRequest &r = app.messages.shown.first();
        QCOMPARE(r.title, u"Sorano(Free) Ver.1.1"_s);
        QCOMPARE(r.flags, toolkit::mb::Ok);
        // The message is three lines joined by CRLF: the error number is in the first line and the
        // description follows the prefix in the last; in the second row the first line ends in 53.
        QCOMPARE(
            r.text.split(u"\r\n"_s),
            (QStringList {u"場所:About　ｴﾗｰNo:%1"_s.arg(number),
                          u"場所とｴﾗｰNoを控えメールをお願いします。"_s, u"内容:"_s + description}));
        // A failed opening leaves the window open.
        QVERIFY(form.isVisible());
    }

    // Pressing OK destroys the window, so the next showForm builds a new one in its first state
    // rather than bringing back the old one.
    void okUnloadsAndTheNextOpeningIsFresh()
    {
        fixture::App app(QDate(2004, 5, 12), {});
        FakeLauncher launcher;
        frmAbout &form = frmAbout::showForm();
        // A press with no release leaves Label6 red, a state that a reused window would still
        // show.
        QTest::mousePress(form.Label6, Qt::LeftButton, {}, form.Label6->rect().center());
        QCOMPARE(form.Label6->ForeColor(), Red);
        form.cmdAbout->click();
        settleDeletes();
        QVERIFY(!frmAbout::loaded());
        frmAbout &again = frmAbout::showForm();
        QCOMPARE(again.Label6->ForeColor(), Blue);
        // The new window's button also has its starting palette colour.
        QCOMPARE(again.cmdAbout->palette().color(QPalette::Button), QColor(192, 192, 192));
        // Closing the window by close() unloads it the same way OK does.
        again.close();
        settleDeletes();
        QVERIFY(!frmAbout::loaded());
    }
};

QTEST_MAIN(tst_FrmAbout)
#include "tst_frmabout.moc"
