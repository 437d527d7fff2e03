#include "core/artwork/canvas.h"

#include "core/artwork/random.h"

#include <QRgba64>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <semaphore>
#include <thread>
#include <vector>

namespace artwork {

namespace {

constexpr QImage::Format WorkFormat = QImage::Format_RGBA64_Premultiplied;

// A clear layer. Its memory comes from calloc, zero from the start (clear, premultiplied), rather
// than being filled: where the system hands out a large block as untouched zero pages (Linux), the
// rows nothing is painted on then take no memory, so a large picture's layers, mostly clear,
// cost little more than their painted part.
QImage clearLayer(QSize size)
{
    const qsizetype bytesPerLine = qsizetype(size.width()) * qsizetype(sizeof(QRgba64));
    void *data = std::calloc(std::size_t(bytesPerLine) * std::size_t(size.height()), 1);
    if (data == nullptr) {
        QImage image(size, WorkFormat);
        image.fill(Qt::transparent);
        return image;
    }
    return QImage(
        static_cast<uchar *>(data), size.width(), size.height(), bytesPerLine, WorkFormat,
        [](void *block) { std::free(block); }, data);
}

void beginPainter(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Qt paints on one thread; a band of rows is a picture of its own over the same memory, so each
// core paints one band, with the same calls moved up by the band's top. The raster engine works in
// device pixels row by row, so every pixel comes out as it would on the whole picture.
void paintInBands(QImage &image, const PaintFn &fn)
{
    const int height = image.height();
    const int bands = int(std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()),
                                             unsigned(std::max(1, height / 64))));
    if (bands <= 1) {
        QPainter p(&image);
        fn(p);
        return;
    }
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto band = [&](int i) {
        const int first = height * i / bands;
        const int end = height * (i + 1) / bands;
        QImage rows(bits + first * stride, image.width(), end - first, stride, image.format());
        QPainter p(&rows);
        p.translate(0, -first);
        fn(p);
    };
    std::vector<std::jthread> helpers;
    for (int i = 1; i < bands; ++i)
        helpers.emplace_back(band, i);
    band(0);
}

// (sum + window / 2) / window, the rounded mean of a box, as a multiplication and a shift: the
// same quotient for every dividend below 2^31, which a window of 16-bit values under 2^15 wide
// never exceeds, without the hardware division that made up most of a blur pass. (Granlund and
// Montgomery's method; neither Qt nor the standard library divides fast by a number known only
// at run time.)
class BoxDivider
{
public:
    explicit BoxDivider(std::uint64_t window)
        : m_window(window)
    {
        int log2 = 0;
        while ((std::uint64_t {1} << log2) < window)
            ++log2;
        m_shift = 31 + log2;
        m_multiplier = window < (1u << 15) ? (std::uint64_t {1} << m_shift) / window + 1 : 0;
    }

