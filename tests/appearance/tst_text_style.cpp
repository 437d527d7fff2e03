/*
 * Tests modSystem's text styling of the calendar. ApplyWeekdayColor stores the weekday, Saturday
 * and holiday palette indices and colours every text control; the Sunday and Saturday headers and
 * the day cells take their colours from the month redraw. ApplyBold sets or clears bold on all 50
 * text controls. init resets the globals and builds a new frmCal showing May 2004, and cleanup
 * destroys it, so every test reads colours from one known month. allColors and places snapshot the
 * controls in a fixed order for before-and-after comparisons.
 */
#include "core/appearance/palette.h"
#include "core/toolkit/errors.h"
#include "support/program_state.h"
#include "ui/appearance/text_style.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"

#include <QTest>

#include <memory>

namespace {

// Index 0 is a placeholder so months 1–12 index directly; February has 28 days.
constexpr std::array<int, 13> StartupMonthDays {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

QColor foreColor(const toolkit::Label *label)
{
    return label->ForeColor();
}

QColor foreColor(const toolkit::ComboBox *combo)
{
    // A combo box's text colour is read from its palette's Text role rather than from a ForeColor
    // property.
    return combo->palette().color(QPalette::Text);
}

// The text colours of every calendar control, in a fixed order.
QList<QColor> allColors(frmCal &cal)
{
    // Same order as textControls: three header labels, two selectors, lblMon 0–6, Dy 0–37.
    QList<QColor> colors {foreColor(cal.lblY2), foreColor(cal.lblM2), foreColor(cal.lblYM),
                          foreColor(cal.cboYear), foreColor(cal.cboMonth)};
    for (toolkit::Label *label : cal.lblMon)
        colors << foreColor(label);
    for (toolkit::Label *label : cal.Dy)
        colors << foreColor(label);
    return colors;
}

// Unit and pixel geometry of one control.
struct Place
{
    float left, top, width, height, fontSize;
    // Pixel geometry sits beside the unit values, so a change that moved only pixels would still
    // show.
    QRect pixels;
    bool operator==(const Place &) const = default;
};

template<class Control> Place placeOf(const Control *c)
{
    return {c->Left(), c->Top(), c->Width(), c->Height(), c->FontSize(), c->geometry()};
}

} // namespace

class TestTextStyle : public QObject
{
    Q_OBJECT

    std::unique_ptr<frmCal> cal;

    // The 50 text-bearing controls: header, selectors, weekday names, day cells.
    QList<QWidget *> textControls() const
    {
        QList<QWidget *> all {cal->lblY2, cal->lblM2, cal->lblYM, cal->cboYear, cal->cboMonth};
        for (toolkit::Label *label : cal->lblMon)
            all << label;
        for (toolkit::Label *label : cal->Dy)
            all << label;
        return all;
    }

    QList<Place> places() const
    {
        QList<Place> all {placeOf(cal->lblY2), placeOf(cal->lblM2), placeOf(cal->lblYM),
                          placeOf(cal->cboYear), placeOf(cal->cboMonth)};
        for (toolkit::Label *label : cal->lblMon)
            all << placeOf(label);
        for (toolkit::Label *label : cal->Dy)
            all << placeOf(label);
        return all;
    }

private Q_SLOTS:
    void init()
    {
        fixture::resetState();
        // MonthDays is a modSystem global; restoring it gives each test the same table before the
        // month is drawn.
        modSystem::MonthDays = StartupMonthDays;
        cal = std::make_unique<frmCal>(toolkit::noInstanceLock());
        // May 2004: Saturday the 1st, Sunday the 2nd, holidays from the 3rd to the 5th (the 4th
        // by the law, the default), the 6th a working Thursday.
        cal->cboYear->setText(QStringLiteral("2004"));
        // The combo texts select May 2004 for the redraw; CurMonth later reads 5.
        cal->cboMonth->setText(QStringLiteral("05"));
    }

    void cleanup() { cal.reset(); }

