// The font chooser: a strip at the screen's top-left that gives the calendar another typeface.
#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QPushButton;

class frmFont : public QWidget
{
public:
    // screenFonts stands in for the installed families (tests); by default the system's list.
    explicit frmFont(std::optional<QStringList> screenFonts = std::nullopt,
                     QWidget *parent = nullptr);
    ~frmFont() override;

    // The menu's command: loads the chooser on first use, otherwise shows it again as it was
    // left (list and text unchanged). Returns the loaded window.
    static frmFont &showForm();
    // The loaded chooser, or nullptr before the first showing and after a window-system close
    // (which unloads it: the next showing fills the list afresh).
    static frmFont *loaded();

    QComboBox *cboFont = nullptr;
    QPushButton *cmdFont = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Fills the list from the screen's fonts, then puts the strip at the top-left, top-most.
    void Form_Load();
    void cmdFont_Click();
    void cmdCancel_Click();

    // Gives the calendar on frmCal the typeface name; the text of cboFont decides the labels
    // and LabelStyle. Sizes, colours, weight and places stay as they are.
    void FChg(const QString &name);

private:
    std::optional<QStringList> screenFonts_;
};
