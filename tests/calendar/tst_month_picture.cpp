// A month's own photo on the main window: cut to cover the picture without distortion at both
// sizes, turned upright by its EXIF orientation, decoded once per month and scaled once per size,
// and the built-in picture with one message when the file cannot be shown.
#include "support/app_fixture.h"
#include "support/photo_fixtures.h"

#include "core/calendar/photo_source.h"
#include "core/calendar/picture_set.h"
#include "ui/calendar/month_picture.h"
#include "ui/windows/frmslide.h"

#include <QPushButton>

#include <sys/stat.h>

using fixture::App;
using namespace Qt::StringLiterals;

namespace {

// Settings with the size and the photo of May.
QByteArray withPhoto(int size, const QString &may, const QByteArray &extra = {})
{
    return fixture::settingsFile(size, 0, "[OPTION]\nPhoto05=" + may.toUtf8() + "\n" + extra);
}

QColor at(const QImage &image, QPoint p)
{
    return image.pixelColor(p);
}

} // namespace

class TestMonthPicture : public QObject
{
    Q_OBJECT

    QTemporaryDir files;

    QString file(const QString &name) const { return files.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        QVERIFY(photos::writeSquare(file(u"wide.png"_s), {1600, 400}, 200));
        QVERIFY(photos::writeSquare(file(u"tall.png"_s), {400, 1600}, 200));
        QVERIFY(photos::writeSquare(file(u"wide.jpg"_s), {1600, 400}, 200, "JPEG"));
        QFile text(file(u"notes.jpg"_s));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture at all\n");
        text.close();
        QFile empty(file(u"empty.png"_s));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QVERIFY(QDir(files.path()).mkdir(u"folder.jpg"_s));
        QVERIFY(::mkfifo(QFile::encodeName(file(u"pipe.jpg"_s)).constData(), 0600) == 0);
    }