    void colorsEveryText()
    {
        // Weekday 1, Saturday 9, holiday 12; the expected colours below are the ones these indices
        // give.
        modSystem::ApplyWeekdayColor(1, 9, 12);
        const QColor darkBlue(0, 0, 128), lightBlue(0, 0, 255), lightRed(255, 0, 0);
        QCOMPARE(foreColor(cal->lblY2), darkBlue);
        QCOMPARE(foreColor(cal->lblM2), darkBlue);
        QCOMPARE(foreColor(cal->lblYM), darkBlue);
        QCOMPARE(foreColor(cal->cboYear), darkBlue);
        QCOMPARE(foreColor(cal->cboMonth), darkBlue);
        QCOMPARE(cal->cboMonth->palette().color(QPalette::ButtonText), darkBlue);
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(foreColor(cal->lblMon(i)), darkBlue);
        // lblMon(0), the Sunday header, takes the holiday colour; lblMon(6) takes the Saturday
        // colour.
        QCOMPARE(foreColor(cal->lblMon(0)), lightRed);
        QCOMPARE(foreColor(cal->lblMon(6)), lightBlue);
        // 1 May 2004 is a Saturday, so the month starts in column 6: Dy(6) holds the 1st, Dy(7)
        // the 2nd and Dy(11) the 6th.
        QCOMPARE(foreColor(cal->Dy(6)), lightBlue); // Saturday 1 May
        QCOMPARE(foreColor(cal->Dy(7)), lightRed); // Sunday 2 May
        QCOMPARE(foreColor(cal->Dy(8)), lightRed); // 3 May
        QCOMPARE(foreColor(cal->Dy(11)), darkBlue); // 6 May
        QCOMPARE(modSystem::WeekdayColor, 1);
        QCOMPARE(modSystem::SaturdayColor, 9);
        QCOMPARE(modSystem::HolidayColor, 12);
        QCOMPARE(modSystem::CurMonth, 5);
        QVERIFY(frmPop::instance().m072(9).Checked());
    }

    void lightGreyNotWhite()
    {
        // Index 7 must give light grey (192, 192, 192), on the fixed text and on the weekday cells
        // alike.
        modSystem::ApplyWeekdayColor(7, 9, 12);
        QCOMPARE(foreColor(cal->lblY2), QColor(192, 192, 192));
        QCOMPARE(foreColor(cal->Dy(11)), QColor(192, 192, 192));
    }

    // "日" and "土" keep their own colours whatever the weekday colour was before or is now.
    void headersNeverTakeWeekdayColor()
    {
        for (int weekday = 0; weekday < palette::Count; ++weekday) {
            // The offsets 5 and 11 keep the Saturday and holiday indices apart from the weekday's
            // in every pass, unless palette::Count divides them.
            const int saturday = (weekday + 5) % palette::Count;
            const int holiday = (weekday + 11) % palette::Count;
            modSystem::ApplyWeekdayColor(weekday, saturday, holiday);
            QCOMPARE(foreColor(cal->lblMon(0)), palette::color(holiday));
            QCOMPARE(foreColor(cal->lblMon(6)), palette::color(saturday));
            QVERIFY(foreColor(cal->lblMon(0)) != palette::color(weekday));
            QVERIFY(foreColor(cal->lblMon(6)) != palette::color(weekday));
        }
        // Only the same index gives the same colour.
        modSystem::ApplyWeekdayColor(3, 3, 3);
        // With all three indices equal, the headers do show the weekday colour, so the inequality
        // checks above depend on the index, not on the colour.
        QCOMPARE(foreColor(cal->lblMon(0)), palette::color(3));
        QCOMPARE(foreColor(cal->lblMon(6)), palette::color(3));
    }

    void badWeekdayChangesNothing_data()
    {
        QTest::addColumn<int>("weekday");
        // Both values lie outside the accepted weekday range.
        QTest::newRow("16") << 16;
        QTest::newRow("-1") << -1;
    }

