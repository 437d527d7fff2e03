#include "core/artwork/painter.h"
#include "core/calendar/picture_set.h"

#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

// Mean absolute difference of the colour channels, 0..255.
double difference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col]))
                + std::abs(qBlue(p[col]) - qBlue(q[col]));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

// The largest mean absolute difference of the colour channels over any 16 x 16 block, 0..255:
// JPEG loss spreads thin over every block, while a motif moved or redrawn stands out in the
// blocks it touches.
double worstBlock(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    constexpr int Block = 16;
    double worst = 0;
    for (int top = 0; top + Block <= x.height(); top += Block) {
        for (int left = 0; left + Block <= x.width(); left += Block) {
            double sum = 0;
            for (int row = top; row < top + Block; ++row) {
                const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
                const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
                for (int col = left; col < left + Block; ++col) {
                    sum += std::abs(qRed(p[col]) - qRed(q[col]))
                        + std::abs(qGreen(p[col]) - qGreen(q[col]))
                        + std::abs(qBlue(p[col]) - qBlue(q[col]));
                }
            }
            worst = std::max(worst, sum / (3.0 * Block * Block));
        }
    }
    return worst;
}

} // namespace

class TestPainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every picture painted for a wide and a tall screen: exactly that size, the same pixels
    // every time (the painting is shared among threads), and not the 4:3 picture stretched.
    void paintedForTheSize_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("twice");
        for (int p = 1; p <= 6; ++p) {
            QTest::addRow("%d wide", p) << p << QSize(1920, 1080) << true;
            QTest::addRow("%d tall", p) << p << QSize(1080, 1920) << false;
        }
    }

    void paintedForTheSize()
    {
        QFETCH(int, picture);
        QFETCH(QSize, size);
        QFETCH(bool, twice);
        const QImage painted = artwork::paintPicture(picture, size);
        QCOMPARE(painted.size(), size);
        QCOMPARE(painted.format(), QImage::Format_RGB32);
        if (twice)
            QCOMPARE(artwork::paintPicture(picture, size), painted);

        // The embedded 800 x 600 picture is the 4:3 painting; its own JPEG loss is the yardstick
        // of "the same picture": the painting for the size is much further from the stretched
        // 4:3 picture than that.
        const QImage fourThree = PictureSet::instance().holder(PictureSet::holderFor(picture, 2));
        const double jpegLoss
            = difference(artwork::paintPicture(picture, QSize(800, 600)), fourThree);
        // And the painter still paints that picture: what lies between them is the JPEG's loss
        // (about 0.6 to 1.5 levels), no change of the painting.
        QVERIFY2(jpegLoss < 3.0, qPrintable(QString::number(jpegLoss)));
        const double fromStretch = difference(
            painted, fourThree.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        QVERIFY2(fromStretch > 2.5 * jpegLoss,
                 qPrintable(QStringLiteral("%1 against %2").arg(fromStretch).arg(jpegLoss)));
    }

    // The embedded 4:3 pictures are this painter's output, and composing for other screens must
    // leave them alone: painted again at 800 x 600 and 1024 x 768, every part of the picture is
    // within JPEG loss of the embedded file.
    void fourThreeIsTheEmbeddedPicture_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("sizeMode");
        QTest::addColumn<QSize>("size");
        for (int p = 1; p <= 6; ++p) {
            QTest::addRow("%d at 800 x 600", p) << p << 2 << QSize(800, 600);
            QTest::addRow("%d at 1024 x 768", p) << p << 3 << QSize(1024, 768);
        }
    }

    void fourThreeIsTheEmbeddedPicture()
    {
        QFETCH(int, picture);
        QFETCH(int, sizeMode);
        QFETCH(QSize, size);
        const QImage embedded
            = PictureSet::instance().holder(PictureSet::holderFor(picture, sizeMode));
        QCOMPARE(embedded.size(), size);
        const double worst = worstBlock(artwork::paintPicture(picture, size), embedded);
        // The JPEG loss reaches about 11 in the busiest blocks (the maple leaves); a motif drawn
        // elsewhere, or the scene's randomness drawn in another order, gives 30 and more.
        QVERIFY2(worst < 16.0, qPrintable(QString::number(worst)));
    }

    void nothingToPaint()
    {
        QVERIFY(artwork::paintPicture(0, QSize(800, 600)).isNull());
        QVERIFY(artwork::paintPicture(7, QSize(800, 600)).isNull());
        QVERIFY(artwork::paintPicture(1, QSize(0, 600)).isNull());
    }
};

QTEST_MAIN(TestPainter)
#include "tst_painter.moc"
