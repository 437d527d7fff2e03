// Picture 1: a cherry branch over a calm spring river, hills hazy with far-off blossom.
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

namespace artwork {

namespace {

constexpr double Horizon = 0.635;

// On a tall picture the far bank rises into the band between the calendar's top and bottom
// places, where the eye finds it; at 4:3 and wider it stays where it is.
double horizonOf(const Canvas &c)
{
    return Horizon - 0.06 * tallness(c);
}

void paintSky(Canvas &c)
{
    verticalGradient(c,
                     {{0.0, QColor(184, 208, 236)},
                      {0.30, QColor(212, 225, 243)},
                      {0.55, QColor(244, 236, 238)},
                      {1.0, QColor(244, 236, 238)}});
    // Soft spring sun beyond the upper right.
    c.paint([&](QPainter &p) { glow(p, c.at(0.9, 0.12), c.len(0.6), QColor(255, 248, 236, 150)); });
    const Noise n(11);
    // Thin high cloud, stretched sideways, fading out towards the hills.
    c.wash(Qt::white, [&](double rx, double ry) {
        const double v = n.fbm(rx * c.aspect() * 2.2, ry * 6.0, 5);
        return smoothstep(-0.05, 0.45, v) * 0.5 * (1.0 - smoothstep(0.3, 0.55, ry));
    });
}

// A range of hills whose colour fades into the haze towards its foot.
void paintRange(QPainter &p, const Canvas &c, const std::function<double(double)> &ridge,
                double foot, const QColor &top, const QColor &haze)
{
    QLinearGradient g(0, c.y(foot - 0.1), 0, c.y(foot));
    g.setColorAt(0, top);
    g.setColorAt(1, haze);
    p.fillPath(silhouette(c, ridge, foot), g);
}

// The far hills and the near bank with its rows of blossoming trees; returned as one layer
// so that the river can mirror it.
QImage hillsLayer(Canvas &c)
{
    static const Noise farNoise(12);
    static const Noise middleNoise(19);
    static const Noise nearNoise(13);
    const double horizon = horizonOf(c);
    const double lift = Horizon - horizon;
    const auto along = [&c, lift](std::function<double(double)> ridge) {
        return alongDesign(c, lift, std::move(ridge));
    };
    const auto far = along(ridgeLine(farNoise, 0.5, 0.3, 1.6));
    const auto middle = along(ridgeLine(middleNoise, 0.565, 0.16, 2.4));
    const auto near = along(ridgeLine(nearNoise, 0.61, 0.06, 4.0));
    return c.layer(
        [&](QPainter &p) {
            p.setPen(Qt::NoPen);
            paintRange(p, c, far, horizon, QColor(196, 204, 232), QColor(232, 228, 238));
            paintRange(p, c, middle, horizon, QColor(178, 188, 220), QColor(220, 218, 232));
            paintRange(p, c, near, horizon, QColor(176, 192, 196), QColor(206, 212, 214));
            // A row of cherry trees along the far bank, each a rounded pink crown, spaced along
            // the design so that they stand as close on every screen.
            Rng rng(14);
            const double last = designX(c, 1.02);
            for (double dx = designX(c, -0.02); dx < last; dx += rng.range(0.012, 0.03)) {
                const double rx = pictureX(c, dx);
                const double h = rng.range(0.012, 0.03);
                const QPointF foot = c.at(rx, horizon - 0.004);
                p.setPen(QPen(QColor(150, 140, 150, 160), c.len(0.002)));
                p.drawLine(foot, foot - QPointF(0, c.len(h * 0.6)));
                p.setPen(Qt::NoPen);
                for (int k = 0; k < 5; ++k) {
                    const QPointF at = foot
                        - QPointF(c.len(rng.gauss(0, h * 0.35)), c.len(h * rng.range(0.55, 1.0)));
                    const QColor pink
                        = mix(QColor(246, 214, 226), QColor(236, 186, 206), rng.uniform());
                    ellipticGlow(p, at, c.len(h * 0.65), c.len(h * 0.45), withAlpha(pink, 0.75));
                }
            }
            QLinearGradient bank(0, c.y(horizon - 0.01), 0, c.y(horizon));
            bank.setColorAt(0, QColor(176, 198, 170, 0));
            bank.setColorAt(1, QColor(160, 186, 158, 220));
            p.fillRect(QRectF(0, c.y(horizon - 0.01), c.width(), c.y(0.01)), bank);
        },
        0.003);
}

void paintRiver(Canvas &c, const QImage &hills)
{
    const double horizon = horizonOf(c);
    c.paint([&](QPainter &p) {
        QLinearGradient g(0, c.y(horizon), 0, c.height());
        g.setColorAt(0, QColor(232, 232, 240));
        g.setColorAt(1, QColor(204, 220, 238));
        p.fillRect(QRectF(0, c.y(horizon), c.width(), c.height()), g);
    });
    c.compose(mirrorBelow(c, hills, horizon, 0.006), 0.45);
    // Ripples: thin bright streaks that widen as the water comes closer.
    const Noise n(15);
    c.wash(Qt::white, [&](double rx, double ry) {
        return smoothstep(0.15, 0.5, ripple(c, n, rx, ry, horizon)) * 0.35;
    });
}

QPainterPath petalPath()
{
    // One cherry petal, base at the origin, notched tip at (0, -1).
    QPainterPath p;
    p.moveTo(0, 0);
    p.cubicTo(-0.42, -0.22, -0.58, -0.82, -0.2, -1.0);
    p.lineTo(0, -0.86);
    p.lineTo(0.2, -1.0);
    p.cubicTo(0.58, -0.82, 0.42, -0.22, 0, 0);
    return p;
}

void paintBlossom(QPainter &p, QPointF centre, double r, double turn, double shade)
{
    static const QPainterPath petal = petalPath();
    QRadialGradient g(QPointF(0, 0), 1.0);
    g.setColorAt(0.0, mix(QColor(255, 252, 252), QColor(250, 226, 234), shade));
    g.setColorAt(0.55, mix(QColor(253, 236, 242), QColor(246, 200, 216), shade));
    g.setColorAt(1.0, mix(QColor(246, 206, 222), QColor(236, 170, 196), shade));
    p.save();
    p.translate(centre);
    p.scale(r, r);
    p.rotate(turn);
    p.setPen(QPen(QColor(232, 176, 198, 160), 0.05));
    p.setBrush(g);
    for (int i = 0; i < 5; ++i) {
        p.drawPath(petal);
        p.rotate(72);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 98, 134, 200));
    p.drawEllipse(QPointF(0, 0), 0.2, 0.2);
    p.setBrush(QColor(196, 120, 60, 200));
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * std::numbers::pi / 7 + 0.3;
        p.drawEllipse(QPointF(std::cos(a), std::sin(a)) * 0.34, 0.06, 0.06);
    }
    p.restore();
}

