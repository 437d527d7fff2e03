/*
 * Paints a picture on a 16-bit premultiplied RGBA canvas and turns it into an 8-bit image. A layer
 * is painted on a transparent image of the canvas size, can be blurred by three box passes each
 * way or faded by a per-pixel field, and is then composed onto the canvas. Wash and grade recolour
 * the canvas pixel by pixel and write every pixel back opaque. Finish comes last and rounds each
 * channel to 8 bits with a seeded dither.
 */
#include "artwork/canvas.h"

#include "artwork/random.h"

#include <QRgba64>

#include <algorithm>
#include <cmath>
#include <vector>

namespace artwork {

namespace {

// Sixteen bits per channel, premultiplied: the format blurImage asserts, and the one fade, grade
// and finish read as QRgba64.
constexpr QImage::Format WorkFormat = QImage::Format_RGBA64_Premultiplied;

void beginPainter(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// One box pass over `count` pixels of four 16-bit channels spaced `stride` apart.
void boxPass(quint16 *data, int count, int stride, int radius, std::vector<quint16> &scratch)
{
    // Packs the strided pixels into scratch first, so the running sum reads the old values while
    // data is overwritten in place.
    scratch.resize(static_cast<size_t>(count) * 4);
    for (int i = 0; i < count; ++i)
        std::copy_n(data + static_cast<ptrdiff_t>(i) * stride, 4, &scratch[i * 4]);
    const auto sample = [&](int i, int c) {
        // Reads past either end repeat the edge pixel, so the edges are not pulled towards zero.
        return scratch[std::clamp(i, 0, count - 1) * 4 + c];
    };
    // Radius 2 gives a window of 5, and adding window / 2 before dividing rounds to nearest: a sum
    // of 12 gives (12 + 2) / 5 = 2.
    const int window = 2 * radius + 1;
    for (int c = 0; c < 4; ++c) {
        // 64 bits, so a sum of many 16-bit values cannot overflow.
        std::uint64_t sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += sample(i, c);
        for (int i = 0; i < count; ++i) {
            data[static_cast<ptrdiff_t>(i) * stride + c]
                = static_cast<quint16>((sum + window / 2) / window);
            // Slides the window one pixel by adding the sample that enters and removing the one
            // that leaves.
            sum += sample(i + radius + 1, c);
            sum -= sample(i - radius, c);
        }
    }
}

} // namespace

void blurImage(QImage &image, int radius)
{
    // A radius below 1 leaves the image unchanged.
    if (radius < 1)
        return;
    Q_ASSERT(image.format() == WorkFormat);
    const int w = image.width();
    const int h = image.height();
    // The row step in 16-bit units, since a line may be padded: a pixel is 4 units, so rows step
    // by 4 and columns by rowStride.
    const int rowStride = static_cast<int>(image.bytesPerLine() / sizeof(quint16));
    auto *bits = reinterpret_cast<quint16 *>(image.bits());
    std::vector<quint16> scratch;
    // Three box passes of a third of the radius each come close to a Gaussian.
    const int passRadius = std::max(1, radius / 3);
    // Radius 7 gives passes of radius 2; radii 1 and 2 still use 1. Each pass blurs every row,
    // then every column.
    for (int pass = 0; pass < 3; ++pass) {
        for (int yy = 0; yy < h; ++yy)
            boxPass(bits + static_cast<ptrdiff_t>(yy) * rowStride, w, 4, passRadius, scratch);
        for (int xx = 0; xx < w; ++xx)
            boxPass(bits + static_cast<ptrdiff_t>(xx) * 4, h, rowStride, passRadius, scratch);
    }
}

Canvas::Canvas(QSize size)
    : m_image(size, WorkFormat)
{
    // Opaque white, because grade and finish treat every pixel as opaque.
    m_image.fill(Qt::white);
}

QRectF Canvas::rect(double rx, double ry, double rw, double rh) const
{
    // Sizes scale like positions: rect(0.5, 0, 0.5, 1) is the right half.
    return {x(rx), y(ry), x(rw), y(rh)};
}

void Canvas::paint(const PaintFn &fn)
{
    QPainter p(&m_image);
    beginPainter(p);
    fn(p);
}

QImage Canvas::layer(const PaintFn &fn, double blur) const
{
    QImage img(m_image.size(), WorkFormat);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        beginPainter(p);
        fn(p);
    }
    // The blur is a fraction of the height: 0.01 on a 1080-pixel picture gives radius 11 (10.8
    // rounded).
    blurImage(img, static_cast<int>(std::lround(len(blur))));
    return img;
}

void Canvas::fade(QImage &layer, const FieldFn &keep) const
{
    const int w = layer.width();
    const int h = layer.height();
    for (int yy = 0; yy < h; ++yy) {
        auto *line = reinterpret_cast<QRgba64 *>(layer.scanLine(yy));
        for (int xx = 0; xx < w; ++xx) {
            // A fully transparent pixel stays zero whatever k is, so the field is not called
            // there.
            if (line[xx].alpha() == 0)
                continue;
            // Sampled at pixel centres: pixel 0 of 4 lies at 0.125.
            const double k = std::clamp(keep((xx + 0.5) / w, (yy + 0.5) / h), 0.0, 1.0);
            // Premultiplied: every channel scales alike.
            const auto scale = [k](quint16 v) {
                return static_cast<quint16>(std::lround(v * k));
            };
            line[xx] = QRgba64::fromRgba64(scale(line[xx].red()), scale(line[xx].green()),
                                           scale(line[xx].blue()), scale(line[xx].alpha()));
        }
    }
}

void Canvas::compose(const QImage &layer, double opacity, QPainter::CompositionMode mode)
{
    QPainter p(&m_image);
    p.setOpacity(opacity);
    p.setCompositionMode(mode);
    p.drawImage(0, 0, layer);
}

void Canvas::wash(const QColor &color, const FieldFn &alpha)
{
    const double cr = color.redF();
    const double cg = color.greenF();
    const double cb = color.blueF();
    grade([&](double rx, double ry, double rgb[3]) {
        // Alpha 0 keeps the pixel, 1 replaces it with the colour, and 0.5 lands halfway between.
        const double a = std::clamp(alpha(rx, ry), 0.0, 1.0);
        rgb[0] += (cr - rgb[0]) * a;
        rgb[1] += (cg - rgb[1]) * a;
        rgb[2] += (cb - rgb[2]) * a;
    });
}

void Canvas::grade(const GradeFn &fn)
{
    const int w = width();
    const int h = height();
    for (int yy = 0; yy < h; ++yy) {
        auto *line = reinterpret_cast<QRgba64 *>(m_image.scanLine(yy));
        const double ry = (yy + 0.5) / h;
        for (int xx = 0; xx < w; ++xx) {
            // The picture itself is always opaque, so premultiplied values are plain ones.
            double rgb[3]
                = {line[xx].red() / 65535.0, line[xx].green() / 65535.0, line[xx].blue() / 65535.0};
            fn((xx + 0.5) / w, ry, rgb);
            const auto to16 = [](double v) {
                return static_cast<quint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535.0));
            };
            // Alpha goes back as full and values are clamped, so fn can make no pixel transparent
            // or out of range.
            line[xx] = QRgba64::fromRgba64(to16(rgb[0]), to16(rgb[1]), to16(rgb[2]), 65535);
        }
    }
}

QImage Canvas::finish(std::uint32_t ditherSeed) const
{
    // One generator for the whole picture, drawn six times per pixel in row order.
    Rng rng(ditherSeed);
    // RGB32 holds no alpha; the canvas is opaque.
    QImage out(m_image.size(), QImage::Format_RGB32);
    for (int yy = 0; yy < height(); ++yy) {
        const auto *src = reinterpret_cast<const QRgba64 *>(m_image.constScanLine(yy));
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(yy));
        for (int xx = 0; xx < width(); ++xx) {
            int channel[3];
            const quint16 values[3] = {src[xx].red(), src[xx].green(), src[xx].blue()};
            for (int c = 0; c < 3; ++c) {
                // Triangular dither of one step hides the 8-bit steps of slow gradients.
                const double noise = rng.uniform() + rng.uniform() - 1.0;
                // Dividing by 257 maps 65535 to 255, and half the noise shifts the value before it
                // is rounded.
                channel[c] = std::clamp(
                    static_cast<int>(std::floor(values[c] / 257.0 + 0.5 * noise + 0.5)), 0, 255);
            }
            dst[xx] = qRgb(channel[0], channel[1], channel[2]);
        }
    }
    return out;
}

} // namespace artwork
