/*
 * Runs the dialog that edits the per-month calendar settings: for each of the twelve months a
 * picture, a position and three colours, plus bold and a size. showForm builds the single form and
 * runs Form_Load, which loads the stored settings and passes them to showValues. values reads the
 * boxes back, and cmdSave_Click checks them, writes them and reloads the settings. A month's
 * picture is also kept in two arrays beside its box: photos_ holds a chosen photo file and
 * numbers_ the built-in picture last shown. showPicture and showPhotoLine keep the box text and
 * the line under the buttons in step with those arrays.
 */
#include "ui/settings/frmini.h"

#include "core/calendar/picture_set.h"
#include "core/toolkit/errors.h"
#include "core/windows/design_font.h"
#include "ui/forms/appinfo.h"
#include "ui/forms/modsystem.h"
#include "ui/settings/load_save.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/messagebox.h"
#include "ui/wallpaper/file_dialog.h"
#include "ui/windows/window_kit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using windowkit::setTwipsGeometry;

namespace {

// There is at most one form; the QPointer empties when the form is deleted on close.
QPointer<frmIni> &current()
{
    static QPointer<frmIni> form;
    return form;
}

// One row is 300 twips, the height of a drop-down box in the dialog's font.
constexpr double RowTwips = 300;
// Sizes are in twips and are divided by 15 for pixels: the dialog is 493 by 366 pixels, or 386
// high while the photo line shows.
constexpr double DialogWidthTwips = 7395, DialogHeightTwips = 5490;
// The photo line sits under the buttons; the dialog grows by it only while it shows.
constexpr double PhotoLineTop = 5460, PhotoLineHeightTwips = 300;

QLabel *caption(QWidget *parent, const QString &text, double left, double top, double width,
                double height)
{
    auto *l = new QLabel(text, parent);
    // Plain text, so a name is never read as rich-text markup.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTwipsGeometry(l, left, top, width, height);
    return l;
}

QComboBox *combo(QWidget *parent, const QStringList &items, double left, double top, double width)
{
    auto *c = new QComboBox(parent);
    c->setEditable(true);
    // Typed text is only text: no inline completion ("明るい" must not become "明るい青").
    c->setCompleter(nullptr);
    // NoInsert keeps typed text out of the list, and index -1 starts the box empty until
    // showValues or the user fills it.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setMaxVisibleItems(16);
    setTwipsGeometry(c, left, top, width, RowTwips);
    // A narrow box still shows its whole entries when it opens.
    c->view()->setMinimumWidth(c->view()->sizeHintForColumn(0) + 24);
    return c;
}

// Full-width letters and digits, as a Japanese input method types them, read as their ASCII
// forms ("３" is "3", "１０２４Ｘ７６８" is "1024X768").
QString halfWidth(const QString &text)
{
    // NFKC also folds other compatibility forms, such as half-width katakana into full-width and
    // the ideographic space into an ASCII space.
    return text.normalized(QString::NormalizationForm_KC);
}

// The list position of the text a box shows; -1 when that text is no list item.
int listPosition(const QComboBox *c)
{
    const QString text = c->currentText();
    if (c->currentIndex() >= 0 && c->itemText(c->currentIndex()) == text)
        return c->currentIndex();
    const int exact = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (exact >= 0)
        return exact;
    const QString typed = halfWidth(text).trimmed();
    for (int i = 0; i < c->count(); ++i) {
        if (halfWidth(c->itemText(i)).trimmed() == typed)
            return i;
    }
    return -1;
}

} // namespace

