#include "core/artwork/kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>

namespace artwork {

namespace {

// The calendar's five places as fractions of the picture. The block keeps the 4:3 design's
// size fitted inside the picture: on a wider picture it is a fixed share of the height and
// narrows across by kw = (4 / 3) / aspect, on a taller one a fixed share of the width and
// shortens down by kh = aspect / (4 / 3); the far places move out with it. Written as the 4:3
// value plus a change that is exactly 0 at 4:3.
std::array<QRectF, 5> calendarBlocks(const Canvas &canvas)
{
    constexpr double BlockWidth = 0.217, BlockHeight = 0.39;
    const double kw = std::min(1.0, (4.0 / 3.0) / canvas.aspect());
    const double kh = std::min(1.0, canvas.aspect() / (4.0 / 3.0));
    const double width = BlockWidth * kw;
    const double height = BlockHeight * kh;
    const double right = 0.762 + 0.238 * (1.0 - kw);
    const double centre = 0.381 + 0.119 * (1.0 - kw);
    const double bottom = 0.59 + 0.41 * (1.0 - kh);
    const double middle = 0.296 + 0.204 * (1.0 - kh);
    return {{{0, 0, width, height},
             {0, bottom, width, height},
             {centre, middle, width, height},
             {right, 0, width, height},
             {right, bottom, width, height}}};
}

} // namespace

bool underCalendar(const Canvas &canvas, double rx, double ry, double margin)
{
    for (const QRectF &b : calendarBlocks(canvas)) {
        if (b.adjusted(-margin, -margin, margin, margin).contains(rx, ry))
            return true;
    }
    return false;
}

bool underCornerPlace(const Canvas &canvas, double rx, double ry, double margin)
{
    const auto blocks = calendarBlocks(canvas);
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        if (blocks[i].adjusted(-margin, -margin, margin, margin).contains(rx, ry))
            return true;
    }
    return false;
}

double tallness(const Canvas &canvas)
{
    return std::clamp((4.0 / 3.0 - canvas.aspect()) / (4.0 / 3.0 - 9.0 / 16.0), 0.0, 1.0);
}

double calendarCalm(const Canvas &canvas, double rx, double ry, double feather, bool cornersOnly)
{
    double nearest = 1e9;
    const auto blocks = calendarBlocks(canvas);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (cornersOnly && i == 2)
            continue;
        const QRectF &b = blocks[i];
        const double dx = std::max({b.left() - rx, 0.0, rx - b.right()});
        const double dy = std::max({b.top() - ry, 0.0, ry - b.bottom()});
        nearest = std::min(nearest, std::hypot(dx, dy));
    }
    return 1.0 - smoothstep(0.0, feather, nearest);
}

namespace {

// How many 4:3 widths the picture is across; exactly 1 at 4:3.
double designSpan(const Canvas &canvas)
{
    return canvas.aspect() / (4.0 / 3.0);
}

} // namespace

// Written so that the shift is exactly 0 and the scale exactly 1 at 4:3: the fixed sizes keep
// every bit of their coordinates.
double designX(const Canvas &canvas, double rx)
{
    const double s = designSpan(canvas);
    return rx * s + 0.5 * (1.0 - s);
}

double pictureX(const Canvas &canvas, double dx)
{
    const double s = designSpan(canvas);
    return (dx - 0.5 * (1.0 - s)) / s;
}

std::function<double(double)> alongDesign(const Canvas &canvas, double lift,
                                          std::function<double(double)> ridge)
{
    return [&canvas, lift, ridge = std::move(ridge)](double rx) {
        return ridge(designX(canvas, rx)) - lift;
    };
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    const auto lerp = [t](double u, double v) {
        return u + (v - u) * t;
    };
    return QColor::fromRgbF(static_cast<float>(lerp(a.redF(), b.redF())),
                            static_cast<float>(lerp(a.greenF(), b.greenF())),
                            static_cast<float>(lerp(a.blueF(), b.blueF())),
                            static_cast<float>(lerp(a.alphaF(), b.alphaF())));
}

QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

