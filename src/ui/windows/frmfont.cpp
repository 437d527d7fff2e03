#include "ui/windows/frmfont.h"

#include "core/windows/design_font.h"
#include "core/windows/font_rules.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/application.h"
#include "ui/windows/window_kit.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QPointer>
#include <QPushButton>

namespace {

QPointer<frmFont> &current()
{
    static QPointer<frmFont> form;
    return form;
}

// Gives a calendar control the families; its size and weight stay, and it lays itself out
// again for the new face (a drop-down list's height follows its font).
template<class Control> void giveTypeface(Control *control, const QStringList &families)
{
    QFont f = control->font();
    f.setFamilies(families);
    control->setFont(f);
    control->setFontSize(control->FontSize());
}

// The installed families as the system lists them, without the ones private to the system.
QStringList installedFamilies()
{
    QStringList families;
    const QStringList all = QFontDatabase::families();
    for (const QString &family : all) {
        if (!QFontDatabase::isPrivateFamily(family))
            families.append(family);
    }
    return families;
}

} // namespace

frmFont::frmFont(std::optional<QStringList> screenFonts, QWidget *parent)
    : QWidget(parent)
    , screenFonts_(std::move(screenFonts))
{
    windowkit::makeStrip(this);
    setWindowTitle(QStringLiteral("Sorano(Free)"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(windowfonts::font(windowfonts::Face::PGothic, 9));

    cboFont = new QComboBox(this);
    cboFont->setEditable(true);
    cboFont->setInsertPolicy(QComboBox::NoInsert);
    cboFont->setMaxVisibleItems(20);
    windowkit::setTwipsGeometry(cboFont, 0, 0, 2535, 300);

    cmdFont = new QPushButton(QStringLiteral("変更"), this);
    windowkit::setTwipsGeometry(cmdFont, 2520, 0, 915, 315);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    windowkit::setTwipsGeometry(cmdCancel, 3520, 0, 1155, 315);
    // Client area of the design, before the strip is cut to its final size.
    resize(4785 / 15, 345 / 15);

    connect(cmdFont, &QPushButton::clicked, this,
            [this] { toolkit::runHandler([this] { cmdFont_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { toolkit::runHandler([this] { cmdCancel_Click(); }); });
}

frmFont::~frmFont() = default;

frmFont &frmFont::showForm()
{
    if (current()) {
        windowkit::bringUp(current());
        return *current();
    }
    current() = new frmFont();
    current()->Form_Load();
    return *current();
}

frmFont *frmFont::loaded()
{
    return current();
}

void frmFont::Form_Load()
{
    const QStringList screen = screenFonts_ ? *screenFonts_ : installedFamilies();
    const fontrules::FontList list = fontrules::fontList(screen);
    cboFont->addItems(list.names);
    // Without the preferred face nothing is chosen and the text starts empty.
    cboFont->setCurrentIndex(list.selected);
    windowkit::showStrip(this, QSize(312, 20));
}

void frmFont::cmdFont_Click()
{
    FChg(cboFont->currentText());
    hide();
}

void frmFont::cmdCancel_Click()
{
    hide();
}

void frmFont::FChg(const QString &name)
{
    frmCal &cal = frmCal::instance();
    const int style = fontrules::labelStyleFor(cboFont->currentText());
    const fontrules::Labels labels = fontrules::labelsFor(style);
    cal.lblYM->setRightAligned(labels.titleRightAligned);
    modSystem::LabelStyle = style;

    // The main window's own font holds the program's Japanese faces.
    const QStringList families = fontrules::typefaceFamilies(name, cal.font().families());
    giveTypeface(cal.lblY2, families);
    giveTypeface(cal.lblM2, families);
    giveTypeface(cal.lblYM, families);
    giveTypeface(cal.cboYear, families);
    giveTypeface(cal.cboMonth, families);
    for (int i = 0; i <= 6; ++i) {
        giveTypeface(cal.lblMon(i), families);
        cal.lblMon(i)->setCaption(labels.weekdays[std::size_t(i)]);
    }
    for (int i = 0; i <= 37; ++i)
        giveTypeface(cal.Dy(i), families);
    cal.lblY2->setCaption(labels.afterYear);
    cal.lblM2->setCaption(labels.afterMonth);
}
