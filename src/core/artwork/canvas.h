// The picture being painted, with scene-relative coordinates so that one scene description
// paints every resolution.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QRgba64>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace artwork {

using PaintFn = std::function<void(QPainter &)>;
// A value at a relative position (0..1 across, 0..1 down).
using FieldFn = std::function<double(double rx, double ry)>;
// Up to four values of a smooth field at a relative position.
using FieldValues = std::array<double, 4>;

// Runs fn(first, end) over runs of the rows 0..rows - 1 on every core at once; fn must touch
// nothing but its own rows (or columns, when "rows" are columns).
void forEachRows(int rows, const std::function<void(int first, int end)> &fn);

// Every pixel is needed (see forEachFieldPixel).
struct EveryPixel
{
    constexpr bool operator()(int, int) const { return true; }
};

// No field value is idle (see forEachFieldPixel).
struct NeverIdle
{
    constexpr bool operator()(const FieldValues &) const { return false; }
};

// Calls use(x, y, values) for every pixel of a picture of size for which needed(x, y) holds,
// with field(rx, ry)'s values there: at step 1 the field at the pixel itself, at a larger step
// interpolated between samples taken at every step-th pixel across and down, of which only those
// next to a needed pixel are taken. idle(values) says that use would leave a pixel as it is with
// those values and every mix of them: such pixels, and the pixels between four idle samples, are
// passed over. All are called from several threads at once. Templates rather than
// std::function: they run once per pixel, where the indirect calls cost more than the work.
template<class Field, class Use, class Needed = EveryPixel, class Idle = NeverIdle>
void forEachFieldPixel(QSize size, int step, const Field &field, const Use &use,
                       const Needed &needed = {}, const Idle &idle = {});

class Canvas
{
public:
    explicit Canvas(QSize size);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    // Width over height; noise fields multiply x by it to keep their features round.
    double aspect() const { return double(width()) / height(); }
    // Relative position to pixels.
    double x(double rx) const { return rx * width(); }
    double y(double ry) const { return ry * height(); }
    QPointF at(double rx, double ry) const { return {x(rx), y(ry)}; }
    QRectF rect(double rx, double ry, double rw, double rh) const;
    // A point of a 4:3 design frame in pixels: the largest 4:3 rectangle inside the picture, put
    // at anchorX across and anchorY down the room left over (0 at the left or top, 1 at the right
    // or bottom). An object drawn in it keeps its shape on a picture of any aspect; on a 4:3
    // picture it is the picture itself.
    QPointF inFrame(double rx, double ry, double anchorX, double anchorY) const;
    // Lengths (radii, stroke widths, blur) are fractions of the picture's height.
    double len(double r) const { return r * height(); }

    // Paints straight onto the picture, antialiased.
    void paint(const PaintFn &fn);
    // A clear layer with fn painted on it, softened by a blur of radius `blur` (fraction of the
    // height). Of the picture's size, except on a large picture with a wide blur, where it is
    // painted and softened at a fraction of the size: draw it with drawLayer or compose.
    QImage layer(const PaintFn &fn, double blur = 0) const;
    // A large picture's softened layer may be smaller than the picture (see layer()): this draws
    // any layer over the whole picture, enlarged smoothly when it is smaller.
    void drawLayer(QPainter &p, const QImage &layer) const;
    // Scales a layer's opacity pixel by pixel by `keep` (0 clears, 1 keeps).
    void fade(QImage &layer, const FieldFn &keep) const;
    // Lays a layer over the picture.
    void compose(const QImage &layer, double opacity = 1,
                 QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver);
    void paintLayer(const PaintFn &fn, double blur = 0, double opacity = 1)
    {
        compose(layer(fn, blur), opacity);
    }
    // Lays `color` over every pixel with the opacity the field gives there (clamped to 0..1).
    void wash(const QColor &color, const FieldFn &alpha);
    // Recolours every pixel by apply(field(rx, ry), rgb), field giving FieldValues and apply
    // changing the pixel's colour (components 0..1, double rgb[3]). The field's features are
    // scene-relative, so a picture of many more pixels than a 1080-line screen needs no more
    // samples of it: there it is evaluated on a grid of every fieldStep()-th pixel and interpolated
    // between, which the eye cannot tell. Both are called from several threads at once.
    // idle(values), when given, says that apply leaves a pixel as it is with those values and
    // every mix of them (a wash of opacity 0): those pixels are passed over.
    template<class Field, class Apply, class Idle = NeverIdle>
    void gradeByField(const Field &field, const Apply &apply, const Idle &idle = {});
    // 1 up to about 1920 x 1080 (every pixel), 2 for 4K, and so on.
    int fieldStep() const;

    // The finished picture in 8 bits per channel; a faint seeded dither keeps smooth skies
    // from banding. It takes the canvas's own memory (the canvas is empty afterwards), so a
    // large picture never needs both at once.
    QImage finish(std::uint32_t ditherSeed) &&;

private:
    struct FreeBlock
    {
        void operator()(void *block) const { std::free(block); }
    };
    // The picture's memory, which finish() hands on to the 8-bit picture; m_image paints on it.
    std::unique_ptr<uchar, FreeBlock> m_pixels;
    QImage m_image;
};

