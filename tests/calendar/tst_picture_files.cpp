// The built-in pictures as the program embeds them: sizes, JPEG kind and decodability.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {

// What the frame header and the APP0 segment of a JPEG file say.
struct JpegHeader
{
    // Set only when an APP0 segment's body begins with the five bytes "JFIF" followed by a NUL, so
    // a JPEG without such a segment leaves it false.
    bool jfif = false;
    int frameMarker = 0; // 0xC0 baseline, 0xC2 progressive, ...
    int precision = 0;
    // Both sizes come from the frame body as big-endian 16-bit values, and height comes before
    // width there; with several frame segments, the last one read wins.
    int width = 0;
    int height = 0;
    int components = 0;
};

// Walks the marker segments up to the first scan; nothing if the data is not a JPEG or
// ends before a frame header.
std::optional<JpegHeader> readJpegHeader(const QByteArray &data)
{
    // Reads through unsigned char because char may be signed, and a byte such as 0xFF would then
    // never equal the marker constants.
    const auto byte = [&](qsizetype i) {
        return static_cast<unsigned char>(data.at(i));
    };
    // Empty data, data shorter than four bytes, or data that does not start with these two bytes
    // is refused before any segment is walked.
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return std::nullopt;
    JpegHeader header;
    bool frameSeen = false;
    qsizetype i = 2;
    // Each segment needs a prefix byte, a marker and two length bytes, so the walk stops once
    // fewer than four bytes remain; the frameSeen check then decides the result.
    while (i + 4 <= data.size()) {
        // Every segment must start on an FF byte, and a different byte here means the length chain
        // has gone astray, so the data is refused.
        if (byte(i) != 0xFF)
            return std::nullopt;
        const int marker = byte(i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        // Stops before reading a length, because entropy-coded scan data follows and the frame
        // header has to come earlier.
        if (marker == 0xDA) // start of scan: the headers are over
            break;
        // The big-endian length counts its own two bytes but not the marker pair. For example,
        // 0x0010 gives a 14-byte body at i + 4, and the next segment starts at i + 18.
        const int length = (byte(i + 2) << 8) | byte(i + 3);
        // A length below 2 would not move the walk forward, and a segment must fit in the data.
        // The truncated test input has 8 bytes with length 16 at i = 2, so 2 + 2 + 16 = 20 > 8 and
        // it is refused.
        if (length < 2 || i + 2 + length > data.size())
            return std::nullopt;
        const QByteArray body = data.mid(i + 4, length - 2);
        if (marker == 0xE0 && body.startsWith(QByteArray("JFIF\0", 5)))
            header.jfif = true;
        // Frame markers are taken from the 0xC0 to 0xCF range, except for the three excluded
        // values.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
            && marker != 0xCC;
        // Six bytes are needed: precision, two for height, two for width and the component count.
        // A shorter frame body is skipped without setting frameSeen.
        if (frame && body.size() >= 6) {
            const auto at = [&](int k) {
                return static_cast<unsigned char>(body.at(k));
            };
            header.frameMarker = marker;
            header.precision = at(0);
            header.height = (at(1) << 8) | at(2);
            header.width = (at(3) << 8) | at(4);
            header.components = at(5);
            frameSeen = true;
        }
        i += 2 + length;
    }
    // Reaching the scan, or the end of the data, without a usable frame header gives nothing.
    if (!frameSeen)
        return std::nullopt;
    return header;
}

// Gives an empty array when the file cannot be opened, which picture() reports as missing; an
// empty file reads the same way.
QByteArray readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class TestPictureFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Six pictures in three sizes make 18 files, so an extra or lost file under :/pictures fails
    // here even when every data row passes.
    void resourceHoldsEighteenPictures()
    {
        const QStringList names = QDir(QStringLiteral(":/pictures")).entryList(QDir::Files);
        QCOMPARE(names.size(), 18);
    }

    void picture_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("progressive");
        // Builds one row per picture and size, for example "3_thumb.jpg" with size 71 x 53 and
        // progressive false; only "5_800x600.jpg" expects 0xC2.
        for (int p = 1; p <= 6; ++p) {
            const struct
            {
                const char *suffix;
                QSize size;
            } kinds[] = {{"800x600", QSize(800, 600)},
                         {"1024x768", QSize(1024, 768)},
                         {"thumb", QSize(71, 53)}};
            for (const auto &kind : kinds) {
                const QString name
                    = QStringLiteral("%1_%2.jpg").arg(p).arg(QLatin1String(kind.suffix));
                // Only picture 5 at 800 x 600 is stored progressive.
                const bool progressive = p == 5 && kind.size.width() == 800;
                QTest::newRow(qPrintable(name))
                    << QStringLiteral(":/pictures/") + name << kind.size << progressive;
            }
        }
    }

    void picture()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(bool, progressive);

        const QByteArray data = readResource(path);
        QVERIFY2(!data.isEmpty(), qPrintable(path + QStringLiteral(" is missing")));
        // Each embedded file must stay under 400 KiB, which is 409600 bytes.
        QVERIFY(data.size() < 400 * 1024);

        const std::optional<JpegHeader> header = readJpegHeader(data);
        QVERIFY(header.has_value());
        QVERIFY(header->jfif);
        QCOMPARE(header->frameMarker, progressive ? 0xC2 : 0xC0);
        QCOMPARE(header->precision, 8);
        QCOMPARE(header->components, 3);
        QCOMPARE(QSize(header->width, header->height), size);

        // Decoded as the program decodes it: the right size and a real picture, not a blank.
        QImageReader reader(path);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), size);
        // allGray catches an image that decodes but has lost its colour.
        QVERIFY(!image.allGray());
        // The grey range must exceed 60 levels. A picture spanning grey 40 to 90 has a range of 50
        // and fails as nearly flat.
        int darkest = 255;
        int lightest = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(image.pixel(x, y));
                darkest = std::min(darkest, grey);
                lightest = std::max(lightest, grey);
            }
        }
        QVERIFY2(lightest - darkest > 60, "the picture is nearly one flat colour");
    }

    // The header reader itself must tell the two kinds apart and refuse what is not a JPEG.
    void headerReaderSeesScanKind_data()
    {
        QTest::addColumn<bool>("progressive");
        QTest::newRow("baseline") << false;
        QTest::newRow("progressive") << true;
    }
    // Encodes a flat 32 x 16 image with Qt's JPEG writer into memory, so the reader is checked
    // against both marker kinds without depending on the embedded files.
    void headerReaderSeesScanKind()
    {
        QFETCH(bool, progressive);
        QImage image(32, 16, QImage::Format_RGB32);
        image.fill(QColor(10, 120, 200));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(progressive);
        QVERIFY(writer.write(image));

        // After a successful write the buffer holds the whole encoded file.
        const std::optional<JpegHeader> header = readJpegHeader(buffer.data());
        QVERIFY(header.has_value());
        QCOMPARE(header->frameMarker, progressive ? 0xC2 : 0xC0);
        QCOMPARE(QSize(header->width, header->height), QSize(32, 16));
    }

    void headerReaderRefusesOtherData()
    {
        // Fails at the leading-byte check; the empty array below fails the four-byte minimum.
        QVERIFY(!readJpegHeader(QByteArray("GIF89a......")).has_value());
        QVERIFY(!readJpegHeader(QByteArray()).has_value());
        // A JPEG cut off inside its first segment.
        QVERIFY(!readJpegHeader(QByteArray("\xFF\xD8\xFF\xE0\x00\x10JF", 8)).has_value());
    }
};

QTEST_GUILESS_MAIN(TestPictureFiles)
#include "tst_picture_files.moc"