double smoothstep(double edge0, double edge1, double v)
{
    const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

void verticalGradient(Canvas &canvas, std::initializer_list<ColorStop> stops)
{
    QLinearGradient g(0, 0, 0, canvas.height());
    for (const auto &[at, color] : stops)
        g.setColorAt(at, color);
    canvas.paint(
        [&](QPainter &p) { p.fillRect(QRectF(0, 0, canvas.width(), canvas.height()), g); });
}

QPainterPath silhouette(const Canvas &canvas, const std::function<double(double)> &top,
                        double bottom)
{
    QPainterPath path;
    // Two pixels per step is finer than the eye follows and keeps both sizes equally smooth.
    const int steps = canvas.width() / 2;
    path.moveTo(-2, canvas.y(bottom));
    for (int i = 0; i <= steps; ++i) {
        const double rx = static_cast<double>(i) / steps;
        path.lineTo(canvas.x(rx), canvas.y(top(rx)));
    }
    path.lineTo(canvas.width() + 2, canvas.y(bottom));
    path.closeSubpath();
    return path;
}

std::function<double(double)> ridgeLine(const Noise &noise, double base, double amplitude,
                                        double frequency, int octaves)
{
    return [&noise, base, amplitude, frequency, octaves](double rx) {
        return base - amplitude * noise.fbm(rx * frequency, 0.5, octaves);
    };
}

QImage shapeLayer(const Canvas &canvas, const QPainterPath &shape, const ColorField &color)
{
    QImage layer = canvas.layer([&](QPainter &p) { p.fillPath(shape, Qt::white); });
    const int w = layer.width();
    const int h = layer.height();
    uchar *bits = layer.bits();
    const qsizetype stride = layer.bytesPerLine();
    // On a large picture the colour field is sampled on a coarser grid, as the washes are.
    if (canvas.fieldStep() > 1) {
        forEachFieldPixel(
            layer.size(), canvas.fieldStep(),
            [&](double rx, double ry) -> FieldValues {
                const QRgba64 c = color(rx, ry).rgba64();
                return {double(c.red()), double(c.green()), double(c.blue()), double(c.alpha())};
            },
            [&](int x, int y, const FieldValues &c) {
                auto *pixel = reinterpret_cast<QRgba64 *>(bits + y * stride) + x;
                const double a = pixel->alpha() / 65535.0 * (c[3] / 65535.0);
                const auto scale = [a](double v) {
                    return round16(v * a);
                };
                *pixel = QRgba64::fromRgba64(scale(c[0]), scale(c[1]), scale(c[2]),
                                             round16(65535.0 * a));
            },
            // Only the shape's own pixels take its colour, so the field is sampled near them
            // alone.
            [&](int x, int y) {
                return reinterpret_cast<const QRgba64 *>(bits + y * stride)[x].alpha() != 0;
            });
        return layer;
    }
    forEachRows(h, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto *line = reinterpret_cast<QRgba64 *>(bits + y * stride);
            for (int x = 0; x < w; ++x) {
                const quint16 coverage = line[x].alpha();
                if (coverage == 0)
                    continue;
                const QRgba64 c = color((x + 0.5) / w, (y + 0.5) / h).rgba64();
                const double a = coverage / 65535.0 * (c.alpha() / 65535.0);
                const auto scale = [a](quint16 v) {
                    return round16(v * a);
                };
                line[x] = QRgba64::fromRgba64(scale(c.red()), scale(c.green()), scale(c.blue()),
                                              round16(65535.0 * a));
            }
        }
    });
    return layer;
}

QImage mirrorBelow(const Canvas &canvas, const QImage &layer, double surface, double blur)
{
    return canvas.layer(
        [&](QPainter &p) {
            const double y = canvas.y(surface);
            p.setClipRect(QRectF(0, y, canvas.width(), canvas.height() - y));
            p.translate(0, 2 * y);
            p.scale(1, -1);
            canvas.drawLayer(p, layer);
        },
        blur);
}

double ripple(const Canvas &canvas, const Noise &noise, double rx, double ry, double surface,
              double frequency)
{
    if (ry < surface)
        return 0.0;
    const double depth = ry - surface + 0.02;
    return noise.fbm(rx * canvas.aspect() * frequency / (depth * 6.0 + 0.3), 0.3 / depth, 4);
}

void glow(QPainter &p, QPointF centre, double radius, const QColor &color)
{
    ellipticGlow(p, centre, radius, radius, color);
}

