/*
 * Tests the font chooser, a frameless strip that stays above other windows, and its effect on the
 * calendar. The chooser can take a list of screen face names in place of the system's; Form_Load
 * fills the combo from that list, leaving out names that start with '@'. Pressing the apply button
 * gives the typed face to every calendar text control and sets modSystem::LabelStyle, which picks
 * the weekday names and the marks after the year and the month. The tests check that size, weight
 * and day text stay, that the choice survives a month change, that wide faces still fit, and how
 * cancel and the menu behave.
 */
#include "support/app_fixture.h"

#include "ui/forms/frmpop.h"
#include "ui/wallpaper/wallpaper_steps.h"
#include "ui/windows/frmfont.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The program's fallback faces, in order; when no face is named, a control's families list must
// equal this list exactly.
const QStringList ProgramFaces {u"IPAPGothic"_s, u"IPAGothic"_s, u"Noto Sans CJK JP"_s};

// Joins the seven weekday captions with commas and ends with a period, for example
// "SUN,MON,TUE,WED,THU,FRI,SAT.", so one compare covers all headers.
QString weekdayCaptions(const frmCal &cal)
{
    QString s;
    for (int i = 0; i <= 6; ++i)
        s += cal.lblMon(i)->Caption() + QLatin1Char(i < 6 ? ',' : '.');
    return s;
}

// Every text control of the calendar, in the order the chooser gives them the face.
QList<QWidget *> calendarTextControls(const frmCal &cal)
{
    // Five title and selector controls, then 7 weekday headers and 38 day cells, 50 controls in
    // all.
    QList<QWidget *> controls {cal.lblY2, cal.lblM2, cal.lblYM, cal.cboYear, cal.cboMonth};
    for (int i = 0; i <= 6; ++i)
        controls.append(cal.lblMon(i));
    for (int i = 0; i <= 37; ++i)
        controls.append(cal.Dy(i));
    return controls;
}

} // namespace

