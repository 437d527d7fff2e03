// The settings dialog: each month's picture, calendar position and colours, the weight and the
// size, saved to the settings file.
#pragma once

#include "core/settings/frmini_rules.h"
#include "core/toolkit/checked_array.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class frmIni : public QWidget
{
public:
    // Builds the controls; the boxes stay empty until Form_Load.
    explicit frmIni(QWidget *parent = nullptr);
    ~frmIni() override;

    // The menu's command: loads the dialog on first use (Form_Load reads the file), otherwise
    // shows it again with the boxes as the user left them. Returns the loaded window.
    static frmIni &showForm();
    // The loaded dialog, or nullptr before the first showing and after a window-system close
    // (which unloads it: the next showing reads the file afresh).
    static frmIni *loaded();

    using Combos = toolkit::CheckedArray<QComboBox *>;
    toolkit::CheckedArray<QLabel *> imgWk; // 0..5, thumbnails of pictures 1..6
    toolkit::CheckedArray<QLabel *> Label2; // 0..5, the digits over the thumbnails
    Combos cboCG, cboPos, cboCOLOR, cboCOLORd, cboCOLORq; // 0..11, row n is month n + 1
    QCheckBox *chkBold = nullptr;
    QComboBox *cboSIZE = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;
    // Under the buttons, only while some month has a photo: the name of the photo of the picture
    // box last focused or pointed at (of the first month with one until then), elided in the
    // middle; the whole path in its tip. The boxes themselves are too narrow for a name.
    QLabel *lblPhoto = nullptr;

    // Captions: 0..11 months, 12 "太字", 13 "サイズ", 14 and 16..19 column headings. Index 15,
    // like any other missing index, is a failure (RuntimeError 340).
    QLabel *Label1(int index) const;

    // Reads the settings file into CalendarSettings and shows it in the boxes.
    void Form_Load();
    // Bold takes the box's value at once.
    void chkBold_Click();
    // Saves what the boxes show, if every box holds a value that can be saved; tells the user
    // either way. Saved: the settings are read back (menu marks follow) and the dialog hides.
    void cmdSave_Click();
    // Hides the dialog; the boxes keep what the user did.
    void cmdCancel_Click();
    // A pick from picture box n's list: a built-in picture (the month's photo goes), "ファイル..."
    // (a file dialog; a chosen picture file becomes the month's photo, its name shown in the
    // box, the built-in number kept for when it cannot be shown) or "内蔵の絵に戻す".
    void cboCG_Click(int n);

    // The photo chosen for row n (empty for none), as the next save will store it.
    QString photo(int n) const { return photos_.at(std::size_t(n)); }

    // What the boxes hold now.
    inidialog::DialogValues values() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showValues(const inidialog::DialogValues &v);
    // Shows row n's photo name, or its built-in number when it has none.
    void showPicture(int n);
    void choosePhoto(int n);
    // Shows or hides the photo line and fits the dialog's height to it.
    void showPhotoLine();
    toolkit::CheckedArray<QLabel *> label1_;
    std::array<QString, 12> photos_;
    std::array<QString, 12> numbers_; // the last built-in number each picture box showed
    int photoRow_ = -1; // the row the photo line names when it has a photo
};
