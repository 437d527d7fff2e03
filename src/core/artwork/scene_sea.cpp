// Picture 3: a summer sea under towering clouds, waves running up a pale beach.
#include "core/artwork/kit.h"
#include "core/artwork/scenes.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace artwork {

namespace {

constexpr double Horizon = 0.43;
constexpr double Shore = 0.575; // the mean line where the last wave runs out

void paintSky(Canvas &c)
{
    verticalGradient(c,
                     {{0.0, QColor(138, 190, 236)},
                      {0.25, QColor(164, 204, 240)},
                      {Horizon - 0.02, QColor(222, 238, 248)},
                      {Horizon, QColor(232, 242, 248)},
                      {1.0, QColor(232, 242, 248)}});
}

// A heaped summer cloud: a dome of large puffs, each budding smaller ones on its sunny
// outer side, as cumulus does.
std::vector<Puff> cumulus(const Canvas &c, Rng &rng, double cx, double base, double width,
                          double height, int count)
{
    std::vector<Puff> puffs;
    for (int i = 0; i < count; ++i) {
        const double t = std::pow(rng.uniform(), 1.6); // 0 at the base, 1 at the crown
        // width is that on a 4:3 picture: the cloud keeps its shape on a picture of any aspect.
        const double spread
            = width * ((4.0 / 3.0) / c.aspect()) * 0.5 * (1.0 - 0.75 * t) * rng.range(-1.0, 1.0);
        const double r = height * rng.range(0.16, 0.24) * (1.0 - 0.35 * t);
        puffs.push_back({cx + spread, base - r * 0.5 - (height - 2 * r) * t, r});
    }
    for (int level = 0; level < 2; ++level) {
        const std::vector<Puff> parents = puffs;
        for (const Puff &f : parents) {
            for (int k = 0; k < 4; ++k) {
                // Buds on the upper and outer side of the parent.
                const double a = rng.range(-3.3, 0.15);
                const double r = f.r * rng.range(0.35, 0.5);
                puffs.push_back({f.rx + std::cos(a) * f.r * 0.8 / c.aspect(),
                                 f.ry + std::sin(a) * f.r * 0.8, r});
            }
        }
    }
    return puffs;
}

void paintClouds(Canvas &c)
{
    Rng rng(31);
    const Noise n(32);
    CloudLight light {QColor(255, 255, 255), QColor(178, 196, 222)};
    light.dx = 0.7;
    light.dy = -0.7;
    light.floor = Horizon - 0.008;
    paintCloud(c, cumulus(c, rng, 0.45, Horizon, 0.36, 0.4, 18), n, light);
    paintCloud(c, cumulus(c, rng, 0.18, Horizon, 0.14, 0.1, 6), n, light);
    paintCloud(c, cumulus(c, rng, 0.78, Horizon, 0.12, 0.08, 5), n, light);
    // The foot of the clouds sinks into the haze over the sea.
    c.wash(QColor(226, 238, 248), [&](double, double ry) {
        return ry < Horizon ? smoothstep(Horizon - 0.1, Horizon, ry) * 0.8 : 0.0;
    });
    // Wisps high up.
    c.wash(Qt::white, [&](double rx, double ry) {
        const double v = n.fbm(rx * c.aspect() * 1.6, ry * 8.0, 5);
        return smoothstep(0.1, 0.5, v) * 0.5 * (1.0 - smoothstep(0.15, 0.3, ry));
    });
}

void paintSea(Canvas &c)
{
    c.paint([&](QPainter &p) {
        QLinearGradient g(0, c.y(Horizon), 0, c.y(Shore));
        g.setColorAt(0.0, QColor(118, 174, 210));
        g.setColorAt(0.35, QColor(100, 170, 206));
        g.setColorAt(0.8, QColor(112, 198, 210));
        g.setColorAt(1.0, QColor(150, 220, 214));
        p.fillRect(QRectF(0, c.y(Horizon), c.width(), c.height()), g);
    });
    // A soft sheen of sunlight down the middle of the water.
    c.wash(QColor(236, 246, 250), [&](double rx, double ry) {
        if (ry < Horizon)
            return 0.0;
        // As wide as on a 4:3 picture: the sun's path keeps its shape.
        const double d = (designX(c, rx) - 0.5) / (0.12 + (ry - Horizon) * 0.8);
        return std::exp(-d * d) * 0.45;
    });
    // Long low swells: light and dark streaks that grow towards the shore.
    const Noise n(33);
    c.gradeByField(
        [&](double rx, double ry) -> FieldValues {
            if (ry < Horizon)
                return {};
            const double depth = ry - Horizon + 0.01;
            return {n.fbm(rx * c.aspect() * 1.4 / (depth * 8.0 + 0.2), 0.2 / depth, 4), 0, 0, 0};
        },
        [](const FieldValues &v, double rgb[3]) {
            for (int k = 0; k < 3; ++k)
                rgb[k] = std::clamp(rgb[k] + 0.06 * v[0], 0.0, 1.0);
        });
    // Glints where the swells catch the sun: short bright dashes, finer towards the horizon.
    Rng rng(34);
    c.paint([&](QPainter &p) {
        for (int i = 0; i < 150; ++i) {
            const double ry
                = Horizon + 0.004 + std::pow(rng.uniform(), 1.4) * (Shore - Horizon - 0.04);
            const double rx = pictureX(c, 0.5 + rng.gauss(0, 0.05 + (ry - Horizon) * 0.5));
            // Fewer where the calendar's middle place lies.
            if (underCalendar(c, rx, ry) && rng.chance(0.7))
                continue;
            const double w = c.len(0.003 + (ry - Horizon) * 0.05) * rng.range(0.5, 1.0);
            QLinearGradient g(c.at(rx, ry) - QPointF(w, 0), c.at(rx, ry) + QPointF(w, 0));
            const int alpha = rng.below(80) + 90;
            g.setColorAt(0, QColor(255, 255, 255, 0));
            g.setColorAt(0.5, QColor(255, 255, 255, alpha));
            g.setColorAt(1, QColor(255, 255, 255, 0));
            p.setPen(QPen(QBrush(g), c.len(0.0016 + (ry - Horizon) * 0.006)));
            p.drawLine(c.at(rx, ry) - QPointF(w, 0), c.at(rx, ry) + QPointF(w, 0));
        }
    });
}

// Low islands on the horizon to the left, blue with distance.
void paintIslands(Canvas &c)
{
    static const Noise n(35);
    c.paintLayer(
        [&](QPainter &p) {
            p.setPen(Qt::NoPen);
            // Along the 4:3 design, so that the islands keep their shape on a wide picture.
            const auto ridge = [&c](double px) {
                const double rx = designX(c, px);
                const double hump = std::exp(-std::pow((rx - 0.27) / 0.07, 2)) * 0.035
                    + std::exp(-std::pow((rx - 0.36) / 0.04, 2)) * 0.018;
                return Horizon - hump - 0.004 * n.fbm(rx * 30, 0.5, 3);
            };
            p.fillPath(silhouette(c, ridge, Horizon + 0.002), QColor(132, 168, 196));
        },
        0.0015, 0.9);
}

void paintBoat(Canvas &c)
{
    c.paint([&](QPainter &p) {
        p.setPen(Qt::NoPen);
        const QPointF hull = c.at(0.66, Horizon + 0.016);
        const double s = c.len(0.02);
        QPainterPath sail;
        sail.moveTo(hull + QPointF(0, -s * 1.7));
        sail.quadTo(hull + QPointF(s * 0.75, -s * 0.8), hull + QPointF(s * 0.7, -s * 0.12));
        sail.lineTo(hull + QPointF(0, -s * 0.12));
        sail.closeSubpath();
        p.setBrush(QColor(252, 252, 250));
        p.drawPath(sail);
        QPainterPath jib;
        jib.moveTo(hull + QPointF(-s * 0.08, -s * 1.5));
        jib.lineTo(hull + QPointF(-s * 0.08, -s * 0.15));
        jib.lineTo(hull + QPointF(-s * 0.55, -s * 0.15));
        jib.closeSubpath();
        p.setBrush(QColor(236, 240, 244));
        p.drawPath(jib);
        p.setBrush(QColor(70, 96, 126));
        p.drawRect(QRectF(hull + QPointF(-s * 0.6, -s * 0.1), QSizeF(s * 1.4, s * 0.16)));
    });
}

void paintGulls(Canvas &c)
{
    Rng rng(36);
    c.paint([&](QPainter &p) {
        for (const QPointF &rel : {QPointF(0.58, 0.13), QPointF(0.63, 0.17), QPointF(0.55, 0.2)}) {
            const QPointF at = c.at(rel.x(), rel.y());
            const double s = c.len(rng.range(0.011, 0.016));
            QPainterPath wing;
            wing.moveTo(at + QPointF(-s, -s * 0.15));
            wing.quadTo(at + QPointF(-s * 0.5, -s * 0.55), at);
            wing.quadTo(at + QPointF(s * 0.5, -s * 0.55), at + QPointF(s, -s * 0.2));
            p.setPen(QPen(QColor(88, 100, 120), c.len(0.0022), Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(wing);
        }
    });
}

// The beach: wet and dry sand with the edge of the last wave, lacy with foam.
void paintBeach(Canvas &c)
{
    static const Noise n(37);
    // Along the 4:3 design, so that the water's edge curves alike on every screen.
    const auto shore = [&c](double px) {
        const double rx = designX(c, px);
        return Shore + 0.012 * n.fbm(rx * 2.5, 0.3, 4) + 0.015 * (rx - 0.5);
    };
    const auto breaker = [&c](double px) {
        const double rx = designX(c, px);
        return Shore - 0.032 + 0.006 * n.fbm(rx * 5, 2.5, 3);
    };
    c.paint([&](QPainter &p) {
        p.setPen(Qt::NoPen);
        QLinearGradient sand(0, c.y(Shore), 0, c.height());
        sand.setColorAt(0, QColor(210, 204, 188));
        sand.setColorAt(0.12, QColor(232, 224, 204));
        sand.setColorAt(0.4, QColor(242, 234, 214));
        sand.setColorAt(1, QColor(246, 240, 224));
        p.fillPath(silhouette(c, shore, 1.02), sand);
        // The thin sheet of the spent wave over the wet sand.
        QLinearGradient film(0, c.y(Shore - 0.01), 0, c.y(Shore + 0.035));
        film.setColorAt(0, QColor(160, 222, 216, 170));
        film.setColorAt(1, QColor(200, 234, 228, 0));
        p.fillPath(silhouette(
                       c, [&](double rx) { return shore(rx) - 0.004; }, Shore + 0.04),
                   film);
    });
    // Sand grain, kept faint.
    c.wash(QColor(206, 192, 166), [&](double rx, double ry) {
        return ry > Shore ? 0.18 * smoothstep(0.1, 0.6, n.fbm(rx * c.aspect() * 40, ry * 40, 3))
                          : 0.0;
    });
    // Foam: lace along the wave's edge and along the breaking crest behind it.
    c.paintLayer(
        [&](QPainter &p) {
            Rng rng(38);
            // As dense on a wide picture as on a 4:3 one.
            const int steps = int(std::lround(500 * std::max(1.0, c.aspect() / (4.0 / 3.0))));
            for (int line = 0; line < 2; ++line) {
                for (int i = 0; i < steps; ++i) {
                    const double rx = (i + rng.uniform()) / steps;
                    // The foam breaks up in places, as real lace does.
                    const double density = n.fbm(designX(c, rx) * 12.0, 5.0 + line, 3);
                    if (density < -0.15 && rng.chance(0.7))
                        continue;
                    const double ry
                        = (line == 0 ? shore(rx) - 0.003 : breaker(rx)) + rng.gauss(0, 0.0025);
                    const double r = c.len(rng.range(0.002, 0.005)) * (line == 0 ? 1.0 : 0.8);
                    glow(p, c.at(rx, ry), r * 2, QColor(255, 255, 255, line == 0 ? 220 : 170));
                }
            }
        },
        0.001);
}

// A straw hat left on the sand, its ribbon the one strong colour of the beach.
void paintHat(Canvas &c)
{
    const QPointF centre = c.at(0.47, 0.85);
    const double r = c.len(0.105);
    c.paint([&](QPainter &p) {
        ellipticGlow(p, centre + QPointF(r * 0.25, r * 0.22), r * 1.15, r * 0.42,
                     QColor(150, 140, 126, 120));
        // Brim, with the weave as rings.
        QRadialGradient brim(centre + QPointF(r * 0.2, -r * 0.1), r * 1.1);
        brim.setColorAt(0, QColor(244, 220, 160));
        brim.setColorAt(1, QColor(214, 178, 112));
        p.setPen(QPen(QColor(186, 150, 92), r * 0.02));
        p.setBrush(brim);
        p.drawEllipse(centre, r, r * 0.36);
        p.setBrush(Qt::NoBrush);
        for (double k = 0.6; k < 0.98; k += 0.07) {
            p.setPen(QPen(QColor(190, 154, 96, 90), r * 0.012));
            p.drawEllipse(centre, r * k, r * 0.36 * k);
        }
        // Crown: a low dome lit from the upper right.
        QPainterPath crown;
        crown.moveTo(centre + QPointF(-r * 0.5, -r * 0.02));
        crown.cubicTo(centre + QPointF(-r * 0.52, -r * 0.5), centre + QPointF(r * 0.52, -r * 0.5),
                      centre + QPointF(r * 0.5, -r * 0.02));
        crown.arcTo(QRectF(centre.x() - r * 0.5, centre.y() - r * 0.2, r, r * 0.36), 0, -180);
        QLinearGradient dome(centre + QPointF(r * 0.4, -r * 0.4),
                             centre + QPointF(-r * 0.4, r * 0.1));
        dome.setColorAt(0, QColor(248, 228, 172));
        dome.setColorAt(1, QColor(206, 168, 104));
        p.setPen(Qt::NoPen);
        p.setBrush(dome);
        p.drawPath(crown);
        // The ribbon round the foot of the crown, its ends trailing on the brim.
        QPainterPath band;
        band.moveTo(centre + QPointF(-r * 0.5, -r * 0.02));
        band.arcTo(QRectF(centre.x() - r * 0.5, centre.y() - r * 0.2, r, r * 0.36), 180, 180);
        band.lineTo(centre + QPointF(r * 0.5, -r * 0.12));
        band.arcTo(QRectF(centre.x() - r * 0.5, centre.y() - r * 0.3, r, r * 0.36), 0, -180);
        band.closeSubpath();
        p.setBrush(QColor(214, 64, 70));
        p.drawPath(band);
        QPainterPath tail;
        tail.moveTo(centre + QPointF(r * 0.38, r * 0.12));
        tail.quadTo(centre + QPointF(r * 0.6, r * 0.2), centre + QPointF(r * 0.82, r * 0.16));
        tail.lineTo(centre + QPointF(r * 0.8, r * 0.22));
        tail.quadTo(centre + QPointF(r * 0.58, r * 0.26), centre + QPointF(r * 0.34, r * 0.17));
        tail.closeSubpath();
        p.setBrush(QColor(196, 52, 60));
        p.drawPath(tail);
    });
}

// Two small shells in the sand.
void paintShells(Canvas &c)
{
    c.paint([&](QPainter &p) {
        for (const auto &[rx, ry, turn] :
             {std::tuple {0.66, 0.92, -20.0}, std::tuple {0.31, 0.9, 25.0}}) {
            const QPointF at = c.at(rx, ry);
            const double s = c.len(0.022);
            p.save();
            p.translate(at);
            p.rotate(turn);
            ellipticGlow(p, QPointF(s * 0.2, s * 0.25), s * 1.2, s * 0.5,
                         QColor(150, 136, 120, 90));
            QPainterPath fan;
            fan.moveTo(0, s * 0.3);
            fan.cubicTo(-s * 1.1, -s * 0.2, -s * 0.6, -s * 1.0, 0, -s * 0.95);
            fan.cubicTo(s * 0.6, -s * 1.0, s * 1.1, -s * 0.2, 0, s * 0.3);
            QRadialGradient g(QPointF(0, -s * 0.3), s);
            g.setColorAt(0, QColor(252, 236, 228));
            g.setColorAt(1, QColor(232, 180, 168));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(fan);
            p.setPen(QPen(QColor(210, 156, 140), s * 0.05));
            for (int k = -3; k <= 3; ++k)
                p.drawLine(QPointF(0, s * 0.25),
                           QPointF(k * s * 0.22, -s * 0.85 + std::abs(k) * s * 0.1));
            p.restore();
        }
    });
}

} // namespace

void paintSummerSea(Canvas &canvas)
{
    paintSky(canvas);
    paintClouds(canvas);
    paintSea(canvas);
    paintIslands(canvas);
    paintBoat(canvas);
    paintGulls(canvas);
    paintBeach(canvas);
    paintShells(canvas);
    paintHat(canvas);
    paperTexture(canvas, 39, 0.04);
}

} // namespace artwork