// A channel value from 0 to 65535 rounded to the nearest whole number, halves up: what
// std::lround gives for it, inline (the library call cost more than the rest of a pixel's work).
inline quint16 round16(double v)
{
    const auto whole = static_cast<std::int64_t>(v);
    return static_cast<quint16>(whole + (v - double(whole) >= 0.5 ? 1 : 0));
}

// v / 65535.0 for every channel value v, looked up: the very quotients, without the division
// that cost a graded pixel more than the rest of its work.
const double *channelUnits();

// Gaussian-like blur (three box passes each way) of a premultiplied 16-bit image.
void blurImage(QImage &image, int radius);

template<class Field, class Use, class Needed, class Idle>
void forEachFieldPixel(QSize size, int step, const Field &field, const Use &use,
                       const Needed &needed, const Idle &idle)
{
    const int w = size.width();
    const int h = size.height();
    if (step <= 1) {
        forEachRows(h, [&](int first, int end) {
            for (int yy = first; yy < end; ++yy) {
                const double ry = (yy + 0.5) / h;
                for (int xx = 0; xx < w; ++xx) {
                    if (!needed(xx, yy))
                        continue;
                    const FieldValues v = field((xx + 0.5) / w, ry);
                    if (!idle(v))
                        use(xx, yy, v);
                }
            }
        });
        return;
    }
    // Samples at every step-th pixel's centre, across and down, the last row and column included.
    const int columns = (w - 1) / step + 1;
    const int rows = (h - 1) / step + 1;
    // One row of samples, each taken when first asked for (all at once when every pixel is
    // needed). A sample depends on its place alone, so the pixels come out the same either way.
    struct SampleRow
    {
        std::vector<FieldValues> values;
        std::vector<char> taken;
        double ry = 0;
    };
    constexpr bool everyPixel = std::is_same_v<Needed, EveryPixel>;
    const auto startRow = [&](int gy, SampleRow &row) {
        row.values.resize(std::size_t(columns));
        row.ry = (gy * step + 0.5) / h;
        if constexpr (everyPixel) {
            for (int gx = 0; gx < columns; ++gx)
                row.values[std::size_t(gx)] = field((gx * step + 0.5) / w, row.ry);
        } else {
            row.taken.assign(std::size_t(columns), 0);
        }
    };
    const auto sample = [&](SampleRow &row, int gx) -> const FieldValues & {
        FieldValues &v = row.values[std::size_t(gx)];
        if constexpr (!everyPixel) {
            if (!row.taken[std::size_t(gx)]) {
                v = field((gx * step + 0.5) / w, row.ry);
                row.taken[std::size_t(gx)] = 1;
            }
        }
        return v;
    };
    forEachRows(rows, [&](int firstRow, int endRow) {
        SampleRow upper, lower;
        startRow(firstRow, upper);
        for (int gy = firstRow; gy < endRow; ++gy) {
            startRow(std::min(gy + 1, rows - 1), lower);
            for (int yy = gy * step; yy < std::min(h, (gy + 1) * step); ++yy) {
                const double ty = double(yy - gy * step) / step;
                for (int gx = 0; gx < columns; ++gx) {
                    const int gx1 = std::min(gx + 1, columns - 1);
                    if constexpr (!std::is_same_v<Idle, NeverIdle>) {
                        if (idle(sample(upper, gx)) && idle(sample(upper, gx1))
                            && idle(sample(lower, gx)) && idle(sample(lower, gx1)))
                            continue;
                    }
                    for (int xx = gx * step, sub = 0; sub < step && xx < w; ++xx, ++sub) {
                        if (!needed(xx, yy))
                            continue;
                        const FieldValues &a0 = sample(upper, gx);
                        const FieldValues &a1 = sample(upper, gx1);
                        const FieldValues &b0 = sample(lower, gx);
                        const FieldValues &b1 = sample(lower, gx1);
                        const double tx = double(sub) / step;
                        FieldValues v;
                        for (std::size_t k = 0; k < v.size(); ++k) {
                            const double top = a0[k] * (1 - tx) + a1[k] * tx;
                            const double bottom = b0[k] * (1 - tx) + b1[k] * tx;
                            v[k] = top * (1 - ty) + bottom * ty;
                        }
                        use(xx, yy, v);
                    }
                }
            }
            std::swap(upper, lower);
        }
    });
}

template<class Field, class Apply, class Idle>
void Canvas::gradeByField(const Field &field, const Apply &apply, const Idle &idle)
{
    uchar *bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    const double *units = channelUnits();
    forEachFieldPixel(
        m_image.size(), fieldStep(), field,
        [&](int xx, int yy, const FieldValues &v) {
            auto *pixel = reinterpret_cast<QRgba64 *>(bits + yy * stride) + xx;
            // The picture itself is always opaque, so premultiplied values are plain ones.
            double rgb[3] = {units[pixel->red()], units[pixel->green()], units[pixel->blue()]};
            apply(v, rgb);
            *pixel = QRgba64::fromRgba64(round16(std::clamp(rgb[0], 0.0, 1.0) * 65535.0),
                                         round16(std::clamp(rgb[1], 0.0, 1.0) * 65535.0),
                                         round16(std::clamp(rgb[2], 0.0, 1.0) * 65535.0), 65535);
        },
        EveryPixel {}, idle);
}

} // namespace artwork