// A bunch of flowers round one point, with buds.
void paintCluster(QPainter &p, Rng &rng, QPointF at, double size)
{
    const int count = 3 + rng.below(3);
    for (int i = 0; i < count; ++i) {
        const QPointF offset(rng.gauss(0, size * 1.1), rng.gauss(0, size * 0.9));
        paintBlossom(p, at + offset, size * rng.range(0.8, 1.1), rng.range(0, 72),
                     rng.range(0.0, 0.7));
    }
    // Buds on short stalks at the edge of the bunch.
    for (int i = 0; i < 2; ++i) {
        const double a = rng.range(0, 2 * std::numbers::pi);
        const QPointF bud = at + QPointF(std::cos(a), std::sin(a)) * size * 1.6;
        p.setPen(QPen(QColor(176, 128, 124, 200), size * 0.06));
        p.drawLine(at + (bud - at) * 0.6, bud);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(232, 140, 170));
        p.drawEllipse(bud, size * 0.16, size * 0.16);
    }
}

// Where a branch is drawn: a 4:3 frame of design coordinates in the picture, and the share of
// the picture's height that frame takes (every length of the branch is scaled by it).
struct BranchFrame
{
    std::function<QPointF(double rx, double ry)> at;
    double scale = 1.0;
};

// The cherry tree's branch from the left, in the largest 4:3 frame at 4:3 and wider. On an
// upright picture that frame would shrink to the width and leave the sky and the river bare;
// there the limb crosses the whole width in the band between the calendar's top and bottom
// places instead, as thick as the width allows.
BranchFrame leftFrame(const Canvas &c)
{
    if (c.aspect() >= 1.0)
        return {[&c](double rx, double ry) { return c.inFrame(rx, ry, 0.0, 0.5); }, 1.0};
    return {[&c](double rx, double ry) { return c.at(rx, ry); }, 0.85 * c.aspect()};
}

