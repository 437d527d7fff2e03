/*
 * Drives modSystem::ShowFileDlg through two pieces it lets tests replace: a message handler that
 * records each box, and a dialog runner that records each request and answers with fixed paths.
 * With those, refusals, the request built from the arguments, cancelling and a failing dialog are
 * checked without any window. The last three slots let the real QFileDialog open instead. A
 * zero-time timer queued before the call runs inside the dialog's modal loop, where it inspects
 * the dialog, types into it and closes it. Boxes and Answer install their replacement in the
 * constructor and clear it in the destructor, so a slot's locals decide how long it lasts.
 */
#include "core/toolkit/errors.h"
#include "ui/toolkit/messagebox.h"
#include "ui/wallpaper/file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A one-character string holding U+0000, the separator ShowFileDlg writes into the caller's filter
// in place of each bar.
const QString Nul(QChar(0));

// Message boxes as they would have been shown.
struct Boxes
{
    // Every box request in the order the routine issued it; each is answered with Ok, so the
    // routine carries on as if the box had been dismissed.
    QList<toolkit::MessageRequest> shown;
    Boxes()
    {
        // The lambda captures this, so a Boxes must stay where it was built while its handler is
        // installed; each slot keeps it as a local that outlives the call.
        toolkit::setMessageHandler([this](const toolkit::MessageRequest &r) {
            shown.append(r);
            return toolkit::id::Ok;
        });
    }
    // Installing an empty handler on destruction keeps one slot's recorder from receiving the
    // boxes of the next.
    ~Boxes() { toolkit::setMessageHandler({}); }
};

// Answers the dialog with files, keeping what it was asked to show.
struct Answer
{
    // Each request handed to the runner; an empty list afterwards means no dialog was asked for.
    QList<filedialog::Request> requests;
    explicit Answer(QStringList files)
    {
        // files is captured by value, so the same list answers every call; an empty list stands
        // for the user cancelling.
        filedialog::setRunner([this, files](const filedialog::Request &r) {
            requests.append(r);
            return files;
        });
    }
    ~Answer() { filedialog::setRunner({}); }
};

// The modal file dialog while it is open.
QFileDialog *openDialog()
{
    // Only a visible QFileDialog counts, and the first one found is returned; with none open the
    // result is nullptr and the timer callbacks return without closing anything.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}

} // namespace

class TestFileDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Wrong arguments: the box, "ERROR", and no dialog.
    void refusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("common");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("title");
        const QString routine = QStringLiteral("ShowFileDlg Ver.1.0");
        // The kind and empty-filter rows are refused with the routine's own text and title. With
        // common 4 or save style 5 the box has an empty text, flags 0 and the program's title.
        // Style -1 and save style 0 pass those checks and fail in the flag lookup, whose error 9
        // comes back formatted as number followed by message.
        QTest::newRow("kind") << 3 << "a|*.a" << 3 << 1 << "ダイアログ種別が不正です。" << 48
                              << routine;
        QTest::newRow("filter") << 1 << "" << 3 << 1 << "フィルタを指定して下さい。" << 48
                                << routine;
        QTest::newRow("common above") << 1 << "a|*.a" << 3 << 4 << "" << 0 << "Sorano";
        QTest::newRow("style above") << 2 << "a|*.a" << 5 << 1 << "" << 0 << "Sorano";
        QTest::newRow("style below: the lookup's failure")
            << 1 << "a|*.a" << -1 << 1 << "エラーNo:9内容インデックスが有効範囲にありません。" << 48
            << routine;
        QTest::newRow("save style 0")
            << 2 << "a|*.a" << 0 << 1 << "エラーNo:9内容インデックスが有効範囲にありません。" << 48
            << routine;
    }
    void refusals()
    {
        QFETCH(int, kind);
        QFETCH(QString, filter);
        QFETCH(int, style);
        QFETCH(int, common);
        QFETCH(QString, text);
        QFETCH(int, flags);
        QFETCH(QString, title);
        Boxes boxes;
        // The runner answers with a path only so that a dialog opened by mistake would be
        // recorded; every row expects its request list to stay empty.
        Answer answer({"/never.bmp"});
        QString dir;
        QString caption;
        QCOMPARE(
            modSystem::ShowFileDlg(short(kind), nullptr, filter, dir, caption, style, common, 1),
            QStringLiteral("ERROR"));
        QVERIFY(answer.requests.isEmpty());
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, text);
        QCOMPARE(boxes.shown[0].flags, flags);
        QCOMPARE(boxes.shown[0].title, title);
    }

    // What the dialog is asked to show, and what the caller gets back.
    void request()
    {
        Boxes boxes;
        Answer answer({"/home/u/wall.bmp"});
        QWidget owner;
        // Each description already ends in its own pattern in parentheses, so the name filters
        // below equal the descriptions unchanged.
        QString filter
            = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp|JPEGｲﾒｰｼﾞ(*.jpg)|*.jpg|GIFｲﾒｰｼﾞ(*.gif)|*.gif");
        QString dir = QStringLiteral("/pictures");
        QString title;
        // Style 3 with common 1 gives an open dialog whose file must exist.
        QCOMPARE(modSystem::ShowFileDlg(1, &owner, filter, dir, title, 3, 1, 1),
                 QStringLiteral("/home/u/wall.bmp"));
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(answer.requests.size(), 1);
        const filedialog::Request &r = answer.requests[0];
        QCOMPARE(r.kind, short(1));
        QCOMPARE(r.owner, &owner);
        QCOMPARE(
            r.nameFilters,
            (QStringList {QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)"), QStringLiteral("JPEGｲﾒｰｼﾞ(*.jpg)"),
                          QStringLiteral("GIFｲﾒｰｼﾞ(*.gif)")}));
        QCOMPARE(r.directory, QStringLiteral("/pictures"));
        QCOMPARE(r.title, QStringLiteral("ファイルを開く"));
        // The empty title variable is filled with the default for kind 1, the same text the dialog
        // received.
        QCOMPARE(title, QStringLiteral("ファイルを開く"));
        QVERIFY(!r.traits.save);
        QVERIFY(r.traits.mustExist);
        // After the call the caller's filter holds the converted text, with every bar replaced by
        // NUL.
        QVERIFY(filter.contains(Nul));
        QVERIFY(!filter.contains(QLatin1Char('|')));
    }

    void cancelled()
    {
        Boxes boxes;
        // An empty answer from the runner is the cancel case: CANCEL with no box.
        Answer answer({});
        QString filter = QStringLiteral("a|*.a");
        QString dir;
        QString title;
        QCOMPARE(modSystem::ShowFileDlg(2, nullptr, filter, dir, title, 3, 1, 1),
                 QStringLiteral("CANCEL"));
        // The empty folder was replaced by the current directory, in native separators, before the
        // dialog was asked.
        QCOMPARE(answer.requests[0].directory, QDir::toNativeSeparators(QDir::currentPath()));
        QCOMPARE(answer.requests[0].title, QStringLiteral("ファイルの保存"));
        QVERIFY(boxes.shown.isEmpty());
    }

    // A dialog that fails is reported by the routine, which gives "ERROR".
    void dialogFailure()
    {
        Boxes boxes;
        // A runner that throws stands for a dialog that fails; ShowFileDlg catches the
        // RuntimeError and reports its number and text in one box.
        filedialog::setRunner([](const filedialog::Request &) -> QStringList {
            throw toolkit::RuntimeError(51, "内部エラーです。");
        });
        QString filter = QStringLiteral("a|*.a");
        QString dir;
        QString title;
        const QString result = modSystem::ShowFileDlg(2, nullptr, filter, dir, title, 3, 1, 1);
        // The runner is cleared before any QCOMPARE, because a failing comparison returns from the
        // slot and would leave the throwing runner installed for later slots.
        filedialog::setRunner({});
        QCOMPARE(result, QStringLiteral("ERROR"));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QStringLiteral("エラーNo:51内容内部エラーです。"));
        QCOMPARE(boxes.shown[0].flags, 48);
        QCOMPARE(boxes.shown[0].title, QStringLiteral("ShowFileDlg Ver.1.0"));
    }

    // The real dialog: the filters with the first selected, the folder, the title, the modes;
    // a name typed into it comes back as a full path.
    void realSaveDialog()
    {
        QTemporaryDir dir;
        QWidget owner;
        owner.show();
        QString seen;
        // The zero-time timer fires only once an event loop runs, which is the dialog's modal loop
        // inside ShowFileDlg; there it records the dialog's state and accepts a typed name.
        QTimer::singleShot(0, this, [&] {
            QFileDialog *d = openDialog();
            if (!d)
                return;
            // Every value is turned into text and joined by bars, so one comparison shows all
            // mismatches at once; the enums are compared as numbers.
            seen = QStringList {d->windowTitle(),
                                QDir(d->directory()).path(),
                                d->nameFilters().join(u';'),
                                d->selectedNameFilter(),
                                QString::number(d->acceptMode()),
                                QString::number(d->fileMode()),
                                QString::number(d->testOption(QFileDialog::DontConfirmOverwrite)),
                                QString::number(d->isModal())}
                       .join(u'|');
            d->selectFile(QStringLiteral("新しい壁紙"));
            static_cast<QDialog *>(d)->accept(); // QFileDialog hides it, the checks run
        });
        // The second description lacks its patterns, so the dialog shows it as Other (*.x *.y),
        // with the semicolons turned into spaces; the first keeps its text and is the one
        // selected.
        QString filter = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp|Other|*.x;*.y");
        QString start = dir.path();
        QString title = QStringLiteral("カレンダー付き壁紙ファイルの保存");
        // Save style 3 has no overwrite prompt, so DontConfirmOverwrite is expected to be set; any
        // file name is accepted and the dialog is modal.
        const QString result = modSystem::ShowFileDlg(2, &owner, filter, start, title, 3, 1, 1);
        QCOMPARE(seen,
                 QStringList({title, dir.path(), QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp);Other (*.x *.y)"),
                              QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)"),
                              QString::number(QFileDialog::AcceptSave),
                              QString::number(QFileDialog::AnyFile), "1", "1"})
                     .join(u'|'));
        // The typed name returns joined to the starting folder, with no extension added.
        QCOMPARE(result, QDir(dir.path()).filePath(QStringLiteral("新しい壁紙")));
    }

    // A typed name with double quotes is not split into other names: the dialog says so and
    // stays open, and no path comes back but what the user then chooses.
    void quotedNameIsRefused()
    {
        QTemporaryDir dir;
        QWidget owner;
        owner.show();
        Boxes boxes;
        // stayedOpen is read right after accept: true means the dialog refused the name instead of
        // closing.
        bool stayedOpen = false;
        QTimer::singleShot(0, this, [&] {
            QFileDialog *d = openDialog();
            // fileNameEdit is the object name of the name field in Qt's own widget dialog; if it
            // is not found the callback returns and nothing is typed.
            auto *name = d ? d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!name)
                return;
            name->setText(QStringLiteral("a\"b\".bmp"));
            static_cast<QDialog *>(d)->accept(); // as the dialog's own button does
            stayedOpen = d->isVisible();
            // Rejecting afterwards ends the modal loop, so ShowFileDlg returns CANCEL.
            d->reject();
        });
        QString filter = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp");
        QString start = dir.path();
        QString title;
        QCOMPARE(modSystem::ShowFileDlg(2, &owner, filter, start, title, 3, 1, 1),
                 QStringLiteral("CANCEL"));
        QVERIFY(stayedOpen);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(boxes.shown[0].text.contains(QStringLiteral("a\"b\".bmp")));
        QCOMPARE(boxes.shown[0].flags, 48);
        // The refused name created no file in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // Owned by a window that is never shown, as the menu form is.
    void realOpenDialogCancelled()
    {
        QTemporaryDir dir;
        // The owner is never shown, yet the dialog is still found as a visible top-level window.
        QWidget hiddenOwner;
        QString mode;
        QTimer::singleShot(0, this, [&] {
            if (QFileDialog *d = openDialog()) {
                // Kind 1 with style 3 is expected to accept only an existing file.
                mode = QStringLiteral("%1 %2").arg(d->acceptMode()).arg(d->fileMode());
                d->reject();
            }
        });
        QString filter = QStringLiteral("a|*.a");
        QString start = dir.path();
        QString title;
        QCOMPARE(modSystem::ShowFileDlg(1, &hiddenOwner, filter, start, title, 3, 1, 1),
                 QStringLiteral("CANCEL"));
        QCOMPARE(
            mode,
            QStringLiteral("%1 %2").arg(QFileDialog::AcceptOpen).arg(QFileDialog::ExistingFile));
    }
};

QTEST_MAIN(TestFileDialog)
#include "tst_file_dialog.moc"
