#include "core/calendar/photo_source.h"

#include "core/toolkit/user_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace photo {

namespace {

// Both built-in sizes come from one decode.
constexpr QSize LeastDecode(1024, 768);
// The most pixels a photo is decoded to: enough to cover the largest wallpaper (40 megapixels)
// from a photo of a similar shape. A photo far from the picture's shape loses most of itself to
// the cut, so what is left is scaled up a little rather than decoded at twice the memory.
constexpr qint64 DecodeBudget = 48'000'000;
// Qt's limit on one image while a photo is read (its default, 128 MiB, refused an 8000 x 6000
// JPEG outright): the budget at 4 bytes a pixel, plus room for the reader's rounding up.
constexpr int AllocationLimitMiB = int(DecodeBudget * 4 / (1024 * 1024)) + 16;

QString notAPicture(const QImageReader &reader)
{
    return QStringLiteral("画像として読めません。(%1)").arg(reader.errorString());
}

bool covers(QSize have, QSize want)
{
    return have.width() >= want.width() && have.height() >= want.height();
}

} // namespace

QRect coverCrop(QSize source, QSize target)
{
    if (source.isEmpty() || target.isEmpty())
        return {};
    // Compare w/h ratios without rounding: source.w * target.h against target.w * source.h.
    const qint64 wide = qint64(source.width()) * target.height();
    const qint64 tall = qint64(target.width()) * source.height();
    QSize part = source;
    if (wide > tall)
        part.setWidth(int(std::max<qint64>(1, (tall + target.height() / 2) / target.height())));
    else if (wide < tall)
        part.setHeight(int(std::max<qint64>(1, (wide + target.width() / 2) / target.width())));
    return QRect(QPoint((source.width() - part.width()) / 2, (source.height() - part.height()) / 2),
                 part);
}

PhotoSource &PhotoSource::instance()
{
    static PhotoSource source;
    return source;
}

void PhotoSource::clear()
{
    path_.clear();
    decoded_ = QImage();
    full_ = QSize();
    covering_ = QSize();
    scaled_.clear();
    error_.clear();
}

bool PhotoSource::decode(const QString &path)
{
    ++decodes_;
    decoded_ = QImage();
    // Read as every file of the user's is (a pipe or a device refused, the name by its bytes);
    // the readers below take its content, not its name, for the format.
    toolkit::UserFile read = toolkit::readUserFile(path, toolkit::UserFileKind::Photo);
    switch (read.status) {
    case toolkit::UserFile::Read:
        break;
    case toolkit::UserFile::Missing:
        error_ = QStringLiteral("ファイルが見つかりません。");
        return false;
    case toolkit::UserFile::TooLarge:
        error_ = QStringLiteral("ファイルが大きすぎます（%1 MB を超えています）。")
                     .arg(toolkit::sizeLimit(toolkit::UserFileKind::Photo) / (1024 * 1024));
        return false;
    case toolkit::UserFile::NotAFile:
    case toolkit::UserFile::Unreadable:
        error_ = QStringLiteral("ファイルを読めません。");
        return false;
    }
    QBuffer file(&read.bytes);
    file.open(QIODevice::ReadOnly);
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(AllocationLimitMiB);
    const QSize stored = reader.size();
    if (!reader.canRead() || !stored.isValid()) {
        error_ = notAPicture(reader);
        return false;
    }
    // The size and any scaling apply to the image as stored, before it is turned upright.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    full_ = turned ? stored.transposed() : stored;
    QSize enough = full_.scaled(covering_, Qt::KeepAspectRatioByExpanding);
    if (const qint64 area = qint64(enough.width()) * enough.height(); area > DecodeBudget)
        enough = enough.scaled(
            QSize(int(enough.width() * std::sqrt(double(DecodeBudget) / area)), enough.height()),
            Qt::KeepAspectRatio);
    QImage image;
    // A reader that cannot scale while decoding (a JPEG is scaled by halves) decodes the whole
    // photo first: when that is over the limit, a half as large is asked for, which it can.
    for (int halvings = 0; halvings < 4 && image.isNull(); ++halvings) {
        file.seek(0);
        QImageReader attempt(&file);
        attempt.setAutoTransform(true);
        attempt.setAllocationLimit(AllocationLimitMiB);
        if (enough.width() < full_.width())
            attempt.setScaledSize(turned ? enough.transposed() : enough);
        image = attempt.read();
        if (image.isNull()) {
            error_ = notAPicture(attempt);
            const QSize half = full_ / (2 << halvings);
            if (half.width() < 1 || half.height() < 1)
                break;
            enough = enough.boundedTo(half);
        }
    }
    if (image.isNull())
        return false;
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::black);
        QPainter(&flat).drawImage(0, 0, image);
        image = std::move(flat);
    }
    decoded_ = std::move(image).convertToFormat(QImage::Format_RGB32);
    error_.clear();
    return true;
}

Picture PhotoSource::cover(const QString &path, QSize size)
{
    if (size.isEmpty())
        return {QImage(), QStringLiteral("表示する大きさがありません。")};
    if (path != path_ || decoded_.isNull()) {
        clear();
        path_ = path;
        covering_ = LeastDecode.expandedTo(size);
        if (!decode(path))
            return {QImage(), error_};
    }
    const auto key = std::make_pair(size.width(), size.height());
    if (const auto found = scaled_.find(key); found != scaled_.end())
        return {found->second, {}};

    // Decoded smaller than the file and too small for this size: once more, large enough.
    if (!covers(decoded_.size(), full_.scaled(size, Qt::KeepAspectRatioByExpanding))
        && decoded_.size() != full_) {
        covering_ = covering_.expandedTo(size);
        scaled_.clear();
        if (!decode(path))
            return {QImage(), error_};
    }
    ++scales_;
    QImage result = decoded_.copy(coverCrop(decoded_.size(), size))
                        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB32);
    scaled_.emplace(key, result);
    return {result, {}};
}

} // namespace photo
