#include "core/calendar/picture_set.h"

#include "core/toolkit/errors.h"

#include <QImageReader>

// Resources of a static library are registered by hand, outside any namespace.
static void registerPictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

namespace {

void requireIndex(int index, int lower, int upper)
{
    if (index < lower || index > upper) {
        throw toolkit::RuntimeError(toolkit::err::ControlArrayElementMissing,
                                    "コントロール配列の要素 '" + std::to_string(index)
                                        + "' は存在しません。");
    }
}

} // namespace

PictureSet::PictureSet()
{
    registerPictureResources();
}

PictureSet &PictureSet::instance()
{
    static PictureSet set;
    return set;
}

int PictureSet::holderFor(int picture, int sizeMode)
{
    return picture + (sizeMode == 3 ? PictureCount : 0);
}

QString PictureSet::holderResource(int k)
{
    const int picture = (k - 1) % PictureCount + 1;
    const QString size = k > PictureCount ? QStringLiteral("1024x768") : QStringLiteral("800x600");
    return QStringLiteral(":/pictures/%1_%2.jpg").arg(picture).arg(size);
}

const QImage &PictureSet::holder(int k)
{
    requireIndex(k, 1, HolderCount);
    QImage &slot = holders_[std::size_t(k - 1)];
    std::future<QImage> &pending = pending_[std::size_t(k - 1)];
    if (slot.isNull() && pending.valid())
        slot = pending.get(); // a null image from a failed decode is decoded again below
    return load(slot, holderResource(k));
}

void PictureSet::prefetch(int k)
{
    if (k < 1 || k > HolderCount || isDecoded(k) || pending_[std::size_t(k - 1)].valid())
        return;
    // Decoding touches nothing but its own image and the read-only resources; the result is
    // handed over only through the future.
    pending_[std::size_t(k - 1)] = std::async(std::launch::async, [resource = holderResource(k)] {
        // No format named: the ".jpg" suffix picks the JPEG decoder at once, while a named
        // format makes Qt load every image plugin in turn until one takes it.
        QImage image = QImageReader(resource).read();
        return image.isNull() ? image : std::move(image).convertToFormat(QImage::Format_RGB32);
    });
}

const QImage &PictureSet::thumbnail(int p)
{
    requireIndex(p, 1, PictureCount);
    return load(thumbnails_[std::size_t(p - 1)], QStringLiteral(":/pictures/%1_thumb.jpg").arg(p));
}

bool PictureSet::isDecoded(int k) const
{
    return k >= 1 && k <= HolderCount && !holders_[std::size_t(k - 1)].isNull();
}

const QImage &PictureSet::load(QImage &slot, const QString &resource)
{
    if (slot.isNull()) {
        QImageReader reader(resource); // found by suffix, as in prefetch()
        QImage image = reader.read();
        if (image.isNull()) {
            throw toolkit::RuntimeError(toolkit::err::InvalidPicture,
                                        "ピクチャが不正です: " + resource.toStdString() + " ("
                                            + reader.errorString().toStdString() + ")");
        }
        // The window paints it often: keep it in the screen's fast format.
        slot = std::move(image).convertToFormat(QImage::Format_RGB32);
    }
    return slot;
}
