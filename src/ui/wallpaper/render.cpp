#include "ui/wallpaper/render.h"

#include "core/appearance/placement_table.h"
#include "core/artwork/picture_cache.h"
#include "core/calendar/picture_set.h"
#include "core/toolkit/errors.h"
#include "core/toolkit/units.h"
#include "core/wallpaper/wallpaper_rules.h"
#include "ui/appearance/placement.h"
#include "ui/appearance/size_mode.h"
#include "ui/calendar/month_picture.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/modsystem.h"
#include "ui/wallpaper/capture.h"
#include "ui/wallpaper/wallpaper_steps.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <deque>
#include <future>
#include <vector>

namespace wallpaper {

namespace {

// The last paintings, newest first: a 4K picture is 33 MB, so only a few are kept.
struct Painting
{
    int picture;
    QSize size;
    QImage image;
};
std::deque<Painting> &recentPaintings()
{
    static std::deque<Painting> paintings;
    return paintings;
}
constexpr std::size_t RecentPaintings = 3;

// One control's properties as the capture layout and the size change touch them.
template<class Control> struct ControlState
{
    Control *control;
    float left, top, width, height, fontSize;
    bool visible;

    explicit ControlState(Control *c)
        : control(c)
        , left(c->Left())
        , top(c->Top())
        , width(c->Width())
        , height(c->Height())
        , fontSize(c->FontSize())
        , visible(c->Visible())
    { }
    void restore() const
    {
        control->setUnitGeometry(left, top, width, height);
        control->setFontSize(fontSize);
        if (control->Visible() != visible)
            control->setVisible(visible);
    }
};

// The main window's layout and picture, given back exactly as they were.
class WindowSnapshot
{
public:
    WindowSnapshot()
        : cal_(frmCal::instance())
        , width_(cal_.Width())
        , height_(cal_.Height())
        , pixels_(cal_.size())
        , picture_(cal_.imgPic->Picture())
        , imgPic_(cal_.imgPic->Left(), cal_.imgPic->Top(), cal_.imgPic->Width(),
                  cal_.imgPic->Height())
        , cboYear_(cal_.cboYear)
        , cboMonth_(cal_.cboMonth)
    {
        for (toolkit::Label *l : {cal_.lblY2, cal_.lblM2, cal_.lblYM})
            labels_.emplace_back(l);
        for (int i = 0; i < 7; ++i)
            labels_.emplace_back(cal_.lblMon(i));
        for (int i = 0; i < 38; ++i)
            labels_.emplace_back(cal_.Dy(i));
    }

    void restore() const
    {
        for (const ControlState<toolkit::Label> &l : labels_)
            l.restore();
        cboYear_.restore();
        cboMonth_.restore();
        cal_.imgPic->setUnitGeometry(float(imgPic_.left()), float(imgPic_.top()),
                                     float(imgPic_.width()), float(imgPic_.height()));
        cal_.imgPic->setPicture(picture_);
        // A window whose size was never assigned in twips keeps the pixels it had.
        if (width_ > 0 && height_ > 0) {
            cal_.setWidth(width_);
            cal_.setHeight(height_);
        } else {
            cal_.resize(pixels_);
        }
    }

private:
    frmCal &cal_;
    float width_, height_;
    QSize pixels_;
    QImage picture_;
    QRectF imgPic_;
    ControlState<toolkit::ComboBox> cboYear_, cboMonth_;
    std::vector<ControlState<toolkit::Label>> labels_;
};

// Lays the window out for pixels with the placement of any size.
void layOutForSize(QSize pixels, const appearance::SizedLayout &layout)
{
    using namespace toolkit::units;
    frmCal &cal = frmCal::instance();
    cal.setWidth(float(pixels.width() * TwipsPerPixel));
    cal.setHeight(float(pixels.height() * TwipsPerPixel));
    // Exactly the window's pixels: the painted picture is shown one to one, never stretched.
    cal.imgPic->setUnitGeometry(0, 0, float(pixels.width() * TwipsPerPixel / TwipsPerUnitX),
                                float(pixels.height() * TwipsPerPixel / TwipsPerUnitY));
    modSystem::scaleCalendarElements(layout.factor);
    const int position = modSystem::CurPos;
    // A position without an origin (a damaged settings file) moves nothing, as a rescale does.
    if (position >= 1 && position <= 5) {
        const appearance::Origin o = layout.origins[std::size_t(position - 1)];
        modSystem::placeCalendarControls(appearance::calendarPlaces(o.x, o.y, layout.constants));
    }
}

// The picture number stored for the month on show; a month outside 1..12 fails (9).
int pictureOfMonth()
{
    const int month = modSystem::CurMonth;
    if (month < 1 || month > 12)
        toolkit::raiseError(toolkit::err::SubscriptOutOfRange);
    return modSystem::CalendarSettings.Months[std::size_t(month - 1)].Picture;
}

} // namespace

ScreenFile screenFile(int index, const QString &path, QSize pixels)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QScreen *screen = index >= 0 && index < screens.size() ? screens[index] : nullptr;
    return {path, screen ? screen->name() : QString(), pixels,
            screen ? screen->geometry().topLeft() : QPoint()};
}

