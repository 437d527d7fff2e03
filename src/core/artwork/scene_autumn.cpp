// Picture 4: maples in full colour over a still pond, a vermilion bridge and hazy hills.
#include "core/artwork/kit.h"
#include "core/artwork/scenes.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace artwork {

namespace {

constexpr double Shore = 0.62;

// On an upright picture the far shore and the bridge rise into the band between the calendar's
// top and bottom places; at 4:3 and wider they stay where they are.
double shoreOf(const Canvas &c)
{
    return Shore - 0.055 * tallness(c);
}

// Whether a point (relative) is clear of the calendar: of its five places, or on an upright
// picture, where those cover nearly all of it, of its four corner places.
bool clearOfCalendar(const Canvas &c, double rx, double ry, double margin)
{
    if (c.aspect() < 1.0)
        return !underCornerPlace(c, rx, ry, 0.0);
    return !underCalendar(c, rx, ry, margin);
}

void paintSky(Canvas &c)
{
    verticalGradient(c,
                     {{0.0, QColor(200, 218, 236)},
                      {0.3, QColor(228, 232, 236)},
                      {0.55, QColor(248, 238, 222)},
                      {1.0, QColor(248, 238, 222)}});
    c.paint(
        [&](QPainter &p) { glow(p, c.at(0.15, 0.25), c.len(0.55), QColor(255, 246, 226, 140)); });
    const Noise n(41);
    c.wash(Qt::white, [&](double rx, double ry) {
        const double v = n.fbm(rx * c.aspect() * 2.0, ry * 7.0, 5);
        return smoothstep(0.05, 0.45, v) * 0.45 * (1.0 - smoothstep(0.25, 0.5, ry));
    });
}

// Hills in autumn colour: patches of rust, gold and late green softened by haze.
QImage hillsLayer(Canvas &c)
{
    static const Noise farNoise(42), nearNoise(43), patch(44);
    const double shore = shoreOf(c);
    const double lift = Shore - shore;
    const auto along = [&c, lift](std::function<double(double)> ridge) {
        return alongDesign(c, lift, std::move(ridge));
    };
    const auto far = along(ridgeLine(farNoise, 0.5, 0.3, 1.5));
    const auto near = along(ridgeLine(nearNoise, 0.56, 0.2, 2.6));
    const QImage farHills = c.layer(
        [&](QPainter &p) { p.fillPath(silhouette(c, far, shore), QColor(212, 196, 204)); });
    const QImage nearHills
        = shapeLayer(c, silhouette(c, near, shore), [&c, shore](double rx, double ry) {
              const double v = patch.fbm(rx * c.aspect() * 12.0, ry * 12.0, 4);
              const QColor rust(206, 120, 96), gold(222, 180, 110), green(150, 160, 122);
              const QColor color = v < 0 ? mix(rust, green, smoothstep(-0.35, 0.05, v))
                                         : mix(green, gold, smoothstep(0.0, 0.25, v));
              // Haze thickens towards the foot of the hills.
              return mix(color, QColor(242, 232, 222), 0.1 + 0.45 * smoothstep(0.45, shore, ry));
          });
    return c.layer(
        [&](QPainter &p) {
            p.drawImage(0, 0, farHills);
            p.drawImage(0, 0, nearHills);
        },
        0.003);
}

void paintPond(Canvas &c, const QImage &hills)
{
    const double shore = shoreOf(c);
    c.paint([&](QPainter &p) {
        QLinearGradient g(0, c.y(shore), 0, c.height());
        g.setColorAt(0, QColor(236, 230, 224));
        g.setColorAt(1, QColor(206, 218, 230));
        p.fillRect(QRectF(0, c.y(shore), c.width(), c.height()), g);
    });
    c.compose(mirrorBelow(c, hills, shore, 0.006), 0.5);
    const Noise n(45);
    c.wash(Qt::white, [&](double rx, double ry) {
        return smoothstep(0.2, 0.5, ripple(c, n, rx, ry, shore, 2.5)) * 0.3;
    });
    // A line of light along the far shore.
    c.paint([&](QPainter &p) {
        QLinearGradient g(0, c.y(shore - 0.004), 0, c.y(shore + 0.006));
        g.setColorAt(0, QColor(150, 130, 110, 0));
        g.setColorAt(0.4, QColor(150, 130, 110, 120));
        g.setColorAt(1, QColor(250, 246, 240, 0));
        p.fillRect(QRectF(0, c.y(shore - 0.004), c.width(), c.y(0.01)), g);
    });
}

// The curve of a drum bridge: relative height of its girder at t (0..1 across).
double archAt(double t, double ends, double rise)
{
    return ends - rise * std::sin(t * std::numbers::pi);
}

// An arched vermilion bridge whose reflection closes it into a ring.
void paintBridge(Canvas &c)
{
    // The span is that of a 4:3 picture, so the arch keeps its shape on a picture of any aspect.
    const double narrow = 1.0 - (4.0 / 3.0) / c.aspect();
    double left = 0.37 + 0.13 * narrow, right = 0.63 - 0.13 * narrow;
    double ends = 0.83 - 0.2 * tallness(c), rise = 0.085;
    double girder = 0.016, railHeight = 0.032;
    // On an upright picture a bridge of the height's proportions would span nearly the whole
    // width: there it is drawn smaller, with its foot where it was.
    double thickness = 1.0;
    if (c.aspect() < 1.0) {
        constexpr double Smaller = 0.7;
        thickness = Smaller;
        left = 0.5 - (0.5 - left) * Smaller;
        right = 0.5 + (right - 0.5) * Smaller;
        rise *= Smaller;
        girder *= Smaller;
        railHeight *= Smaller;
    }
    const auto len = [&c, thickness](double r) {
        return c.len(r) * thickness;
    };
    const auto along = [&](double t, double lift) {
        return c.at(left + (right - left) * t, archAt(t, ends, rise) - lift);
    };
    const auto curve = [&](double lift) {
        QPainterPath path;
        const int steps = 48;
        for (int i = 0; i <= steps; ++i) {
            const QPointF at = along(static_cast<double>(i) / steps, lift);
            i == 0 ? path.moveTo(at) : path.lineTo(at);
        }
        return path;
    };
    const QColor vermilion(212, 78, 52), dark(120, 44, 36), knob(70, 60, 56);
    const QImage bridge = c.layer(
        [&](QPainter &p) {
            // Underside of the deck, then the side girder.
            QPainterPath under = curve(0);
            under.connectPath(curve(-0.012).toReversed());
            p.fillPath(under, dark);
            QPainterPath beam = curve(girder);
            beam.connectPath(curve(0).toReversed());
            p.fillPath(beam, vermilion);
            p.setPen(QPen(vermilion.lighter(125), len(0.003)));
            p.drawPath(curve(girder));
            // Railing: posts with dark caps, a top rail and a middle rail.
            for (int i = 0; i <= 8; ++i) {
                const double t = i / 8.0;
                p.setPen(QPen(vermilion, len(0.005), Qt::SolidLine, Qt::FlatCap));
                p.drawLine(along(t, girder), along(t, girder + railHeight));
                if (i == 0 || i == 8 || i == 4) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(knob);
                    p.drawEllipse(along(t, girder + railHeight + 0.006), len(0.005), len(0.007));
                }
            }
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(vermilion, len(0.0055)));
            p.drawPath(curve(girder + railHeight));
            p.setPen(QPen(vermilion.darker(110), len(0.003)));
            p.drawPath(curve(girder + railHeight * 0.45));
            // Piers under the rising ends.
            p.setPen(QPen(dark, len(0.006)));
            for (const double t : {0.1, 0.2, 0.8, 0.9})
                p.drawLine(along(t, -0.012), QPointF(along(t, 0).x(), c.y(ends + 0.005)));
        },
        0.0006);
    c.compose(mirrorBelow(c, bridge, ends + 0.004, 0.004), 0.4);
    c.compose(bridge);
}

