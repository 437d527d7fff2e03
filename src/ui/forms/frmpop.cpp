#include "ui/forms/frmpop.h"

#include "core/appearance/palette.h"
#include "core/wallpaper/wallpaper_rules.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/screens.h"

namespace {

frmPop *current = nullptr;

// Adds one array of commands with the given captions, indexed from lower.
frmPop::Items addItems(QMenu *menu, int lower, std::initializer_list<const char *> captions)
{
    std::vector<toolkit::MenuItem> items;
    for (const char *caption : captions)
        items.emplace_back(menu->addAction(QString::fromUtf8(caption)));
    return frmPop::Items(lower, std::move(items));
}

frmPop::Items addColorItems(QMenu *menu)
{
    std::vector<toolkit::MenuItem> items;
    for (const palette::Entry &e : palette::Entries)
        items.emplace_back(menu->addAction(QString::fromUtf8(e.name)));
    return frmPop::Items(0, std::move(items));
}

} // namespace

frmPop::frmPop(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("frmPop"));
    menu = new QMenu(QStringLiteral("menu"), this);

    // m01 is one array split by the colour submenu's siblings, so its items are added in place.
    std::vector<toolkit::MenuItem> m01Items;
    m01Items.emplace_back(menu->addAction(QStringLiteral("フォント変更")));
    m01Items.emplace_back(menu->addAction(QStringLiteral("文字(太字)")));
    m01 = Items(1, std::move(m01Items));

    m07 = menu->addMenu(QStringLiteral("色の変更"));
    m07a = m07->addMenu(QStringLiteral("平日"));
    m071 = addColorItems(m07a);
    m07b = m07->addMenu(QStringLiteral("土曜日"));
    m072 = addColorItems(m07b);
    m07c = m07->addMenu(QStringLiteral("休日"));
    m073 = addColorItems(m07c);

    m02 = menu->addMenu(QStringLiteral("ｶﾚﾝﾀﾞｰ位置"));
    m021 = addItems(m02, 1, {"左上", "左下", "中央", "右上", "右下"});

    m03 = menu->addMenu(QStringLiteral("サイズ変更"));
    m031 = addItems(m03, 2, {" 800 X 600", "1024 X 768"});

    m04 = addItems(menu, 1, {"カレンダー設定", "スライドショー"});
    s1 = menu->addSeparator();

    m05 = menu->addMenu(QStringLiteral("壁紙生成"));
    m051 = addItems(m05, 2, {" 800 X 600", "1024 X 768", ""});
    // The screen's size is the window's screen's when the menu opens: it can change any time.
    m051(ScreenSizeWallpaper)
        .action()
        ->setText(wallpaper::screenSizeCaption(toolkit::screenPixelSizes().value(0)));
    connect(m05, &QMenu::aboutToShow, this, [this] {
        m051(ScreenSizeWallpaper)
            .action()
            ->setText(wallpaper::screenSizeCaption(toolkit::screenPixelSize(frmCal::instance())));
    });

    m06 = menu->addMenu(QStringLiteral("壁紙設定"));
    m061 = addItems(m06, 1, {"ｶﾚﾝﾀﾞｰ有り", "ｶﾚﾝﾀﾞｰ無し", "任意ﾌｧｲﾙ"});

    // Every extra command, in the order of its index.
    m10 = menu->addMenu(QStringLiteral("オプション"));
    m101 = addItems(m10, LawHolidaysItem,
                    {"祝日を現行の法律で表示", "壁紙を自動で更新", "今日の日付を強調",
                     "壁紙を画面サイズで作る", "予定表..."});
    // The mark of automatic renewal is what the session has, which can change behind our back.
    QObject::connect(m10, &QMenu::aboutToShow, this, [this] {
        if (events().m10_Click)
            toolkit::runHandler([this] { events().m10_Click(*this); });
    });
    s2 = menu->addSeparator();

    m09 = addItems(menu, 1, {"ヘルプ", "アバウト", "終了"});

    showState();

    connectArray(m01, &frmPop::m01_Click);
    connectArray(m071, &frmPop::m071_Click);
    connectArray(m072, &frmPop::m072_Click);
    connectArray(m073, &frmPop::m073_Click);
    connectArray(m021, &frmPop::m021_Click);
    connectArray(m031, &frmPop::m031_Click);
    connectArray(m04, &frmPop::m04_Click);
    connectArray(m051, &frmPop::m051_Click);
    connectArray(m061, &frmPop::m061_Click);
    connectArray(m09, &frmPop::m09_Click);
    connectArray(m101, &frmPop::m101_Click);

    current = this;
}

