// Picture 6: the first stars and a young moon over a quiet lake at dusk, the last glow of
// the sun behind the hills.
#include "core/artwork/kit.h"
#include "core/artwork/scenes.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {

namespace {

constexpr double Shore = 0.63;

// Dusk: a light periwinkle overhead that warms through lilac to peach on the horizon; kept
// light enough that dark text stays readable in every corner.
void paintSky(Canvas &c)
{
    verticalGradient(c,
                     {{0.0, QColor(170, 178, 226)},
                      {0.25, QColor(190, 188, 230)},
                      {0.45, QColor(228, 198, 220)},
                      {0.58, QColor(250, 210, 196)},
                      {Shore, QColor(252, 224, 198)},
                      {1.0, QColor(252, 224, 198)}});
    // The afterglow where the sun went down, behind the left-hand hills.
    c.paint([&](QPainter &p) {
        ellipticGlow(p, c.at(0.3, Shore), c.len(0.7), c.len(0.22), QColor(255, 226, 190, 170));
    });
    // A few long clouds catching the last light.
    const Noise n(61);
    c.wash(QColor(252, 206, 206), [&](double rx, double ry) {
        const double v = n.fbm(rx * c.aspect() * 1.5, ry * 14.0, 5);
        return smoothstep(0.15, 0.45, v) * 0.55 * smoothstep(0.28, 0.4, ry)
            * (1.0 - smoothstep(0.5, 0.58, ry));
    });
}

void paintStars(Canvas &c)
{
    Rng rng(62);
    c.paint([&](QPainter &p) {
        p.setPen(Qt::NoPen);
        // As many to the screen's height on a wide picture as on a 4:3 one.
        const int stars = int(std::lround(110 * std::max(1.0, c.aspect() / (4.0 / 3.0))));
        for (int i = 0; i < stars; ++i) {
            const double rx = rng.uniform();
            const double ry = std::pow(rng.uniform(), 1.6) * 0.4;
            // Stars come out first where the sky is darkest: overhead, away from the glow.
            const double strength = (1.0 - ry / 0.4) * rng.range(0.4, 1.0);
            if (underCalendar(c, rx, ry) && rng.chance(0.7))
                continue;
            const double r = c.len(0.0012 + 0.0022 * strength * strength);
            glow(p, c.at(rx, ry), r * 3.0, QColor(255, 255, 255, int(150 * strength)));
            p.setBrush(QColor(255, 255, 250, int(120 + 130 * strength)));
            p.drawEllipse(c.at(rx, ry), r * 0.6, r * 0.6);
        }
        // The evening star, low and bright in the afterglow.
        const QPointF venus = c.at(0.33, 0.36);
        glow(p, venus, c.len(0.022), QColor(255, 250, 236, 200));
        p.setBrush(QColor(255, 255, 250));
        p.drawEllipse(venus, c.len(0.004), c.len(0.004));
    });
}

// A young crescent, lit from the sunset side.
void paintMoon(Canvas &c)
{
    const QPointF centre = c.at(0.66, 0.16);
    const double r = c.len(0.034);
    c.paint([&](QPainter &p) {
        glow(p, centre, r * 3.2, QColor(255, 248, 226, 110));
        QPainterPath disc;
        disc.addEllipse(centre, r, r);
        QPainterPath shadow;
        shadow.addEllipse(centre + QPointF(r * 0.42, -r * 0.2), r * 0.96, r * 0.96);
        p.fillPath(disc, QColor(214, 214, 240, 70)); // earthshine on the dark part
        p.fillPath(disc.subtracted(shadow), QColor(255, 250, 228));
    });
}

// A hill shape: a soft-shouldered envelope roughened along its crest.
double hill(double rx, double centre, double width, double height, const Noise &n, double seed)
{
    const double u = (rx - centre) / width;
    const double envelope = 1.0 / (1.0 + u * u * u * u) * (1.0 + 0.25 * std::tanh(-u * 2.0));
    return height * envelope * (0.8 + 0.35 * n.fbm(rx * 7.0 + seed, seed, 5));
}

QImage hillsLayer(const Canvas &c)
{
    static const Noise farNoise(63), nearNoise(64);
    // Low in the middle, where the calendar may sit, higher on both sides; along the 4:3
    // design, so that the hills keep their shape. A wider picture shows further hills beyond.
    const bool wide = c.aspect() > 4.0 / 3.0;
    const auto far = [&c, wide](double px) {
        const double rx = designX(c, px);
        double y = Shore - 0.03 - hill(rx, 0.12, 0.2, 0.08, farNoise, 1.0)
            - hill(rx, 0.86, 0.18, 0.07, farNoise, 4.0) - 0.02 * farNoise.fbm(rx * 4.0, 9.0, 4);
        if (wide)
            y -= hill(rx, -0.5, 0.22, 0.06, farNoise, 5.0)
                + hill(rx, 1.45, 0.2, 0.075, farNoise, 6.0);
        return y;
    };
    const auto near = [&c, wide](double px) {
        const double rx = designX(c, px);
        double y = Shore - 0.006 - hill(rx, 0.25, 0.11, 0.1, nearNoise, 2.0)
            - hill(rx, 0.7, 0.08, 0.065, nearNoise, 7.0) - 0.006 * nearNoise.fbm(rx * 12.0, 3.0, 3);
        if (wide)
            y -= hill(rx, -0.3, 0.1, 0.07, nearNoise, 8.0)
                + hill(rx, 1.25, 0.09, 0.08, nearNoise, 9.0);
        return y;
    };
    return c.layer(
        [&](QPainter &p) {
            QLinearGradient g1(0, c.y(Shore - 0.16), 0, c.y(Shore));
            g1.setColorAt(0, QColor(180, 168, 208));
            g1.setColorAt(1, QColor(224, 192, 206));
            p.fillPath(silhouette(c, far, Shore + 0.002), g1);
            QLinearGradient g2(0, c.y(Shore - 0.13), 0, c.y(Shore));
            g2.setColorAt(0, QColor(122, 112, 162));
            g2.setColorAt(1, QColor(168, 148, 184));
            p.fillPath(silhouette(c, near, Shore + 0.002), g2);
        },
        0.0015);
}

// A rocky islet with a leaning pine, dark against the water.
QImage isletLayer(const Canvas &c)
{
    const QColor ink(92, 82, 124);
    return c.layer(
        [&](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            const QPointF base = c.at(0.285, 0.705);
            const double s = c.len(0.14);
            QPainterPath rock;
            rock.moveTo(base + QPointF(-s * 0.55, 0));
            rock.cubicTo(base + QPointF(-s * 0.45, -s * 0.22), base + QPointF(-s * 0.1, -s * 0.3),
                         base + QPointF(s * 0.1, -s * 0.26));
            rock.cubicTo(base + QPointF(s * 0.3, -s * 0.22), base + QPointF(s * 0.45, -s * 0.1),
                         base + QPointF(s * 0.6, 0));
            rock.closeSubpath();
            p.drawPath(rock);
            // The trunk leans out over the water; the foliage lies in flat pads.
            p.setPen(QPen(ink, s * 0.045, Qt::SolidLine, Qt::RoundCap));
            QPainterPath trunk;
            trunk.moveTo(base + QPointF(0, -s * 0.25));
            trunk.cubicTo(base + QPointF(s * 0.05, -s * 0.6), base + QPointF(s * 0.3, -s * 0.75),
                          base + QPointF(s * 0.45, -s * 1.0));
            p.setBrush(Qt::NoBrush);
            p.drawPath(trunk);
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            Rng rng(68);
            for (const QPointF &pad :
                 {QPointF(0.45, -1.02), QPointF(0.2, -0.78), QPointF(0.62, -0.88),
                  QPointF(0.02, -0.58), QPointF(0.32, -1.16), QPointF(-0.12, -0.7)}) {
                const QPointF at = base + pad * s;
                for (int k = 0; k < 8; ++k) {
                    p.drawEllipse(at + QPointF(rng.gauss(0, s * 0.09), rng.gauss(0, s * 0.02)),
                                  s * rng.range(0.09, 0.14), s * rng.range(0.035, 0.05));
                }
            }
        },
        0.001);
}

// Lights of a small village on the far shore.
void paintVillage(Canvas &c)
{
    Rng rng(65);
    c.paint([&](QPainter &p) {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 14; ++i) {
            const QPointF at
                = c.at(pictureX(c, rng.range(0.64, 0.76)), Shore - rng.range(0.003, 0.02));
            glow(p, at, c.len(0.008), QColor(255, 214, 140, 140));
            p.setBrush(QColor(255, 236, 180));
            p.drawEllipse(at, c.len(0.0018), c.len(0.0018));
        }
    });
}

