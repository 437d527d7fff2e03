// The about window: the program's title, the credits and links to the two web sites.
#pragma once

#include <QLabel>
#include <QWidget>

#include <functional>

class QFrame;
class QPushButton;

// A label that acts as a link: press, release and click reach the window's handlers, in that
// order; the click only when the button is released over the label.
class LinkLabel : public QLabel
{
public:
    explicit LinkLabel(QWidget *parent);

    std::function<void()> onMouseDown, onMouseUp, onClick;

    QColor ForeColor() const;
    void setForeColor(const QColor &color);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class frmAbout : public QWidget
{
public:
    explicit frmAbout(QWidget *parent = nullptr);
    ~frmAbout() override;

    // The menu's command: builds the window afresh when it is not loaded, otherwise brings
    // the open one up. Returns the window.
    static frmAbout &showForm();
    // The open window, or nullptr when it is not loaded.
    static frmAbout *loaded();

    QFrame *fraAbout = nullptr;
    QLabel *lblAbout = nullptr;
    QLabel *Label2 = nullptr; // the artist's credit
    QLabel *Label1 = nullptr; // the programmer's credit
    QLabel *lblLicense = nullptr; // the licence
    LinkLabel *Label6 = nullptr; // the artist's site
    LinkLabel *Label8 = nullptr; // the programmer's site
    QPushButton *cmdAbout = nullptr;

    // Unloads the window.
    void cmdAbout_Click();
    void Label6_MouseDown();
    void Label6_MouseUp();
    void Label6_Click();
    void Label8_MouseDown();
    void Label8_MouseUp();
    void Label8_Click();

private:
    // Opens address in the user's browser; a failure is reported in a message box and the
    // window stays open.
    void openSite(const QString &address);
};
