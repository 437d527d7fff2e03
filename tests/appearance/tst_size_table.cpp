/*
 * Checks the appearance size table: modeSize gives the window twips, picture units and scale
 * factor for modes 2 and 3 and nothing for any other mode, and elementSizes multiplies each
 * element's design height, width and font size by a factor. Only values are computed, so no
 * widgets are involved.
 */
#include "core/appearance/size_table.h"
#include "exact_float.h"

#include <QTest>

using appearance::ElementSize;

// Lets ElementSize travel as a QTest data column.
Q_DECLARE_METATYPE(ElementSize)

class TestSizeTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("windowTwips");
        QTest::addColumn<QSize>("pictureUnits");
        QTest::addColumn<double>("factor");
        QTest::newRow("800 x 600") << 2 << QSize(12000, 9000) << QSize(800, 600) << 1.25;
        QTest::newRow("1024 x 768") << 3 << QSize(15360, 11520) << QSize(1024, 768) << 1.6;
    }

    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QSize, windowTwips);
        QFETCH(QSize, pictureUnits);
        QFETCH(double, factor);
        const auto size = appearance::modeSize(mode);
        // modeSize gives an empty result for modes without a row, so presence is checked before
        // the fields are read.
        QVERIFY(size);
        QCOMPARE(QSize(size->windowWidthTwips, size->windowHeightTwips), windowTwips);
        QCOMPARE(QSize(size->pictureWidth, size->pictureHeight), pictureUnits);
        QCOMPARE(size->factor, factor);
        // 15 twips to a pixel: the window is exactly the wallpaper's size.
        QCOMPARE(windowTwips / 15, pictureUnits);
    }

    void modesOutsideTheTableHaveNoSize_data()
    {
        QTest::addColumn<int>("mode");
        // 0 is what a missing settings file gives.
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("4") << 4;
        // A byte's maximum and a negative value must also give no size.
        QTest::newRow("255") << 255;
        QTest::newRow("-2") << -2;
    }

    void modesOutsideTheTableHaveNoSize()
    {
        QFETCH(int, mode);
        QVERIFY(!appearance::modeSize(mode));
    }

    void elementSizes_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("element");
        QTest::addColumn<ElementSize>("expected");
        // Height, width, font size, worked out for both modes.
        const auto rows = [](const char *mode, double f, ElementSize label, ElementSize title,
                             ElementSize year, ElementSize month, ElementSize cell) {
            // Each call adds five rows, one per element, named after the mode and the controls the
            // element sizes.
            QTest::addRow("%s lblY2/lblM2", mode) << f << "label" << label;
            QTest::addRow("%s lblYM", mode) << f << "title" << title;
            QTest::addRow("%s cboYear", mode) << f << "year" << year;
            QTest::addRow("%s cboMonth", mode) << f << "month" << month;
            QTest::addRow("%s lblMon/Dy", mode) << f << "cell" << cell;
        };
        // Mode 2 multiplies each design constant by 1.25, e.g. label width 19.969 × 1.25 =
        // 24.96125, height 13 × 1.25 = 16.25 and font 9 × 1.25 = 11.25; the selectors' height 0
        // stays 0.
        rows("mode 2", 1.25, {16.25f, 24.96125f, 11.25f}, {16.25f, 109.995f, 11.25f},
             {0, 66.14625f, 11.25f}, {0, 46.1775f, 11.25f}, {18.75f, 18.72125f, 11.25f});
        // Mode 3 multiplies by 1.6, e.g. cell width 14.977 × 1.6 = 23.9632 and height 15 × 1.6 =
        // 24.
        rows("mode 3", 1.6, {20.8f, 31.9504f, 14.4f}, {20.8f, 140.7936f, 14.4f},
             {0, 84.6672f, 14.4f}, {0, 59.1072f, 14.4f}, {24, 23.9632f, 14.4f});
        // Factor 1 gives the design constants themselves.
        rows("factor 1", 1.0, {13, 19.969f, 9}, {13, 87.996f, 9}, {0, 52.917f, 9}, {0, 36.942f, 9},
             {15, 14.977f, 9});
    }

    void elementSizes()
    {
        QFETCH(double, factor);
        QFETCH(QString, element);
        QFETCH(ElementSize, expected);
        const appearance::ElementSizes all = appearance::elementSizes(factor);
        // Maps the row's element key to its member; any other key falls through to the cell.
        const ElementSize actual = element == u"label" ? all.yearMonthLabel
            : element == u"title"                      ? all.title
            : element == u"year"                       ? all.yearSelector
            : element == u"month"                      ? all.monthSelector
                                                       : all.cell;
        COMPARE_EXACT(actual.height, expected.height);
        COMPARE_EXACT(actual.width, expected.width);
        COMPARE_EXACT(actual.fontSize, expected.fontSize);
    }
};

// No widgets are made, so the test runs without a QApplication.
QTEST_APPLESS_MAIN(TestSizeTable)
#include "tst_size_table.moc"