    void badWeekdayChangesNothing()
    {
        QFETCH(int, weekday);
        modSystem::ApplyWeekdayColor(1, 9, 12);
        const QList<QColor> before = allColors(*cal);
        try {
            // The weekday is checked before anything is stored or drawn, so the colours and all
            // three globals stay at 1, 9 and 12.
            modSystem::ApplyWeekdayColor(weekday, 2, 3);
            QFAIL("no failure");
        } catch (const toolkit::RuntimeError &e) {
            QCOMPARE(e.number(), toolkit::err::InvalidCall);
        }
        QCOMPARE(allColors(*cal), before);
        QCOMPARE(modSystem::WeekdayColor, 1);
        QCOMPARE(modSystem::SaturdayColor, 9);
        QCOMPARE(modSystem::HolidayColor, 12);
    }

    // A bad Saturday or holiday colour is stored, then the redraw fails.
    void badSaturdayOrHolidayFailsInRedraw_data()
    {
        QTest::addColumn<int>("saturday");
        QTest::addColumn<int>("holiday");
        // Each row pairs an out-of-range Saturday or holiday index with a valid weekday.
        QTest::newRow("saturday 16") << 16 << 12;
        QTest::newRow("holiday 16") << 9 << 16;
        QTest::newRow("holiday -3") << 9 << -3;
    }

    void badSaturdayOrHolidayFailsInRedraw()
    {
        QFETCH(int, saturday);
        QFETCH(int, holiday);
        modSystem::ApplyWeekdayColor(1, 9, 12);
        QStringList captions;
        QList<QColor> cells;
        for (toolkit::Label *cell : cal->Dy)
            captions << cell->Caption(), cells << foreColor(cell);
        try {
            // Unlike a bad weekday, this call stores all three indices and colours the fixed text
            // before the month redraw fails.
            modSystem::ApplyWeekdayColor(2, saturday, holiday);
            QFAIL("no failure");
        } catch (const toolkit::RuntimeError &e) {
            QCOMPARE(e.number(), toolkit::err::InvalidCall);
        }
        QCOMPARE(modSystem::WeekdayColor, 2);
        QCOMPARE(modSystem::SaturdayColor, saturday);
        QCOMPARE(modSystem::HolidayColor, holiday);
        QCOMPARE(foreColor(cal->cboYear), palette::color(2));
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(foreColor(cal->lblMon(i)), palette::color(2));
        // "日" and "土" are FillMonth's: a failed redraw leaves them out of the weekday colour.
        QCOMPARE(foreColor(cal->lblMon(6)), palette::color(9));
        QVERIFY(foreColor(cal->lblMon(0)) != palette::color(2));
        // The day cells still show the month as it was.
        for (int i = 0; i <= 37; ++i) {
            // Captions and colours match the snapshot taken before the failing call.
            QCOMPARE(cal->Dy(i)->Caption(), captions.at(i));
            QCOMPARE(foreColor(cal->Dy(i)), cells.at(i));
        }
    }

    void boldOnAndOff()
    {
        modSystem::ApplyWeekdayColor(0, 9, 12);
        const QList<Place> before = places();
        const QList<QWidget *> controls = textControls();
        // 5 header and selector controls + 7 weekday headers + 38 day cells.
        QCOMPARE(controls.size(), 50);

        // Bold must reach both the widget fonts and the toolkit's FontBold flag without moving or
        // resizing anything, in units or in pixels.
        modSystem::ApplyBold(true);
        for (QWidget *w : controls)
            QVERIFY2(w->font().bold(), qPrintable(w->metaObject()->className()));
        QVERIFY(cal->Dy(37)->FontBold());
        QVERIFY(cal->cboMonth->FontBold());
        QCOMPARE(places(), before);

        modSystem::ApplyBold(false);
        for (QWidget *w : controls)
            QVERIFY(!w->font().bold());
        QCOMPARE(places(), before);
        // The weight does not disturb the colours or the captions.
        QCOMPARE(cal->Dy(6)->Caption(), QStringLiteral("01"));
        QCOMPARE(foreColor(cal->Dy(6)), palette::color(9));
    }
};

QTEST_MAIN(TestTextStyle)
#include "tst_text_style.moc"
