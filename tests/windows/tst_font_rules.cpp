/*
 * Tests the font rules: building the font name list from system families, counting code page 932
 * bytes per character, choosing a label style from a font name, the labels each style uses, and
 * the list of families to try for a typeface. Each _data slot adds rows that the matching slot
 * fetches and compares against one function call.
 */
#include "core/windows/font_rules.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_FontRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fontList_data()
    {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("selected");
        // Names that begin with @ are dropped and the rest keep their input order; selected is -1
        // when the preferred face is absent.
        QTest::newRow("vertical variants left out, order kept")
            << QStringList {u"@IPAGothic"_s, u"Zeta"_s, u"IPAGothic"_s, u"Alpha"_s, u"@Zeta"_s}
            << QStringList {u"Zeta"_s, u"IPAGothic"_s, u"Alpha"_s} << -1;
        // selected indexes the output list: the preferred face is at input index 3 but output
        // index 1 once the @ names are gone.
        QTest::newRow("preferred face selected at its place in the list")
            << QStringList {u"@ＭＳ 明朝"_s, u"Arial"_s, u"@Arial"_s, u"ＭＳ 明朝"_s, u"Zeta"_s}
            << QStringList {u"Arial"_s, u"ＭＳ 明朝"_s, u"Zeta"_s} << 1;
        // A bold variant, half-width letters, or an ideographic space in place of the ASCII space
        // do not count as the preferred name.
        QTest::newRow("only the exact name is preferred")
            << QStringList {u"ＭＳ 明朝 Bold"_s, u"MS 明朝"_s, u"ＭＳ　明朝"_s}
            << QStringList {u"ＭＳ 明朝 Bold"_s, u"MS 明朝"_s, u"ＭＳ　明朝"_s} << -1;
        QTest::newRow("@ only at the start counts")
            << QStringList {u"A@B"_s} << QStringList {u"A@B"_s} << -1;
        QTest::newRow("no fonts") << QStringList {} << QStringList {} << -1;
        // A trailing bracketed foundry is stripped, and each family is listed once, at its first
        // place; the three Nimbus Sans entries become one name.
        QTest::newRow("foundries of one family listed once, at the first")
            << QStringList {u"C059 [UKWN]"_s,       u"C059 [urw]"_s,         u"IPAゴシック"_s,
                            u"Nimbus Sans [urw]"_s, u"Nimbus Sans [URW ]"_s, u"Nimbus Sans"_s}
            << QStringList {u"C059"_s, u"IPAゴシック"_s, u"Nimbus Sans"_s} << -1;
        // Brackets at the start of a name, or an unclosed bracket, are not treated as a foundry.
        QTest::newRow("brackets that are no foundry stay")
            << QStringList {u"[Odd]"_s, u"Face [x"_s} << QStringList {u"[Odd]"_s, u"Face [x"_s}
            << -1;
    }
    void fontList()
    {
        QFETCH(QStringList, families);
        QFETCH(QStringList, names);
        QFETCH(int, selected);
        const fontrules::FontList list = fontrules::fontList(families);
        QCOMPARE(list.names, names);
        QCOMPARE(list.selected, selected);
    }

    void cp932Bytes_data()
    {
        // Code points are stored as uint and cast to char32_t in the test slot.
        QTest::addColumn<uint>("c");
        QTest::addColumn<int>("bytes"); // -1: not in the code page
        QTest::newRow("ASCII letter") << uint('A') << 1;
        QTest::newRow("ASCII space") << uint(' ') << 1;
        // Half-width katakana take one byte in code page 932, while kana, kanji, full-width
        // letters and the ideographic space take two.
        QTest::newRow("half-width katakana ｱ") << uint(0xFF71) << 1;
        QTest::newRow("half-width voicing mark ﾞ") << uint(0xFF9E) << 1;
        QTest::newRow("kanji 丸") << uint(0x4E38) << 2;
        QTest::newRow("hiragana あ") << uint(0x3042) << 2;
        QTest::newRow("full-width Ｍ") << uint(0xFF2D) << 2;
        QTest::newRow("ideographic space") << uint(0x3000) << 2;
        // An empty optional, read as -1, marks a character the code page lacks.
        QTest::newRow("hangul, not in the code page") << uint(0xD55C) << -1;
    }
    void cp932Bytes()
    {
        QFETCH(uint, c);
        QFETCH(int, bytes);
        QCOMPARE(fontrules::cp932Bytes(char32_t(c)).value_or(-1), bytes);
    }

    void labelStyle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("singleByte");
        QTest::addColumn<int>("style");
        // A name whose every character is one byte gives style 1, the exact round-gothic name
        // gives style 2, and any other name gives style 0.
        QTest::newRow("ASCII") << u"Arial"_s << true << 1;
        QTest::newRow("ASCII with signs and digits") << u"Font-9 (Pro) #1"_s << true << 1;
        QTest::newRow("round gothic, exact") << u"HG丸ｺﾞｼｯｸM-PRO"_s << false << 2;
        // The style 2 match is exact: lower-case letters or a trailing space fall back to style 0.
        QTest::newRow("round gothic, last four letters lower case")
            << u"HG丸ｺﾞｼｯｸm-pro"_s << false << 0;
        QTest::newRow("round gothic with a trailing space") << u"HG丸ｺﾞｼｯｸM-PRO "_s << false << 0;
        QTest::newRow("full-width letters") << u"ＭＳ ゴシック"_s << false << 0;
        QTest::newRow("Japanese family name") << u"IPA Pゴシック"_s << false << 0;
        QTest::newRow("half-width katakana and ASCII") << u"ﾏﾙ Gothic ｶﾅ"_s << true << 1;
        // An empty name counts as single-byte and gets style 1.
        QTest::newRow("empty") << QString() << true << 1;
        QTest::newRow("characters the code page lacks become one-byte ?")
            << u"Café 나눔"_s << true << 1;
    }
    void labelStyle()
    {
        QFETCH(QString, text);
        QFETCH(bool, singleByte);
        QFETCH(int, style);
        QCOMPARE(fontrules::isSingleByteName(text), singleByte);
        QCOMPARE(fontrules::labelStyleFor(text), style);
    }

    void labels_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("weekdays");
        QTest::addColumn<QString>("afterYear");
        QTest::addColumn<QString>("afterMonth");
        QTest::addColumn<bool>("right");
        // Style 1 uses three-letter English weekdays and no month label; only style 2 puts the
        // title on the left.
        QTest::newRow("0") << 0 << u"日月火水木金土"_s << u"年"_s << u"月"_s << true;
        QTest::newRow("1") << 1 << u"SUNMONTUEWEDTHUFRISAT"_s << u" /"_s << QString() << true;
        QTest::newRow("2") << 2 << u"日月火水木金土"_s << u"年"_s << u"月"_s << false;
    }
    void labels()
    {
        QFETCH(int, style);
        QFETCH(QString, weekdays);
        QFETCH(QString, afterYear);
        QFETCH(QString, afterMonth);
        QFETCH(bool, right);
        const fontrules::Labels l = fontrules::labelsFor(style);
        // Joining the weekday strings lets one comparison check all of them and their order.
        QString joined;
        for (const QString &w : l.weekdays)
            joined += w;
        QCOMPARE(joined, weekdays);
        QCOMPARE(l.afterYear, afterYear);
        QCOMPARE(l.afterMonth, afterMonth);
        QCOMPARE(l.titleRightAligned, right);
    }

    void typefaceFamilies_data()
    {
        // The chosen name comes first, then the program's faces with any duplicate of it removed;
        // an empty or blank name gives the program's list unchanged.
        const QStringList program {u"IPAPGothic"_s, u"IPAGothic"_s};
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("program");
        QTest::addColumn<QStringList>("families");
        QTest::newRow("chosen face first")
            << u"Arial"_s << program << QStringList {u"Arial"_s, u"IPAPGothic"_s, u"IPAGothic"_s};
        QTest::newRow("a program face is not repeated")
            << u"IPAGothic"_s << program << QStringList {u"IPAGothic"_s, u"IPAPGothic"_s};
        QTest::newRow("empty name: the program's faces") << QString() << program << program;
        QTest::newRow("blank name: the program's faces") << u"  "_s << program << program;
    }
    void typefaceFamilies()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, program);
        QFETCH(QStringList, families);
        QCOMPARE(fontrules::typefaceFamilies(name, program), families);
    }
};

// Runs the slots without a GUI application; the moc include supplies this class's meta-object
// code.
QTEST_GUILESS_MAIN(tst_FontRules)
#include "tst_font_rules.moc"
