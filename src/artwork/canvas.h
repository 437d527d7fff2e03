// The picture being painted, with scene-relative coordinates so that one scene description
// paints every resolution.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <array>
#include <cstdint>
#include <functional>

namespace artwork {

using PaintFn = std::function<void(QPainter &)>;
// A value at a relative position (0..1 across, 0..1 down).
using FieldFn = std::function<double(double rx, double ry)>;
// Changes one pixel's colour (components 0..1) at a relative position.
using GradeFn = std::function<void(double rx, double ry, double rgb[3])>;
// Up to four values of a smooth field at a relative position, and how they change one pixel.
using FieldValues = std::array<double, 4>;
using FieldValuesFn = std::function<FieldValues(double rx, double ry)>;
using ApplyFn = std::function<void(const FieldValues &values, double rgb[3])>;

// Runs fn(first, end) over runs of the rows 0..rows - 1 on every core at once; fn must touch
// nothing but its own rows (or columns, when "rows" are columns).
void forEachRows(int rows, const std::function<void(int first, int end)> &fn);

// Calls use(x, y, values) for every pixel of a picture of size, with the field's values there:
// at step 1 the field at the pixel itself, at a larger step interpolated between samples taken at
// every step-th pixel across and down. Both are called from several threads at once.
void forEachFieldPixel(QSize size, int step, const FieldValuesFn &field,
                       const std::function<void(int x, int y, const FieldValues &values)> &use);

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
    // Recolours every pixel. fn is called from several threads at once.
    void grade(const GradeFn &fn);
    // Recolours every pixel by apply(field(rx, ry), rgb). The field's features are scene-relative,
    // so a picture of many more pixels than a 1080-line screen needs no more samples of it: there
    // it is evaluated on a grid of every fieldStep()-th pixel and interpolated between, which the
    // eye cannot tell. Both are called from several threads at once.
    void gradeByField(const FieldValuesFn &field, const ApplyFn &apply);
    // 1 up to about 1920 x 1080 (every pixel), 2 for 4K, and so on.
    int fieldStep() const;

    // The finished picture in 8 bits per channel; a faint seeded dither keeps smooth skies
    // from banding.
    QImage finish(std::uint32_t ditherSeed) const;

private:
    QImage m_image;
};

// A channel value from 0 to 65535 rounded to the nearest whole number, halves up: what
// std::lround gives for it, inline (the library call cost more than the rest of a pixel's work).
inline quint16 round16(double v)
{
    const auto whole = static_cast<std::int64_t>(v);
    return static_cast<quint16>(whole + (v - double(whole) >= 0.5 ? 1 : 0));
}

// Gaussian-like blur (three box passes each way) of a premultiplied 16-bit image.
void blurImage(QImage &image, int radius);

} // namespace artwork
