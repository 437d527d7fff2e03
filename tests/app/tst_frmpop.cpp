/*
 * Checks the popup menu form frmPop on its own: the tree of captions, separators and check marks a
 * user would see, the index range of each item array, and how each item's click reaches its
 * array's handler. RecordingPop overrides each handler to log "array:index", so no real command
 * runs. describe walks the QMenu recursively into the indented text that expectedTree spells out
 * line by line. Each test builds its own form and shares no state with the others.
 */
#include "core/toolkit/errors.h"
#include "ui/forms/frmpop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// Records each click handler call as "array:index".
class RecordingPop : public frmPop
{
public:
    // Appended in the order the actions are triggered; the tests compare the whole list, so both
    // order and repeats count.
    QStringList calls;
    void m01_Click(int i) override { calls << QStringLiteral("m01:%1").arg(i); }
    void m021_Click(int i) override { calls << QStringLiteral("m021:%1").arg(i); }
    void m031_Click(int i) override { calls << QStringLiteral("m031:%1").arg(i); }
    void m04_Click(int i) override { calls << QStringLiteral("m04:%1").arg(i); }
    void m051_Click(int i) override { calls << QStringLiteral("m051:%1").arg(i); }
    void m061_Click(int i) override { calls << QStringLiteral("m061:%1").arg(i); }
    void m071_Click(int i) override { calls << QStringLiteral("m071:%1").arg(i); }
    void m072_Click(int i) override { calls << QStringLiteral("m072:%1").arg(i); }
    void m073_Click(int i) override { calls << QStringLiteral("m073:%1").arg(i); }
    void m09_Click(int i) override { calls << QStringLiteral("m09:%1").arg(i); }
    void m101_Click(int i) override { calls << QStringLiteral("m101:%1").arg(i); }
};

// The menu as a user sees it: one line per entry, submenus indented, "-" for a separator,
// "*" after a checked item.
void describe(const QMenu *menu, int depth, QStringList &out)
{
    // Each action gives one line, and its submenu follows at depth + 1, indented two spaces per
    // level; depth 2 gives the four spaces that the colour entries carry in expectedTree.
    for (const QAction *a : menu->actions()) {
        QString line = QString(depth * 2, QLatin1Char(' '))
            + (a->isSeparator() ? QStringLiteral("-")
                                : QLatin1Char('[') + a->text() + QLatin1Char(']'));
        if (a->isChecked())
            line += QLatin1Char('*');
        // Every action must be enabled and visible. A failure names the action's text, which is
        // empty for a separator.
        QVERIFY2(a->isEnabled() && a->isVisible(), qPrintable(a->text()));
        out << line;
        if (a->menu())
            describe(a->menu(), depth + 1, out);
    }
}

// Sixteen captions, inserted under each of the three colour submenus; the count matches the 0 to
// 15 range that arrayRanges expects of m071, m072 and m073.
const char *const Colors[] = {
    "黒",         "青",      "緑",       "シアン",   "赤",           "マゼンダ", "黄色",
    "白",         "灰色",    "明るい青", "明るい緑", "明るいシアン", "明るい赤", "明るいマゼンダ",
    "明るい黄色", "明るい白"};

QStringList expectedTree()
{
    QStringList t;
    // Four spaces because the colour entries sit two levels down: under a day-kind entry, which is
    // itself under 色の変更.
    auto colours = [&t] {
        for (const char *c : Colors)
            t << QStringLiteral("    [%1]").arg(QString::fromUtf8(c));
    };
    t << "[フォント変更]"
      << "[文字(太字)]"
      << "[色の変更]"
      << "  [平日]";
    colours();
    t << "  [土曜日]";
    colours();
    t << "  [休日]";
    colours();
    t << "[ｶﾚﾝﾀﾞｰ位置]"
      << "  [左上]*"
      << "  [左下]"
      << "  [中央]"
      << "  [右上]"
      << "  [右下]";
    t << "[サイズ変更]"
      << "  [ 800 X 600]"
      << "  [1024 X 768]";
    t << "[カレンダー設定]"
      << "[スライドショー]"
      << "-";
    // The screen's own size comes last, captioned with the screen's physical pixels.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Logical size times the device pixel ratio: for example, 1280 x 800 at ratio 2 is captioned
    // 2560 X 1600. The expected tree therefore follows whatever screen the test runs on.
    const QSize pixels = screen->size() * screen->devicePixelRatio();
    t << "[壁紙生成]"
      << "  [ 800 X 600]"
      << "  [1024 X 768]"
      << QStringLiteral("  [画面サイズ (%1 X %2)]").arg(pixels.width()).arg(pixels.height());
    t << "[壁紙設定]"
      << "  [ｶﾚﾝﾀﾞｰ有り]"
      << "  [ｶﾚﾝﾀﾞｰ無し]"
      << "  [任意ﾌｧｲﾙ]";
    // The options' own submenu, just before the separator above help; the law's holidays are
    // on until a settings file turns them off.
    t << "[オプション]"
      << "  [祝日を現行の法律で表示]*"
      << "  [壁紙を自動で更新]"
      << "  [今日の日付を強調]"
      << "  [壁紙を画面サイズで作る]"
      << "  [予定表...]"
      << "-";
    t << "[ヘルプ]"
      << "[アバウト]"
      << "[終了]";
    return t;
}

} // namespace

