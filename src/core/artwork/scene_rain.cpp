// Picture 2: hydrangeas in the soft light of early-summer rain, a temple grove in the mist.
#include "core/artwork/kit.h"
#include "core/artwork/scenes.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace artwork {

namespace {

void paintMist(Canvas &c)
{
    verticalGradient(c,
                     {{0.0, QColor(204, 214, 224)},
                      {0.45, QColor(226, 230, 234)},
                      {0.7, QColor(222, 228, 228)},
                      {1.0, QColor(214, 222, 222)}});
    const Noise n(21);
    c.wash(QColor(246, 248, 250), [&](double rx, double ry) {
        return smoothstep(-0.1, 0.5, n.fbm(rx * c.aspect() * 1.8, ry * 3.0, 5)) * 0.55;
    });
}

// A cedar seen through rain: a narrow spire of ragged tiers.
QPainterPath cedarPath(const Canvas &c, Rng &rng, double rx, double top, double foot, double half)
{
    // half is that on a 4:3 picture: the spire keeps its shape on a picture of any aspect.
    half *= (4.0 / 3.0) / c.aspect();
    const int tiers = 9;
    QPolygonF outline;
    outline << c.at(rx, top);
    std::vector<QPointF> rightSide;
    for (int k = 1; k <= tiers; ++k) {
        const double t = static_cast<double>(k) / tiers;
        const double ry = top + (foot - top) * t;
        const double w = half * std::sqrt(t) * rng.range(0.75, 1.15);
        outline << c.at(rx - w, ry) << c.at(rx - w * 0.55, ry + 0.008);
        rightSide.push_back(c.at(rx + w * 0.55, ry + 0.008));
        rightSide.push_back(c.at(rx + w * rng.range(0.8, 1.1), ry));
    }
    for (auto it = rightSide.rbegin(); it != rightSide.rend(); ++it)
        outline << *it;
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

// The hall of a temple: a curved hipped roof with lifted eaves over a dim front.
QPainterPath templePath(const Canvas &c, double cx, double eaves, double width)
{
    // width is that on a 4:3 picture: the hall keeps its shape on a picture of any aspect.
    const double half = width / 2 * ((4.0 / 3.0) / c.aspect());
    QPainterPath roof;
    roof.moveTo(c.at(cx - half * 1.08, eaves - 0.012));
    roof.quadTo(c.at(cx - half * 0.7, eaves), c.at(cx - half * 0.45, eaves - 0.04));
    roof.lineTo(c.at(cx - half * 0.3, eaves - 0.075));
    roof.lineTo(c.at(cx + half * 0.3, eaves - 0.075));
    roof.lineTo(c.at(cx + half * 0.45, eaves - 0.04));
    roof.quadTo(c.at(cx + half * 0.7, eaves), c.at(cx + half * 1.08, eaves - 0.012));
    roof.lineTo(c.at(cx + half * 0.9, eaves + 0.006));
    roof.lineTo(c.at(cx - half * 0.9, eaves + 0.006));
    roof.closeSubpath();
    roof.addRect(c.rect(cx - half * 0.75, eaves, half * 1.5, 0.1));
    return roof.simplified();
}

void paintGrove(Canvas &c)
{
    static const Noise n(22);
    // Along the 4:3 design, so that a wide picture shows more of the grove rather than a
    // stretched one.
    const auto line = [&c](double rx) {
        const double dx = designX(c, rx);
        return 0.47 - 0.12 * n.fbm(dx * 14.0, 0.5, 3) - 0.05 * n.fbm(dx * 2.0, 3.5, 2);
    };
    // Far trees first, nearly lost in the mist.
    c.paintLayer(
        [&](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.fillPath(silhouette(c, line, 1.0), QColor(204, 214, 214));
            Rng rng(23);
            const int trees = int(std::lround(12 * std::max(1.0, c.aspect() / (4.0 / 3.0))));
            for (int i = 0; i < trees; ++i) {
                const double rx = rng.uniform();
                p.fillPath(cedarPath(c, rng, rx, line(rx) - rng.range(0.08, 0.16), line(rx) + 0.1,
                                     rng.range(0.025, 0.035)),
                           QColor(200, 210, 210));
            }
        },
        0.02, 0.8);
    // The hall and the nearer cedars beside it.
    c.paintLayer(
        [&](QPainter &p) {
            p.setPen(Qt::NoPen);
            Rng rng(27);
            for (const double rx : {0.12, 0.2, 0.84, 0.9, 0.97}) {
                p.fillPath(
                    cedarPath(c, rng, rx, rng.range(0.2, 0.28), 0.6, rng.range(0.035, 0.045)),
                    QColor(186, 200, 200));
            }
            p.fillPath(templePath(c, 0.68, 0.38, 0.26), QColor(178, 190, 196));
        },
        0.008, 0.8);
    // Mist lies thick at the foot of the grove.
    c.wash(QColor(232, 236, 236), [&](double, double ry) {
        return smoothstep(0.4, 0.62, ry) * 0.8 * (1.0 - smoothstep(0.8, 1.0, ry));
    });
}

QPainterPath leafPath()
{
    // A hydrangea leaf from its stalk at the origin to its tip at (1, 0).
    QPainterPath p;
    p.moveTo(0, 0);
    p.cubicTo(0.2, -0.42, 0.7, -0.36, 1.0, 0.0);
    p.cubicTo(0.7, 0.36, 0.2, 0.42, 0, 0);
    return p;
}

void paintLeaf(QPainter &p, QPointF base, double length, double angleDeg, const QColor &green)
{
    static const QPainterPath leaf = leafPath();
    QLinearGradient g(0, -0.4, 0, 0.4);
    g.setColorAt(0, green.lighter(118));
    g.setColorAt(1, green.darker(112));
    p.save();
    p.translate(base);
    p.rotate(angleDeg);
    p.scale(length, length);
    p.setPen(QPen(green.darker(125), 0.012));
    p.setBrush(g);
    p.drawPath(leaf);
    // Midrib and a few veins, lighter than the blade.
    p.setPen(QPen(green.lighter(135), 0.018));
    p.drawLine(QPointF(0.03, 0), QPointF(0.92, 0));
    p.setPen(QPen(green.lighter(125), 0.01));
    for (double t = 0.2; t < 0.8; t += 0.15) {
        p.drawLine(QPointF(t, 0), QPointF(t + 0.14, -0.2 * (1.05 - t)));
        p.drawLine(QPointF(t, 0), QPointF(t + 0.14, 0.2 * (1.05 - t)));
    }
    p.restore();
}

QPainterPath floretPath()
{
    // Four rounded sepals round the centre, each a unit away at most.
    QPainterPath p;
    for (int i = 0; i < 4; ++i) {
        QPainterPath petal;
        petal.moveTo(0, 0);
        petal.cubicTo(-0.55, -0.35, -0.45, -1.0, 0, -1.0);
        petal.cubicTo(0.45, -1.0, 0.55, -0.35, 0, 0);
        p.addPath(QTransform().rotate(i * 90.0).map(petal));
    }
    return p;
}

// One mophead: a dome of four-sepalled florets whose colour drifts from `from` to `to`.
void paintHead(QPainter &p, Rng &rng, QPointF centre, double r, const QColor &from,
               const QColor &to)
{
    static const QPainterPath floret = floretPath();
    const Noise tint(rng.below(100000));
    // Dark depth between the florets.
    QRadialGradient base(centre - QPointF(r * 0.3, r * 0.35), r * 1.2);
    base.setColorAt(0, to.darker(115));
    base.setColorAt(1, to.darker(190));
    p.setPen(Qt::NoPen);
    p.setBrush(base);
    p.drawEllipse(centre, r * 0.86, r * 0.78);
    struct Floret
    {
        QPointF offset;
        double depth;
    };
    std::vector<Floret> florets;
    const int count = 64;
    for (int i = 0; i < count; ++i) {
        // Spread evenly over the dome with a little disorder.
        const double a = i * 2.39996 + rng.gauss(0, 0.15);
        const double d = std::sqrt((i + 0.5) / count) * rng.range(0.9, 1.02);
        florets.push_back({QPointF(std::cos(a) * d * r * 0.9, std::sin(a) * d * r * 0.8), d});
    }
    // Back to front: the outer ring first, the crown last.
    std::sort(florets.begin(), florets.end(),
              [](const Floret &a, const Floret &b) { return a.depth > b.depth; });
    for (const Floret &f : florets) {
        const double u = tint.fbm(f.offset.x() / r * 1.3 + 5, f.offset.y() / r * 1.3 + 5, 3);
        QColor c = mix(from, to, std::clamp(0.5 + 1.2 * u, 0.0, 1.0));
        // Lit from the upper left; the rim turns away from the light.
        const double light = std::clamp(0.6 - (f.offset.x() + 1.2 * f.offset.y()) / (2.4 * r)
                                            - 0.35 * f.depth * f.depth,
                                        0.0, 1.0);
        c = mix(c.darker(135), mix(c, Qt::white, 0.5), light);
        const double s = r * rng.range(0.2, 0.25) * (1.0 - 0.25 * f.depth);
        p.save();
        p.translate(centre + f.offset);
        p.rotate(rng.range(0, 90));
        p.scale(s, s * (1.0 - 0.3 * f.depth));
        p.setPen(QPen(c.darker(125), 0.05));
        p.setBrush(c);
        p.drawPath(floret);
        p.setPen(Qt::NoPen);
        p.setBrush(mix(c, QColor(250, 250, 230), 0.5));
        p.drawEllipse(QPointF(0, 0), 0.1, 0.1);
        p.restore();
    }
}

struct Head
{
    double rx, ry, r; // r: fraction of the height
    QColor from, to;
};

// Where the bush stands: heads given on a 4:3 picture keep their size and spacing on any other.
// At 4:3 and wider the bush stays in the middle of the design, with a lower clump to either
// side on a very wide picture. On an upright picture, where the calendar's top and bottom
// places take nearly all of the height, the bush is made smaller and lifted into the band
// between them.
struct BushPlace
{
    QPointF at; // pixels
    double r; // pixels
};

BushPlace bushPlace(const Canvas &c, double rx, double ry, double r)
{
    if (c.aspect() >= 1.0)
        return {c.at(pictureX(c, rx), ry), c.len(r)};
    return {c.at(0.5 + (rx - 0.5) * 2.0, 0.5 + (ry - 0.8) * 0.6), c.len(r * 0.55)};
}

// The share of the picture's height the bush's leaves take: as the heads' radii.
double bushScale(const Canvas &c)
{
    return c.aspect() >= 1.0 ? 1.0 : 0.55;
}

void paintBush(Canvas &c)
{
    const QColor blue(128, 160, 232), violet(160, 128, 218), lilac(218, 160, 214),
        pale(200, 218, 250), deep(92, 110, 210);
    // Heads rise at the sides and stay low in the middle, leaving the centre calm.
    std::vector<Head> heads = {
        {0.30, 0.64, 0.07, pale, blue},     {0.35, 0.78, 0.08, blue, violet},
        {0.46, 0.80, 0.075, lilac, violet}, {0.58, 0.785, 0.08, pale, deep},
        {0.69, 0.66, 0.07, lilac, blue},    {0.66, 0.84, 0.08, blue, violet},
        {0.41, 0.94, 0.085, violet, deep},  {0.54, 0.95, 0.09, lilac, blue},
        {0.30, 0.92, 0.07, blue, deep},     {0.70, 0.96, 0.07, pale, violet},
    };
    // A very wide picture has room for a lower clump to either side: the bush mirrored,
    // smaller and further off.
    if (c.aspect() > 2.0) {
        const std::size_t main = heads.size();
        for (const double shift : {-0.95, 0.95}) {
            for (std::size_t i = 0; i < main; ++i) {
                Head h = heads[i];
                h.rx = 1.0 - h.rx + shift;
                h.ry = 0.05 + h.ry;
                h.r *= 0.85;
                heads.push_back(h);
            }
        }
    }
    // On an upright picture more of the bush shows below, lost in the rain where the calendar's
    // bottom places lie.
    if (c.aspect() < 1.0) {
        const std::size_t main = heads.size();
        for (std::size_t i = 0; i < main; ++i) {
            Head h = heads[i];
            h.rx = 1.0 - h.rx;
            h.ry += 0.4;
            heads.push_back(h);
        }
    }
    const double scale = bushScale(c);
    Rng rng(24);
    // Out-of-focus flowers behind the bush tie it into the mist.
    QImage haze = c.layer(
        [&](QPainter &p) {
            for (int i = 0; i < 14; ++i) {
                // Drawn in this order, down before across, as the pictures were first painted.
                const double ry = rng.range(0.6, 0.85);
                const double rx = rng.range(0.25, 0.75);
                const QColor tone
                    = mix(QColor(150, 170, 220), QColor(190, 160, 214), rng.uniform());
                const BushPlace at = bushPlace(c, rx, ry, rng.range(0.05, 0.08));
                glow(p, at.at, at.r, withAlpha(tone, 0.8));
                paintLeaf(p, at.at + QPointF(0, c.len(0.04) * scale), c.len(0.12) * scale,
                          rng.range(0, 180), QColor(120, 150, 130));
            }
        },
        0.02);
    const bool upright = c.aspect() < 1.0;
    c.fade(haze, [&c, upright](double rx, double ry) {
        return 0.45 * (1.0 - calendarCalm(c, rx, ry, 0.05, upright));
    });
    c.compose(haze);
    // Leaves first, spreading out and down from under each head, then the heads.
    QImage bush = c.layer(
        [&](QPainter &p) {
            for (const Head &h : heads) {
                const QPointF stalk = bushPlace(c, h.rx, h.ry + h.r * 0.5, h.r).at;
                for (int k = 0; k < 6; ++k) {
                    const double angle = -20.0 + k * 44.0 + rng.gauss(0, 10);
                    const QColor green
                        = mix(QColor(66, 104, 88), QColor(116, 150, 112), rng.uniform());
                    paintLeaf(p, stalk, c.len(rng.range(0.1, 0.14)) * scale, angle, green);
                }
            }
        },
        0.0012);
    {
        QPainter p(&bush);
        p.setRenderHint(QPainter::Antialiasing);
        for (const Head &h : heads) {
            const BushPlace at = bushPlace(c, h.rx, h.ry, h.r);
            paintHead(p, rng, at.at, at.r, h.from, h.to);
        }
    }
    // Leaves reaching towards the corners fade into the rain, leaving room for the calendar.
    c.fade(bush, [&c, upright](double rx, double ry) {
        return 1.0 - 0.9 * calendarCalm(c, rx, ry, 0.05, upright);
    });
    c.compose(bush);
}

void paintRain(Canvas &c)
{
    Rng rng(25);
    c.paint([&](QPainter &p) {
        const int drops = int(std::lround(150 * std::max(1.0, c.aspect() / (4.0 / 3.0))));
        for (int i = 0; i < drops; ++i) {
            const QPointF at = c.at(rng.uniform(), rng.range(-0.05, 1.0));
            const double length = c.len(rng.range(0.03, 0.08));
            const QPointF slant(length * 0.18, length);
            QLinearGradient g(at, at + slant);
            g.setColorAt(0, QColor(255, 255, 255, 0));
            g.setColorAt(1, QColor(255, 255, 255, rng.below(50) + 50));
            p.setPen(QPen(QBrush(g), c.len(0.0014), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(at, at + slant);
        }
    });
}

} // namespace

void paintRainyHydrangea(Canvas &canvas)
{
    paintMist(canvas);
    paintGrove(canvas);
    paintRain(canvas);
    paintBush(canvas);
    // The rain's veil over everything, nearest things included.
    canvas.wash(QColor(226, 232, 236), [](double, double) { return 0.1; });
    paperTexture(canvas, 26, 0.05);
}

} // namespace artwork