void ellipticGlow(QPainter &p, QPointF centre, double rx, double ry, const QColor &color)
{
    if (rx <= 0 || ry <= 0)
        return;
    QRadialGradient g(QPointF(0, 0), 1.0);
    g.setColorAt(0, color);
    g.setColorAt(0.5, withAlpha(color, color.alphaF() * 0.45));
    g.setColorAt(1, withAlpha(color, 0));
    p.save();
    p.translate(centre);
    p.scale(rx, ry);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
    p.restore();
}

namespace {

void growLimb(Rng &rng, const BranchStyle &style, QPointF start, double angle, double length,
              double width, int depth, std::vector<Twig> &out)
{
    const double step = length / style.segments;
    QPointF at = start;
    for (int s = 0; s < style.segments; ++s) {
        angle += rng.range(-style.bend, style.bend) + style.droop * std::cos(angle);
        // The limb thins along its length towards the width of its side limbs.
        const double t = static_cast<double>(s) / style.segments;
        const double w = width * (1.0 - t * (1.0 - style.widthDecay));
        const QPointF next = at + QPointF(std::cos(angle), std::sin(angle)) * step;
        out.push_back({at, next, w, depth, s == style.segments - 1});
        if (depth + 1 < style.depth && s > 0 && s < style.segments) {
            for (int f = 0; f < style.forks; ++f) {
                if (!rng.chance(0.55))
                    continue;
                const double side = (f % 2 == 0) ? 1.0 : -1.0;
                const double childAngle = angle + side * style.forkAngle * rng.range(0.6, 1.2);
                const double childLength
                    = length * style.lengthDecay * rng.range(0.6, 1.0) * (1.0 - 0.5 * t);
                growLimb(rng, style, at, childAngle, childLength, w * style.widthDecay, depth + 1,
                         out);
            }
        }
        at = next;
    }
}

} // namespace

std::vector<Twig> growBranch(Rng &rng, const BranchStyle &style, QPointF start, double angle,
                             double length, double width)
{
    std::vector<Twig> twigs;
    growLimb(rng, style, start, angle, length, width, 0, twigs);
    return twigs;
}

std::vector<Twig> limbAlong(const std::vector<QPointF> &points, double startWidth, double endWidth,
                            int piecesPerSpan)
{
    std::vector<Twig> twigs;
    const int spans = static_cast<int>(points.size()) - 1;
    const auto point = [&](int i) {
        return points[std::clamp(i, 0, spans)];
    };
    QPointF previous = points.front();
    for (int s = 0; s < spans; ++s) {
        // Catmull-Rom through the given points.
        const QPointF p0 = point(s - 1), p1 = point(s), p2 = point(s + 1), p3 = point(s + 2);
        for (int k = 1; k <= piecesPerSpan; ++k) {
            const double t = static_cast<double>(k) / piecesPerSpan;
            const double t2 = t * t, t3 = t2 * t;
            const QPointF next = 0.5
                * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2
                   + (3 * p1 - p0 - 3 * p2 + p3) * t3);
            const double along = (s + t) / spans;
            twigs.push_back({previous, next, startWidth + (endWidth - startWidth) * along, 0,
                             s == spans - 1 && k == piecesPerSpan});
            previous = next;
        }
    }
    return twigs;
}