class tst_FrmFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Before the chooser is used, each control must resolve to one of the program faces, and that
    // face must be installed on the test machine.
    void defaultFaceIsAnInstalledJapaneseFace()
    {
        fixture::App app(QDate(2004, 5, 12), "[SIZE]\nSIZE=2\n");
        const QStringList installed = QFontDatabase::families();
        for (QWidget *w : calendarTextControls(app.cal)) {
            const QString used = QFontInfo(w->font()).family();
            QVERIFY2(ProgramFaces.contains(used), qPrintable(used));
            QVERIFY2(installed.contains(used), qPrintable(used));
        }
    }

    // Each row gives the screen names passed in, the combo list expected and the selected text; in
    // the first row the '@' name is left out and the other three keep their order.
    void listFromTheScreenFonts_data()
    {
        QTest::addColumn<QStringList>("screen");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("text");
        QTest::newRow("preferred face installed")
            << QStringList {u"@ＭＳ 明朝"_s, u"Arial"_s, u"ＭＳ 明朝"_s, u"IPAGothic"_s}
            << QStringList {u"Arial"_s, u"ＭＳ 明朝"_s, u"IPAGothic"_s} << u"ＭＳ 明朝"_s;
        QTest::newRow("preferred face missing: empty text")
            << QStringList {u"Arial"_s, u"@IPAGothic"_s, u"IPAGothic"_s}
            << QStringList {u"Arial"_s, u"IPAGothic"_s} << QString();
    }
    void listFromTheScreenFonts()
    {
        QFETCH(QStringList, screen);
        QFETCH(QStringList, list);
        QFETCH(QString, text);
        fixture::App app(QDate(2004, 5, 12), {});
        // Passing a list here replaces the system's fonts, so the combo contents do not depend on
        // the machine.
        frmFont form(screen);
        form.Form_Load();
        QStringList shown;
        for (int i = 0; i < form.cboFont->count(); ++i)
            shown.append(form.cboFont->itemText(i));
        QCOMPARE(shown, list);
        QCOMPARE(form.cboFont->currentText(), text);
        // The strip: top-left, 312 x 20, no frame, above normal windows.
        QVERIFY(form.isVisible());
        // The strip sits at the top left of the screen, 312 by 20.
        QCOMPARE(form.geometry(), QRect(0, 0, 312, 20));
        QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    }

    // Uses the real font database, so the test expects only one program face and accepts either
    // outcome for the selected text.
    void systemFontList()
    {
        fixture::App app(QDate(2004, 5, 12), {});
        frmFont form;
        form.Form_Load();
        QStringList shown;
        for (int i = 0; i < form.cboFont->count(); ++i)
            shown.append(form.cboFont->itemText(i));
        QVERIFY(shown.contains(u"IPAGothic"_s));
        for (const QString &name : shown)
            QVERIFY2(!name.startsWith(u'@'), qPrintable(name));
        if (shown.contains(u"ＭＳ 明朝"_s))
            QCOMPARE(form.cboFont->currentText(), u"ＭＳ 明朝"_s);
        else
            QCOMPARE(form.cboFont->currentText(), QString());
    }

    // Each row gives the typed name, then the LabelStyle, weekday captions, text after the year,
    // text after the month and title alignment expected after applying. The two round gothic rows
    // differ only in letter case, yet give style 2 and style 0, and only style 2 moves the title
    // off the right.
    void apply_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("weekdays");
        QTest::addColumn<QString>("afterYear");
        QTest::addColumn<QString>("afterMonth");
        QTest::addColumn<bool>("titleRight");
        const QString english = u"SUN,MON,TUE,WED,THU,FRI,SAT."_s;
        const QString japanese = u"日,月,火,水,木,金,土."_s;
        QTest::newRow("ASCII") << u"IPAGothic"_s << 1 << english << u" /"_s << QString() << true;
        QTest::newRow("round gothic")
            << u"HG丸ｺﾞｼｯｸM-PRO"_s << 2 << japanese << u"年"_s << u"月"_s << false;
        QTest::newRow("round gothic in lower case")
            << u"HG丸ｺﾞｼｯｸm-pro"_s << 0 << japanese << u"年"_s << u"月"_s << true;
        QTest::newRow("full-width name")
            << u"ＭＳ ゴシック"_s << 0 << japanese << u"年"_s << u"月"_s << true;
        QTest::newRow("half-width katakana")
            << u"ﾏﾙ ｺﾞｼｯｸ"_s << 1 << english << u" /"_s << QString() << true;
        QTest::newRow("empty") << QString() << 1 << english << u" /"_s << QString() << true;
    }
    void apply()
    {
        QFETCH(QString, name);
        QFETCH(int, style);
        QFETCH(QString, weekdays);
        QFETCH(QString, afterYear);
        QFETCH(QString, afterMonth);
        QFETCH(bool, titleRight);
        // Size 3 and bold are set so the test can show that applying a face keeps size and weight.
        fixture::App app(QDate(2004, 5, 12), "[SIZE]\nSIZE=3\n[BOLD]\nBOLD=1\n");
        frmCal &cal = app.cal;
        // Size, caption and weight of one day cell and the year selector are captured before
        // applying.
        const float cellSize = cal.Dy(10)->FontSize();
        const float yearSize = cal.cboYear->FontSize();
        const QString day = cal.Dy(10)->Caption();
        QVERIFY(cal.Dy(10)->FontBold());

        // The screen list holds one face, but setEditText below lets any typed name be applied,
        // including names not in the list.
        frmFont form(QStringList {u"IPAGothic"_s});
        form.Form_Load();
        form.cboFont->setEditText(name);
        form.cmdFont->click();

        QVERIFY(form.isHidden());
        QCOMPARE(modSystem::LabelStyle, style);
        QCOMPARE(weekdayCaptions(cal), weekdays);
        QCOMPARE(cal.lblY2->Caption(), afterYear);
        QCOMPARE(cal.lblM2->Caption(), afterMonth);
        QCOMPARE(bool(cal.lblYM->alignment() & Qt::AlignRight), titleRight);
        // The face changes; size, weight and the days' text stay.
        for (QWidget *w : calendarTextControls(cal)) {
            const QStringList families = w->font().families();
            QVERIFY(!families.isEmpty());
            // An empty name falls back to the whole program list; any other name must come first
            // in the families.
            if (name.isEmpty()) {
                QCOMPARE(families, ProgramFaces);
            } else {
                QCOMPARE(families.first(), name);
            }
            // Whatever the name, the text ends on an installed Japanese face or the named one.
            const QString used = QFontInfo(w->font()).family();
            QVERIFY2(used == name || ProgramFaces.contains(used), qPrintable(used));
        }
        QCOMPARE(cal.Dy(10)->FontSize(), cellSize);
        QCOMPARE(cal.cboYear->FontSize(), yearSize);
        QVERIFY(cal.Dy(10)->FontBold());
        QCOMPARE(cal.Dy(10)->Caption(), day);

        // Another month keeps the face and the labels.
        cal.cboMonth->setText(u"06"_s);
        cal.cboMonth_Click();
        QCOMPARE(modSystem::CurMonth, 6);
        QCOMPARE(weekdayCaptions(cal), weekdays);
        QCOMPARE(cal.lblY2->Caption(), afterYear);
        QCOMPARE(cal.Dy(10)->font().families().first(),
                 name.isEmpty() ? ProgramFaces.first() : name);
    }

    // A wide face with the English labels: every weekday header and the title show whole in
    // their boxes, whose geometry stays, on screen and in the wallpaper layout.
    void wideFaceKeepsHeadersWhole_data()
    {
        // The value is the SIZE setting; the row tags name the screen size each value is for.
        QTest::addColumn<int>("size");
        QTest::newRow("800 x 600") << 2;
        QTest::newRow("1024 x 768") << 3;
    }
    void wideFaceKeepsHeadersWhole()
    {
        QFETCH(int, size);
        fixture::App app(QDate(2004, 5, 12),
                         "[SIZE]\nSIZE=" + QByteArray::number(size) + "\n[BOLD]\nBOLD=1\n");
        frmCal &cal = app.cal;
        // The wide face is the only screen face and is applied with bold on, which gives style 1
        // and the English three-letter headers.
        frmFont form(QStringList {u"DejaVu Sans"_s});
        form.Form_Load();
        form.cboFont->setEditText(u"DejaVu Sans"_s);
        form.cmdFont->click();
        QCOMPARE(modSystem::LabelStyle, 1);
        QCOMPARE(QFontInfo(cal.lblMon(3)->font()).family(), u"DejaVu Sans"_s);

        // Measures the caption at the pixel size the label really draws with, not the font's size,
        // against the width inside its frame.
        const auto whole = [](const toolkit::Label *l) {
            QFont f = l->font();
            f.setPixelSize(l->drawnPixelSize());
            return QFontMetrics(f).horizontalAdvance(l->Caption()) <= l->contentsRect().width();
        };
        int shrunk = 0;
        for (int i = 0; i < 7; ++i) {
            const toolkit::Label *header = cal.lblMon(i);
            QVERIFY2(whole(header), qPrintable(header->Caption()));
            // A header stays as wide as the day cell in its column, so fitting comes from drawing
            // smaller, not from a wider box.
            QCOMPARE(header->width(), cal.Dy(i)->width());
            // Counts headers drawn smaller than their font's pixel size.
            shrunk += header->drawnPixelSize() < header->font().pixelSize() ? 1 : 0;
        }
        // The bold wide face is too wide for some of the three-letter names at full size.
        QVERIFY(shrunk > 0);

        // The wallpaper layout rewrites the captions and hides the selectors; headers and title
        // must still fit after that.
        wallpaper::CaptureLayout layout;
        layout.setCaptions();
        layout.hideSelectors();
        for (int i = 0; i < 7; ++i)
            QVERIFY2(whole(cal.lblMon(i)), qPrintable(cal.lblMon(i)->Caption()));
        QVERIFY2(whole(cal.lblYM), qPrintable(cal.lblYM->Caption()));
    }

    // Cancel hides the chooser and applies nothing, even though a face was typed.
    void cancelAppliesNothingAndKeepsTheText()
    {
        fixture::App app(QDate(2004, 5, 12), {});
        const QString before = weekdayCaptions(app.cal);
        const QStringList families = app.cal.Dy(3)->font().families();
        // showForm loads the chooser the first time; loaded() then returns the same instance.
        frmFont &form = frmFont::showForm();
        QCOMPARE(frmFont::loaded(), &form);
        form.cboFont->setEditText(u"IPAGothic"_s);
        form.cmdCancel->click();
        QVERIFY(form.isHidden());
        QCOMPARE(modSystem::LabelStyle, 0);
        QCOMPARE(weekdayCaptions(app.cal), before);
        QCOMPARE(app.cal.Dy(3)->font().families(), families);

        // Shown again: the same window with the text as it was left.
        QCOMPARE(&frmFont::showForm(), &form);
        QVERIFY(form.isVisible());
        QCOMPARE(form.cboFont->currentText(), u"IPAGothic"_s);
        // Deleting the window clears loaded(), as the next line checks.
        delete &form;
        QVERIFY(!frmFont::loaded());
    }

    void menuOpensTheChooser()
    {
        fixture::App app(QDate(2004, 5, 12), {});
        QVERIFY(!frmFont::loaded());
        // Triggering this action loads the chooser and shows it without making it modal.
        app.pop.m01(1).action()->trigger();
        QVERIFY(frmFont::loaded());
        QVERIFY(frmFont::loaded()->isVisible());
        QVERIFY(!frmFont::loaded()->isModal());
        // The bold item is still its own command.
        QCOMPARE(app.pop.m01(2).Checked(), false);
        delete frmFont::loaded();
    }
};

QTEST_MAIN(tst_FrmFont)
#include "tst_frmfont.moc"