    quint16 operator()(std::uint64_t sum) const
    {
        if (m_multiplier == 0)
            return static_cast<quint16>((sum + m_window / 2) / m_window);
        return static_cast<quint16>(((sum + m_window / 2) * m_multiplier) >> m_shift);
    }

private:
    std::uint64_t m_window;
    std::uint64_t m_multiplier;
    int m_shift;
};

// One box pass over `count` pixels of four 16-bit channels spaced `stride` apart; the pixels
// beyond either end repeat the end pixel.
void boxPass(quint16 *data, int count, int stride, int radius, std::vector<quint16> &scratch)
{
    // The line with `radius + 1` copies of its end pixels on either side, so the running sum
    // never needs a bounds check.
    const int pad = radius + 1;
    scratch.resize(static_cast<size_t>(count + 2 * pad) * 4);
    quint16 *line = scratch.data() + static_cast<ptrdiff_t>(pad) * 4;
    for (int i = -pad; i < count + pad; ++i)
        std::copy_n(data + static_cast<ptrdiff_t>(std::clamp(i, 0, count - 1)) * stride, 4,
                    line + static_cast<ptrdiff_t>(i) * 4);
    const BoxDivider divide(2 * radius + 1);
    std::uint64_t sum[4] = {};
    for (int i = -radius; i <= radius; ++i) {
        for (int c = 0; c < 4; ++c)
            sum[c] += line[i * 4 + c];
    }
    for (int i = 0; i < count; ++i) {
        quint16 *out = data + static_cast<ptrdiff_t>(i) * stride;
        const quint16 *enter = line + static_cast<ptrdiff_t>(i + radius + 1) * 4;
        const quint16 *leave = line + static_cast<ptrdiff_t>(i - radius) * 4;
        for (int c = 0; c < 4; ++c) {
            out[c] = divide(sum[c]);
            sum[c] += enter[c];
            sum[c] -= leave[c];
        }
    }
}

// One box pass down the columns first..end of an image of `rows` rows, `rowStride` values apart:
// the same sums as boxPass on each column, taken over a block of columns side by side, so that
// memory is read along the rows rather than a whole row apart at every step.
void boxPassColumns(quint16 *bits, int first, int end, int rows, int rowStride, int radius,
                    std::vector<quint16> &scratch, std::vector<std::uint64_t> &sums)
{
    const int pad = radius + 1;
    const int values = (end - first) * 4;
    scratch.resize(static_cast<size_t>(rows + 2 * pad) * values);
    quint16 *block = scratch.data() + static_cast<ptrdiff_t>(pad) * values;
    for (int i = -pad; i < rows + pad; ++i)
        std::copy_n(bits + static_cast<ptrdiff_t>(std::clamp(i, 0, rows - 1)) * rowStride
                        + first * 4,
                    values, block + static_cast<ptrdiff_t>(i) * values);
    const BoxDivider divide(2 * radius + 1);
    sums.assign(static_cast<size_t>(values), 0);
    for (int i = -radius; i <= radius; ++i) {
        const quint16 *row = block + static_cast<ptrdiff_t>(i) * values;
        for (int v = 0; v < values; ++v)
            sums[static_cast<size_t>(v)] += row[v];
    }
    for (int i = 0; i < rows; ++i) {
        quint16 *out = bits + static_cast<ptrdiff_t>(i) * rowStride + first * 4;
        const quint16 *enter = block + static_cast<ptrdiff_t>(i + radius + 1) * values;
        const quint16 *leave = block + static_cast<ptrdiff_t>(i - radius) * values;
        for (int v = 0; v < values; ++v) {
            std::uint64_t &sum = sums[static_cast<size_t>(v)];
            out[v] = divide(sum);
            sum += enter[v];
            sum -= leave[v];
        }
    }
}

// The smallest rectangle holding every pixel of a premultiplied image that is not fully clear
// (all four channels 0); empty when there is none.
QRect paintedBounds(const QImage &image)
{
    const int w = image.width();
    std::vector<int> left(std::size_t(image.height()), w), right(std::size_t(image.height()), -1);
    forEachRows(image.height(), [&](int first, int end) {
        for (int yy = first; yy < end; ++yy) {
            const auto *line = reinterpret_cast<const quint64 *>(image.constScanLine(yy));
            int l = 0;
            while (l < w && line[l] == 0)
                ++l;
            if (l == w)
                continue;
            int r = w - 1;
            while (line[r] == 0)
                --r;
            left[std::size_t(yy)] = l;
            right[std::size_t(yy)] = r;
        }
    });
    QRect bounds;
    for (int yy = 0; yy < image.height(); ++yy) {
        if (right[std::size_t(yy)] >= 0)
            bounds |= QRect(QPoint(left[std::size_t(yy)], yy), QPoint(right[std::size_t(yy)], yy));
    }
    return bounds;
}

} // namespace

void forEachRows(int rows, const std::function<void(int, int)> &fn)
{
    constexpr int Run = 16;
    const int threads = int(std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()),
                                               unsigned((rows + Run - 1) / Run)));
    if (threads <= 1) {
        fn(0, rows);
        return;
    }
    // Runs are handed out one at a time, so a thread that meets cheap rows takes more of them.
    std::atomic<int> next {0};
    const auto work = [&] {
        for (int first = next.fetch_add(Run); first < rows; first = next.fetch_add(Run))
            fn(first, std::min(rows, first + Run));
    };
    std::vector<std::jthread> helpers;
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(work);
    work();
}

const double *channelUnits()
{
    static const std::vector<double> units = [] {
        std::vector<double> table(65536);
        for (std::size_t v = 0; v < table.size(); ++v)
            table[v] = double(v) / 65535.0;
        return table;
    }();
    return units.data();
}

