/*
 * Table-driven checks of selectorNumber, which turns a combo-box entry into a number within lowest
 * to highest, or gives nothing. The rows show that it accepts ASCII digits with blanks around them
 * and any count of leading zeros. They show that it refuses signs, decimal points, inner blanks,
 * other digit scripts, letters, empty or blank text, and any value outside the range, however
 * large.
 */
#include "core/calendar/selector_text.h"

#include <QTest>

class TestSelectorText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void number_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::addColumn<int>("expected"); // -1: no number

        QTest::newRow("list entry") << "05" << 1 << 12 << 5;
        QTest::newRow("plain") << "12" << 1 << 12 << 12;
        QTest::newRow("year") << "2004" << 1 << 9999 << 2004;
        QTest::newRow("leading blank") << " 7" << 1 << 12 << 7;
        QTest::newRow("blanks around") << "\t2004  " << 1 << 9999 << 2004;
        // Twenty-two characters still give 5, so the text is not refused for its length alone.
        QTest::newRow("many leading zeros") << "0000000000000000000005" << 1 << 12 << 5;
        QTest::newRow("lowest year") << "1" << 1 << 9999 << 1;
        QTest::newRow("highest year") << "9999" << 1 << 9999 << 9999;

        QTest::newRow("decimal point") << "5.6" << 1 << 12 << -1;
        // "5.0" is refused even though its value is whole: the form of the text decides, not the
        // value.
        QTest::newRow("decimal zero") << "5.0" << 1 << 12 << -1;
        QTest::newRow("letters") << "abc" << 1 << 12 << -1;
        QTest::newRow("digits then letters") << "5abc" << 1 << 12 << -1;
        QTest::newRow("design-time text") << "Combo1" << 1 << 9999 << -1;
        QTest::newRow("inner blank") << "20 04" << 1 << 9999 << -1;
        QTest::newRow("empty") << "" << 1 << 12 << -1;
        QTest::newRow("blank") << "   " << 1 << 12 << -1;
        QTest::newRow("plus sign") << "+5" << 1 << 12 << -1;
        QTest::newRow("minus sign") << "-5" << 1 << 12 << -1;
        QTest::newRow("zero month") << "0" << 1 << 12 << -1;
        QTest::newRow("month 13") << "13" << 1 << 12 << -1;
        // Four zeros read as 0, which lies below lowest and so is refused like "0".
        QTest::newRow("year 0") << "0000" << 1 << 9999 << -1;
        QTest::newRow("year 10000") << "10000" << 1 << 9999 << -1;
        // A value far beyond the range of int must give nothing rather than wrap into range.
        QTest::newRow("overflowing") << "99999999999999999999999" << 1 << 9999 << -1;
        // Only ASCII digits count, so full-width or Arabic-Indic digits are refused even when
        // their value would fit.
        QTest::newRow("full-width digits") << "２００４" << 1 << 9999 << -1;
        QTest::newRow("Arabic-Indic digits") << "٥" << 1 << 12 << -1;
        QTest::newRow("date text") << "2004/5" << 1 << 9999 << -1;
    }

    void number()
    {
        QFETCH(QString, text);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        QFETCH(int, expected);
        const std::optional<int> value = selectorNumber(text, lowest, highest);
        // value_or(-1) lets one column cover both outcomes; -1 can never be a real result because
        // lowest is 1 in every row.
        QCOMPARE(value.value_or(-1), expected);
    }
};

QTEST_APPLESS_MAIN(TestSelectorText)
#include "tst_selector_text.moc"
