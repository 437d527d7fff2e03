// The picture being painted, with scene-relative coordinates so that one scene description
// paints every resolution.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <functional>

namespace artwork {

using PaintFn = std::function<void(QPainter &)>;
// A value at a relative position (0..1 across, 0..1 down).
using FieldFn = std::function<double(double rx, double ry)>;
// Changes one pixel's colour (components 0..1) at a relative position.
using GradeFn = std::function<void(double rx, double ry, double rgb[3])>;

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
    // Lengths (radii, stroke widths, blur) are fractions of the picture's height.
    double len(double r) const { return r * height(); }

    // Paints straight onto the picture, antialiased.
    void paint(const PaintFn &fn);
    // A clear layer of the picture's size with fn painted on it, softened by a blur of
    // radius `blur` (fraction of the height).
    QImage layer(const PaintFn &fn, double blur = 0) const;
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
    // Recolours every pixel.
    void grade(const GradeFn &fn);

    // The finished picture in 8 bits per channel; a faint seeded dither keeps smooth skies
    // from banding.
    QImage finish(std::uint32_t ditherSeed) const;

private:
    QImage m_image;
};

// Gaussian-like blur (three box passes each way) of a premultiplied 16-bit image.
void blurImage(QImage &image, int radius);

} // namespace artwork
