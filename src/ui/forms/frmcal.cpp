#include "ui/forms/frmcal.h"

#include "core/appearance/size_table.h"
#include "core/toolkit/appdir.h"
#include "core/toolkit/units.h"
#include "core/toolkit/vbcolor.h"
#include "ui/forms/appinfo.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/messagebox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QWindow>

#include <optional>

using toolkit::Label;

namespace {

frmCal *current = nullptr;

std::optional<QFont> &startFont()
{
    static std::optional<QFont> font;
    return font;
}

const QStringList JapaneseFaces {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                 QStringLiteral("Noto Sans CJK JP")};

// The calendar's text until a font is chosen: a Japanese gothic face that the set-up installs,
// drawn from its outlines as designed. Unhinted text over a picture looks the same as hinted,
// it scales alike to every wallpaper size, and a glyph loads without the hinter's analysis of
// it and of the face, which was a twentieth of the start.
void calendarFace(QFont &f)
{
    f.setFamilies(JapaneseFaces);
    f.setHintingPreference(QFont::PreferNoHinting);
}

// The design-time client area: 9615 x 7200 twips.
constexpr double DesignWidthTwips = 9615;
constexpr double DesignHeightTwips = 7200;

// Design-time geometry of the grid, in window units.
constexpr double GridLeft = 3.994;
constexpr double CellPitch = 19.969;
constexpr double CellWidth = 19.969;

// Shift+F10, the other menu key, which not every window system turns into a menu request.
bool isShiftF10(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
}

} // namespace

