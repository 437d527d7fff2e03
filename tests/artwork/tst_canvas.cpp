#include "core/artwork/canvas.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

QImage clearLayer(QSize size)
{
    QImage image(size, QImage::Format_RGBA64_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void setPixel(QImage &image, int x, int y, QRgba64 value)
{
    reinterpret_cast<QRgba64 *>(image.scanLine(y))[x] = value;
}

QRgba64 pixel(const QImage &image, int x, int y)
{
    return reinterpret_cast<const QRgba64 *>(image.constScanLine(y))[x];
}

// Three box passes of a third of the radius, each across every row and then down every column.
QImage plainBlur(QImage image, int radius)
{
    const int r = std::max(1, radius / 3);
    const int window = 2 * r + 1;
    const auto line = [&](int count, auto &&at) {
        std::vector<QRgba64> before(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            before[std::size_t(i)] = at(i);
        for (int i = 0; i < count; ++i) {
            std::uint64_t sum[4] = {};
            for (int k = i - r; k <= i + r; ++k) {
                const QRgba64 p = before[std::size_t(std::clamp(k, 0, count - 1))];
                sum[0] += p.red();
                sum[1] += p.green();
                sum[2] += p.blue();
                sum[3] += p.alpha();
            }
            const auto mean = [&](int c) {
                return quint16((sum[c] + window / 2) / window);
            };
            at(i) = QRgba64::fromRgba64(mean(0), mean(1), mean(2), mean(3));
        }
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < image.height(); ++y)
            line(image.width(), [&](int x) -> QRgba64 & {
                return reinterpret_cast<QRgba64 *>(image.scanLine(y))[x];
            });
        for (int x = 0; x < image.width(); ++x)
            line(image.height(), [&](int y) -> QRgba64 & {
                return reinterpret_cast<QRgba64 *>(image.scanLine(y))[x];
            });
    }
    return image;
}

using Values = std::map<std::pair<int, int>, artwork::FieldValues>;

// A smooth field that is 0 over most of the picture, as a wash's opacity is.
artwork::FieldValues patch(double rx, double ry)
{
    const double d = std::hypot(rx - 0.4, ry - 0.55);
    return {std::max(0.0, 0.2 - d) * std::sin(rx * 9.0), rx * ry, 1.0 - ry, 0.0};
}

Values collect(QSize size, int step, const auto &needed, const auto &idle)
{
    Values values;
    std::mutex lock;
    artwork::forEachFieldPixel(
        size, step, patch,
        [&](int x, int y, const artwork::FieldValues &v) {
            const std::scoped_lock guard(lock);
            values[{x, y}] = v;
        },
        needed, idle);
    return values;
}

} // namespace

class TestCanvas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The blur is three box passes across and down with the box's rounded mean, edges repeated.
    // Done here the plain way as the yardstick: the blur works only on the painted part and a
    // margin, and divides by a multiplication, and must give the same pixels all the same.
    void blurIsThreeBoxPasses_data()
    {
        QTest::addColumn<QRect>("painted");
        QTest::addColumn<int>("radius");
        for (int radius : {3, 10, 30, 96}) {
            QTest::addRow("spot in the middle, radius %d", radius)
                << QRect(60, 30, 11, 7) << radius;
            QTest::addRow("spot at the edge, radius %d", radius) << QRect(0, 20, 6, 9) << radius;
            QTest::addRow("whole layer, radius %d", radius) << QRect(0, 0, 160, 70) << radius;
        }
    }

    void blurIsThreeBoxPasses()
    {
        QFETCH(QRect, painted);
        QFETCH(int, radius);
        QImage layer = clearLayer(QSize(160, 70));
        // Every kind of sum: values from 0 to 65535, opaque ones among them.
        std::uint32_t state = 12345;
        for (int y = painted.top(); y <= painted.bottom(); ++y) {
            for (int x = painted.left(); x <= painted.right(); ++x) {
                state = state * 1664525u + 1013904223u;
                const auto alpha = quint16((state >> 8) % 3 == 0 ? 65535 : (state >> 12) & 0xffff);
                const auto part = [&](int shift) {
                    return quint16(std::uint64_t(alpha) * ((state >> shift) & 0xff) / 255);
                };
                setPixel(layer, x, y, QRgba64::fromRgba64(part(0), part(3), part(6), alpha));
            }
        }
        const QImage expected = plainBlur(layer, radius);
        artwork::blurImage(layer, radius);
        for (int y = 0; y < layer.height(); ++y) {
            for (int x = 0; x < layer.width(); ++x) {
                if (pixel(layer, x, y) != pixel(expected, x, y))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2) differs").arg(x).arg(y)));
            }
        }
    }

    // Sampling only next to the needed pixels gives those pixels the values of the full grid,
    // and passing over the cells between four idle samples leaves out only pixels whose value
    // is idle; at step 1 and on coarser grids.
    void fieldPixelsSampledSparingly_data()
    {
        QTest::addColumn<int>("step");
        QTest::addRow("every pixel") << 1;
        QTest::addRow("step 2") << 2;
        QTest::addRow("step 3") << 3;
    }

    void fieldPixelsSampledSparingly()
    {
        QFETCH(int, step);
        const QSize size(97, 61);
        const Values all = collect(size, step, artwork::EveryPixel {}, artwork::NeverIdle {});
        QCOMPARE(all.size(), std::size_t(size.width() * size.height()));

        const auto inDisc = [](int x, int y) {
            return std::hypot(x - 30, y - 40) < 17;
        };
        const Values disc = collect(size, step, inDisc, artwork::NeverIdle {});
        std::size_t inside = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                inside += inDisc(x, y) ? 1 : 0;
        }
        QCOMPARE(disc.size(), inside);
        for (const auto &[at, v] : disc) {
            QVERIFY(inDisc(at.first, at.second));
            QCOMPARE(v, all.at(at));
        }

        const auto idle = [](const artwork::FieldValues &v) {
            return v[0] == 0;
        };
        const Values busy = collect(size, step, artwork::EveryPixel {}, idle);
        QVERIFY(busy.size() < all.size() / 2);
        for (const auto &[at, v] : all) {
            const auto found = busy.find(at);
            if (found == busy.end())
                QCOMPARE(v[0], 0.0);
            else
                QCOMPARE(found->second, v);
        }
    }

    // A layer is laid on by one painter per band of rows at once; the picture must be what one
    // painter over the whole picture makes: no row twice, none left out, none shifted.
    void composeInBandsIsOnePainter_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("layer"); // smaller than the picture: enlarged as it is laid on
        QTest::addColumn<int>("mode");
        QTest::newRow("odd rows, same size")
            << QSize(301, 257) << QSize(301, 257) << int(QPainter::CompositionMode_SourceOver);
        QTest::newRow("enlarged") << QSize(640, 483) << QSize(213, 161)
                                  << int(QPainter::CompositionMode_SourceOver);
        QTest::newRow("enlarged, screen mode")
            << QSize(512, 300) << QSize(256, 150) << int(QPainter::CompositionMode_Screen);
    }

    void composeInBandsIsOnePainter()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, layer);
        QFETCH(int, mode);
        // A base with detail in every row, and a layer with a soft disc and a hard edge.
        const auto base = [](QPainter &p) {
            for (int i = 0; i < 40; ++i) {
                p.setPen(QPen(QColor::fromHsv(i * 9, 200, 220), 1.5));
                p.drawLine(QPointF(0, i * 7.3), QPointF(600, 480 - i * 11.1));
            }
        };
        artwork::Canvas banded(picture), whole(picture);
        banded.paint(base);
        whole.paint(base);
        QImage top(layer, QImage::Format_RGBA64_Premultiplied);
        top.fill(Qt::transparent);
        {
            QPainter p(&top);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(250, 240, 200, 180));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(layer.width() * 0.2, layer.height() * 0.1, layer.width() * 0.5,
                                 layer.height() * 0.7));
            p.fillRect(QRect(0, layer.height() / 2, layer.width() / 3, 3), Qt::darkGreen);
        }
        const auto composition = QPainter::CompositionMode(mode);
        banded.compose(top, 0.8, composition);
        whole.paint([&](QPainter &p) {
            p.setOpacity(0.8);
            p.setCompositionMode(composition);
            whole.drawLayer(p, top);
        });
        QCOMPARE(std::move(banded).finish(7), std::move(whole).finish(7));
    }
};

QTEST_GUILESS_MAIN(TestCanvas)
#include "tst_canvas.moc"