void paintLake(Canvas &c, const QImage &land)
{
    c.paint([&](QPainter &p) {
        QLinearGradient g(0, c.y(Shore), 0, c.height());
        g.setColorAt(0, QColor(244, 210, 206));
        g.setColorAt(0.4, QColor(214, 196, 226));
        g.setColorAt(1, QColor(194, 194, 232));
        p.fillRect(QRectF(0, c.y(Shore), c.width(), c.height()), g);
    });
    c.compose(mirrorBelow(c, land, Shore, 0.005), 0.5);
    // The moon's path across the water, broken by ripples.
    const Noise n(66);
    c.wash(QColor(255, 246, 230), [&](double rx, double ry) {
        if (ry < Shore)
            return 0.0;
        const double depth = ry - Shore;
        // As wide as on a 4:3 picture, under the moon wherever the width puts it.
        const double path
            = std::exp(-std::pow((designX(c, rx) - designX(c, 0.66)) / (0.022 + depth * 0.12), 2));
        return smoothstep(0.0, 0.4, ripple(c, n, rx, ry, Shore)) * (0.25 + 0.5 * path);
    });
}

} // namespace

void paintStarryTwilight(Canvas &canvas)
{
    paintSky(canvas);
    paintStars(canvas);
    paintMoon(canvas);
    const QImage hills = hillsLayer(canvas);
    canvas.compose(hills);
    paintVillage(canvas);
    paintLake(canvas, hills);
    const QImage islet = isletLayer(canvas);
    canvas.compose(mirrorBelow(canvas, islet, 0.703), 0.45);
    canvas.compose(islet);
    paperTexture(canvas, 67, 0.04);
}

} // namespace artwork
