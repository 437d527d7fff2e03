/*
 * Exercises the size-mode procedures of modSystem on a fresh frmCal. ApplySizeMode resizes the
 * window and imgPic and, when asked, rescales and moves the calendar block. ScaleCalendar sizes
 * the block and places it, PlaceCalendar only moves it, and ShowSelectors toggles the year and
 * month selectors with their labels. Tests snapshot all 50 block controls with calendarState
 * before and after a call and compare the snapshots by index, while PictureWatch records how far
 * the window has got at each hide and show of imgPic. Each test starts from fixture::resetState
 * and sets modSystem::CurSize and CurPos itself, since the target origin depends on them.
 */
#include "core/toolkit/errors.h"
#include "exact_float.h"
#include "support/program_state.h"
#include "ui/appearance/placement.h"
#include "ui/appearance/size_mode.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/modsystem.h"

#include <QComboBox>
#include <QTest>

#include <functional>

namespace {

// What the size and placement procedures may change on one control.
struct UnitState
{
    // Unit geometry as the toolkit's Left/Top/Width/Height report it, not pixels; the defaulted ==
    // compares the floats exactly, so any rounding drift counts as a change.
    float left, top, width, height, fontSize;
    bool visible;
    bool operator==(const UnitState &) const = default;
};

// Works for any toolkit control with the unit accessors, so combo boxes and labels share one
// snapshot type.
template<class Control> UnitState stateOf(const Control *c)
{
    return {c->Left(), c->Top(), c->Width(), c->Height(), c->FontSize(), c->Visible()};
}

// Every control of the calendar block by name.
QList<QPair<QString, UnitState>> calendarState(const frmCal &f)
{
    // The order is fixed (selectors, three labels, lblMon 0–6, Dy 0–37, 50 entries) because tests
    // pair before and after snapshots by index, not by name.
    QList<QPair<QString, UnitState>> all {
        {QStringLiteral("cboYear"), stateOf(f.cboYear)},
        {QStringLiteral("cboMonth"), stateOf(f.cboMonth)},
        {QStringLiteral("lblY2"), stateOf(f.lblY2)},
        {QStringLiteral("lblM2"), stateOf(f.lblM2)},
        {QStringLiteral("lblYM"), stateOf(f.lblYM)},
    };
    for (int i = 0; i < 7; ++i)
        all.append({QStringLiteral("lblMon(%1)").arg(i), stateOf(f.lblMon(i))});
    for (int i = 0; i < 38; ++i)
        all.append({QStringLiteral("Dy(%1)").arg(i), stateOf(f.Dy(i))});
    return all;
}

// Every text-bearing control of the block, for checks that apply to all of them alike.
void forEachText(frmCal &f, const std::function<void(const QString &, QWidget *, float)> &check)
{
    // The font size is passed in unit points so callers can check it alongside the widget's pixel
    // font.
    check(QStringLiteral("cboYear"), f.cboYear, f.cboYear->FontSize());
    check(QStringLiteral("cboMonth"), f.cboMonth, f.cboMonth->FontSize());
    // These three are named by their current text, so a failure message shows the caption rather
    // than the control name.
    for (toolkit::Label *l : {f.lblY2, f.lblM2, f.lblYM})
        check(l->text(), l, l->FontSize());
    for (int i = 0; i < 7; ++i)
        check(QStringLiteral("lblMon(%1)").arg(i), f.lblMon(i), f.lblMon(i)->FontSize());
    for (int i = 0; i < 38; ++i)
        check(QStringLiteral("Dy(%1)").arg(i), f.Dy(i), f.Dy(i)->FontSize());
}

// Records, at each time imgPic is hidden or shown, how far the window has got.
class PictureWatch : public QObject
{
public:
    struct Moment
    {
        QEvent::Type type;
        float windowWidth;
        float pictureWidth;
        float cellWidth;
        float cellLeft;
    };