void blurImage(QImage &image, int radius)
{
    if (radius < 1)
        return;
    Q_ASSERT(image.format() == WorkFormat);
    // Three box passes of a third of the radius each come close to a Gaussian. Together they
    // spread a pixel at most three pass radii each way, so only the painted part of a layer and
    // that margin around it are blurred: what lies further out is clear before and after, and
    // the margin's outer pixels stay clear, so repeating them at its edge gives the same sums.
    const int passRadius = std::max(1, radius / 3);
    const QRect area = paintedBounds(image)
                           .adjusted(-3 * passRadius - 1, -3 * passRadius - 1, 3 * passRadius + 1,
                                     3 * passRadius + 1)
                           .intersected(image.rect());
    if (area.isEmpty())
        return;
    const int w = area.width();
    const int h = area.height();
    const int rowStride = static_cast<int>(image.bytesPerLine() / sizeof(quint16));
    auto *bits = reinterpret_cast<quint16 *>(image.bits())
        + static_cast<ptrdiff_t>(area.top()) * rowStride + area.left() * 4;
    // Each row, then each column, is blurred on its own, so they are shared out among the cores.
    for (int pass = 0; pass < 3; ++pass) {
        forEachRows(h, [&](int first, int end) {
            std::vector<quint16> scratch;
            for (int yy = first; yy < end; ++yy)
                boxPass(bits + static_cast<ptrdiff_t>(yy) * rowStride, w, 4, passRadius, scratch);
        });
        forEachRows(w, [&](int first, int end) {
            std::vector<quint16> scratch;
            std::vector<std::uint64_t> sums;
            boxPassColumns(bits, first, end, h, rowStride, passRadius, scratch, sums);
        });
    }
}

Canvas::Canvas(QSize size)
{
    const qsizetype bytesPerLine = qsizetype(size.width()) * qsizetype(sizeof(QRgba64));
    m_pixels.reset(static_cast<uchar *>(std::malloc(
        std::max<std::size_t>(1, std::size_t(bytesPerLine) * std::size_t(size.height())))));
    if (!m_pixels)
        throw std::bad_alloc();
    m_image = QImage(m_pixels.get(), size.width(), size.height(), bytesPerLine, WorkFormat);
    m_image.fill(Qt::white);
}

QRectF Canvas::rect(double rx, double ry, double rw, double rh) const
{
    return {x(rx), y(ry), x(rw), y(rh)};
}

void Canvas::drawLayer(QPainter &p, const QImage &layer) const
{
    if (layer.size() == m_image.size()) {
        p.drawImage(0, 0, layer);
        return;
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, width(), height()), layer);
    p.restore();
}

QPointF Canvas::inFrame(double rx, double ry, double anchorX, double anchorY) const
{
    const double frameWidth = std::min(double(width()), height() * 4.0 / 3.0);
    const double frameHeight = std::min(double(height()), width() * 3.0 / 4.0);
    return {(width() - frameWidth) * anchorX + rx * frameWidth,
            (height() - frameHeight) * anchorY + ry * frameHeight};
}

void Canvas::paint(const PaintFn &fn)
{
    QPainter p(&m_image);
    beginPainter(p);
    fn(p);
}

QImage Canvas::layer(const PaintFn &fn, double blur) const
{
    const int radius = static_cast<int>(std::lround(len(blur)));
    const int step = fieldStep();
    if (step > 1 && radius >= 2 * step) {
        // A large picture's softened layer is painted and softened at a fraction of its size and
        // enlarged again: a blur of several pixels hides the difference, and it costs a quarter
        // of the time and the memory.
        QImage small = clearLayer(m_image.size() / step);
        {
            QPainter p(&small);
            beginPainter(p);
            p.scale(double(small.width()) / width(), double(small.height()) / height());
            fn(p);
        }
        blurImage(small, radius / step);
        // Kept at its own size: drawLayer enlarges it as it lays it on, with no full-size copy.
        return small;
    }
    QImage img = clearLayer(m_image.size());
    {
        QPainter p(&img);
        beginPainter(p);
        fn(p);
    }
    blurImage(img, radius);
    return img;
}

void Canvas::fade(QImage &layer, const FieldFn &keep) const
{
    const int w = layer.width();
    const int h = layer.height();
    uchar *bits = layer.bits();
    const qsizetype stride = layer.bytesPerLine();
    forEachRows(h, [&](int first, int end) {
        for (int yy = first; yy < end; ++yy) {
            auto *line = reinterpret_cast<QRgba64 *>(bits + yy * stride);
            for (int xx = 0; xx < w; ++xx) {
                if (line[xx].alpha() == 0)
                    continue;
                const double k = std::clamp(keep((xx + 0.5) / w, (yy + 0.5) / h), 0.0, 1.0);
                // Premultiplied: every channel scales alike.
                const auto scale = [k](quint16 v) {
                    return round16(v * k);
                };
                line[xx] = QRgba64::fromRgba64(scale(line[xx].red()), scale(line[xx].green()),
                                               scale(line[xx].blue()), scale(line[xx].alpha()));
            }
        }
    });
}

void Canvas::compose(const QImage &layer, double opacity, QPainter::CompositionMode mode)
{
    paintInBands(m_image, [&](QPainter &p) {
        p.setOpacity(opacity);
        p.setCompositionMode(mode);
        drawLayer(p, layer);
    });
}

