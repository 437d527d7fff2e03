// Painting helpers shared by the scenes: colour mixing, gradients, silhouettes, glows and
// branching limbs.
#pragma once

#include "core/artwork/canvas.h"
#include "core/artwork/random.h"

#include <QColor>
#include <QPainterPath>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace artwork {

// Whether a relative point lies where the program can lay its month calendar: the four
// corners and the centre, each 0.39 of the height down and, on a 4:3 picture, about 0.22 of
// the width across (the block keeps its shape, so on a wider picture it takes less of the
// width). Busy detail is kept out of these places so that the day numbers stay readable.
bool underCalendar(const Canvas &canvas, double rx, double ry, double margin = 0.0);
// The same for the four corner places alone. On a tall picture the five places cover nearly all
// of it between them; there a scene keeps its motif out of the corners and only thins it out
// under the centre place, which would otherwise leave the picture bare.
bool underCornerPlace(const Canvas &canvas, double rx, double ry, double margin = 0.0);
// How tall the picture is: 0 at 4:3 and wider, rising to 1 at 9:16 (a rotated 16:9 screen).
double tallness(const Canvas &canvas);
// 1 under the calendar's places, falling smoothly to 0 at `feather` (relative) outside them.
// With cornersOnly, the four corner places alone (see underCornerPlace).
double calendarCalm(const Canvas &canvas, double rx, double ry, double feather,
                    bool cornersOnly = false);

// Across, where a relative point of the picture lies in a 4:3 design of the same height centred
// on it: rx itself on a 4:3 picture, beyond 0..1 towards the edges of a wider one (more of the
// landscape shows on either side), inside 0..1 on a narrower one. A landscape drawn along this
// keeps the shape of its hills at every aspect.
double designX(const Canvas &canvas, double rx);
// The picture's relative x of a point at dx across the centred 4:3 design (designX reversed).
double pictureX(const Canvas &canvas, double dx);
// A ridge (its height at a relative x) laid along the 4:3 design and raised by lift, so that a
// wide picture shows more hills rather than flatter ones.
std::function<double(double)> alongDesign(const Canvas &canvas, double lift,
                                          std::function<double(double)> ridge);

QColor mix(const QColor &a, const QColor &b, double t);
QColor withAlpha(QColor c, double alpha);
double smoothstep(double edge0, double edge1, double v);

using ColorStop = std::pair<double, QColor>;
// Fills the whole picture with a top-to-bottom gradient.
void verticalGradient(Canvas &canvas, std::initializer_list<ColorStop> stops);

// A closed shape from the curve y = top(rx) (relative) down to the relative height `bottom`.
QPainterPath silhouette(const Canvas &canvas, const std::function<double(double rx)> &top,
                        double bottom = 1.0);
// The outline of a range of hills: a base line with noise of the given amplitude and
// horizontal frequency, both relative.
std::function<double(double)> ridgeLine(const Noise &noise, double base, double amplitude,
                                        double frequency, int octaves = 5);

// A layer holding `shape` coloured pixel by pixel by `color(rx, ry)`, with the shape's
// antialiased edge.
using ColorField = std::function<QColor(double rx, double ry)>;
QImage shapeLayer(const Canvas &canvas, const QPainterPath &shape, const ColorField &color);

// `layer` reflected in still water whose surface lies at relative height `surface`: only
// the part below the surface, softened by `blur`.
QImage mirrorBelow(const Canvas &canvas, const QImage &layer, double surface, double blur = 0.004);

// Ripple noise on water whose surface starts at relative height `surface`: streaks that
// are fine and flat far off and grow towards the viewer. About -1..1; 0 above the surface.
double ripple(const Canvas &canvas, const Noise &noise, double rx, double ry, double surface,
              double frequency = 3.0);

// A round glow fading from `color` at the centre to nothing at `radius` (pixels).
void glow(QPainter &p, QPointF centre, double radius, const QColor &color);
// Same, squashed to an ellipse.
void ellipticGlow(QPainter &p, QPointF centre, double rx, double ry, const QColor &color);

// One straight piece of a grown limb, in pixels.
struct Twig
{
    QPointF from;
    QPointF to;
    double width;
    int depth;
    bool tip = false; // the last piece of its limb
};

// How a limb grows: lengths and widths shrink by these factors from one fork to the next.
struct BranchStyle
{
    int depth = 4;
    int segments = 5; // straight pieces per limb
    double bend = 0.25; // random turn per piece, radians
    double droop = 0.0; // turn towards the ground per piece, radians
    double forkAngle = 0.6; // spread of side limbs, radians
    int forks = 2; // side limbs per limb
    double lengthDecay = 0.62;
    double widthDecay = 0.55;
};

// Grows a limb from `start` heading at `angle` (radians, screen coordinates: -pi/2 is up).
std::vector<Twig> growBranch(Rng &rng, const BranchStyle &style, QPointF start, double angle,
                             double length, double width);
// A limb along a smooth curve through `points` (pixels), tapering from `startWidth` to
// `endWidth`; its pieces have depth 0.
std::vector<Twig> limbAlong(const std::vector<QPointF> &points, double startWidth, double endWidth,
                            int piecesPerSpan = 8);
// Paints the twigs as bark: a dark stroke with a lighter edge towards the light (upper left).
void paintBark(QPainter &p, const std::vector<Twig> &twigs, const QColor &dark,
               const QColor &light);

// One round puff of a cloud, in relative coordinates; r is a fraction of the height.
struct Puff
{
    double rx, ry, r;
};

// How a cloud is lit and coloured.
struct CloudLight
{
    QColor lit; // the sunlit tops
    QColor shade; // the shadowed underside
    double dx = 0.6, dy = -0.8; // towards the light
    double edge = 0.12; // density at the cloud's edge; higher gives smaller clouds
    double roughness = 0.08; // how much the noise frays the edges
    double floor = 2.0; // relative height below which the cloud is cut off (a flat base)
};

// Paints a cloud as a density field of puffs frayed by noise, shaded by how much cloud lies
// between each point and the light.
void paintCloud(Canvas &canvas, const std::vector<Puff> &puffs, const Noise &noise,
                const CloudLight &light);

// A faint watercolour-paper grain over the whole picture; `strength` is the largest change
// of the paint's depth (0.05 = five per cent).
void paperTexture(Canvas &canvas, std::uint32_t seed, double strength);

} // namespace artwork