frmPop::~frmPop()
{
    if (current == this)
        current = nullptr;
}

frmPop &frmPop::instance()
{
    if (!current)
        new frmPop(); // lives until the program ends, like every form the program loads
    return *current;
}

frmPop *frmPop::loaded()
{
    return current;
}

void frmPop::markOnly(Items &items, int index)
{
    for (toolkit::MenuItem &item : items)
        item.setChecked(false);
    items(index).setChecked(true);
}

void frmPop::showSettings()
{
    const settings::CalendarSettings &stored = modSystem::CalendarSettings;
    markSize(stored.Size);
    m01(2).setChecked(stored.Bold == 1);
    m101(LawHolidaysItem).setChecked(stored.LawHolidays == 1);
    m101(TodayItem).setChecked(stored.Today == 1);
    m101(ScreenSizeItem).setChecked(stored.ScreenSize == 1);
}

void frmPop::markSize(int size)
{
    for (int i = 2; i <= 3; ++i) {
        m031(i).setChecked(false);
        m051(i).setChecked(false);
    }
    // Size is 2 or 3 after loading; an index outside the arrays would fail here (340). Before the
    // first load it is 0, and no size is marked.
    if (size != 0) {
        m031(size).setChecked(true);
        m051(size).setChecked(true);
    }
}

void frmPop::showState()
{
    showSettings();
    // A refresh marks the month's position only when it got that far; before any refresh the
    // top left is marked.
    if (modSystem::CurPos == 0)
        m021(1).setChecked(true);
    else if (m021.contains(modSystem::CurPos))
        m021(modSystem::CurPos).setChecked(true);
    // The colours the grid was last filled with, once it has been.
    if (modSystem::CurMonth != 0) {
        markOnly(m071, modSystem::WeekdayColor);
        markOnly(m072, modSystem::SaturdayColor);
        markOnly(m073, modSystem::HolidayColor);
    }
}

void frmPop::connectArray(const Items &items, void (frmPop::*handler)(int))
{
    for (int i = items.lower(); i <= items.upper(); ++i) {
        toolkit::onMenuClick(this, items(i), i, [this, handler](int index) {
            toolkit::runHandler([&] { (this->*handler)(index); });
        });
    }
}

frmPop::Events &frmPop::events()
{
    static Events handlers;
    return handlers;
}

namespace {

void raiseEvent(const std::function<void(frmPop &, int)> &handler, frmPop &pop, int index)
{
    if (handler)
        handler(pop, index);
}

} // namespace

// The handlers' bodies belong to the program: the appearance commands, help and exit, the
// option commands, the windows and the wallpaper commands live in app/.
void frmPop::m01_Click(int index)
{
    raiseEvent(events().m01_Click, *this, index);
}

void frmPop::m021_Click(int index)
{
    raiseEvent(events().m021_Click, *this, index);
}

void frmPop::m031_Click(int index)
{
    raiseEvent(events().m031_Click, *this, index);
}

void frmPop::m04_Click(int index)
{
    raiseEvent(events().m04_Click, *this, index);
}

void frmPop::m051_Click(int index)
{
    raiseEvent(events().m051_Click, *this, index);
}

void frmPop::m061_Click(int index)
{
    raiseEvent(events().m061_Click, *this, index);
}

void frmPop::m071_Click(int index)
{
    raiseEvent(events().m071_Click, *this, index);
}

void frmPop::m072_Click(int index)
{
    raiseEvent(events().m072_Click, *this, index);
}

void frmPop::m073_Click(int index)
{
    raiseEvent(events().m073_Click, *this, index);
}

void frmPop::m09_Click(int index)
{
    raiseEvent(events().m09_Click, *this, index);
}

void frmPop::m101_Click(int index)
{
    raiseEvent(events().m101_Click, *this, index);
}