int mouseButtonBits(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

frmCal::frmCal(std::unique_ptr<toolkit::InstanceLock> lock, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , lock_(lock ? std::move(lock) : toolkit::createInstanceLock())
{
    setWindowTitle(appinfo::Title);
    // The calendar sits on the desktop, seldom focused; its day names show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    QFont base = font();
    if (startFont()) {
        base = *startFont();
    } else {
        calendarFace(base);
        base.setPixelSize(toolkit::units::pointsToPixels(9));
    }
    setFont(base);
    createControls();
    setWidth(float(DesignWidthTwips));
    setHeight(float(DesignHeightTwips));
    move(0, 0);
    current = this;
}

frmCal::~frmCal()
{
    if (current == this)
        current = nullptr;
}

QFont frmCal::startTextFont(int sizeMode, bool bold)
{
    QFont f = QApplication::font();
    calendarFace(f);
    const auto mode = appearance::modeSize(sizeMode);
    f.setPixelSize(toolkit::units::pointsToPixels(
        double(appearance::elementSizes(mode ? mode->factor : 1).cell.fontSize)));
    f.setBold(bold);
    return f;
}

void frmCal::setStartTextFont(const QFont &font)
{
    startFont() = font;
    QApplication::setFont(font);
}

frmCal &frmCal::instance(std::unique_ptr<toolkit::InstanceLock> lock)
{
    if (!current)
        new frmCal(std::move(lock)); // the program's one main window, alive until it ends
    return *current;
}

bool frmCal::claimInstance(std::unique_ptr<toolkit::InstanceLock> &lock)
{
    switch (lock->tryAcquire()) {
    case toolkit::InstanceLock::State::Acquired:
        return true;
    case toolkit::InstanceLock::State::HeldElsewhere:
        toolkit::msgBox(QStringLiteral("既にSoranoは、起動しています。"), toolkit::mb::Ok,
                        appinfo::Title);
        return false;
    case toolkit::InstanceLock::State::Unavailable:
        break;
    }
    toolkit::msgBox(QStringLiteral("起動中のSoranoを確かめるためのファイルを作れませんでした。"
                                   "\r\nこのまま起動しますが、Soranoを二重に起動しても"
                                   "気付くことができません。"),
                    toolkit::mb::Exclamation, appinfo::Title);
    lock = toolkit::noInstanceLock();
    return true;
}

void frmCal::createControls()
{
    // The picture comes first so that everything else lies on top of it.
    imgPic = new toolkit::PictureBox(this);
    imgPic->setUnitGeometry(0, 0, 640, 480);
    imgPic->installEventFilter(this);

    auto makeCombo = [this](float left, float width, int first, int last, int digits) {
        auto *combo = new toolkit::ComboBox(this);
        for (int v = first; v <= last; ++v)
            combo->addItem(QStringLiteral("%1").arg(v, digits, 10, QLatin1Char('0')));
        combo->setText(QStringLiteral("Combo1"));
        combo->setDesignFontSize(9);
        combo->setUnitGeometry(left, 4, width, 20);
        return combo;
    };
    cboYear = makeCombo(7.988f, 52.917f, 2001, 2012, 4);
    cboMonth = makeCombo(83.869f, 36.942f, 1, 12, 2);
    cboYear->setClickHandler([this] { toolkit::runHandler([this] { cboYear_Click(); }); });
    cboMonth->setClickHandler([this] { toolkit::runHandler([this] { cboMonth_Click(); }); });
    // The focus is in a selector nearly always: the menu key there opens the command menu too.
    for (toolkit::ComboBox *combo : {cboYear, cboMonth}) {
        combo->installEventFilter(this);
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }

    auto makeLabel
        = [this](const QString &caption, double left, double top, double width, double height) {
              auto *label = new Label(this, caption);
              label->setDesignFontSize(9);
              label->setUnitGeometry(float(left), float(top), float(width), float(height));
              return label;
          };
    lblY2 = makeLabel(QStringLiteral("年"), 63.9, 8, 19.969, 13);
    lblM2 = makeLabel(QStringLiteral("月"), 123.807, 8, 19.969, 13);
    lblYM = makeLabel(QString(), 47.992, 8, 87.996, 13);
    lblYM->setRightAligned(true);
    // A wide font must not cut off the title or a weekday name ("MC" for "MON").
    lblYM->setShrinkToFit(true);

    const QString names[7]
        = {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
           QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")};
    std::vector<Label *> header;
    for (int i = 0; i < 7; ++i) {
        header.push_back(makeLabel(names[i], GridLeft + CellPitch * i, 28, CellWidth, 15));
        header.back()->setShrinkToFit(true);
    }
    lblMon = toolkit::CheckedArray<Label *>(0, std::move(header));
    lblMon(0)->setForeColor(QColor(toolkit::rgbFromColorValue(0x0000FF)));
    lblMon(6)->setForeColor(QColor(toolkit::rgbFromColorValue(0xFF0000)));

    std::vector<Label *> cells;
    for (int i = 0; i < 38; ++i) {
        cells.push_back(
            makeLabel(QString(), GridLeft + CellPitch * (i % 7), 44 + 16 * (i / 7), CellWidth, 15));
    }
    Dy = toolkit::CheckedArray<Label *>(0, std::move(cells));
}

void frmCal::setWidth(float twips)
{
    widthTwips_ = twips;
    // Fixed: a tiling window manager floats a window whose smallest and largest sizes agree,
    // instead of stretching the picture's window over its tile.
    setFixedWidth(toolkit::units::twipsToPixels(twips));
}

void frmCal::setHeight(float twips)
{
    heightTwips_ = twips;
    setFixedHeight(toolkit::units::twipsToPixels(twips));
}

bool frmCal::Form_Load()
{
    if (!claimInstance(lock_))
        return false;
    toolkit::atProgramEnd([this] { lock_->release(); });
    modSystem::AppDir = toolkit::programDirectory();
    if (events().Form_Load)
        events().Form_Load(*this);
    return true;
}

void frmCal::Form_MouseDown(int Button, const QPoint &globalPos)
{
    if (!(Button & 2))
        return;
    QMenu *menu = frmPop::instance().menu;
    // A popup is placed against its parent window. The menu form has none, and on Wayland a
    // menu that cannot name one opens as a window of its own (tiled, titled) instead.
    menu->createWinId();
    if (QWindow *popup = menu->windowHandle(); popup && windowHandle())
        popup->setTransientParent(windowHandle());
    menu->popup(globalPos);
}

void frmCal::imgPic_MouseDown(int Button, const QPoint &globalPos)
{
    Form_MouseDown(Button, globalPos);
}

void frmCal::Form_QueryUnload()
{
    toolkit::endProgram(0);
}

frmCal::Events &frmCal::events()
{
    static Events handlers;
    return handlers;
}

void frmCal::cboYear_Click()
{
    if (events().cboYear_Click)
        events().cboYear_Click();
}

void frmCal::cboMonth_Click()
{
    if (events().cboMonth_Click)
        events().cboMonth_Click();
}

const Label *frmCal::dayAt(const QPoint &globalPos) const
{
    for (const Label *day : Dy) {
        if (day->isVisible() && day->rect().contains(day->mapFromGlobal(globalPos)))
            return day;
    }
    return nullptr;
}

QString frmCal::dayToolTipAt(const QPoint &globalPos) const
{
    const Label *day = dayAt(globalPos);
    return day ? day->toolTip() : QString();
}

bool frmCal::event(QEvent *event)
{
    // The day numbers let the mouse through, so that a right press on one opens the menu; the
    // tooltip request therefore reaches the picture or the window, and is answered here.
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const Label *day = dayAt(help->globalPos());
        if (day && !day->toolTip().isEmpty()) // gone again when the mouse leaves the day
            QToolTip::showText(help->globalPos(), day->toolTip(), this, day->geometry());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void frmCal::mousePressEvent(QMouseEvent *event)
{
    Form_MouseDown(mouseButtonBits(event->button()), event->globalPosition().toPoint());
    event->accept();
}

void frmCal::keyPressEvent(QKeyEvent *event)
{
    if (isShiftF10(event)) {
        Form_MouseDown(2, mapToGlobal(QPoint(0, 0)));
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmCal::contextMenuEvent(QContextMenuEvent *event)
{
    // The mouse opens the menu on the press; this is the keyboard's menu key.
    if (event->reason() == QContextMenuEvent::Keyboard)
        Form_MouseDown(2, mapToGlobal(QPoint(0, 0)));
    event->accept();
}

void frmCal::closeEvent(QCloseEvent *event)
{
    event->accept();
    Form_QueryUnload();
}

bool frmCal::eventFilter(QObject *watched, QEvent *event)
{
    // The keyboard's menu key or Shift+F10 in a selector: the command menu, as anywhere on the
    // window. A right click in the selector's text keeps its edit menu.
    if (watched != imgPic
        && ((event->type() == QEvent::ContextMenu
             && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard)
            || isShiftF10(event))) {
        Form_MouseDown(2, mapToGlobal(QPoint(0, 0)));
        return true;
    }
    if (watched == imgPic && event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        imgPic_MouseDown(mouseButtonBits(press->button()), press->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
