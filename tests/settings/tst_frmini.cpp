#include "core/settings/frmini_rules.h"
#include "core/settings/settings_file.h"
#include "support/photo_fixtures.h"
#include "support/program_state.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/settings/frmini.h"
#include "ui/toolkit/messagebox.h"
#include "ui/wallpaper/file_dialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// March: picture 5, weekday red (4), Saturday blue (1), holiday light red (12); May at the
// top left; bold; 1024 x 768. Other keys of [CG] take their defaults (picture 0 is none); other
// keys of [POS] and [COLOR] read as 0 (top left, black).
const QByteArray SampleFile = "; kept as it is\n[CG]\n3=5\n[POS]\n5=0\n[BOLD]\nBOLD=1\n"
                              "[SIZE]\nSIZE=3\n[COLOR]\nH3=4\nD3=1\nQ3=12\n[Other]\nkey=value\n";

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Picks list entry text in box as a user does.
void pick(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

// A pick from box's list as the user makes it: the entry becomes current and is activated.
void activate(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    Q_EMIT box->activated(i);
}

void settleDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_FrmIni : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir tmp_;
    QString ini_;
    QList<toolkit::MessageRequest> messages_;
    // CalendarSettings.Size and the size marks at the moment each box was shown.
    QList<int> sizeWhileShown_;

    void writeIni(const QByteArray &bytes)
    {
        QFile f(ini_);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    // Message boxes are recorded and answered with OK.
    void recordMessages()
    {
        toolkit::setMessageHandler([this](const toolkit::MessageRequest &r) {
            messages_.append(r);
            sizeWhileShown_.append(modSystem::CalendarSettings.Size);
            return toolkit::id::Ok;
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(tmp_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp_.filePath(u"config"_s)));
        QVERIFY(QDir().mkpath(tmp_.filePath(u"app"_s)));
        ini_ = tmp_.filePath(u"app/Sorano.ini"_s);
        recordMessages();
    }

    void init()
    {
        fixture::resetState();
        modSystem::AppDir = tmp_.filePath(u"app"_s) + QDir::separator();
        QFile::remove(ini_);
        writeIni(SampleFile);
        messages_.clear();
        sizeWhileShown_.clear();
    }

    void cleanup()
    {
        delete frmIni::loaded();
        QVERIFY(!frmIni::loaded());
    }

    void cleanupTestCase()
    {
        toolkit::setMessageHandler({});
        fixture::resetState();
    }

    void firstOpeningShowsTheFile()
    {
        frmPop::instance().m04(1).action()->trigger();
        frmIni *dlg = frmIni::loaded();
        QVERIFY(dlg);
        QVERIFY(dlg->isVisible());
        QVERIFY(!dlg->isModal());
        QCOMPARE(dlg->windowTitle(), u"Sorano(Free) Ver.1.1"_s);
        QCOMPARE(dlg->cboCG(2)->currentText(), u"5"_s);
        QCOMPARE(dlg->cboCG(0)->currentText(), u"5"_s); // default: winter
        QCOMPARE(dlg->cboPos(4)->currentText(), u"左上"_s);
        QCOMPARE(dlg->cboPos(3)->currentText(), u"左上"_s); // missing from [POS]: 0
        QCOMPARE(dlg->cboCOLOR(2)->currentText(), u"赤"_s);
        QCOMPARE(dlg->cboCOLORd(2)->currentText(), u"青"_s);
        QCOMPARE(dlg->cboCOLORq(2)->currentText(), u"明るい赤"_s);
        QCOMPARE(dlg->cboCOLORd(11)->currentText(), u"黒"_s); // missing from [COLOR]: 0
        QVERIFY(dlg->chkBold->isChecked());
        QCOMPARE(dlg->cboSIZE->currentText(), u"1024X768"_s);
        QCOMPARE(modSystem::CalendarSettings.Bold, 1);
        QVERIFY(messages_.isEmpty());
        // Saving the dialog as loaded writes the same values: the file reads back the same.
        const settings::CalendarSettings loaded = modSystem::CalendarSettings;
        dlg->cmdSave->click();
        QCOMPARE(settings::readSettings(contents(ini_)), loaded);
    }

    void saveWritesWhatIsShown_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("stored");
        QTest::newRow("1024X768") << u"1024X768"_s << 3;
        QTest::newRow(" 800X600") << u" 800X600"_s << 2;
    }
    void saveWritesWhatIsShown()
    {
        QFETCH(QString, size);
        QFETCH(int, stored);
        writeIni("[SIZE]\nSIZE=" + QByteArray::number(5 - stored) + "\n[Other]\nkey=value\n");
        frmIni &dlg = frmIni::showForm();
        pick(dlg.cboSIZE, size);
        pick(dlg.cboCOLORq(6), u"緑"_s);
        pick(dlg.cboPos(0), u"中央"_s);
        dlg.cboCG(11)->setEditText(u"6"_s); // typed, not picked
        frmPop &pop = frmPop::instance();
        QVERIFY(pop.m031(5 - stored).Checked());
        dlg.cmdSave->click();

        const QByteArray file = contents(ini_);
        QVERIFY(file.contains("SIZE=" + QByteArray::number(stored) + '\n'));
        QVERIFY(file.contains("Q7=2\n"));
        QVERIFY(file.contains("[Other]\nkey=value\n"));
        const settings::CalendarSettings s = settings::readSettings(file);
        QCOMPARE(s.Months[0].Position, 2);
        QCOMPARE(s.Months[11].Picture, 6);
        // One message, shown before the file was read back; then the marks follow the file.
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].text, u"カレンダー設定情報を保存しました。"_s);
        QCOMPARE(messages_[0].flags, toolkit::mb::Ok);
        QCOMPARE(messages_[0].title, u"Sorano(Free) Ver.1.1"_s);
        QCOMPARE(sizeWhileShown_, QList<int> {5 - stored});
        QCOMPARE(modSystem::CalendarSettings, s);
        QVERIFY(pop.m031(stored).Checked() && pop.m051(stored).Checked());
        QVERIFY(!pop.m031(5 - stored).Checked() && !pop.m051(5 - stored).Checked());
        QVERIFY(dlg.isHidden());
        QCOMPARE(frmIni::loaded(), &dlg); // hidden, not unloaded
    }

    void cancelKeepsTheEditsForTheNextOpening()
    {
        frmIni &dlg = frmIni::showForm();
        pick(dlg.cboCOLOR(0), u"赤"_s);
        dlg.cmdCancel->click();
        QVERIFY(dlg.isHidden());
        QCOMPARE(contents(ini_), SampleFile);
        QCOMPARE(modSystem::CalendarSettings.Months[0].Colors[0], 0);

        // Even a changed file is not read again: the dialog shows what the user left.
        writeIni("[COLOR]\nH1=9\n");
        QCOMPARE(&frmIni::showForm(), &dlg);
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.cboCOLOR(0)->currentText(), u"赤"_s);
        QCOMPARE(dlg.cboCG(2)->currentText(), u"5"_s);
        dlg.cmdSave->click();
        QVERIFY(contents(ini_).contains("H1=4\n"));
        QCOMPARE(modSystem::CalendarSettings.Months[0].Colors[0], 4);
    }

    void boldAppliesAtOnce()
    {
        writeIni("[BOLD]\nBOLD=0\n");
        frmIni &dlg = frmIni::showForm();
        QCOMPARE(modSystem::CalendarSettings.Bold, 0);
        QTest::mouseClick(dlg.chkBold, Qt::LeftButton);
        QCOMPARE(modSystem::CalendarSettings.Bold, 1);
        dlg.cmdCancel->click();
        QCOMPARE(modSystem::CalendarSettings.Bold, 1);
        QCOMPARE(contents(ini_), QByteArray("[BOLD]\nBOLD=0\n"));
        QVERIFY(!frmPop::instance().m01(2).Checked()); // the mark follows the file, not the box
    }

    void windowSystemCloseUnloads()
    {
        frmIni &dlg = frmIni::showForm();
        pick(dlg.cboCOLOR(0), u"赤"_s);
        dlg.close();
        settleDeletes();
        QVERIFY(!frmIni::loaded());
        frmIni &fresh = frmIni::showForm();
        QCOMPARE(fresh.cboCOLOR(0)->currentText(), u"黒"_s);
    }

    void invalidContentsAreRefused_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("picture 7") << 2 << u"cboCG"_s << u"7"_s << u"３月のＣＧ"_s;
        QTest::newRow("picture 0") << 0 << u"cboCG"_s << u"0"_s << u"１月のＣＧ"_s;
        QTest::newRow("picture empty") << 9 << u"cboCG"_s << QString() << u"10月のＣＧ"_s;
        QTest::newRow("picture with a blank") << 5 << u"cboCG"_s << u" 3"_s << u"６月のＣＧ"_s;
        QTest::newRow("position typed") << 4 << u"cboPos"_s << u"真ん中"_s << u"５月の位置"_s;
        QTest::newRow("weekday colour typed")
            << 0 << u"cboCOLOR"_s << u"紫"_s << u"１月の平日の色"_s;
        QTest::newRow("Saturday colour emptied")
            << 7 << u"cboCOLORd"_s << QString() << u"８月の土曜日の色"_s;
        QTest::newRow("holiday colour, near an entry")
            << 11 << u"cboCOLORq"_s << u"明るい 赤"_s << u"12月の休日の色"_s;
        QTest::newRow("size typed") << -1 << u"cboSIZE"_s << u"640X480"_s << u"サイズ"_s;
    }
    void invalidContentsAreRefused()
    {
        QFETCH(int, row);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, named);
        frmIni &dlg = frmIni::showForm();
        const QMap<QString, frmIni::Combos *> columns {{u"cboCG"_s, &dlg.cboCG},
                                                       {u"cboPos"_s, &dlg.cboPos},
                                                       {u"cboCOLOR"_s, &dlg.cboCOLOR},
                                                       {u"cboCOLORd"_s, &dlg.cboCOLORd},
                                                       {u"cboCOLORq"_s, &dlg.cboCOLORq}};
        QComboBox *box = row < 0 ? dlg.cboSIZE : (*columns.value(column))(row);
        box->setEditText(text);
        pick(dlg.cboCOLOR(1), u"白"_s); // a valid edit beside it is not saved either
        const settings::CalendarSettings before = modSystem::CalendarSettings;
        frmPop::instance().m031(2).setChecked(true); // LoadSettings would clear this again

        dlg.cmdSave->click();
        QCOMPARE(contents(ini_), SampleFile);
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].flags, toolkit::mb::Exclamation);
        QCOMPARE(messages_[0].title, u"Sorano(Free) Ver.1.1"_s);
        QVERIFY2(messages_[0].text.startsWith(named), qPrintable(messages_[0].text));
        QVERIFY(messages_[0].text.contains(u"保存していません"_s));
        QVERIFY(dlg.isVisible());
        QCOMPARE(box->currentText(), text);
        QCOMPARE(modSystem::CalendarSettings, before);
        QVERIFY(frmPop::instance().m031(2).Checked());
    }

    // Digits typed through a Japanese input method come full width; they are the same numbers.
    void fullWidthDigitsAreTheirNumbers_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("storedPicture");
        QTest::addColumn<int>("storedSize");
        QTest::newRow("full-width picture") << u"３"_s << u"1024X768"_s << 3 << 3;
        QTest::newRow("full-width size") << u"6"_s << u"１０２４Ｘ７６８"_s << 6 << 3;
        QTest::newRow("full-width both") << u"２"_s << u"　８００Ｘ６００"_s << 2 << 2;
    }
    void fullWidthDigitsAreTheirNumbers()
    {
        QFETCH(QString, picture);
        QFETCH(QString, size);
        QFETCH(int, storedPicture);
        QFETCH(int, storedSize);
        frmIni &dlg = frmIni::showForm();
        dlg.cboCG(11)->setEditText(picture);
        dlg.cboSIZE->setEditText(size);
        dlg.cmdSave->click();
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].text, u"カレンダー設定情報を保存しました。"_s);
        const QByteArray file = contents(ini_);
        // Written as the ASCII digits, so any reader of the file gets the number.
        QVERIFY(file.contains("12=" + QByteArray::number(storedPicture) + '\n'));
        QCOMPARE(int(modSystem::CalendarSettings.Months[11].Picture), storedPicture);
        QCOMPARE(int(modSystem::CalendarSettings.Size), storedSize);
    }

    // Typed text stays as typed: no completion to "明るい青" when the box is left.
    void typedPrefixIsNoPick()
    {
        frmIni &dlg = frmIni::showForm();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QComboBox *box = dlg.cboCOLORd(2);
        box->setFocus();
        box->lineEdit()->selectAll();
        // Key presses that carry the text, as a committed input method sends them.
        for (const QChar c : u"明るい"_s)
            QTest::sendKeyEvent(QTest::Click, box->lineEdit(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        QCOMPARE(box->currentText(), u"明るい"_s);
        dlg.cmdSave->click();
        QCOMPARE(contents(ini_), SampleFile);
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_[0].text.startsWith(u"３月の土曜日の色"_s),
                 qPrintable(messages_[0].text));
    }

    void failedWriteIsReported()
    {
        // A folder where the file should be: nothing can replace it.
        QFile::remove(ini_);
        QVERIFY(QDir().mkpath(ini_));
        frmIni &dlg = frmIni::showForm();
        pick(dlg.cboCOLOR(0), u"赤"_s);
        dlg.cmdSave->click();
        QVERIFY(QFileInfo(ini_).isDir());
        // Opening told that the settings could not be read; the save, that it failed.
        QCOMPARE(messages_.size(), 2);
        QVERIFY2(messages_[0].text.startsWith(u"設定ファイルを読み込めませんでした。"_s),
                 qPrintable(messages_[0].text));
        QVERIFY2(messages_[1].text.startsWith(u"カレンダー設定情報を保存できませんでした。"_s),
                 qPrintable(messages_[1].text));
        QCOMPARE(messages_[1].flags, toolkit::mb::Exclamation);
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.cboCOLOR(0)->currentText(), u"赤"_s);
        QVERIFY(QDir(ini_).removeRecursively());
    }

    void layoutFollowsTheDesign()
    {
        frmIni &dlg = frmIni::showForm();
        QCOMPARE(dlg.size(), QSize(493, 366));
        QCOMPARE(dlg.palette().color(QPalette::Window), QColor(224, 224, 224));
        QCOMPARE(dlg.imgWk(5)->geometry(), QRect(412, 4, 71, 53));
        QCOMPARE(dlg.Label2(5)->geometry(), QRect(412, 4, 17, 21));
        QCOMPARE(dlg.Label2(5)->text(), u"６"_s);
        QCOMPARE(dlg.Label1(0)->text(), u"１月のＣＧ"_s);
        QCOMPARE(dlg.Label1(11)->geometry(), QRect(12, 304, 57, 17));
        QCOMPARE(dlg.Label1(11)->text(), u"12月のＣＧ"_s);
        QCOMPARE(dlg.Label1(18)->text(), u"土曜日の色"_s);
        QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, dlg.Label1(15));
        QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, dlg.cboCG(12));
        QCOMPARE(dlg.cboCG(0)->geometry(), QRect(72, 80, 41, 20));
        QCOMPARE(dlg.cboCOLORq(11)->geometry(), QRect(376, 300, 97, 20));
        QCOMPARE(dlg.cboSIZE->geometry(), QRect(104, 332, 89, 20));
        QCOMPARE(dlg.chkBold->geometry(), QRect(44, 332, 17, 21));
        QCOMPARE(dlg.cmdSave->geometry(), QRect(196, 328, 209, 29));
        QCOMPARE(dlg.cmdCancel->geometry(), QRect(408, 328, 73, 29));
        QCOMPARE(dlg.cboCOLOR(3)->count(), 16);
        QCOMPARE(dlg.cboCOLOR(3)->itemText(13), u"明るいマゼンダ"_s);
        QVERIFY(dlg.cboPos(3)->isEditable());
    }

    void japaneseTextIsNotClipped()
    {
        frmIni &dlg = frmIni::showForm();
        QList<QLabel *> labels;
        for (int i = 0; i <= 19; ++i) {
            if (i != 15)
                labels.append(dlg.Label1(i));
        }
        for (int n = 0; n <= 5; ++n)
            labels.append(dlg.Label2(n));
        for (QLabel *l : labels) {
            const QFontMetrics fm(l->font());
            QVERIFY2(fm.horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
            QVERIFY2(fm.height() <= l->height(), qPrintable(l->text()));
        }
        // Every entry fits the text area of its box: the edit field less the 2 pixels a line
        // edit keeps free on each side.
        QList<QComboBox *> boxes {dlg.cboCG(0),     dlg.cboPos(0),    dlg.cboCOLOR(0),
                                  dlg.cboCOLORd(0), dlg.cboCOLORq(0), dlg.cboSIZE};
        for (QComboBox *box : boxes) {
            const QRect field = box->lineEdit()->contentsRect();
            const QFontMetrics fm(box->font());
            // The picture box's entries for photos are longer than its numbers: they show whole
            // in the open list, which is as wide as its longest entry.
            const int shown
                = box == dlg.cboCG(0) ? int(inidialog::pictureList().size()) : box->count();
            for (int i = 0; i < shown; ++i) {
                QVERIFY2(fm.horizontalAdvance(box->itemText(i)) <= field.width() - 4,
                         qPrintable(box->itemText(i)));
            }
            for (int i = 0; i < box->count(); ++i) {
                QVERIFY2(fm.horizontalAdvance(box->itemText(i)) <= box->view()->minimumWidth() - 8,
                         qPrintable(box->itemText(i)));
            }
            QVERIFY2(fm.height() <= field.height(), qPrintable(box->itemText(0)));
        }
        for (QPushButton *b : {dlg.cmdSave, dlg.cmdCancel}) {
            const QFontMetrics fm(b->font());
            QVERIFY2(fm.horizontalAdvance(b->text()) + 8 <= b->width(), qPrintable(b->text()));
        }
    }

    // "ファイル..." asks for a picture file; its name shows in the month's row and the save
    // stores its path in [OPTION] while [CG] keeps the built-in number. "内蔵の絵に戻す", a
    // built-in number picked or typed, all go back; a cancelled or unreadable choice changes
    // nothing.
    void photoChosenSavedAndUndone()
    {
        const QString photo = tmp_.filePath(u"海の写真.png"_s);
        QVERIFY(photos::writeSquare(photo, {160, 120}, 40));
        QFile text(tmp_.filePath(u"notes.jpg"_s));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("text") == 4);
        text.close();
        QList<QStringList> answers;
        QList<filedialog::Request> requests;
        filedialog::setRunner([&](const filedialog::Request &r) {
            requests.append(r);
            return answers.isEmpty() ? QStringList() : answers.takeFirst();
        });
        const auto restoreRunner = qScopeGuard([] { filedialog::setRunner({}); });

        frmIni *dlg = &frmIni::showForm();
        answers << QStringList {photo};
        activate(dlg->cboCG(2), u"ファイル..."_s);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].kind, filedialog::OpenDialog);
        QVERIFY2(requests[0].nameFilters.value(0).contains(u"*.jpg"_s)
                     && requests[0].nameFilters.value(0).contains(u"*.png"_s),
                 qPrintable(requests[0].nameFilters.join(u" | "_s)));
        QCOMPARE(requests[0].title, u"３月の写真"_s);
        QCOMPARE(dlg->cboCG(2)->currentText(), u"海の写真.png"_s);
        QCOMPARE(dlg->cboCG(2)->toolTip(), QDir::toNativeSeparators(photo));
        QCOMPARE(dlg->photo(2), photo);

        dlg->cmdSave->click();
        QByteArray file = contents(ini_);
        QVERIFY2(file.endsWith("[OPTION]\nPhoto03=" + photo.toUtf8() + "\n"), file.constData());
        QVERIFY(!file.contains("Photo01"));
        QVERIFY(file.contains("[CG]\n3=5\n"));
        QCOMPARE(settings::readSettings(file).Months[2].Picture, 5);
        QCOMPARE(modSystem::CalendarSettings.Photos[2], photo);
        QCOMPARE(messages_.size(), 1);

        // A fresh opening shows the stored photo's name.
        delete dlg;
        dlg = &frmIni::showForm();
        QCOMPARE(dlg->cboCG(2)->currentText(), u"海の写真.png"_s);

        // Cancelled, or a file that is no picture: the photo stays.
        activate(dlg->cboCG(2), u"ファイル..."_s);
        answers << QStringList {tmp_.filePath(u"notes.jpg"_s)};
        activate(dlg->cboCG(2), u"ファイル..."_s);
        QCOMPARE(dlg->photo(2), photo);
        QCOMPARE(dlg->cboCG(2)->currentText(), u"海の写真.png"_s);
        QCOMPARE(messages_.size(), 2);
        QVERIFY2(messages_.last().text.contains(u"画像として読めません"_s),
                 qPrintable(messages_.last().text));

        // Back to the built-in picture: the number it kept, and the key emptied by the save.
        activate(dlg->cboCG(2), u"内蔵の絵に戻す"_s);
        QCOMPARE(dlg->cboCG(2)->currentText(), u"5"_s);
        QVERIFY(dlg->photo(2).isEmpty());
        dlg->cmdSave->click();
        file = contents(ini_);
        QVERIFY2(file.endsWith("[OPTION]\nPhoto03=\n"), file.constData());
        QVERIFY(modSystem::CalendarSettings.Photos[2].isEmpty());
        QCOMPARE(modSystem::CalendarSettings.Months[2].Picture, 5);

        // A built-in number picked, or typed over the photo's name, is the month's picture.
        answers << QStringList {photo} << QStringList {photo};
        activate(dlg->cboCG(2), u"ファイル..."_s);
        activate(dlg->cboCG(2), u"2"_s);
        QVERIFY(dlg->photo(2).isEmpty());
        QCOMPARE(dlg->cboCG(2)->currentText(), u"2"_s);
        activate(dlg->cboCG(7), u"ファイル..."_s);
        dlg->cboCG(7)->setEditText(u"４"_s);
        const inidialog::DialogValues v = dlg->values();
        QCOMPARE(v.pictures[2], u"2"_s);
        QCOMPARE(v.photos[2], QString());
        QCOMPARE(v.pictures[7], u"4"_s);
        QCOMPARE(v.photos[7], QString());
    }

    // The boxes are too narrow for a name: the line under the buttons shows the photo of the box
    // last focused or pointed at, elided in the middle, and the dialog grows by it only while
    // some month has a photo.
    void photoNameShowsUnderTheBoxes()
    {
        const QString longName
            = u"2026年の夏休みに家族みんなで行った沖縄の海と白い砂浜と青い空と珊瑚礁とシュノーケリングの思い出_DSC04711.png"_s;
        const QString photo = tmp_.filePath(longName);
        const QString other = tmp_.filePath(u"雪.png"_s);
        QVERIFY(photos::writeSquare(photo, {160, 120}, 40));
        QVERIFY(photos::writeSquare(other, {160, 120}, 40));
        QList<QStringList> answers;
        filedialog::setRunner([&](const filedialog::Request &) {
            return answers.isEmpty() ? QStringList() : answers.takeFirst();
        });
        const auto restoreRunner = qScopeGuard([] { filedialog::setRunner({}); });

        frmIni &dlg = frmIni::showForm();
        QVERIFY(!dlg.lblPhoto->isVisible());
        QCOMPARE(dlg.size(), QSize(493, 366));

        answers << QStringList {photo};
        activate(dlg.cboCG(6), u"ファイル..."_s);
        QVERIFY(dlg.lblPhoto->isVisible());
        QCOMPARE(dlg.size(), QSize(493, 386));
        QVERIFY(dlg.lblPhoto->geometry().top() >= dlg.cmdSave->geometry().bottom());
        QVERIFY(dlg.rect().contains(dlg.lblPhoto->geometry()));
        const QString line = dlg.lblPhoto->text();
        QVERIFY2(line.startsWith(u"７月の写真: 2026年の夏"_s), qPrintable(line));
        QVERIFY2(line.endsWith(u"DSC04711.png"_s) && line.contains(u'…'), qPrintable(line));
        QVERIFY(QFontMetrics(dlg.lblPhoto->font()).horizontalAdvance(line)
                <= dlg.lblPhoto->width());
        QCOMPARE(dlg.lblPhoto->toolTip(), QDir::toNativeSeparators(photo));

        answers << QStringList {other};
        activate(dlg.cboCG(0), u"ファイル..."_s);
        QCOMPARE(dlg.lblPhoto->text(), u"１月の写真: 雪.png"_s);
        // Focus on July's box names July's photo again; a box without a photo changes nothing.
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(dlg.cboCG(6)->lineEdit(), &focus);
        QVERIFY(dlg.lblPhoto->text().startsWith(u"７月の写真: "_s));
        QApplication::sendEvent(dlg.cboCG(3)->lineEdit(), &focus);
        QVERIFY(dlg.lblPhoto->text().startsWith(u"７月の写真: "_s));

        // The photo named goes: the other one is named; none left: the line and its room go.
        activate(dlg.cboCG(6), u"内蔵の絵に戻す"_s);
        QCOMPARE(dlg.lblPhoto->text(), u"１月の写真: 雪.png"_s);
        activate(dlg.cboCG(0), u"3"_s);
        QVERIFY(!dlg.lblPhoto->isVisible());
        QCOMPARE(dlg.size(), QSize(493, 366));
    }

    void rules_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("ok");
        QTest::newRow("all in their lists") << u"6"_s << 4 << 1 << true;
        QTest::newRow("picture 1") << u"1"_s << 0 << 0 << true;
        QTest::newRow("picture +1") << u"+1"_s << 0 << 0 << false;
        QTest::newRow("picture 01") << u"01"_s << 0 << 0 << false;
        QTest::newRow("position beyond the list") << u"1"_s << 5 << 0 << false;
        QTest::newRow("no position") << u"1"_s << -1 << 0 << false;
        QTest::newRow("size beyond the list") << u"1"_s << 0 << 2 << false;
    }
    void rules()
    {
        QFETCH(QString, picture);
        QFETCH(int, position);
        QFETCH(int, size);
        QFETCH(bool, ok);
        inidialog::DialogValues v = inidialog::fromSettings(settings::defaultSettings());
        v.pictures[6] = picture;
        v.positions[6] = position;
        v.sizeIndex = size;
        QCOMPARE(!inidialog::firstProblem(v).has_value(), ok);
        if (ok) {
            const settings::SettingsInput in = inidialog::toInput(v);
            QCOMPARE(in.Pictures[6], picture);
            QCOMPARE(in.Positions[6], position);
            QCOMPARE(in.Size, size + 2);
        }
    }

    // A file too large to be a settings file is not read (said once) and a save asks before
    // replacing it: No leaves it as it was, Yes replaces it by the settings alone.
    void tooLargeFileIsAskedAbout()
    {
        const QByteArray big(settings::MaxFileSize + 1, '\n');
        writeIni(big);
        frmPop::instance().m04(1).action()->trigger();
        frmIni *dlg = frmIni::loaded();
        QVERIFY(dlg);
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].text.contains(u"大きすぎる"_s));
        QCOMPARE(modSystem::CalendarSettings, settings::defaultSettings());

        dlg->cmdSave->click();
        QCOMPARE(messages_.size(), 3);
        QCOMPARE(messages_[1].flags, 4 + 48);
        QCOMPARE(messages_[2].text, u"カレンダー設定情報を保存しませんでした。"_s);
        QCOMPARE(contents(ini_), big);
        QVERIFY(dlg->isVisible());

        toolkit::setMessageHandler([this](const toolkit::MessageRequest &r) {
            messages_.append(r);
            return r.flags & 4 ? toolkit::id::Yes : toolkit::id::Ok;
        });
        dlg->cmdSave->click();
        recordMessages();
        QCOMPARE(messages_.last().text, u"カレンダー設定情報を保存しました。"_s);
        QCOMPARE(settings::readSettings(contents(ini_)), settings::defaultSettings());
        QVERIFY(contents(ini_).startsWith("[CG]\n1=5\n"));
    }
};

QTEST_MAIN(tst_FrmIni)
#include "tst_frmini.moc"