frmIni::frmIni(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(appinfo::Title);
    setAttribute(Qt::WA_DeleteOnClose);
    // 8.25 points: at 96 dpi the longest colour name ("明るいマゼンダ") then fits its box; at 9
    // points it runs 7 pixels past the edit field.
    setFont(windowfonts::font(windowfonts::Face::PGothic, 8.25));
    setFixedSize(int(DialogWidthTwips / 15), int(DialogHeightTwips / 15));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(grey);
    setAutoFillBackground(true);

    std::vector<QLabel *> thumbs, digits;
    // Six thumbnails sit 1200 twips apart, and the thumbnails are asked for by the numbers 1 to 6.
    for (int n = 0; n < 6; ++n) {
        auto *img = new QLabel(this);
        img->setScaledContents(true);
        img->setPixmap(QPixmap::fromImage(PictureSet::instance().thumbnail(n + 1)));
        setTwipsGeometry(img, 180 + 1200 * n, 60, 1065, 795);
        thumbs.push_back(img);
    }
    const QFont digitFont = windowfonts::font(windowfonts::Face::PGothic, 14.25, true);
    for (int n = 0; n < 6; ++n) {
        // Each full-width digit ('１' + n) sits on its thumbnail's top-left corner, at the same
        // left and top.
        auto *digit = caption(this, QChar(u'１' + n), 180 + 1200 * n, 60, 255, 315);
        digit->setFont(digitFont);
        QPalette blue = digit->palette();
        blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
        digit->setPalette(blue);
        digits.push_back(digit);
    }
    imgWk = toolkit::CheckedArray<QLabel *>(0, std::move(thumbs));
    Label2 = toolkit::CheckedArray<QLabel *>(0, std::move(digits));

    // There are twenty label slots: 0 to 11 hold the month captions, 12 bold, 13 size, and 14 and
    // 16 to 19 the column headings. Slot 15 stays null, and Label1 reports it as a missing
    // element.
    std::vector<QLabel *> captions(20, nullptr);
    const std::pair<int, double> headings[]
        = {{16, 1140}, {17, 1920}, {14, 2820}, {18, 4320}, {19, 5820}};
    const inidialog::Column columns[]
        = {inidialog::Column::Picture, inidialog::Column::Position, inidialog::Column::WeekdayColor,
           inidialog::Column::SaturdayColor, inidialog::Column::HolidayColor};
    for (std::size_t i = 0; i < 5; ++i) {
        captions[std::size_t(headings[i].first)]
            = caption(this, inidialog::columnName(columns[i]), headings[i].second, 960, 1455, 255);
    }

    std::vector<QComboBox *> cg, pos, weekday, saturday, holiday;
    const QStringList colours = inidialog::colorList();
    for (int n = 0; n < 12; ++n) {
        // Row n's boxes start at 1200 + 300n twips, and its caption sits 60 twips lower: month 1
        // at 1200 and 1260, month 12 at 4500 and 4560.
        const double row = 1200 + RowTwips * n;
        captions[std::size_t(n)]
            = caption(this, inidialog::monthName(n + 1) + QStringLiteral("のＣＧ"), 180,
                      1260 + RowTwips * n, 855, 255);
        cg.push_back(combo(this, inidialog::pictureList(), 1080, row, 615));
        pos.push_back(combo(this, inidialog::positionList(), 1740, row, 855));
        weekday.push_back(combo(this, colours, 2640, row, 1455));
        saturday.push_back(combo(this, colours, 4140, row, 1455));
        holiday.push_back(combo(this, colours, 5640, row, 1455));
    }
    cboCG = Combos(0, std::move(cg));
    for (int n = 0; n < 12; ++n) {
        QComboBox *box = cboCG(n);
        // The photo and built-in entries come after the picture list, so the popup's width is
        // measured again.
        box->addItem(QString::fromUtf16(inidialog::PhotoEntry));
        box->addItem(QString::fromUtf16(inidialog::BuiltInEntry));
        box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
        connect(box, &QComboBox::activated, this,
                [this, n] { toolkit::runHandler([this, n] { cboCG_Click(n); }); });
        // The built-in number a month falls back on is the last one its box showed.
        connect(box, &QComboBox::editTextChanged, this, [this, n](const QString &text) {
            // Text that normalises to a picture-list entry becomes the month's number only while
            // the month has no photo; any other text leaves the number as it was.
            if (photos_[std::size_t(n)].isEmpty()
                && inidialog::pictureList().contains(halfWidth(text)))
                numbers_[std::size_t(n)] = halfWidth(text);
        });
    }
    cboPos = Combos(0, std::move(pos));
    cboCOLOR = Combos(0, std::move(weekday));
    cboCOLORd = Combos(0, std::move(saturday));
    cboCOLORq = Combos(0, std::move(holiday));

    captions[12] = caption(this, QStringLiteral("太字"), 180, 5040, 495, 255);
    chkBold = new QCheckBox(this);
    setTwipsGeometry(chkBold, 660, 4980, 255, 315);
    captions[13] = caption(this, QStringLiteral("サイズ"), 960, 5040, 615, 255);
    cboSIZE = combo(this, inidialog::sizeList(), 1560, 4980, 1335);
    label1_ = toolkit::CheckedArray<QLabel *>(0, std::move(captions));

    cmdSave = new QPushButton(QStringLiteral("カレンダー設定情報を保存"), this);
    cmdSave->setFont(windowfonts::font(windowfonts::Face::PGothic, 11.25, true));
    setTwipsGeometry(cmdSave, 2940, 4920, 3135, 435);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    setTwipsGeometry(cmdCancel, 6120, 4920, 1095, 435);
    // The photo line starts hidden and empty; showPhotoLine shows it once some month has a photo.
    lblPhoto = caption(this, QString(), 180, PhotoLineTop, 7035, 255);
    lblPhoto->hide();
    for (int n = 0; n < 12; ++n) {
        // Both the box and its line edit are watched, since focus and the mouse can land on
        // either.
        cboCG(n)->installEventFilter(this);
        cboCG(n)->lineEdit()->installEventFilter(this);
    }

    connect(chkBold, &QCheckBox::toggled, this,
            [this] { toolkit::runHandler([this] { chkBold_Click(); }); });
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { toolkit::runHandler([this] { cmdSave_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { toolkit::runHandler([this] { cmdCancel_Click(); }); });
}

frmIni::~frmIni() = default;

frmIni &frmIni::showForm()
{
    // Form_Load runs only when a new form is built. A hidden form comes back with whatever its
    // boxes held.
    if (!current()) {
        current() = new frmIni();
        current()->Form_Load();
    }
    windowkit::bringUp(current());
    return *current();
}

frmIni *frmIni::loaded()
{
    return current();
}

QLabel *frmIni::Label1(int index) const
{
    // The null slot, 15, raises a runtime error naming the index instead of returning null.
    QLabel *label = label1_(index);
    if (!label) {
        throw toolkit::RuntimeError(toolkit::err::ControlArrayElementMissing,
                                    "コントロール配列の要素 '" + std::to_string(index)
                                        + "' は存在しません。");
    }
    return label;
}

void frmIni::Form_Load()
{
    // Loading first makes CalendarSettings current before it is turned into dialog values.
    modSystem::LoadSettings();
    showValues(inidialog::fromSettings(modSystem::CalendarSettings));
}

void frmIni::showValues(const inidialog::DialogValues &v)
{
    // A photoRow_ of -1 lets showPhotoLine pick the first month with a photo once the months are
    // set.
    photoRow_ = -1;
    for (int n = 0; n < 12; ++n) {
        numbers_[std::size_t(n)] = v.pictures[std::size_t(n)];
        photos_[std::size_t(n)] = v.photos[std::size_t(n)];
        showPicture(n);
    }
    const std::pair<Combos *, const std::array<int, 12> *> lists[]
        = {{&cboPos, &v.positions},
           {&cboCOLOR, &v.weekdayColors},
           {&cboCOLORd, &v.saturdayColors},
           {&cboCOLORq, &v.holidayColors}};
    for (const auto &[boxes, positions] : lists) {
        for (int n = 0; n < 12; ++n)
            (*boxes)(n)->setCurrentIndex((*positions)[std::size_t(n)]);
    }
    // If this changes the box, toggled fires, and chkBold_Click writes back the bold value just
    // loaded.
    chkBold->setChecked(v.bold == 1);
    cboSIZE->setCurrentIndex(v.sizeIndex);
}

inidialog::DialogValues frmIni::values() const
{
    inidialog::DialogValues v;
    for (int n = 0; n < 12; ++n) {
        const auto i = std::size_t(n);
        // The picture text is normalised, so a typed '２' is saved as '2'.
        v.pictures[i] = halfWidth(cboCG(n)->currentText());
        // A box still showing its photo's name saves the photo and the number kept for it;
        // anything typed over the name is taken as the picture text, without the photo.
        if (!photos_[i].isEmpty() && cboCG(n)->currentText() == QFileInfo(photos_[i]).fileName()) {
            v.pictures[i] = numbers_[i];
            v.photos[i] = photos_[i];
        }
        // Positions and colours are list positions, -1 for text that matches no item.
        v.positions[i] = listPosition(cboPos(n));
        v.weekdayColors[i] = listPosition(cboCOLOR(n));
        v.saturdayColors[i] = listPosition(cboCOLORd(n));
        v.holidayColors[i] = listPosition(cboCOLORq(n));
    }
    v.bold = chkBold->isChecked() ? 1 : 0;
    v.sizeIndex = listPosition(cboSIZE);
    return v;
}

void frmIni::chkBold_Click()
{
    // The bold value goes into the shared settings at each toggle, without waiting for a save.
    modSystem::CalendarSettings.Bold = chkBold->isChecked() ? 1 : 0;
}

void frmIni::cmdSave_Click()
{
    const inidialog::DialogValues v = values();
    // Nothing is written unless every box holds something the program can use.
    if (const auto problem = inidialog::firstProblem(v)) {
        toolkit::msgBox(inidialog::refusal(*problem), toolkit::mb::Exclamation, appinfo::Title);
        return;
    }
    const settings::SettingsInput input = inidialog::toInput(v);
    // Read before the save: a save from the program's folder into the per-user one moves it.
    const settings::SettingsLocation files = modSystem::SettingsFiles();
    settings::SaveResult saved = modSystem::SaveSettings(input);
    // A file too large to be a settings file is replaced only after a Yes; No ends with a
    // not-saved message.
    if (saved.tooLarge) {
        const QString question
            = QStringLiteral("設定ファイルとしては大きすぎるファイルがあります。\r\n%1\r\n"
                             "このファイルを、設定だけを書いたファイルで置き換えますか？")
                  .arg(QDir::toNativeSeparators(files.writePath));
        if (toolkit::msgBox(question, toolkit::mb::YesNo | toolkit::mb::Exclamation, appinfo::Title)
            != toolkit::id::Yes) {
            toolkit::msgBox(QStringLiteral("カレンダー設定情報を保存しませんでした。"),
                            toolkit::mb::Ok, appinfo::Title);
            return;
        }
        saved = modSystem::SaveSettings(input, settings::TooLarge::Replace);
    }
    if (!saved.ok) {
        // The file is as it was; the dialog stays open with the user's values.
        toolkit::msgBox(
            QStringLiteral("カレンダー設定情報を保存できませんでした。\r\n%1").arg(saved.error),
            toolkit::mb::Exclamation, appinfo::Title);
        return;
    }
    QString done = QStringLiteral("カレンダー設定情報を保存しました。");
    // When the write path differs from the read path, the settings went to the per-user file, and
    // the message gives its path.
    if (files.readPath != files.writePath) {
        done += QStringLiteral("\r\nプログラムのフォルダーには書き込めないため、"
                               "次のファイルに保存しました。\r\n%1")
                    .arg(QDir::toNativeSeparators(files.writePath));
    }
    toolkit::msgBox(done, toolkit::mb::Ok, appinfo::Title);
    // The file is read back so the shared settings hold what was written. hide keeps the form,
    // whereas close would delete it.
    modSystem::LoadSettings();
    hide();
}

void frmIni::cmdCancel_Click()
{
    hide();
}

void frmIni::showPicture(int n)
{
    QComboBox *box = cboCG(n);
    const QString &path = photos_[std::size_t(n)];
    // The index goes to -1 first, so the edit text is not an item's: it becomes the photo's file
    // name, or else the kept number. setEditText raises editTextChanged; with a photo numbers_ is
    // untouched, and without one it gets the same number back.
    box->setCurrentIndex(-1);
    box->setEditText(path.isEmpty() ? numbers_[std::size_t(n)] : QFileInfo(path).fileName());
    // The box is narrow: the beginning of the name shows, the whole path in the tip.
    box->lineEdit()->setCursorPosition(0);
    // The tip is empty when the month has no photo.
    box->setToolTip(QDir::toNativeSeparators(path));
    showPhotoLine();
}

void frmIni::showPhotoLine()
{
    const auto hasPhoto = [this](int n) {
        return n >= 0 && !photos_[std::size_t(n)].isEmpty();
    };
    // The month last focused keeps the line while it has a photo. Otherwise the first month with a
    // photo takes the line, and with none the line is hidden.
    if (!hasPhoto(photoRow_)) {
        photoRow_ = -1;
        for (int n = 0; n < 12 && photoRow_ < 0; ++n) {
            if (hasPhoto(n))
                photoRow_ = n;
        }
    }
    const bool shown = photoRow_ >= 0;
    // The dialog is 300 twips (20 pixels) taller only while the line shows.
    setFixedSize(int(DialogWidthTwips / 15),
                 int((DialogHeightTwips + (shown ? PhotoLineHeightTwips : 0)) / 15));
    lblPhoto->setVisible(shown);
    if (!shown) {
        lblPhoto->clear();
        lblPhoto->setToolTip(QString());
        return;
    }
    const QString &path = photos_[std::size_t(photoRow_)];
    const QString lead = inidialog::monthName(photoRow_ + 1) + QStringLiteral("の写真: ");
    const QFontMetrics fm(lblPhoto->font());
    // The file name is shortened in the middle to fit the label's width after the month lead; the
    // tip holds the full path.
    lblPhoto->setText(lead
                      + fm.elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle,
                                      lblPhoto->width() - fm.horizontalAdvance(lead)));
    lblPhoto->setToolTip(QDir::toNativeSeparators(path));
}

bool frmIni::eventFilter(QObject *watched, QEvent *event)
{
    // Focus or the mouse entering a month's box or its line edit moves the line to that month, if
    // the month has a photo and the line shows another month. The event is then passed on.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::Enter) {
        for (int n = 0; n < 12; ++n) {
            if ((watched == cboCG(n) || watched == cboCG(n)->lineEdit())
                && !photos_[std::size_t(n)].isEmpty() && photoRow_ != n) {
                photoRow_ = n;
                showPhotoLine();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmIni::cboCG_Click(int n)
{
    QComboBox *box = cboCG(n);
    const QString picked = box->currentText();
    // The photo entry opens the file dialog. The built-in entry drops the photo so the kept number
    // shows again. One of the pictures drops the photo and becomes the number.
    if (picked == QString::fromUtf16(inidialog::PhotoEntry)) {
        choosePhoto(n);
    } else if (picked == QString::fromUtf16(inidialog::BuiltInEntry)) {
        photos_[std::size_t(n)].clear();
    } else {
        // One of the six pictures: the number is the month's picture again.
        photos_[std::size_t(n)].clear();
        numbers_[std::size_t(n)] = picked;
    }
    // In every case the box is redrawn from the arrays, so a cancelled photo choice puts back the
    // month's previous text instead of the entry's.
    photoRow_ = n;
    showPicture(n);
}

void frmIni::choosePhoto(int n)
{
    QString filter = inidialog::photoFilter();
    const QString &current = photos_[std::size_t(n)];
    // The file dialog opens in the folder of the month's current photo, or else in the home
    // folder.
    QString dir = current.isEmpty() ? QDir::homePath() : QFileInfo(current).absolutePath();
    QString title = inidialog::monthName(n + 1) + QStringLiteral("の写真");
    const QString path
        = modSystem::ShowFileDlg(filedialog::OpenDialog, this, filter, dir, title, 3, 1, 1);
    // "ERROR" has been told by the dialog routine; "CANCEL" keeps what the month had.
    if (path == filedialog::Failed || path == filedialog::Cancelled)
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // canRead asks whether some image handler accepts the file; a refused file leaves the month's
    // photo as it was.
    QImageReader reader(absolute);
    if (!reader.canRead()) {
        toolkit::msgBox(QStringLiteral("%1\r\nこのファイルは画像として読めません。\r\n"
                                       "写真は変更していません。")
                            .arg(QDir::toNativeSeparators(absolute)),
                        toolkit::mb::Exclamation, appinfo::Title);
        return;
    }
    // The photo is stored with an absolute path. numbers_ is untouched, so the built-in number is
    // kept beside it.
    photos_[std::size_t(n)] = absolute;
}