void Canvas::wash(const QColor &color, const FieldFn &alpha)
{
    const double cr = color.redF();
    const double cg = color.greenF();
    const double cb = color.blueF();
    gradeByField(
        [&](double rx, double ry) -> FieldValues {
            return {std::clamp(alpha(rx, ry), 0.0, 1.0), 0, 0, 0};
        },
        [&](const FieldValues &v, double rgb[3]) {
            const double a = v[0];
            rgb[0] += (cr - rgb[0]) * a;
            rgb[1] += (cg - rgb[1]) * a;
            rgb[2] += (cb - rgb[2]) * a;
        },
        // Where the opacity is 0 the wash leaves the pixel as it is.
        [](const FieldValues &v) { return v[0] == 0; });
}

int Canvas::fieldStep() const
{
    return std::max(1, int(std::lround(std::sqrt(double(width()) * height() / (1920.0 * 1080.0)))));
}

QImage Canvas::finish(std::uint32_t ditherSeed) &&
{
    const int w = width();
    const int h = height();
    // The 8-bit rows take the place of the 16-bit picture in its own memory. Each row is copied
    // aside before it is converted, and 8-bit row y ends before 16-bit row y + 1 begins, so no
    // row is overwritten before it is read.
    uchar *bits = m_pixels.get();
    const std::size_t inLine = std::size_t(w) * sizeof(QRgba64);
    const std::size_t outLine = std::size_t(w) * sizeof(QRgb);
    // The dither's noise is one seeded sequence drawn in pixel order, which only one thread can
    // draw. So it is drawn a band of rows ahead, into one of a few buffers, while another thread
    // turns the rows whose noise is ready into 8 bits: the same pixels, in about the time of the
    // drawing alone.
    constexpr int Band = 16;
    constexpr int Buffers = 3;
    const int bands = (h + Band - 1) / Band;
    const std::size_t bandValues = std::size_t(w) * Band * 3;
    std::vector<std::vector<double>> noise(Buffers, std::vector<double>(bandValues));
    const auto draw = [&](Rng &rng, int band) {
        std::vector<double> &values = noise[std::size_t(band % Buffers)];
        const std::size_t count = std::size_t(w) * 3 * std::size_t(std::min(Band, h - band * Band));
        // Triangular dither of one step hides the 8-bit steps of slow gradients.
        for (std::size_t i = 0; i < count; ++i)
            values[i] = rng.uniform() + rng.uniform() - 1.0;
    };
    std::vector<QRgba64> row(static_cast<std::size_t>(w));
    const auto convert = [&](int band) {
        const double *values = noise[std::size_t(band % Buffers)].data();
        for (int yy = band * Band; yy < std::min(h, (band + 1) * Band); ++yy) {
            std::memcpy(row.data(), bits + std::size_t(yy) * inLine, inLine);
            auto *dst = reinterpret_cast<QRgb *>(bits + std::size_t(yy) * outLine);
            for (int xx = 0; xx < w; ++xx, values += 3) {
                const QRgba64 &src = row[std::size_t(xx)];
                const quint16 channels[3] = {src.red(), src.green(), src.blue()};
                int level[3];
                for (int c = 0; c < 3; ++c)
                    level[c] = std::clamp(
                        static_cast<int>(std::floor(channels[c] / 257.0 + 0.5 * values[c] + 0.5)),
                        0, 255);
                dst[xx] = qRgb(level[0], level[1], level[2]);
            }
        }
    };
    const auto handOn = [&] {
        m_image = QImage();
        // The 8-bit picture needs half the memory; what lies beyond it goes back.
        uchar *block = m_pixels.release();
        if (void *smaller = std::realloc(block, outLine * std::size_t(h)))
            block = static_cast<uchar *>(smaller);
        return QImage(
            block, w, h, qsizetype(outLine), QImage::Format_RGB32,
            [](void *data) { std::free(data); }, block);
    };
    Rng rng(ditherSeed);
    if (std::thread::hardware_concurrency() < 2) {
        for (int band = 0; band < bands; ++band) {
            draw(rng, band);
            convert(band);
        }
        return handOn();
    }
    std::counting_semaphore<Buffers> free(Buffers);
    std::counting_semaphore<Buffers> ready(0);
    std::jthread drawer([&] {
        for (int band = 0; band < bands; ++band) {
            free.acquire();
            draw(rng, band);
            ready.release();
        }
    });
    for (int band = 0; band < bands; ++band) {
        ready.acquire();
        convert(band);
        free.release();
    }
    return handOn();
}

} // namespace artwork