    void coverCrop_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QRect>("crop");
        QTest::newRow("same shape")
            << QSize(1600, 1200) << QSize(800, 600) << QRect(0, 0, 1600, 1200);
        QTest::newRow("wide: the middle")
            << QSize(1600, 400) << QSize(800, 600) << QRect(533, 0, 533, 400);
        QTest::newRow("tall: the middle")
            << QSize(400, 1600) << QSize(800, 600) << QRect(0, 650, 400, 300);
        QTest::newRow("16:9 into 4:3")
            << QSize(1920, 1080) << QSize(1024, 768) << QRect(240, 0, 1440, 1080);
        QTest::newRow("one pixel wide")
            << QSize(1, 5000) << QSize(800, 600) << QRect(0, 2499, 1, 1);
        QTest::newRow("nothing to cut") << QSize(0, 10) << QSize(800, 600) << QRect();
    }
    void coverCrop()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, target);
        QFETCH(QRect, crop);
        QCOMPARE(photo::coverCrop(source, target), crop);
    }

    // The red square stays square and centred: inside it red, just outside it blue, and the
    // green ends of the photo are cut away.
    void coversWithoutDistortion_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<QRect>("square");
        QTest::newRow("wide PNG, 800 x 600") << u"wide.png"_s << 2 << QRect(250, 150, 300, 300);
        QTest::newRow("wide PNG, 1024 x 768") << u"wide.png"_s << 3 << QRect(320, 192, 384, 384);
        QTest::newRow("tall PNG, 800 x 600") << u"tall.png"_s << 2 << QRect(200, 100, 400, 400);
        QTest::newRow("tall PNG, 1024 x 768") << u"tall.png"_s << 3 << QRect(256, 128, 512, 512);
        QTest::newRow("wide JPEG, 1024 x 768") << u"wide.jpg"_s << 3 << QRect(320, 192, 384, 384);
    }
    void coversWithoutDistortion()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(QRect, square);
        App app(QDate(2026, 5, 10), withPhoto(size, file(name)));
        const QImage shown = app.cal.imgPic->Picture();
        QCOMPARE(shown.size(), size == 3 ? QSize(1024, 768) : QSize(800, 600));
        QVERIFY(app.messages.shown.isEmpty());

        const int m = 8; // away from the blurred edges
        const QRect in = square.adjusted(m, m, -m, -m);
        for (QPoint p :
             {in.topLeft(), in.topRight(), in.bottomLeft(), in.bottomRight(), in.center()})
            QVERIFY2(photos::near(at(shown, p), photos::Red),
                     qPrintable(photos::describe(p, at(shown, p))));
        const QRect out = square.adjusted(-m, -m, m, m);
        const QPoint c = square.center();
        for (QPoint p : {QPoint(out.left(), c.y()), QPoint(out.right(), c.y()),
                         QPoint(c.x(), out.top()), QPoint(c.x(), out.bottom()), QPoint(2, 2),
                         QPoint(shown.width() - 3, shown.height() - 3)})
            QVERIFY2(photos::near(at(shown, p), photos::Blue),
                     qPrintable(photos::describe(p, at(shown, p))));
        // The stored number still names a built-in picture: the file reads the same.
        QCOMPARE(modSystem::CalendarSettings.Months[4].Picture, 6);
    }

    // Each EXIF orientation is honoured: the photo shows as its camera saw it.
    void exifOrientation_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QList<QColor>>(
            "quarters"); // top left, top right, bottom left, bottom right
        const QColor r = photos::Red, b = photos::Blue;
        QTest::newRow("1: as stored") << 1 << QList<QColor> {r, b, r, b};
        QTest::newRow("3: upside down") << 3 << QList<QColor> {b, r, b, r};
        QTest::newRow("6: turned right") << 6 << QList<QColor> {r, r, b, b};
        QTest::newRow("8: turned left") << 8 << QList<QColor> {b, b, r, r};
    }
    void exifOrientation()
    {
        QFETCH(int, orientation);
        QFETCH(QList<QColor>, quarters);
        const QString path = file(u"exif%1.jpg"_s.arg(orientation));
        QVERIFY(photos::writeOrientedJpeg(path, orientation));
        App app(QDate(2026, 5, 10), withPhoto(2, path));
        const QImage shown = app.cal.imgPic->Picture();
        QCOMPARE(shown.size(), QSize(800, 600));
        const QList<QPoint> points {{200, 150}, {600, 150}, {200, 450}, {600, 450}};
        for (qsizetype i = 0; i < points.size(); ++i)
            QVERIFY2(photos::near(at(shown, points[i]), quarters[i]),
                     qPrintable(photos::describe(points[i], at(shown, points[i]))));
    }

    // A photo that cannot be shown: the built-in picture, one message naming the file for the
    // whole run, and the settings as they were.
    void fallsBackWithOneMessage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << u"gone.jpg"_s << u"ファイルが見つかりません。"_s;
        QTest::newRow("not an image") << u"notes.jpg"_s << u"画像として読めません。"_s;
        QTest::newRow("empty file") << u"empty.png"_s << u"画像として読めません。"_s;
        QTest::newRow("a folder") << u"folder.jpg"_s << u"ファイルを読めません。"_s;
        // Opening a pipe would wait for ever for a writer: it is refused before it is opened.
        QTest::newRow("a pipe") << u"pipe.jpg"_s << u"ファイルを読めません。"_s;
    }
    void fallsBackWithOneMessage()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QString path = file(name);
        const QByteArray ini = withPhoto(3, path, "[CG]\n5=2\n");
        App app(QDate(2026, 5, 10), ini);
        QCOMPARE(app.cal.imgPic->Picture().cacheKey(),
                 PictureSet::instance().holder(PictureSet::holderFor(2, 3)).cacheKey());
        QCOMPARE(app.messages.shown.size(), 1);
        const toolkit::MessageRequest &m = app.messages.shown.first();
        QVERIFY2(m.text.contains(QDir::toNativeSeparators(path)), qPrintable(m.text));
        QVERIFY2(m.text.contains(reason), qPrintable(m.text));
        QVERIFY2(m.text.contains(u"内蔵の絵を表示します"_s), qPrintable(m.text));
        QCOMPARE(m.title, u"Sorano(Free) Ver.1.1"_s);

        // Again and again in the run: no more messages, the file and the settings untouched.
        App::pick(app.cal.cboMonth, u"06"_s);
        App::pick(app.cal.cboMonth, u"05"_s);
        frmSlide slide;
        slide.Form_Load();
        for (int i = 0; i < 5; ++i)
            slide.cmdFor->click();
        QCOMPARE(app.messages.shown.size(), 1);
        QCOMPARE(modSystem::CalendarSettings.Photos[4], path);
        QFile f(app.iniPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ini);
    }

    // Decoded once when the month changes, scaled once per size; another month's photo is
    // decoded in its turn.
    void decodedOncePerMonthScaledOncePerSize()
    {
        const photo::PhotoSource &source = photo::PhotoSource::instance();
        const int decodes = source.decodes(), scales = source.scales();
        App app(
            QDate(2026, 5, 10),
            withPhoto(2, file(u"wide.png"_s), "Photo06=" + file(u"tall.png"_s).toUtf8() + "\n"));
        QCOMPARE(source.decodes() - decodes, 1);
        QCOMPARE(source.scales() - scales, 1);
        App::pick(app.cal.cboYear, u"2012"_s);
        App::pick(app.cal.cboMonth, u"05"_s);
        app.pop.m031(3).action()->trigger(); // the 800 x 600 version, stretched
        QCOMPARE(source.decodes() - decodes, 1);
        QCOMPARE(source.scales() - scales, 1);

        modSystem::CalendarSettings.Size = 3;
        App::pick(app.cal.cboMonth, u"05"_s);
        QCOMPARE(app.cal.imgPic->Picture().size(), QSize(1024, 768));
        QCOMPARE(source.decodes() - decodes, 1);
        QCOMPARE(source.scales() - scales, 2);

        App::pick(app.cal.cboMonth, u"06"_s);
        App::pick(app.cal.cboMonth, u"06"_s);
        QCOMPARE(source.decodes() - decodes, 2);
        QCOMPARE(source.scales() - scales, 3);
        App::pick(app.cal.cboMonth, u"07"_s); // a built-in picture
        QCOMPARE(source.decodes() - decodes, 2);
        QVERIFY(app.messages.shown.isEmpty());
    }

    // A size larger than the first decode covers reads the file again, large enough.
    void largerSizeDecodesAgain()
    {
        const QString path = file(u"big.jpg"_s);
        QVERIFY(photos::writeSquare(path, {4000, 3000}, 1000, "JPEG"));
        photo::PhotoSource source;
        QCOMPARE(source.cover(path, {800, 600}).image.size(), QSize(800, 600));
        QCOMPARE(source.decodes(), 1);
        QCOMPARE(source.cover(path, {1024, 768}).image.size(), QSize(1024, 768));
        QCOMPARE(source.decodes(), 1);
        const photo::Picture screen = source.cover(path, {2560, 1440});
        QCOMPARE(screen.image.size(), QSize(2560, 1440));
        QCOMPARE(source.decodes(), 2);
        QVERIFY(photos::near(screen.image.pixelColor(1280, 720), photos::Red));
        QVERIFY(photos::near(screen.image.pixelColor(1280, 720 - 600 - 40), photos::Blue));
    }
};

QTEST_MAIN(TestMonthPicture)
#include "tst_month_picture.moc"
