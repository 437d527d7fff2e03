// Picture 5: a snow-capped volcano on a clear winter morning, mirrored in a lake between
// snowy banks.
#include "core/artwork/kit.h"
#include "core/artwork/scenes.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace artwork {

namespace {

constexpr double Foot = 0.655; // where the mountain meets the lake

void paintSky(Canvas &c)
{
    verticalGradient(c,
                     {{0.0, QColor(146, 184, 228)},
                      {0.3, QColor(190, 212, 238)},
                      {0.55, QColor(228, 234, 244)},
                      {1.0, QColor(236, 238, 244)}});
    c.paint([&](QPainter &p) { glow(p, c.at(0.12, 0.3), c.len(0.5), QColor(255, 248, 240, 120)); });
    // Thin high streaks of cloud, strongest over the middle.
    const Noise n(50);
    c.wash(Qt::white, [&](double rx, double ry) {
        const double v = n.fbm(rx * c.aspect() * 1.5, ry * 10.0, 5);
        return smoothstep(0.1, 0.45, v) * 0.5 * (1.0 - smoothstep(0.2, 0.45, ry));
    });
}

// Snow blown off the summit by the winter wind, trailing to the right.
void paintPlume(Canvas &c)
{
    const Noise n(61);
    c.wash(QColor(250, 252, 255), [&](double rx, double ry) {
        const double along = (rx - 0.5) / 0.3; // 0 at the summit, 1 well downwind
        if (along < -0.05 || along > 1.2)
            return 0.0;
        const double centre = 0.175 - 0.02 * along;
        const double spread = 0.008 + 0.03 * along;
        const double across = (ry - centre) / spread;
        const double body = std::exp(-across * across) * (1.0 - smoothstep(0.2, 1.1, along))
            * smoothstep(-0.05, 0.05, along);
        return body * smoothstep(-0.3, 0.4, n.fbm(rx * 20.0, ry * 30.0, 4)) * 0.8;
    });
}

// Height of the cone's outline: a steep summit that spreads into long gentle flanks. The cone
// keeps its shape on any screen: across it is measured as on a 4:3 picture of the same height
// (a wide screen shows more of the plain on either side, a tall one less of the flanks).
double coneTop(const Canvas &c, double rx)
{
    static const Noise n(51);
    const double dx = std::abs(rx - 0.5) * (c.aspect() / (4.0 / 3.0));
    const double u = std::clamp((dx - 0.035) / 0.52, 0.0, 1.0);
    const double flank = 1.0 - std::pow(1.0 - u, 1.9);
    return 0.19 + (Foot - 0.19) * flank + 0.004 * n.fbm(rx * 40, 0.5, 3)
        + (dx < 0.03 ? 0.004 * std::cos(dx / 0.03 * std::numbers::pi) : 0.0);
}

QColor mountainColor(const Canvas &c, double rx, double ry)
{
    static const Noise streaks(52), snowline(53), woods(60);
    const double dx = (rx - 0.5) * c.aspect();
    const double dy = ry - 0.17;
    // Ravines radiate from the summit: noise taken along the angle round it.
    const double angle = std::atan2(dx, std::max(dy, 0.001));
    const double dist = std::hypot(dx, dy);
    const double ravine = streaks.fbm(angle * 9.0, dist * 5.0, 4);
    const double line = 0.44 + 0.05 * snowline.fbm(rx * 6, 0.3, 3) + 0.18 * std::max(0.0, ravine);
    const double snow = 1.0 - smoothstep(line - 0.018, line + 0.018, ry);
    // The sun is to the left: the right flank and one side of each ravine lie in blue shadow.
    const double shade = std::clamp(smoothstep(-0.04, 0.16, dx) * 0.75 + 0.5 * ravine, 0.0, 1.0);
    const QColor litSnow(252, 252, 255), shadedSnow(184, 200, 234);
    QColor slope = mix(QColor(172, 188, 218), QColor(142, 160, 202), shade);
    // Forest on the lower flanks follows the ravines as darker, greener strips.
    const double forest
        = smoothstep(0.5, 0.6, ry) * smoothstep(-0.1, 0.3, woods.fbm(angle * 14.0, dist * 2.0, 3));
    slope = mix(slope, QColor(136, 156, 172), 0.35 * forest);
    const QColor surface = mix(slope, mix(litSnow, shadedSnow, shade), snow);
    // Haze gathers towards the foot.
    return mix(surface, QColor(222, 230, 242), 0.6 * smoothstep(0.45, Foot, ry));
}

QImage mountainLayer(Canvas &c)
{
    return shapeLayer(c,
                      silhouette(
                          c, [&c](double rx) { return coneTop(c, rx); }, Foot + 0.01),
                      [&c](double rx, double ry) { return mountainColor(c, rx, ry); });
}

// Low wooded hills along the far shore, dusted with snow.
QImage forestLayer(const Canvas &c)
{
    static const Noise n(54), dusting(55);
    // Along the 4:3 design, so that a wide picture shows more hills rather than flatter ones.
    const auto top = [&c](double rx) {
        return Foot - 0.022 - 0.018 * n.fbm(designX(c, rx) * 9, 0.5, 4);
    };
    return shapeLayer(c, silhouette(c, top, Foot + 0.006), [&c](double rx, double ry) {
        const double v = dusting.fbm(rx * c.aspect() * 30, ry * 30, 3);
        return mix(QColor(170, 184, 204), QColor(220, 228, 242), smoothstep(-0.2, 0.4, v));
    });
}

void paintLake(Canvas &c, const QImage &land)
{
    c.paint([&](QPainter &p) {
        QLinearGradient g(0, c.y(Foot), 0, c.height());
        g.setColorAt(0, QColor(214, 224, 240));
        g.setColorAt(1, QColor(176, 198, 228));
        p.fillRect(QRectF(0, c.y(Foot), c.width(), c.height()), g);
    });
    c.compose(mirrorBelow(c, land, Foot, 0.004), 0.55);
    const Noise n(56);
    c.wash(QColor(240, 246, 252), [&](double rx, double ry) {
        return smoothstep(0.15, 0.5, ripple(c, n, rx, ry, Foot)) * 0.4;
    });
}

// A fir with snow lying along the tops of its drooping tiers.
void paintFir(QPainter &p, const Canvas &c, Rng &rng, QPointF foot, double height)
{
    const double h = c.len(height);
    const int tiers = 8;
    const QColor needles(46, 74, 76), lit(70, 100, 96);
    p.fillRect(QRectF(foot.x() - h * 0.012, foot.y() - h * 0.2, h * 0.024, h * 0.2),
               QColor(70, 60, 56));
    for (int k = 0; k < tiers; ++k) {
        const double t0 = static_cast<double>(k) / tiers;
        const double top = foot.y() - h + h * t0 * 0.88;
        const double bottom = top + h * 0.2;
        const double half = h * (0.05 + 0.24 * t0) * rng.range(0.85, 1.1);
        QPainterPath tier;
        tier.moveTo(foot.x(), top);
        tier.quadTo(foot.x() + half * 0.35, top + (bottom - top) * 0.6, foot.x() + half, bottom);
        tier.quadTo(foot.x() + half * 0.5, bottom - h * 0.035, foot.x(), bottom - h * 0.02);
        tier.quadTo(foot.x() - half * 0.5, bottom - h * 0.035, foot.x() - half, bottom);
        tier.quadTo(foot.x() - half * 0.35, top + (bottom - top) * 0.6, foot.x(), top);
        QLinearGradient g(foot.x() - half, 0, foot.x() + half, 0);
        g.setColorAt(0, lit);
        g.setColorAt(1, needles);
        p.fillPath(tier, g);
        // Snow along the upper edge of the tier, thicker on the sunny left.
        p.setPen(QPen(QColor(246, 248, 252), h * 0.018, Qt::SolidLine, Qt::RoundCap));
        QPainterPath ridge;
        ridge.moveTo(foot.x() - half * 0.92, bottom - h * 0.006);
        ridge.quadTo(foot.x() - half * 0.35, top + (bottom - top) * 0.55, foot.x(), top + h * 0.01);
        ridge.quadTo(foot.x() + half * 0.3, top + (bottom - top) * 0.55, foot.x() + half * 0.8,
                     bottom - h * 0.01);
        p.drawPath(ridge);
        p.setPen(Qt::NoPen);
    }
}

// Snowy banks in the near corners, with firs standing between them and the lake.
void paintBanks(Canvas &c)
{
    static const Noise n(57);
    const auto bank = [&c](double rx) {
        // High at both sides, dipping to reveal the lake in the middle; the drifts' ripple is
        // along the 4:3 design.
        const double dip = std::exp(-std::pow((rx - 0.5) / 0.26, 4));
        return 0.8 + 0.2 * dip + 0.012 * n.fbm(designX(c, rx) * 5, 0.5, 3);
    };
    c.paintLayer(
        [&](QPainter &p) {
            Rng rng(58);
            // In the gaps between the calendar's places, so that no needles lie under its text.
            for (const auto &[rx, height] :
                 {std::pair {0.29, 0.27}, std::pair {0.33, 0.2}, std::pair {0.36, 0.14},
                  std::pair {0.64, 0.17}, std::pair {0.675, 0.25}, std::pair {0.71, 0.18}})
                paintFir(p, c, rng, c.at(rx, bank(rx) + 0.01), height);
        },
        0.0008);
    const QImage snow = shapeLayer(c, silhouette(c, bank, 1.02), [&](double rx, double ry) {
        // Soft blue hollows in the drifts.
        const double v = n.fbm(rx * c.aspect() * 3.0, ry * 6.0, 4);
        const double edge = smoothstep(bank(rx), bank(rx) + 0.05, ry);
        return mix(QColor(214, 224, 242), QColor(252, 252, 255),
                   std::clamp(0.6 + v * 1.2, 0.0, 1.0) * edge + 0.3 * (1 - edge));
    });
    c.compose(snow);
}

} // namespace

void paintWinterMountain(Canvas &canvas)
{
    paintSky(canvas);
    const QImage mountain = mountainLayer(canvas);
    const QImage land = canvas.layer([&](QPainter &p) {
        p.drawImage(0, 0, mountain);
        p.drawImage(0, 0, forestLayer(canvas));
    });
    canvas.compose(land);
    paintPlume(canvas);
    paintLake(canvas, land);
    paintBanks(canvas);
    paperTexture(canvas, 59, 0.04);
}

} // namespace artwork