class TestFrmPop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void treeAsShown()
    {
        frmPop pop;
        QStringList tree;
        describe(pop.menu, 0, tree);
        // Comparing the whole lists reports the first line that differs.
        QCOMPARE(tree, expectedTree());
        // The ten original controls (three of them arrays) and the options' submenu.
        QCOMPARE(pop.menu->actions().size(), 15);
        // Top-level indices follow expectedTree: 0 to 6 are the first seven entries, 7 and 11 are
        // the separators, and 10 is オプション.
        QVERIFY(pop.menu->actions().at(7)->isSeparator());
        QCOMPARE(pop.s1, pop.menu->actions().at(7));
        QCOMPARE(pop.m10, pop.menu->actions().at(10)->menu());
        QCOMPARE(pop.s2, pop.menu->actions().at(11));
        // Building the form does not show it.
        QVERIFY(!pop.isVisible());
    }

    void arrayRanges_data()
    {
        QTest::addColumn<QString>("array");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        // Not every array starts at 1: m071 to m073 start at 0, and m031 and m051 start at 2.
        QTest::newRow("m01") << "m01" << 1 << 2;
        QTest::newRow("m071") << "m071" << 0 << 15;
        QTest::newRow("m072") << "m072" << 0 << 15;
        QTest::newRow("m073") << "m073" << 0 << 15;
        QTest::newRow("m021") << "m021" << 1 << 5;
        QTest::newRow("m031") << "m031" << 2 << 3;
        QTest::newRow("m04") << "m04" << 1 << 2;
        QTest::newRow("m051") << "m051" << 2 << 4;
        QTest::newRow("m061") << "m061" << 1 << 3;
        QTest::newRow("m09") << "m09" << 1 << 3;
        QTest::newRow("m101") << "m101" << 1 << 5;
    }
    void arrayRanges()
    {
        QFETCH(QString, array);
        QFETCH(int, lower);
        QFETCH(int, upper);
        RecordingPop pop;
        // Maps each data row's name to its member. value() on a name missing here would give a
        // null pointer, so each row must use one of these keys.
        const QMap<QString, frmPop::Items *> arrays {
            {"m01", &pop.m01},   {"m071", &pop.m071}, {"m072", &pop.m072}, {"m073", &pop.m073},
            {"m021", &pop.m021}, {"m031", &pop.m031}, {"m04", &pop.m04},   {"m051", &pop.m051},
            {"m061", &pop.m061}, {"m09", &pop.m09},   {"m101", &pop.m101}};
        frmPop::Items &items = *arrays.value(array);
        QCOMPARE(items.lower(), lower);
        QCOMPARE(items.upper(), upper);
        // One step past either bound must throw. For m031, both 1 and 4 throw.
        QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, items(lower - 1));
        QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, items(upper + 1));
        // Each item's click reaches the array's one handler with the item's own index.
        for (int i = lower; i <= upper; ++i)
            items(i).action()->trigger();
        QStringList expected;
        for (int i = lower; i <= upper; ++i)
            expected << QStringLiteral("%1:%2").arg(array).arg(i);
        // For m031 the expected list is "m031:2", "m031:3", in trigger order.
        QCOMPARE(pop.calls, expected);
    }

    void clickLeavesMarksToTheHandler()
    {
        RecordingPop pop;
        // The handlers only record, so these triggers show what an item does to its own mark
        // without a command.
        pop.m021(1).action()->trigger();
        pop.m021(3).action()->trigger();
        // m021(1) starts checked (the 左上 mark in expectedTree) and stays checked, while m021(3)
        // stays unchecked: triggering does not move the mark.
        QVERIFY(pop.m021(1).Checked());
        QVERIFY(!pop.m021(3).Checked());
        pop.m031(3).setChecked(true);
        // Triggering a checked item does not toggle it either; only setChecked changes the mark.
        pop.m031(3).action()->trigger();
        QVERIFY(pop.m031(3).Checked());
        pop.m031(3).setChecked(false);
        QVERIFY(!pop.m031(3).Checked());
        // The setChecked calls add nothing, so only the three triggers are recorded.
        QCOMPARE(pop.calls, (QStringList {"m021:1", "m021:3", "m031:3"}));
    }
};

QTEST_MAIN(TestFrmPop)
#include "tst_frmpop.moc"