// A second, smaller tree leaning in from the right bank on a very wide picture, whose right
// half would be bare sky over the hills otherwise: mirrored in a 4:3 frame at the right.
BranchFrame rightFrame(const Canvas &c)
{
    return {[&c](double rx, double ry) {
                const QPointF mirrored = c.inFrame(rx, ry, 0.0, 0.5);
                return QPointF(c.width() - mirrored.x(), mirrored.y());
            },
            1.0};
}

// Whether a point (pixels) of the tree is clear of the calendar: of its five places, or on a
// an upright picture of its four corner places, right up to their edges.
bool clearOfCalendar(const Canvas &c, QPointF at, double margin)
{
    const double rx = at.x() / c.width(), ry = at.y() / c.height();
    if (c.aspect() < 1.0)
        return !underCornerPlace(c, rx, ry, 0.0);
    return !underCalendar(c, rx, ry, margin);
}

std::vector<Twig> growTree(Canvas &c, Rng &rng, const BranchFrame &frame,
                           std::initializer_list<QPointF> path)
{
    // The main limb follows a fixed curve from the edge up into the sky, clear of the places
    // the calendar can take.
    std::vector<QPointF> curve;
    for (const QPointF &rel : path)
        curve.push_back(frame.at(rel.x(), rel.y()));
    std::vector<Twig> twigs
        = limbAlong(curve, c.len(0.042) * frame.scale, c.len(0.006) * frame.scale);
    BranchStyle style;
    style.depth = 3;
    style.segments = 4;
    style.bend = 0.22;
    style.forkAngle = 0.65;
    style.lengthDecay = 0.6;
    style.widthDecay = 0.55;
    const size_t mainPieces = twigs.size();
    for (size_t i = 6; i + 2 < mainPieces; i += 2 + rng.below(3)) {
        const Twig base = twigs[i];
        const QPointF d = base.to - base.from;
        const double heading = std::atan2(d.y(), d.x());
        // Most side limbs reach up to the light; the few that hang stay short.
        const bool up = rng.chance(0.7);
        const double angle
            = heading + (up ? -1.0 : 1.0) * rng.range(0.45, 0.95) * (d.x() < 0 ? -1.0 : 1.0);
        const double along = static_cast<double>(i) / mainPieces;
        const double length
            = c.len(rng.range(0.1, 0.2)) * (up ? 1.0 : 0.6) * (1.1 - 0.6 * along) * frame.scale;
        auto limb = growBranch(rng, style, base.to, angle, length, base.width * 0.5);
        // A limb that would reach into one of the calendar's places is left off.
        const bool intrudes = std::any_of(limb.begin(), limb.end(), [&](const Twig &t) {
            return !clearOfCalendar(c, t.to, 0.03);
        });
        if (intrudes)
            continue;
        for (Twig &t : limb)
            t.depth += 1;
        twigs.insert(twigs.end(), limb.begin(), limb.end());
    }
    return twigs;
}