QPainterPath mapleLeafPath()
{
    // A seven-lobed leaf in a unit circle, stalk towards +y; each lobe a pointed blade with
    // a finely toothed edge.
    const int lobes = 7;
    const double spread = 1.55 * std::numbers::pi;
    const double half = spread / (lobes - 1) / 2;
    const auto polar = [](double a, double r) {
        return QPointF(std::sin(a) * r, -std::cos(a) * r);
    };
    QPolygonF outline;
    for (int i = 0; i < lobes; ++i) {
        const double a = -spread / 2 + spread * i / (lobes - 1);
        const double length = 1.0 - 0.4 * std::pow(std::abs(a) / (spread / 2), 1.8);
        const QPointF from = polar(a - half, 0.3);
        const QPointF tip = polar(a, length);
        const QPointF to = polar(a + half, 0.3);
        const auto edge = [&](QPointF start, QPointF end, double side) {
            const QPointF d = end - start;
            const QPointF normal = QPointF(-d.y(), d.x()) * side;
            const int teeth = 6;
            for (int k = 0; k < teeth; ++k) {
                const double f = (k + 0.5) / teeth;
                const double bulge = 0.2 * std::sin(std::numbers::pi * std::pow(f, 0.8));
                const double tooth = (k % 2 == 0) ? 0.03 : 0.0;
                outline << start + d * f + normal * (bulge + tooth);
            }
        };
        outline << from;
        edge(from, tip, -1.0);
        outline << tip;
        edge(tip, to, -1.0);
    }
    outline << polar(spread / 2 + half, 0.3) << QPointF(0, 0.18) << polar(-spread / 2 - half, 0.3);
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

void paintMapleLeaf(QPainter &p, QPointF at, double r, double turn, const QColor &color)
{
    static const QPainterPath leaf = mapleLeafPath();
    QRadialGradient g(QPointF(0, 0.1), 1.0);
    g.setColorAt(0, color.lighter(118));
    g.setColorAt(1, color.darker(108));
    p.save();
    p.translate(at);
    p.rotate(turn);
    p.scale(r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(leaf);
    p.setPen(QPen(color.darker(125), 0.05));
    p.drawLine(QPointF(0, 0.2), QPointF(0, 0.55));
    p.restore();
}

QColor autumnColor(Rng &rng, double warmth)
{
    const QColor crimson(196, 38, 40), scarlet(224, 72, 38), orange(236, 132, 40),
        gold(232, 186, 64);
    const double t = std::clamp(warmth + rng.gauss(0, 0.18), 0.0, 1.0);
    if (t < 0.33)
        return mix(crimson, scarlet, t / 0.33);
    if (t < 0.66)
        return mix(scarlet, orange, (t - 0.33) / 0.33);
    return mix(orange, gold, (t - 0.66) / 0.34);
}

// A spray of leaves fanned out round the end of a twig.
void paintSpray(QPainter &p, const Canvas &c, Rng &rng, QPointF at, double size, double warmth,
                bool shaded)
{
    const int count = 5 + rng.below(4);
    for (int k = 0; k < count; ++k) {
        const QPointF offset(rng.gauss(0, size * 1.6), rng.gauss(size * 0.3, size * 0.7));
        QColor color = autumnColor(rng, warmth);
        const QPointF leaf = at + offset;
        if (!clearOfCalendar(c, leaf.x() / c.width(), leaf.y() / c.height(), 0.02))
            continue;
        if (shaded)
            color = mix(color.darker(130), QColor(200, 180, 170), 0.15);
        paintMapleLeaf(p, at + offset, size * rng.range(0.8, 1.15), rng.range(150, 210), color);
    }
}

void paintCanopy(Canvas &c)
{
    Rng rng(46);
    const bool upright = c.aspect() < 1.0;
    // Lengths are shares of the height on a picture at least as wide as high; an upright one
    // takes them from its width.
    const double scale = upright ? 0.85 * c.aspect() : 1.0;
    // Where a limb's point given on a 4:3 picture lies: at 4:3 itself, on a wider picture
    // spread a little beyond the 4:3 design (by the square root of the width in 4:3 widths), so
    // that the crown widens with the screen without flattening; an upright picture gives its
    // points as they are.
    const double span = c.aspect() / (4.0 / 3.0);
    const auto place = [&](QPointF r) {
        if (upright || span <= 1.0)
            return c.at(r.x(), r.y());
        return c.at(pictureX(c, 0.5 + (r.x() - 0.5) * std::sqrt(span)), r.y());
    };
    // Two limbs reach in from above, clear of the top corners; on an upright picture, whose top
    // is all calendar, they reach in from the sides in the band between its top and bottom
    // places.
    std::vector<Twig> twigs;
    const auto limb = [&](std::initializer_list<QPointF> rel, double width) {
        std::vector<QPointF> points;
        for (const QPointF &r : rel)
            points.push_back(place(r));
        const auto pieces = limbAlong(points, c.len(width) * scale, c.len(width * 0.3) * scale);
        twigs.insert(twigs.end(), pieces.begin(), pieces.end());
    };
    if (upright) {
        limb({QPointF(-0.04, 0.47), QPointF(0.12, 0.435), QPointF(0.3, 0.415), QPointF(0.46, 0.42)},
             0.026);
        limb(
            {QPointF(1.04, 0.44), QPointF(0.88, 0.415), QPointF(0.72, 0.405), QPointF(0.56, 0.415)},
            0.02);
    } else {
        limb({QPointF(0.28, -0.03), QPointF(0.33, 0.08), QPointF(0.45, 0.15), QPointF(0.58, 0.19)},
             0.026);
        limb({QPointF(0.68, -0.03), QPointF(0.64, 0.05), QPointF(0.56, 0.09), QPointF(0.46, 0.08)},
             0.02);
    }
    BranchStyle style;
    style.depth = 2;
    style.segments = 3;
    style.bend = 0.25;
    style.forkAngle = 0.6;
    style.lengthDecay = 0.6;
    const size_t main = twigs.size();
    for (size_t i = 3; i < main; i += 2) {
        const Twig base = twigs[i];
        const double angle = rng.chance(0.5) ? rng.range(0.1, 0.6) : rng.range(2.5, 3.0);
        auto side = growBranch(rng, style, base.to, angle, c.len(rng.range(0.07, 0.13)) * scale,
                               base.width * 0.4);
        for (Twig &t : side)
            t.depth += 1;
        twigs.insert(twigs.end(), side.begin(), side.end());
    }
    // The crown's leaves: on the limbs' tips and some joints, inside the crown's bounds; on an
    // upright picture out of the corner places and thinned under the centre one.
    Rng thin(146);
    std::vector<QPointF> sprays;
    for (const Twig &t : twigs) {
        const double rx = t.to.x() / c.width(), ry = t.to.y() / c.height();
        bool inside = false;
        if (upright) {
            inside
                = clearOfCalendar(c, rx, ry, 0) && !(underCalendar(c, rx, ry) && thin.chance(0.4));
        } else {
            const double dx = span <= 1.0 ? rx : 0.5 + (designX(c, rx) - 0.5) / std::sqrt(span);
            inside = dx > 0.27 && dx < 0.71 && ry < 0.27;
        }
        if (inside && (t.tip || (t.depth > 0 && rng.chance(0.5))))
            sprays.push_back(t.to);
    }
    const double size = c.len(0.02) * scale;
    // The shaded leaves deep in the crown, then the limbs, then the sunlit leaves in front.
    c.paintLayer(
        [&](QPainter &p) {
            for (const QPointF &at : sprays)
                paintSpray(p, c, rng, at + QPointF(0, -size), size, at.x() / c.width(), true);
        },
        0.0015);
    c.paint([&](QPainter &p) { paintBark(p, twigs, QColor(70, 52, 48), QColor(130, 104, 92)); });
    c.paint([&](QPainter &p) {
        for (const QPointF &at : sprays)
            paintSpray(p, c, rng, at, size, at.x() / c.width(), false);
    });
}

// Leaves in the air (above the far shore) or afloat on the pond (below it).
void paintLooseLeaves(Canvas &c, std::uint32_t seed, bool afloat)
{
    Rng rng(seed);
    const double shore = shoreOf(c);
    c.paint([&](QPainter &p) {
        for (int i = 0; i < 40; ++i) {
            const double rx = rng.range(0.05, 0.95);
            const double ry = afloat ? rng.range(shore + 0.02, 0.98) : rng.range(0.25, shore);
            if (underCalendar(c, rx, ry, 0.03))
                continue;
            if (!afloat) {
                paintMapleLeaf(p, c.at(rx, ry), c.len(rng.range(0.012, 0.018)), rng.range(0, 360),
                               withAlpha(autumnColor(rng, rng.uniform()), 0.9));
                continue;
            }
            // Flattened by the angle of view.
            p.save();
            p.translate(c.at(rx, ry));
            p.scale(1.0, 0.45);
            paintMapleLeaf(p, QPointF(0, 0), c.len(0.008 + 0.014 * (ry - shore) / (1 - shore)),
                           rng.range(0, 360), withAlpha(autumnColor(rng, rng.uniform()), 0.85));
            p.restore();
        }
    });
}

} // namespace

void paintAutumnMaples(Canvas &canvas)
{
    paintSky(canvas);
    const QImage hills = hillsLayer(canvas);
    canvas.compose(hills);
    paintPond(canvas, hills);
    paintLooseLeaves(canvas, 47, true);
    paintBridge(canvas);
    paintCanopy(canvas);
    paintLooseLeaves(canvas, 49, false);
    paperTexture(canvas, 48, 0.05);
}

} // namespace artwork
