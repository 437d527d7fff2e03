// The sixteen colours of calendar text, by index, name and RGB value, written out here from
// the classic sixteen-colour table rather than from the program's own.
#include "core/appearance/palette.h"
#include "core/toolkit/errors.h"

#include <QTest>

class TestPalette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyEntry_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("rgb");
        QTest::newRow("0") << 0 << QStringLiteral("黒") << QColor(0, 0, 0);
        QTest::newRow("1") << 1 << QStringLiteral("青") << QColor(0, 0, 128);
        QTest::newRow("2") << 2 << QStringLiteral("緑") << QColor(0, 128, 0);
        QTest::newRow("3") << 3 << QStringLiteral("シアン") << QColor(0, 128, 128);
        QTest::newRow("4") << 4 << QStringLiteral("赤") << QColor(128, 0, 0);
        QTest::newRow("5") << 5 << QStringLiteral("マゼンダ") << QColor(128, 0, 128);
        QTest::newRow("6") << 6 << QStringLiteral("黄色") << QColor(128, 128, 0);
        QTest::newRow("7") << 7 << QStringLiteral("白") << QColor(192, 192, 192);
        QTest::newRow("8") << 8 << QStringLiteral("灰色") << QColor(128, 128, 128);
        QTest::newRow("9") << 9 << QStringLiteral("明るい青") << QColor(0, 0, 255);
        QTest::newRow("10") << 10 << QStringLiteral("明るい緑") << QColor(0, 255, 0);
        QTest::newRow("11") << 11 << QStringLiteral("明るいシアン") << QColor(0, 255, 255);
        QTest::newRow("12") << 12 << QStringLiteral("明るい赤") << QColor(255, 0, 0);
        QTest::newRow("13") << 13 << QStringLiteral("明るいマゼンダ") << QColor(255, 0, 255);
        QTest::newRow("14") << 14 << QStringLiteral("明るい黄色") << QColor(255, 255, 0);
        QTest::newRow("15") << 15 << QStringLiteral("明るい白") << QColor(255, 255, 255);
    }
    void everyEntry()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QColor, rgb);
        QCOMPARE(palette::color(index), rgb);
        QCOMPARE(palette::name(index), name);
        QCOMPARE(palette::Entries[std::size_t(index)].index, index);
    }

    void indexOutsideThePalette_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        QTest::newRow("16") << 16;
    }
    void indexOutsideThePalette()
    {
        QFETCH(int, index);
        QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, palette::color(index));
        QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, palette::name(index));
    }
};

QTEST_MAIN(TestPalette)
#include "tst_palette.moc"
