#include "ui/wallpaper/capture.h"

#include "core/toolkit/errors.h"
#include "core/wallpaper/wallpaper_rules.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/modsystem.h"
#include "ui/wallpaper/routine_failure.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>

#include <new>

namespace modCapture {

namespace {

// Marks our own captures on the clipboard, so reading one back can tell it from anything else.
const QString CaptureFormat = QStringLiteral("application/x-sorano-capture");
quint64 captureSerial = 0;

} // namespace

bool OleSetSub()
{
    try {
        frmCal &cal = frmCal::instance();
        if (QWidget *focus = QApplication::focusWidget(); focus && cal.isAncestorOf(focus))
            focus->clearFocus();
        // The size mode's size, not the window's: a tiling window manager fills its tile with it.
        const std::optional<QSize> mode = wallpaper::capturePixelSize(modSystem::CurSize);
        const QImage image = mode ? renderWindow(*mode) : renderWindow();

        auto *data = new QMimeData;
        data->setImageData(image);
        data->setData(CaptureFormat, QByteArray::number(++captureSerial));
        QGuiApplication::clipboard()->setMimeData(data);
        return true;
    } catch (...) {
        wallpaper::showRoutineFailure(std::current_exception(),
                                      QStringLiteral("OleSetSub Ver.1.0"));
        return false;
    }
}

QImage renderWindow()
{
    return renderWindow(frmCal::instance().size());
}

QImage renderWindow(QSize size)
{
    // Rendering the window, not reading the screen: the same on X11, Wayland and offscreen,
    // and nothing lying over the window can get into the picture.
    frmCal &cal = frmCal::instance();
    if (size.isEmpty() || cal.size().isEmpty())
        toolkit::raiseError(toolkit::err::InvalidCall);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    image.setDevicePixelRatio(1);
    image.fill(Qt::white);
    // A window smaller than the picture would cut it off: it renders at that size for the
    // moment, which nothing paints before it has its size back.
    const QSize had = cal.size();
    const bool grow = had.width() < size.width() || had.height() < size.height();
    if (grow)
        cal.resize(had.expandedTo(size));
    {
        QPainter painter(&image);
        cal.render(&painter, QPoint(), QRegion(QRect(QPoint(), size)),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    if (grow)
        cal.resize(had);
    return image;
}

QImage clipboardCapture()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || captureSerial == 0
        || data->data(CaptureFormat) != QByteArray::number(captureSerial))
        return QImage();
    return qvariant_cast<QImage>(data->imageData());
}

} // namespace modCapture