void forgetPaintings()
{
    recentPaintings().clear();
}

QImage paintedPicture(int picture, QSize size)
{
    std::deque<Painting> &recent = recentPaintings();
    for (const Painting &p : recent) {
        if (p.picture == picture && p.size == size)
            return p.image;
    }

    // The cache file is read or the picture painted on a worker; the window keeps answering.
    std::future<artwork::CachedPicture> work
        = std::async(std::launch::async, [picture, size, folder = artwork::pictureCacheFolder()] {
              return artwork::cachedPicture(picture, size, folder);
          });
    using namespace std::chrono_literals;
    if (!frmCal::instance().isVisible()) {
        // Made from a script: no window to answer for, and no progress window to show.
        work.wait();
    } else if (work.wait_for(50ms) != std::future_status::ready) {
        QProgressDialog progress(QStringLiteral("壁紙の絵を描いています (%1 X %2)…")
                                     .arg(size.width())
                                     .arg(size.height()),
                                 QString(), 0, 0, &frmCal::instance());
        progress.setWindowTitle(QStringLiteral("Sorano"));
        progress.setCancelButton(nullptr);
        progress.setWindowModality(Qt::NonModal);
        // Shown only when the painting takes longer than a moment.
        progress.setMinimumDuration(400);
        progress.setValue(0);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (work.wait_for(0ms) == std::future_status::ready)
                loop.quit();
        });
        poll.start(15);
        loop.exec();
    }
    QImage image = work.get().image;
    if (image.isNull())
        toolkit::raiseError(toolkit::err::InvalidCall);
    recent.push_front({picture, size, image});
    if (recent.size() > RecentPaintings)
        recent.pop_back();
    return image;
}

QImage renderWallpaper(QSize pixels, bool withCalendar)
{
    const std::optional<appearance::SizedLayout> layout
        = appearance::layoutForSize(pixels.width(), pixels.height());
    if (!layout)
        toolkit::raiseError(toolkit::err::InvalidCall);
    const std::optional<int> mode = fixedSizeMode(pixels);
    const int picture = pictureOfMonth();
    // The fixed sizes show the month's picture as the capture does (its photo or the embedded
    // picture); any other size the month's photo cut for it, else a painting made for it.
    // Painting lets events through, so it comes before the window changes.
    QImage art;
    if (mode) {
        art = modSystem::MonthPicture(modSystem::CurMonth, *mode);
    } else {
        art = modSystem::MonthPhoto(modSystem::CurMonth, pixels);
        if (art.isNull())
            art = paintedPicture(picture, pixels);
    }
    if (!withCalendar)
        return art;
    // A command started while the picture was painted may be waiting for its capture: the
    // window has to stay as that command left it.
    if (CaptureLayout::held())
        toolkit::raiseError(toolkit::err::InvalidCall);

    // From here to the end nothing lets events through: the window is laid out, rendered and
    // given back its layout before anything can paint it or act on it.
    // No blinking text cursor in the picture, as in the capture.
    if (QWidget *focus = QApplication::focusWidget();
        focus && frmCal::instance().isAncestorOf(focus))
        focus->clearFocus();
    const WindowSnapshot snapshot;
    QImage image;
    {
        CaptureLayout capture;
        if (mode) {
            // The generator's layout of the size mode, then CurSize as it was.
            const std::uint8_t size = modSystem::CurSize;
            try {
                capture.showSizeMode(*mode, art);
            } catch (...) {
                modSystem::CurSize = size;
                snapshot.restore();
                throw;
            }
            modSystem::CurSize = size;
        } else {
            capture.setCaptions();
            layOutForSize(pixels, *layout);
            capture.hideSelectors();
            frmCal::instance().imgPic->setPicture(art);
        }
        try {
            image = modCapture::renderWindow();
        } catch (...) {
            capture.leave(false);
            snapshot.restore();
            throw;
        }
        capture.leave(false);
    }
    snapshot.restore();
    frmCal::instance().update();
    return image;
}

} // namespace wallpaper