void paintBark(QPainter &p, const std::vector<Twig> &twigs, const QColor &dark, const QColor &light)
{
    int deepest = 0;
    for (const Twig &t : twigs)
        deepest = std::max(deepest, t.depth);
    const QColor middle = mix(dark, light, 0.5);
    p.save();
    // Thin limbs first, so that each limb covers the base of the ones growing from it.
    for (int depth = deepest; depth >= 0; --depth) {
        // Three tones across the limb, lit from the upper left.
        const struct
        {
            const QColor &color;
            double width, shift;
        } tones[] = {{dark, 1.0, 0.0}, {middle, 0.55, 0.16}, {light, 0.22, 0.3}};
        for (const auto &tone : tones) {
            for (const Twig &t : twigs) {
                if (t.depth != depth || (tone.shift > 0 && t.width < 2.5))
                    continue;
                const QPointF d = t.to - t.from;
                const double n = std::hypot(d.x(), d.y());
                if (n <= 0)
                    continue;
                // Towards the light: the side of the limb facing up.
                QPointF side(d.y() / n, -d.x() / n);
                if (side.y() > 0)
                    side = -side;
                const QPointF shift = side * (t.width * tone.shift);
                p.setPen(QPen(tone.color, t.width * tone.width, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(t.from + shift, t.to + shift);
            }
        }
    }
    p.restore();
}

namespace {

double cloudDensity(const std::vector<Puff> &puffs, const Noise &noise, double x, double y,
                    double roughness)
{
    // x and y are in heights, like the puffs' radii.
    double d = 0;
    for (const Puff &f : puffs) {
        const double dx = x - f.rx;
        const double dy = y - f.ry;
        const double q = (dx * dx + dy * dy) / (f.r * f.r);
        // A compact dome; the union by maximum keeps each puff a round billow.
        if (q < 1.0)
            d = std::max(d, std::sqrt(1.0 - q));
    }
    return d + roughness * noise.fbm(x * 14.0, y * 14.0, 5);
}

} // namespace

void paintCloud(Canvas &canvas, const std::vector<Puff> &puffs, const Noise &noise,
                const CloudLight &light)
{
    const double aspect = static_cast<double>(canvas.width()) / canvas.height();
    // Puffs in heights, so that they stay round.
    std::vector<Puff> scaled;
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const Puff &f : puffs) {
        scaled.push_back({f.rx * aspect, f.ry, f.r});
        left = std::min(left, f.rx * aspect - f.r - 0.05);
        right = std::max(right, f.rx * aspect + f.r + 0.05);
        top = std::min(top, f.ry - f.r - 0.05);
        bottom = std::max(bottom, f.ry + f.r + 0.05);
    }
    const double step = 0.02; // how far towards the light the shading looks
    // The field: the cloud's colour and how much of it covers the sky. Where there is no cloud the
    // colour is the shade's, so that a coarse grid blends the edge towards a cloud colour.
    const FieldValues none = {light.shade.redF(), light.shade.greenF(), light.shade.blueF(), 0};
    canvas.gradeByField(
        [&](double rx, double ry) -> FieldValues {
            const double x = rx * aspect;
            if (x < left || x > right || ry < top || ry > bottom || ry > light.floor)
                return none;
            const double d = cloudDensity(scaled, noise, x, ry, light.roughness);
            const double a = smoothstep(light.edge - 0.04, light.edge + 0.06, d);
            if (a <= 0)
                return none;
            const double towards = cloudDensity(scaled, noise, x + light.dx * step,
                                                ry + light.dy * step, light.roughness);
            // Less cloud towards the light: this point is lit. More: it lies in the cloud's
            // shadow.
            double lit = std::clamp(0.6 + 1.1 * (d - towards), 0.0, 1.0);
            // Thin edges let the light through.
            lit = std::clamp(lit + 0.2 * (1.0 - smoothstep(light.edge, light.edge + 0.5, d)), 0.0,
                             1.0);
            const double base
                = light.floor < 2.0 ? smoothstep(light.floor - 0.06, light.floor, ry) : 0.0;
            const QColor c = mix(light.shade, light.lit, lit * (1.0 - 0.5 * base));
            const double fade = a * (1.0 - smoothstep(light.floor - 0.012, light.floor, ry));
            return {c.redF(), c.greenF(), c.blueF(), fade};
        },
        [](const FieldValues &v, double rgb[3]) {
            rgb[0] += (v[0] - rgb[0]) * v[3];
            rgb[1] += (v[1] - rgb[1]) * v[3];
            rgb[2] += (v[2] - rgb[2]) * v[3];
        },
        // Where no cloud covers the sky the pixel stays as it is.
        [](const FieldValues &v) { return v[3] == 0; });
}

void paperTexture(Canvas &canvas, std::uint32_t seed, double strength)
{
    const Noise n(seed);
    canvas.gradeByField(
        [&](double rx, double ry) -> FieldValues {
            // Broad blotches as in a wash, and a finer tooth as in the paper itself.
            const double v = 0.6 * n.fbm(rx * 5.0, ry * 3.75, 4) + 0.4 * n.at(rx * 90.0, ry * 67.5);
            return {1.0 + strength * v, 0, 0, 0};
        },
        [](const FieldValues &v, double rgb[3]) {
            for (int c = 0; c < 3; ++c)
                rgb[c] = 1.0 - (1.0 - rgb[c]) * v[0];
        });
}

} // namespace artwork
