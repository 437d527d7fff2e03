/*
 * Tests CheckedArray, an array whose first index is a chosen lower bound. The data-driven indexing
 * test builds count items whose values are ten times their index. It checks contains() and then
 * either reads the value or expects a RuntimeError numbered 340 whose message names the index. A
 * second test writes through the index operator and sums the items over begin and end.
 */
#include "core/toolkit/checked_array.h"

#include <QTest>

using toolkit::CheckedArray;
using toolkit::RuntimeError;

class TestCheckedArray : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void indexing_data()
    {
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("exists");
        // With lower 2 and count 2 the valid indices are 2 and 3, so 1 and 4 miss on either side.
        QTest::newRow("size items, first") << 2 << 2 << 2 << true;
        QTest::newRow("size items, last") << 2 << 2 << 3 << true;
        QTest::newRow("size items, index 1") << 2 << 2 << 1 << false;
        QTest::newRow("size items, index 4") << 2 << 2 << 4 << false;
        // Lower 0 and count 38 give indices 0 to 37.
        QTest::newRow("day cells, 37") << 0 << 38 << 37 << true;
        QTest::newRow("day cells, 38") << 0 << 38 << 38 << false;
        QTest::newRow("day cells, -1") << 0 << 38 << -1 << false;
        // With no items even index 0, the lower bound itself, is missing.
        QTest::newRow("empty") << 0 << 0 << 0 << false;
    }
    void indexing()
    {
        QFETCH(int, lower);
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(bool, exists);
        std::vector<int> items;
        for (int i = 0; i < count; ++i)
            items.push_back((lower + i) * 10);
        CheckedArray<int> array(lower, items);
        QCOMPARE(array.contains(index), exists);
        if (exists) {
            QCOMPARE(array(index), index * 10);
        } else {
            try {
                array(index);
                QFAIL("a missing index must fail");
            } catch (const RuntimeError &e) {
                QCOMPARE(e.number(), 340);
                QVERIFY(QString::fromUtf8(e.what()).contains(QString::number(index)));
            }
        }
    }

    void writesThroughIndex()
    {
        // Five items from lower bound 1 span indices 1 to 5, so index 5 is the last item and
        // upper() is 5; a sum of 7 over begin and end shows that no other item changed.
        CheckedArray<int> array(1, {0, 0, 0, 0, 0});
        array(5) = 7;
        QCOMPARE(array(5), 7);
        QCOMPARE(array.upper(), 5);
        QCOMPARE(std::accumulate(array.begin(), array.end(), 0), 7);
    }
};

QTEST_GUILESS_MAIN(TestCheckedArray)
#include "tst_checked_array.moc"
