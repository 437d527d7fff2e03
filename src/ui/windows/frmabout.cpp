/*
 * Builds the about window in code, placing each control in twips, and keeps at most one of them
 * loaded. The window deletes itself on close, and a guarded pointer then turns null, so the next
 * showing builds it afresh. The two link labels pass press, release and click through
 * toolkit::runHandler to the form's handlers. Those handlers turn the link red while it is
 * pressed, turn it blue again on release, and open the site on a click. A failure to open a site
 * is reported in a message box, and the window stays open.
 */
#include "ui/windows/frmabout.h"

#include "core/toolkit/errors.h"
#include "core/windows/about_info.h"
#include "core/windows/design_font.h"
#include "ui/forms/appinfo.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/launcher.h"
#include "ui/toolkit/messagebox.h"
#include "ui/windows/window_kit.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

// QPointer clears itself when the window deletes itself on close, which is how loaded() and
// showForm see an unloaded window.
QPointer<frmAbout> &current()
{
    static QPointer<frmAbout> form;
    return form;
}

// The link's colour at rest and while the mouse button is held on it.
const QColor LinkBlue(0, 0, 255);
const QColor PressedRed(255, 0, 0);

// Plain text, so characters in the credits are never read as markup; top-left aligned, placed in
// twips on parent.
QLabel *label(QWidget *parent, const QString &text, double left, double top, double width,
              double height)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    windowkit::setTwipsGeometry(l, left, top, width, height);
    return l;
}

} // namespace

LinkLabel::LinkLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setForeColor(LinkBlue);
}

// Reads the WindowText role, the same one setForeColor writes.
QColor LinkLabel::ForeColor() const
{
    return palette().color(QPalette::WindowText);
}

void LinkLabel::setForeColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

// Accepted, so the press stays with the label and does not reach the frame behind it.
void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (onMouseDown)
        onMouseDown();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (onMouseUp)
        onMouseUp();
    // onMouseUp fires for any button released anywhere, but the click needs the left button
    // released inside the label: press on the link, drag off and release, and it turns blue again
    // without opening the site.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && onClick)
        onClick();
}

frmAbout::frmAbout(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(appinfo::Title);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(windowfonts::font(windowfonts::Face::Gothic, 9));
    // Fixed client size in pixels at 15 twips each: 2925 / 15 = 195 wide, 3030 / 15 = 202 high.
    setFixedSize(2925 / 15, 3030 / 15);

    fraAbout = new QFrame(this);
    fraAbout->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // A top of -60 twips puts the frame's upper edge above the client area.
    windowkit::setTwipsGeometry(fraAbout, 0, -60, 2895, 2595);

    lblAbout = label(fraAbout, appinfo::Title, 60, 360, 2775, 285);
    lblAbout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblAbout->setFont(windowfonts::font(windowfonts::Face::Gothic, 11.25, true));
    Label2 = label(fraAbout, about::ArtistCredit, 480, 960, 1935, 195);
    Label1 = label(fraAbout, about::ProgrammerCredit, 480, 1260, 1935, 195);
    lblLicense = label(fraAbout, about::LicenseCredit, 480, 1530, 1935, 195);

    // The site's address shows as the tooltip, while the label shows its link text.
    auto link = [this](const about::Site &site, double top, double width) {
        auto *l = new LinkLabel(fraAbout);
        l->setText(site.linkText);
        l->setToolTip(site.address);
        windowkit::setTwipsGeometry(l, 120, top, width, 195);
        return l;
    };
    Label6 = link(about::ArtistSite, 1800, 2955);
    Label8 = link(about::ProgrammerSite, 2160, 2715);
    // Wraps each handler so it runs through toolkit::runHandler, as the OK button's does.
    auto handle = [](auto fn) {
        return [fn] {
            toolkit::runHandler(fn);
        };
    };
    Label6->onMouseDown = handle([this] { Label6_MouseDown(); });
    Label6->onMouseUp = handle([this] { Label6_MouseUp(); });
    Label6->onClick = handle([this] { Label6_Click(); });
    Label8->onMouseDown = handle([this] { Label8_MouseDown(); });
    Label8->onMouseUp = handle([this] { Label8_MouseUp(); });
    Label8->onClick = handle([this] { Label8_Click(); });

    cmdAbout = new QPushButton(QStringLiteral("OK"), this);
    QPalette grey = cmdAbout->palette();
    grey.setColor(QPalette::Button, QColor(192, 192, 192));
    cmdAbout->setPalette(grey);
    windowkit::setTwipsGeometry(cmdAbout, 900, 2580, 1095, 375);
    connect(cmdAbout, &QPushButton::clicked, this,
            [this] { toolkit::runHandler([this] { cmdAbout_Click(); }); });
}

frmAbout::~frmAbout() = default;

// Whether the window is new or already open, it is brought up.
frmAbout &frmAbout::showForm()
{
    if (!current())
        current() = new frmAbout();
    windowkit::bringUp(current());
    return *current();
}

frmAbout *frmAbout::loaded()
{
    return current();
}

void frmAbout::cmdAbout_Click()
{
    // With WA_DeleteOnClose this deletes the window, so loaded() then returns nullptr.
    close();
}

void frmAbout::Label6_MouseDown()
{
    Label6->setForeColor(PressedRed);
}

void frmAbout::Label6_MouseUp()
{
    Label6->setForeColor(LinkBlue);
}

void frmAbout::Label6_Click()
{
    openSite(about::ArtistSite.address);
}

void frmAbout::Label8_MouseDown()
{
    Label8->setForeColor(PressedRed);
}

void frmAbout::Label8_MouseUp()
{
    Label8->setForeColor(LinkBlue);
}

void frmAbout::Label8_Click()
{
    openSite(about::ProgrammerSite.address);
}

// Starts from the library's failure number; a false from the launcher keeps that number with the
// library's description, while a RuntimeError supplies its own number and text. Either way one
// message box with the program's title follows.
void frmAbout::openSite(const QString &address)
{
    int number = about::OpenFailedNumber;
    QString description;
    try {
        if (toolkit::launcher().openUrl(QUrl(address, QUrl::StrictMode)))
            return;
        description = about::openFailedDescription(address);
    } catch (const toolkit::RuntimeError &e) {
        number = e.number();
        description = QString::fromUtf8(e.what());
    }
    toolkit::msgBox(about::launchFailureMessage(number, description), toolkit::mb::Ok,
                    appinfo::Title);
}
