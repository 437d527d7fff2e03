#include "ui/wallpaper/capture.h"

#include "core/toolkit/errors.h"
#include "ui/forms/frmcal.h"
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
        const QImage image = renderWindow();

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
    // Rendering the window, not reading the screen: the same on X11, Wayland and offscreen,
    // and nothing lying over the window can get into the picture.
    frmCal &cal = frmCal::instance();
    if (cal.size().isEmpty())
        toolkit::raiseError(toolkit::err::InvalidCall);
    QImage image(cal.size(), QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    image.setDevicePixelRatio(1);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        cal.render(&painter, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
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