    explicit PictureWatch(frmCal &f)
        : f_(f)
    {
        // Filtering imgPic's own events catches Show and Hide while the call under test is still
        // running, before it returns.
        f.imgPic->installEventFilter(this);
    }
    QList<Moment> moments;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            // Dy(20) lies in column 6 (20 = 2 × 7 + 6), so its left edge follows the block's
            // origin and its width the scale.
            moments.append({event->type(), f_.Width(), f_.imgPic->Width(), f_.Dy(20)->Width(),
                            f_.Dy(20)->Left()});
        }
        // Returning false lets the event reach imgPic unchanged; the watch only observes.
        return false;
    }

private:
    frmCal &f_;
};

} // namespace

class TestSizeMode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clears the modSystem globals between tests, so each test sets CurSize and CurPos itself.
    void init() { fixture::resetState(); }

    void applySizeModeSizesWindowAndPicture_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSizeF>("twips");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSizeF>("picture");
        // Twips are pixels × 15: 800 × 15 = 12000 and 600 × 15 = 9000; the picture's units equal
        // the pixel size.
        QTest::newRow("800 x 600")
            << 2 << QSizeF(12000, 9000) << QSize(800, 600) << QSizeF(800, 600);
        QTest::newRow("1024 x 768")
            << 3 << QSizeF(15360, 11520) << QSize(1024, 768) << QSizeF(1024, 768);
    }

    // Without rescale only the window and the picture change; selectors are shown again.
    void applySizeModeSizesWindowAndPicture()
    {
        QFETCH(int, mode);
        QFETCH(QSizeF, twips);
        QFETCH(QSize, pixels);
        QFETCH(QSizeF, picture);
        frmCal f(toolkit::noInstanceLock());
        // A non-default position shows that ApplySizeMode resizes without moving the window.
        f.move(40, 30);
        modSystem::CurSize = std::uint8_t(mode);
        modSystem::CurPos = 5;
        // Hiding the selectors first lets the test see ApplySizeMode show them again.
        modSystem::ShowSelectors(false);
        auto before = calendarState(f);
        // The expected state is the old one except that the two selectors and their two labels
        // become visible; every other control must come out identical.
        for (auto &[name, state] : before) {
            if (name == u"cboYear" || name == u"cboMonth" || name == u"lblY2" || name == u"lblM2")
                state.visible = true;
        }

        // false: only the window and the picture change; the calendar block keeps its place, sizes
        // and fonts.
        modSystem::ApplySizeMode(mode, false);

        QCOMPARE(QSizeF(f.Width(), f.Height()), twips);
        // 12000 twips / 15 = 800 pixels, matching the data row.
        QCOMPARE(f.size(), pixels);
        QCOMPARE(f.pos(), QPoint(40, 30));
        QCOMPARE(QSizeF(f.imgPic->Width(), f.imgPic->Height()), picture);
        QCOMPARE(QPointF(f.imgPic->Left(), f.imgPic->Top()), QPointF(0, 0));
        // The picture's units reach at least to the window's edges.
        QVERIFY(f.imgPic->width() >= f.width() && f.imgPic->height() >= f.height());
        QVERIFY(f.imgPic->Visible());
        const auto after = calendarState(f);
        for (qsizetype i = 0; i < after.size(); ++i)
            QVERIFY2(after[i].second == before[i].second, qPrintable(after[i].first));
    }

    // Rescaling with the bottom-right position in mode 2: every text at 11.25 points, the
    // calendar at (610, 355).
    void applySizeModeWithRescale()
    {
        frmCal f(toolkit::noInstanceLock());
        modSystem::CurSize = 2;
        modSystem::CurPos = 5;
        // true: rescale by mode 2's factor 1.25 and place the block at the origin that CurPos 5
        // gives in mode 2.
        modSystem::ApplySizeMode(modSystem::CurSize, true);

        QCOMPARE(f.size(), QSize(800, 600));
        // 11.25 = 9 × 1.25, the design font size times mode 2's factor.
        forEachText(f, [](const QString &name, QWidget *w, float points) {
            QVERIFY2(points == 11.25f, qPrintable(name));
            // 11.25 pt at 96 dpi.
            QVERIFY2(w->font().pixelSize() == 15, qPrintable(name));
        });
        // Origin plus table offset: 610 + 9.985 = 619.985 and 355 + 3 = 358, the same offsets
        // placeCalendar_data lists for origin (0, 0).
        COMPARE_EXACT(f.cboYear->Left(), 619.985);
        COMPARE_EXACT(f.cboYear->Top(), 358);
        COMPARE_EXACT(f.lblYM->Left(), 670);
        COMPARE_EXACT(f.lblYM->Top(), 362);
        COMPARE_EXACT(f.Dy(0)->Left(), 613.994);
        COMPARE_EXACT(f.Dy(0)->Top(), 419);
        COMPARE_EXACT(f.Dy(0)->Width(), 18.72125);
        COMPARE_EXACT(f.Dy(0)->Height(), 18.75);
        // 610 + 53.9165 and 355 + 214: Dy(37) is the last cell, row 5, column 2 (37 = 5 × 7 + 2).
        COMPARE_EXACT(f.Dy(37)->Left(), 663.9165);
        COMPARE_EXACT(f.Dy(37)->Top(), 569);
        QVERIFY(f.imgPic->Visible());
    }

    // imgPic is hidden before anything changes and shown once, when everything has.
    void pictureHiddenWhileResizing_data()
    {
        QTest::addColumn<bool>("rescale");
        QTest::newRow("resize only") << false;
        QTest::newRow("resize and rescale") << true;
    }

    void pictureHiddenWhileResizing()
    {
        QFETCH(bool, rescale);
        frmCal f(toolkit::noInstanceLock());
        modSystem::CurSize = 2;
        // Position 4 puts the block at the top right; the preceding ApplySizeMode(2, true) gives a
        // known mode 2 layout before the watch starts.
        modSystem::CurPos = 4;
        modSystem::ApplySizeMode(2, true);
        // imgPic gets Show and Hide events only while the window is visible, so the window is
        // shown and exposed first.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Installed after the setup, so only the mode 3 call is recorded.
        PictureWatch watch(f);

        modSystem::CurSize = 3;
        modSystem::ApplySizeMode(3, rescale);

        // Exactly one hide and one show: imgPic must not flicker between the intermediate steps.
        QCOMPARE(watch.moments.size(), 2);
        const auto hidden = watch.moments[0];
        const auto shown = watch.moments[1];
        QCOMPARE(hidden.type, QEvent::Hide);
        // At the hide, the window, picture and cell still have their mode 2 values, so the picture
        // goes away before anything changes.
        QCOMPARE(hidden.windowWidth, 12000.f);
        QCOMPARE(hidden.pictureWidth, 800.f);
        COMPARE_EXACT(hidden.cellWidth, 18.72125);
        QCOMPARE(shown.type, QEvent::Show);
        // At the show, the window and picture already have their mode 3 sizes.
        QCOMPARE(shown.windowWidth, 15360.f);
        QCOMPARE(shown.pictureWidth, 1024.f);
        // Top right: Dy(20) is in column 6.
        COMPARE_EXACT(shown.cellWidth, rescale ? 23.9632 : 18.72125);
        // With rescale, the block moves to mode 3's top-right origin x 781; without it, the cell
        // stays at mode 2's 610 plus the column 6 offset 153.7615.
        COMPARE_EXACT(shown.cellLeft, rescale ? 781 + 195.6964 : 610 + 153.7615);
        QVERIFY(f.imgPic->isVisible());
    }

    void scaleCalendarHidesPictureOnce()
    {
        // ScaleCalendar alone, with CurSize 3 but no ApplySizeMode, must still hide imgPic only
        // once around the whole change.
        frmCal f(toolkit::noInstanceLock());
        modSystem::CurSize = 3;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        PictureWatch watch(f);
        // 1.6 is mode 3's factor and 4 the top-right position, so the result matches the rescale
        // case of pictureHiddenWhileResizing.
        modSystem::ScaleCalendar(1.6, 4);
        QCOMPARE(watch.moments.size(), 2);
        QCOMPARE(watch.moments[0].type, QEvent::Hide);
        // 19.969 is the width Dy(20) has on a fresh form, before any scaling.
        COMPARE_EXACT(watch.moments[0].cellWidth, 19.969);
        QCOMPARE(watch.moments[1].type, QEvent::Show);
        COMPARE_EXACT(watch.moments[1].cellWidth, 23.9632);
        COMPARE_EXACT(watch.moments[1].cellLeft, 781 + 195.6964);
    }

    // A position without an origin sizes every element but moves none.
    void scaleCalendarWithoutOrigin_data()
    {
        // Rows 7, 0 and -3 are positions without an origin; the last row uses position 5, which
        // has one, but CurSize 0 gives no origin to apply.
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("position");
        QTest::newRow("position 7") << 3 << 7;
        QTest::newRow("position 0") << 3 << 0;
        QTest::newRow("position -3") << 2 << -3;
        QTest::newRow("no size mode yet") << 0 << 5;
    }

    void scaleCalendarWithoutOrigin()
    {
        QFETCH(int, size);
        QFETCH(int, position);
        frmCal f(toolkit::noInstanceLock());
        modSystem::CurSize = std::uint8_t(size);
        const auto before = calendarState(f);

        modSystem::ScaleCalendar(1.6, position);

        const auto after = calendarState(f);
        for (qsizetype i = 0; i < after.size(); ++i) {
            const QString &name = after[i].first;
            const UnitState &was = before[i].second;
            const UnitState &now = after[i].second;
            // Left and Top must stay exactly as they were; only sizes and fonts change.
            QVERIFY2(now.left == was.left && now.top == was.top, qPrintable(name));
            // 9 × 1.6 = 14.4, applied to every control including the selectors.
            QVERIFY2(now.fontSize == 14.4f, qPrintable(name));
        }
        // 19.969 × 1.6 = 31.9504 and 13 × 1.6 = 20.8, the label's design constants times the
        // factor.
        COMPARE_EXACT(f.lblY2->Width(), 31.9504);
        COMPARE_EXACT(f.lblY2->Height(), 20.8);
        COMPARE_EXACT(f.lblYM->Width(), 140.7936);
        COMPARE_EXACT(f.cboYear->Width(), 84.6672);
        COMPARE_EXACT(f.cboMonth->Width(), 59.1072);
        // The selectors' heights are never assigned.
        QCOMPARE(f.cboYear->Height(), 20.f);
        QCOMPARE(f.cboMonth->Height(), 20.f);
        for (int i = 0; i < 7; ++i) {
            // The weekday headers take the same 14.977 × 1.6 by 15 × 1.6 box as the day cells.
            COMPARE_EXACT(f.lblMon(i)->Width(), 23.9632);
            COMPARE_EXACT(f.lblMon(i)->Height(), 24);
        }
        for (int i = 0; i < 38; ++i) {
            COMPARE_EXACT(f.Dy(i)->Width(), 23.9632);
            COMPARE_EXACT(f.Dy(i)->Height(), 24);
        }
        QVERIFY(f.imgPic->Visible());
    }

    void placeCalendar_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPointF>("units");
        // With origin (0, 0), the expected units are each control's bare offset within the block
        // in mode 2.
        QTest::newRow("cboYear") << 2 << QPoint(0, 0) << "cboYear" << QPointF(9.985, 3);
        QTest::newRow("lblYM") << 2 << QPoint(0, 0) << "lblYM" << QPointF(60, 7);
        QTest::newRow("lblMon(6)") << 2 << QPoint(0, 0) << "lblMon(6)" << QPointF(153.7615, 34);
        QTest::newRow("Dy(37)") << 2 << QPoint(0, 0) << "Dy(37)" << QPointF(53.9165, 214);
        // Mode 3 bottom-right origin (781, 454): Dy(0) sits 3.994 across and 78.4 down from it.
        QTest::newRow("Dy(0) bottom right 3")
            << 3 << QPoint(781, 454) << "Dy(0)" << QPointF(784.994, 532.4);
        QTest::newRow("Dy(34) bottom right 3")
            << 3 << QPoint(781, 454) << "Dy(34)" << QPointF(976.6964, 686);
        QTest::newRow("cboMonth bottom right 3")
            << 3 << QPoint(781, 454) << "cboMonth" << QPointF(915.1904, 455.5);
        QTest::newRow("lblM2 bottom right 3")
            << 3 << QPoint(781, 454) << "lblM2" << QPointF(979.0912, 459.5);
    }

    // The controls receive the places of the table, shown at the nearest pixels.
    void placeCalendar()
    {
        QFETCH(int, size);
        QFETCH(QPoint, origin);
        QFETCH(QString, control);
        QFETCH(QPointF, units);
        frmCal f(toolkit::noInstanceLock());
        modSystem::CurSize = std::uint8_t(size);
        const auto before = calendarState(f);
        const QString captionBefore = f.lblY2->text();

        // PlaceCalendar takes 16-bit coordinates, hence the casts.
        modSystem::PlaceCalendar(std::int16_t(origin.x()), std::int16_t(origin.y()));

        QWidget *w = nullptr;
        float left = 0, top = 0;
        // Records the control's widget and its unit place, whatever its concrete type.
        const auto pick = [&](auto *c) {
            w = c, left = c->Left(), top = c->Top();
        };
        if (control == u"cboYear")
            pick(f.cboYear);
        else if (control == u"cboMonth")
            pick(f.cboMonth);
        else if (control == u"lblYM")
            pick(f.lblYM);
        else if (control == u"lblM2")
            pick(f.lblM2);
        else if (control.startsWith(u"lblMon"))
            pick(f.lblMon(control.mid(7, 1).toInt()));
        else
            pick(f.Dy(control.mid(3).chopped(1).toInt()));
        COMPARE_EXACT(left, units.x());
        COMPARE_EXACT(top, units.y());
        // Pixel x is units × 15.0234375 / 15, rounded: 53.9165 × 1.0015625 ≈ 54.0007 → 54; y is
        // only rounded.
        QCOMPARE(w->pos(), QPoint(qRound(units.x() * 15.0234375 / 15), qRound(units.y())));

        // Only Left and Top change.
        const auto after = calendarState(f);
        for (qsizetype i = 0; i < after.size(); ++i) {
            const UnitState &was = before[i].second;
            const UnitState &now = after[i].second;
            QVERIFY(now.width == was.width && now.height == was.height
                    && now.fontSize == was.fontSize && now.visible == was.visible);
        }
        // A move must not rewrite lblY2's caption.
        QCOMPARE(f.lblY2->text(), captionBefore);
    }

    void placeCalendarNeedsASizeMode()
    {
        frmCal f(toolkit::noInstanceLock());
        const auto before = calendarState(f);
        try {
            // Without a size mode there is no origin to place at, so the call fails with
            // InvalidCall.
            modSystem::PlaceCalendar(0, 0);
            QFAIL("no failure without a size mode");
        } catch (const toolkit::RuntimeError &e) {
            QCOMPARE(e.number(), toolkit::err::InvalidCall);
        }
        // The failure comes before any control is touched.
        QVERIFY(calendarState(f) == before);
    }

    void applySizeModeRefusesOtherModes_data()
    {
        QTest::addColumn<int>("mode");
        // 0, 1 and 4 lie around the accepted modes 2 and 3.
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("4") << 4;
    }

    // Nothing changes, not even the selectors' visibility, before the failure.
    void applySizeModeRefusesOtherModes()
    {
        QFETCH(int, mode);
        frmCal f(toolkit::noInstanceLock());
        // With the selectors hidden beforehand, a refused call must not show them again, unlike
        // the accepted call in applySizeModeSizesWindowAndPicture.
        modSystem::ShowSelectors(false);
        const auto before = calendarState(f);
        try {
            modSystem::ApplySizeMode(mode, true);
            QFAIL("no failure for an unknown mode");
        } catch (const toolkit::RuntimeError &e) {
            QCOMPARE(e.number(), toolkit::err::InvalidCall);
        }
        QVERIFY(calendarState(f) == before);
        // The fresh window's 9615 × 7200 twips (641 × 480 pixels) stay.
        QCOMPARE(QSizeF(f.Width(), f.Height()), QSizeF(9615, 7200));
        QCOMPARE(f.size(), QSize(641, 480));
        QVERIFY(f.imgPic->Visible());
    }

    void showSelectors_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("titleVisible");
        QTest::addColumn<QString>("caption");
        // The captions include an empty one and one in other words; visibility must not depend on
        // what the labels show.
        QTest::newRow("hide") << false << true << "年";
        QTest::newRow("hide, hidden title") << false << false << "年";
        QTest::newRow("hide, other captions") << false << true << "Year";
        QTest::newRow("show, hidden title") << true << false << "";
        QTest::newRow("show") << true << true << "年";
    }

    // The selectors and their labels follow visible whatever they show; the title stays.
    void showSelectors()
    {
        QFETCH(bool, visible);
        QFETCH(bool, titleVisible);
        QFETCH(QString, caption);
        frmCal f(toolkit::noInstanceLock());
        // Shown first, so isVisible reflects each control's own state.
        f.show();
        f.lblY2->setCaption(caption);
        f.lblM2->setCaption(caption);
        f.lblYM->setCaption(QStringLiteral("2004年5月"));
        f.lblYM->setVisible(titleVisible);
        // Calling with the opposite value first makes the second call a real change rather than a
        // repeat.
        modSystem::ShowSelectors(!visible);
        modSystem::ShowSelectors(visible);
        for (QWidget *w :
             std::initializer_list<QWidget *> {f.lblY2, f.lblM2, f.cboYear, f.cboMonth})
            QCOMPARE(w->isVisible(), visible);
        // lblYM keeps whatever visibility it was given.
        QCOMPARE(f.lblYM->isVisible(), titleVisible);
        QCOMPARE(f.lblMon(0)->isVisible(), true);
        QCOMPARE(f.Dy(0)->isVisible(), true);
    }

    // The pixels the window shows for the unit geometry: x scaled by 15.0234375 / 15, y as
    // is, points at 96 dpi.
    void pixelGeometry_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("position");
        QTest::addColumn<QRect>("cell0");
        QTest::addColumn<QRect>("cell34");
        QTest::addColumn<int>("fontPixels");
        QTest::newRow("mode 2 top left")
            << 2 << 1 << QRect(4, 64, 19, 19) << QRect(154, 184, 19, 19) << 15;
        // 14.4 pt × 96 / 72 = 19.2 → 19 pixels.
        QTest::newRow("mode 3 top left")
            << 3 << 1 << QRect(4, 78, 24, 24) << QRect(196, 232, 24, 24) << 19;
        // Mode 3 bottom right: 784.994 × 1.0015625 ≈ 786.22 → 786 and 532.4 → 532, matching
        // placeCalendar_data.
        QTest::newRow("mode 3 bottom right")
            << 3 << 5 << QRect(786, 532, 24, 24) << QRect(978, 686, 24, 24) << 19;
    }

    void pixelGeometry()
    {
        QFETCH(int, mode);
        QFETCH(int, position);
        QFETCH(QRect, cell0);
        QFETCH(QRect, cell34);
        QFETCH(int, fontPixels);
        frmCal f(toolkit::noInstanceLock());
        modSystem::CurSize = std::uint8_t(mode);
        modSystem::CurPos = position;
        modSystem::ApplySizeMode(mode, true);
        QCOMPARE(f.Dy(0)->geometry(), cell0);
        QCOMPARE(f.Dy(34)->geometry(), cell34);
        QCOMPARE(f.Dy(0)->font().pixelSize(), fontPixels);
        QCOMPARE(f.cboYear->font().pixelSize(), fontPixels);
        // Every control lies inside the window.
        forEachText(f, [&f](const QString &name, QWidget *w, float) {
            // Checks pixel rectangles, so rounding must not push any control past the window's
            // edge.
            QVERIFY2(f.rect().contains(w->geometry()), qPrintable(name));
        });
    }
};

QTEST_MAIN(TestSizeMode)
#include "tst_size_mode.moc"