void paintBranch(Canvas &c, std::uint32_t seed, const BranchFrame &frame,
                 std::initializer_list<QPointF> path)
{
    Rng rng(seed);
    const auto twigs = growTree(c, rng, frame, path);
    // On an upright picture the flowers thin out under the calendar's centre place.
    Rng thin(seed + 100);
    const bool tall = c.aspect() < 1.0;
    // Where the flowers go: every tip, some joints along the limbs.
    std::vector<std::pair<QPointF, double>> clusters;
    const double size = c.len(0.0165) * frame.scale;
    for (size_t i = 0; i < twigs.size(); ++i) {
        const Twig &t = twigs[i];
        if (!clearOfCalendar(c, t.to, 0.03))
            continue;
        if (tall && underCalendar(c, t.to.x() / c.width(), t.to.y() / c.height())
            && thin.chance(0.5))
            continue;
        if (t.tip)
            clusters.push_back({t.to, size * 1.1});
        else if (t.depth >= 1 && rng.chance(0.3))
            clusters.push_back({t.to, size * 0.9});
        else if (t.depth == 0 && i >= 6 && i % 3 == 0)
            clusters.push_back({t.to, size * 0.9});
    }
    // A soft pink wash behind the flowers, as a painter lays it first.
    c.paintLayer(
        [&](QPainter &p) {
            for (const auto &[at, s] : clusters)
                glow(p, at, s * 3.0, QColor(244, 204, 218, 60));
        },
        0.03);
    c.paint([&](QPainter &p) {
        paintBark(p, twigs, QColor(84, 64, 68), QColor(146, 122, 122));
        for (const auto &[at, s] : clusters)
            paintCluster(p, rng, at, s);
    });
}

void paintBranches(Canvas &c)
{
    if (c.aspect() < 1.0) {
        paintBranch(c, 16, leftFrame(c),
                    {QPointF(-0.05, 0.575), QPointF(0.12, 0.55), QPointF(0.3, 0.51),
                     QPointF(0.5, 0.48), QPointF(0.7, 0.455), QPointF(0.88, 0.44),
                     QPointF(1.04, 0.42)});
        return;
    }
    paintBranch(c, 16, leftFrame(c),
                {QPointF(-0.04, 0.54), QPointF(0.1, 0.48), QPointF(0.24, 0.39), QPointF(0.33, 0.27),
                 QPointF(0.45, 0.17), QPointF(0.6, 0.11), QPointF(0.74, 0.095)});
    if (c.aspect() > 2.0) {
        paintBranch(c, 22, rightFrame(c),
                    {QPointF(-0.04, 0.53), QPointF(0.08, 0.5), QPointF(0.2, 0.44),
                     QPointF(0.3, 0.38), QPointF(0.42, 0.34), QPointF(0.52, 0.32)});
    }
}

// Petals afloat on the river, drifting in a loose band across the middle.
void paintPetalRaft(Canvas &c)
{
    Rng rng(21);
    const double horizon = horizonOf(c);
    c.paint([&](QPainter &p) {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 420; ++i) {
            const double t = rng.uniform();
            const double rx = 0.2 + 0.6 * t + rng.gauss(0, 0.03);
            const double ry = 0.72 + 0.2 * t * t + rng.gauss(0, 0.018 + 0.02 * t);
            // Thinning out softly towards the calendar's places.
            if (ry < horizon + 0.02 || ry > 1.0 || rng.uniform() < calendarCalm(c, rx, ry, 0.05))
                continue;
            const double nearness = (ry - horizon) / (1.0 - horizon);
            const double r = c.len(0.002 + 0.005 * nearness) * rng.range(0.7, 1.2);
            p.setBrush(mix(QColor(250, 220, 230), QColor(238, 180, 200), rng.uniform()));
            p.drawEllipse(c.at(rx, ry), r, r * 0.45);
        }
    });
}

void paintFallingPetals(Canvas &c)
{
    Rng rng(18);
    static const QPainterPath petal = petalPath();
    c.paint([&](QPainter &p) {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 40; ++i) {
            const QPointF at = c.at(rng.range(0.0, 1.0), rng.range(0.05, 0.95));
            const double r = c.len(rng.range(0.006, 0.011));
            p.save();
            p.translate(at);
            p.rotate(rng.range(0, 360));
            p.scale(r, r * rng.range(0.5, 1.0));
            p.setBrush(QColor(244, 196, 212, 210));
            p.drawPath(petal);
            p.restore();
        }
    });
}

} // namespace

void paintSpringBlossoms(Canvas &canvas)
{
    paintSky(canvas);
    const QImage hills = hillsLayer(canvas);
    canvas.compose(hills);
    paintRiver(canvas, hills);
    paintPetalRaft(canvas);
    paintBranches(canvas);
    paintFallingPetals(canvas);
    paperTexture(canvas, 20, 0.05);
}

} // namespace artwork
