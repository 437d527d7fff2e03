/*
 * Tests unit conversions to pixels, rounded to the nearest whole pixel, and colour values that
 * keep red in the low byte and blue in the high byte, converted both ways. It also tests folder
 * helpers: adding a trailing separator, the program's own directory, and looking up a shipped file
 * beside the program before the installed data folder.
 */
#include "core/toolkit/appdir.h"
#include "core/toolkit/units.h"
#include "core/toolkit/vbcolor.h"

#include <QTemporaryDir>
#include <QTest>

using namespace toolkit;

class TestUnits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unitsToPixels_data()
    {
        QTest::addColumn<double>("units");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("origin") << 0.0 << 0 << 0;
        // The X and Y scales differ slightly: 640 units give 641 pixels across but 640 down.
        QTest::newRow("design width") << 640.0 << 641 << 640;
        QTest::newRow("mode 3 picture") << 1024.0 << 1026 << 1024;
        QTest::newRow("mode 2 picture") << 800.0 << 801 << 800;
        // 19.969 units round to 20 pixels on both axes.
        QTest::newRow("cell pitch") << 19.969 << 20 << 20;
        // An exact half rounds up to 1 on both axes.
        QTest::newRow("half rounds up") << 0.5 << 1 << 1;
        QTest::newRow("fraction below half") << 7.988 << 8 << 8;
    }
    void unitsToPixels()
    {
        QFETCH(double, units);
        QFETCH(int, x);
        QFETCH(int, y);
        QCOMPARE(units::unitsToPixelsX(units), x);
        QCOMPARE(units::unitsToPixelsY(units), y);
    }

    void twipsAndPoints_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        // 15 twips make one pixel here: 9615 / 15 = 641, 12000 / 15 = 800 and 11520 / 15 = 768.
        QTest::newRow("design client width") << 9615.0 << 641;
        QTest::newRow("mode 2 width") << 12000.0 << 800;
        QTest::newRow("mode 3 height") << 11520.0 << 768;
    }
    void twipsAndPoints()
    {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(units::twipsToPixels(twips), pixels);
    }

    void points_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("pixels");
        // 4/3 pixel per point: 9 pt gives 12, 11.25 pt gives 15, and 14.4 pt gives 19.2, which
        // rounds to 19.
        QTest::newRow("9 pt") << 9.0 << 12;
        QTest::newRow("mode 2 font") << 11.25 << 15;
        QTest::newRow("mode 3 font") << 14.4 << 19;
        QTest::newRow("zero") << 0.0 << 0;
    }
    void points()
    {
        QFETCH(double, points);
        QFETCH(int, pixels);
        QCOMPARE(units::pointsToPixels(points), pixels);
    }

    void colorValues_data()
    {
        QTest::addColumn<uint>("value");
        QTest::addColumn<QColor>("color");
        QTest::newRow("red in the low byte") << 0x0000FFu << QColor(255, 0, 0);
        QTest::newRow("blue in the high byte") << 0xFF0000u << QColor(0, 0, 255);
        QTest::newRow("light grey") << 0xC0C0C0u << QColor(192, 192, 192);
        // 0x008080 has 0x80 in its low and middle bytes, so red and green are 128 and blue is 0.
        QTest::newRow("dark yellow") << 0x008080u << QColor(128, 128, 0);
    }
    void colorValues()
    {
        QFETCH(uint, value);
        QFETCH(QColor, color);
        QCOMPARE(QColor(rgbFromColorValue(value)), color);
        // Converting back must give the same value, so both directions agree on byte order.
        QCOMPARE(colorValueFromRgb(color.rgb()), value);
    }

    void trailingSeparator_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QChar>("sep");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unix folder") << "/opt/sorano" << QChar('/') << "/opt/sorano/";
        // A root that already ends in the separator is left as it is, with no second one added.
        QTest::newRow("unix root") << "/" << QChar('/') << "/";
        // The drive root "C:\" already ends in a backslash, so it is unchanged.
        QTest::newRow("drive root") << "C:\\" << QChar('\\') << "C:\\";
        QTest::newRow("windows folder") << "C:\\Sorano" << QChar('\\') << "C:\\Sorano\\";
        QTest::newRow("already ends") << "/opt/sorano/" << QChar('/') << "/opt/sorano/";
    }
    void trailingSeparator()
    {
        QFETCH(QString, dir);
        QFETCH(QChar, sep);
        QFETCH(QString, expected);
        QCOMPARE(withTrailingSeparator(dir, sep), expected);
    }

    void programDirectoryEndsInSeparator()
    {
        const QString dir = programDirectory();
        QVERIFY(dir.endsWith(QDir::separator()));
        // The directory ends in exactly one separator, never two.
        QVERIFY(!dir.endsWith(QString(QDir::separator()) + QDir::separator()));
        // Canonical paths are compared so that links and separator style do not cause a mismatch.
        QCOMPARE(QDir(dir).canonicalPath(),
                 QDir(QCoreApplication::applicationDirPath()).canonicalPath());
    }

    // Help and example settings: beside the program first (build tree, portable copy), then in
    // the installed data folder.
    void shippedFileLookup_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("found"); // "app" or "data"
        QTest::newRow("beside only") << true << false << "app";
        QTest::newRow("both: beside wins") << true << true << "app";
        QTest::newRow("installed only") << false << true << "data";
        // When the file is in neither place, the path beside the program is returned anyway.
        QTest::newRow("nowhere: named beside") << false << false << "app";
    }
    void shippedFileLookup()
    {
        QFETCH(bool, beside);
        QFETCH(bool, installed);
        QFETCH(QString, found);
        QTemporaryDir dir;
        // The application folder is given in native separators with a trailing separator, the form
        // programDirectory gives.
        const QString appDir = QDir::toNativeSeparators(dir.filePath("bin")) + QDir::separator();
        const QString dataDir = dir.filePath("share/sorano");
        QVERIFY(QDir().mkpath(appDir) && QDir().mkpath(dataDir));
        if (beside)
            QVERIFY(QFile(appDir + "Sorano.hlp").open(QIODevice::WriteOnly));
        if (installed)
            QVERIFY(QFile(dataDir + "/Sorano.hlp").open(QIODevice::WriteOnly));
        const QString expected = found == u"app"
            ? appDir + "Sorano.hlp"
            : QDir::toNativeSeparators(dataDir + "/Sorano.hlp");
        QCOMPARE(shippedFile(appDir, dataDir, QStringLiteral("Sorano.hlp")), expected);
    }
};

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
