/*
 * Checks the rules behind the file dialog without opening one. They cover the three flag tables
 * indexed by style and common numbers, and prepare, which validates the arguments and rewrites the
 * caller's filter, folder and title in place. prepare returns either a Prepared holding flags and
 * filter pairs, or a Refusal. The tests pin its order: the kind check, then the empty-filter
 * check, then the rewrites, then the range refusals for common and style, then the lookups that
 * throw error 9. Further helpers turn flags into dialog traits, pairs into Qt name filters, chosen
 * files into the result text, typed names into refusals and candidate folders into the save
 * dialog's first folder. The last slot runs the folder rule on disk as an unprivileged user.
 */
#include "core/toolkit/errors.h"
#include "core/toolkit/whole_file.h"
#include "core/wallpaper/file_dialog_rules.h"
#include "support/child_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace filedialog;

// Registering DialogTraits as a metatype lets it serve as a QTest data column read with QFETCH.
Q_DECLARE_METATYPE(filedialog::DialogTraits)

namespace {

// A single U+0000, the separator prepare writes into the converted filter.
const QString Nul(QChar(0));

const QString ThreeKinds
    = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp|JPEGｲﾒｰｼﾞ(*.jpg)|*.jpg|GIFｲﾒｰｼﾞ(*.gif)|*.gif");

} // namespace

class TestFileDialogRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<uint>("flag");
        // Each row is one table entry: the open style table is checked for rows 1 to 6, the save
        // style table for 1 to 4 and the common table for 1 to 3.
        QTest::newRow("open 1 multi-select") << "open" << 1 << 0x200u;
        QTest::newRow("open 2 create prompt") << "open" << 2 << 0x2000u;
        QTest::newRow("open 3 hide read-only") << "open" << 3 << 0x4u;
        QTest::newRow("open 4 no dereference") << "open" << 4 << 0x100000u;
        QTest::newRow("open 5 no read-only return") << "open" << 5 << 0x8000u;
        QTest::newRow("open 6 read-only") << "open" << 6 << 0x1u;
        QTest::newRow("save 1 overwrite prompt") << "save" << 1 << 0x2u;
        QTest::newRow("save 2 extension different") << "save" << 2 << 0x400u;
        QTest::newRow("save 3 file must exist") << "save" << 3 << 0x1000u;
        QTest::newRow("save 4 no test file create") << "save" << 4 << 0x10000u;
        QTest::newRow("common 1 no validate") << "common" << 1 << 0x100u;
        QTest::newRow("common 2 path must exist") << "common" << 2 << 0x800u;
        QTest::newRow("common 3 show help") << "common" << 3 << 0x10u;
    }
    void tables()
    {
        QFETCH(QString, table);
        QFETCH(int, row);
        QFETCH(uint, flag);
        // The conditional picks one of three functions, so all three must share one signature
        // taking the row and returning its flag.
        auto lookup = table == "open" ? openStyleFlag
            : table == "save"         ? saveStyleFlag
                                      : commonFlag;
        QCOMPARE(lookup(row), flag);
    }

    void rowsOutsideTablesFail_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("row");
        // Row 0 fails in every table, including the open table, even though prepare accepts open
        // style 0 without looking it up.
        QTest::newRow("open 0") << "open" << 0;
        QTest::newRow("open 7") << "open" << 7;
        QTest::newRow("save 0") << "save" << 0;
        QTest::newRow("save 5") << "save" << 5;
        QTest::newRow("common 0") << "common" << 0;
        QTest::newRow("common -1") << "common" << -1;
        QTest::newRow("common 4") << "common" << 4;
    }
    void rowsOutsideTablesFail()
    {
        QFETCH(QString, table);
        QFETCH(int, row);
        auto lookup = table == "open" ? openStyleFlag
            : table == "save"         ? saveStyleFlag
                                      : commonFlag;
        try {
            lookup(row);
            QFAIL("no failure");
        } catch (const toolkit::RuntimeError &e) {
            // Every row outside its table throws toolkit::RuntimeError with number 9.
            QCOMPARE(e.number(), 9);
        }
    }

    // The flags that a complete set of arguments gives, and the Qt dialog behind them.
    void flags_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("common");
        QTest::addColumn<int>("layout");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<DialogTraits>("traits");
        // The traits are positional. The rows below set the first only for save dialogs and the
        // second only with multi-select, and clear the third when no file must exist. Only the
        // overwrite-prompt row sets the fourth, and only the links row clears the fifth.
        const DialogTraits openOne {false, false, true, false, true};
        const DialogTraits saveQuiet {true, false, false, false, true};
        // Worked example: open style 3 gives 0x4, common 1 gives 0x100 and layout 1 adds 0x80000,
        // so the flags are 0x80104.
        QTest::newRow("the wallpaper setter's open dialog")
            << 1 << 3 << 1 << 1 << 0x80104u << openOne;
        // Save style 3 gives 0x1000 and common 1 gives 0x100; with the layout bit that makes
        // 0x81100, and in a save dialog this must-exist flag still leaves the third trait false.
        QTest::newRow("the generator's save dialog: must-exist means nothing there")
            << 2 << 3 << 1 << 1 << 0x81100u << saveQuiet;
        // Open style 0 looks up neither table, so only the layout bit remains; common 3, which
        // would add 0x10, is ignored.
        QTest::newRow("open style 0: Explorer alone") << 1 << 0 << 3 << 1 << 0x80000u << openOne;
        // Layout 2 adds no bit, so open style 0 with layout 2 gives 0.
        QTest::newRow("open style 0, layout 2: nothing") << 1 << 0 << 2 << 2 << 0u << openOne;
        QTest::newRow("open style 0 ignores a common below the table")
            << 1 << 0 << 0 << 1 << 0x80000u << openOne;
        // 0x200 from open style 1, plus 0x800 from common 2, plus the layout bit.
        QTest::newRow("multi-select")
            << 1 << 1 << 2 << 1 << 0x80a00u << DialogTraits {false, true, true, false, true};
        // 0x2000 from open style 2 clears the must-exist trait even though the dialog opens a
        // file.
        QTest::newRow("create prompt allows a new name")
            << 1 << 2 << 1 << 1 << 0x82100u << DialogTraits {false, false, false, false, true};
        // 0x100000 from open style 4 and 0x10 from common 3, with no layout bit under layout 2;
        // this flag alone clears the last trait.
        QTest::newRow("links not followed")
            << 1 << 4 << 3 << 2 << 0x100010u << DialogTraits {false, false, true, false, false};
        // 0x2 from save style 1 sets the fourth trait, which no other row sets.
        QTest::newRow("overwrite prompt")
            << 2 << 1 << 2 << 1 << 0x80802u << DialogTraits {true, false, false, true, true};
        // Layout 0 adds 0x80000 just as layout 1 does: 0x10000 + 0x10 + 0x80000 = 0x90010.
        QTest::newRow("layout 0 is Explorer too") << 2 << 4 << 3 << 0 << 0x90010u << saveQuiet;
    }
    void flags()
    {
        QFETCH(int, kind);
        QFETCH(int, style);
        QFETCH(int, common);
        QFETCH(int, layout);
        QFETCH(uint, flags);
        QFETCH(DialogTraits, traits);
        QString filter = QStringLiteral("a|*.a");
        QString dir = QStringLiteral("/start");
        QString title = QStringLiteral("t");
        // The folder and title are not empty, so prepare leaves them as given; /cwd is the folder
        // used only when the caller's is empty.
        const auto result
            = prepare(short(kind), filter, dir, title, style, common, short(layout), "/cwd");
        QVERIFY(std::holds_alternative<Prepared>(result));
        QCOMPARE(std::get<Prepared>(result).flags, flags);
        // dialogTraits derives the traits from the kind and the computed flags alone.
        QCOMPARE(dialogTraits(short(kind), flags), traits);
    }

    // Refusals give their box and stop; what was rewritten before the check stays rewritten.
    void refusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("common");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("boxFlags");
        QTest::addColumn<QString>("boxTitle");
        QTest::addColumn<bool>("rewritten");
        const QString routine = QStringLiteral("ShowFileDlg Ver.1.0");
        const QString kindText = QStringLiteral("ダイアログ種別が不正です。");
        // The kind is checked first: kinds 0 and 3 are refused even with an empty filter, and
        // nothing is rewritten.
        QTest::newRow("kind 0") << 0 << "a|*.a" << 3 << 1 << kindText << 48 << routine << false;
        QTest::newRow("kind 3") << 3 << "a|*.a" << 3 << 1 << kindText << 48 << routine << false;
        QTest::newRow("kind 3, empty filter")
            << 3 << "" << 3 << 1 << kindText << 48 << routine << false;
        // An empty filter is refused with its own text before any rewrite.
        QTest::newRow("empty filter")
            << 1 << "" << 3 << 1 << QStringLiteral("フィルタを指定して下さい。") << 48 << routine
            << false;
        // A common or style number just past its table is refused with an empty text, flags 0 and
        // an empty title, after the filter, folder and title have already been rewritten.
        QTest::newRow("common 4") << 1 << "a|*.a" << 3 << 4 << "" << 0 << "" << true;
        QTest::newRow("common 4 before a bad style")
            << 2 << "a|*.a" << 9 << 4 << "" << 0 << "" << true;
        // Open style 7 and save style 5 are one past their tables and are refused rather than
        // thrown, unlike the negative style and save style 0 in lookupFailures.
        QTest::newRow("open style 7") << 1 << "a|*.a" << 7 << 1 << "" << 0 << "" << true;
        QTest::newRow("save style 5") << 2 << "a|*.a" << 5 << 1 << "" << 0 << "" << true;
    }
    void refusals()
    {
        QFETCH(int, kind);
        QFETCH(QString, filter);
        QFETCH(int, style);
        QFETCH(int, common);
        QFETCH(QString, text);
        QFETCH(int, boxFlags);
        QFETCH(QString, boxTitle);
        QFETCH(bool, rewritten);
        // The unconverted filter is kept so that, in rows expecting rewrites, it can be compared
        // with convertFilter's output.
        const QString original = filter;
        QString dir;
        QString title;
        const auto result = prepare(short(kind), filter, dir, title, style, common, 1, "/cwd");
        QVERIFY(std::holds_alternative<Refusal>(result));
        const Refusal r = std::get<Refusal>(result);
        QCOMPARE(r.text, text);
        QCOMPARE(r.flags, boxFlags);
        QCOMPARE(r.title, boxTitle);
        // Rewritten means the filter equals convertFilter of the original, the empty folder became
        // /cwd and the empty title became the kind's default.
        if (rewritten) {
            QCOMPARE(filter, convertFilter(original));
            QCOMPARE(dir, QStringLiteral("/cwd"));
            QCOMPARE(title, defaultTitle(short(kind)));
        } else {
            QCOMPARE(filter, original);
            QVERIFY(dir.isEmpty());
            QVERIFY(title.isEmpty());
        }
    }

    // Failures of the table lookups come after the rewrites.
    void lookupFailures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("common");
        // These reach the table lookups, so prepare throws error 9 instead of returning a Refusal.
        QTest::newRow("save style 0") << 2 << 0 << 1;
        QTest::newRow("negative style") << 1 << -1 << 1;
        QTest::newRow("common 0 with a style") << 1 << 3 << 0;
    }
    void lookupFailures()
    {
        QFETCH(int, kind);
        QFETCH(int, style);
        QFETCH(int, common);
        QString filter = QStringLiteral("a|*.a");
        QString dir;
        QString title;
        try {
            prepare(short(kind), filter, dir, title, style, common, 1, "/cwd");
            QFAIL("no failure");
        } catch (const toolkit::RuntimeError &e) {
            QCOMPARE(e.number(), 9);
        }
        // The rewrites happened before the throw: a|*.a became a, NUL, *.a, NUL.
        QCOMPARE(filter, "a" + Nul + "*.a" + Nul);
        QCOMPARE(dir, QStringLiteral("/cwd"));
        QCOMPARE(title, defaultTitle(short(kind)));
    }

    void completion_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("dirAfter");
        QTest::addColumn<QString>("titleAfter");
        // An empty folder and title are replaced by /cwd and the default for the kind; non-empty
        // ones are left untouched.
        QTest::newRow("open, both empty") << 1 << ""
                                          << ""
                                          << "/cwd"
                                          << "ファイルを開く";
        QTest::newRow("save, both empty") << 2 << ""
                                          << ""
                                          << "/cwd"
                                          << "ファイルの保存";
        QTest::newRow("given ones stay") << 2 << "/pics"
                                         << "保存先"
                                         << "/pics"
                                         << "保存先";
    }
    void completion()
    {
        QFETCH(int, kind);
        QFETCH(QString, dir);
        QFETCH(QString, title);
        QFETCH(QString, dirAfter);
        QFETCH(QString, titleAfter);
        QString filter = QStringLiteral("a|*.a");
        QVERIFY(std::holds_alternative<Prepared>(
            prepare(short(kind), filter, dir, title, 3, 1, 1, "/cwd")));
        QCOMPARE(dir, dirAfter);
        QCOMPARE(title, titleAfter);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("converted");
        QTest::addColumn<QStringList>("shown");
        // Converting replaces each bar with NUL and adds one NUL at the end.
        QTest::newRow("three kinds")
            << ThreeKinds
            << QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)") + Nul + "*.bmp" + Nul
                + QStringLiteral("JPEGｲﾒｰｼﾞ(*.jpg)") + Nul + "*.jpg" + Nul
                + QStringLiteral("GIFｲﾒｰｼﾞ(*.gif)") + Nul + "*.gif" + Nul
            << QStringList {QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)"), QStringLiteral("JPEGｲﾒｰｼﾞ(*.jpg)"),
                            QStringLiteral("GIFｲﾒｰｼﾞ(*.gif)")};
        // A description without its patterns gets them appended in parentheses, with the
        // semicolons turned into spaces.
        QTest::newRow("pattern not in the description")
            << "Pictures|*.bmp;*.jpg"
            << "Pictures" + Nul + "*.bmp;*.jpg" + Nul << QStringList {"Pictures (*.bmp *.jpg)"};
        // A description that already ends in its pattern list joined by semicolons has that list
        // replaced by the space-separated one, so the patterns appear once.
        QTest::newRow("description naming its list the Windows way: the list once")
            << QStringLiteral("画像ファイル(*.jpeg;*.jpg;*.png)|*.jpeg;*.jpg;*.png")
            << QStringLiteral("画像ファイル(*.jpeg;*.jpg;*.png)") + Nul + "*.jpeg;*.jpg;*.png" + Nul
            << QStringList {QStringLiteral("画像ファイル (*.jpeg *.jpg *.png)")};
        // Parentheses that do not hold the pair's patterns are kept, and the patterns are appended
        // after them.
        QTest::newRow("description with other parentheses")
            << "All (*.*)|*.bmp"
            << "All (*.*)" + Nul + "*.bmp" + Nul << QStringList {"All (*.*) (*.bmp)"};
        // A trailing bar adds an empty part, so two NULs end the text; the empty part yields no
        // pair.
        QTest::newRow("ends in a bar: an empty last part")
            << "a|*.a|"
            << "a" + Nul + "*.a" + Nul + Nul << QStringList {"a (*.a)"};
        // A lone bar converts to two NULs and gives no pairs at all.
        QTest::newRow("a single bar: no pairs") << "|" << Nul + Nul << QStringList {};
        // A trailing description with no pattern forms no pair.
        QTest::newRow("a description without pattern is no pair")
            << "a|*.a|b"
            << "a" + Nul + "*.a" + Nul + "b" + Nul << QStringList {"a (*.a)"};
        // Pairs are read only up to the first empty part; the pair after it is dropped, though its
        // text is still converted.
        QTest::newRow("the list ends at an empty part")
            << "a|*.a||b|*.b"
            << "a" + Nul + "*.a" + Nul + Nul + "b" + Nul + "*.b" + Nul << QStringList {"a (*.a)"};
    }
    void filters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, converted);
        QFETCH(QStringList, shown);
        QString dir = QStringLiteral("/d");
        QString title = QStringLiteral("t");
        const auto result = prepare(1, filter, dir, title, 3, 1, 1, "/cwd");
        QVERIFY(std::holds_alternative<Prepared>(result));
        // The caller's variable holds the converted text afterwards.
        QCOMPARE(filter, converted);
        QStringList names;
        // Each FilterPair of the Prepared result is rendered by nameFilter into the text the Qt
        // dialog shows.
        for (const FilterPair &p : std::get<Prepared>(result).filters)
            names << nameFilter(p);
        QCOMPARE(names, shown);
    }

    void results_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("result");
        // No files means CANCEL; a single file is its own path, whatever its length, as the
        // 300-character name below shows.
        QTest::newRow("none") << QStringList {} << "CANCEL";
        QTest::newRow("one") << QStringList {"/home/u/pic.bmp"} << "/home/u/pic.bmp";
        const QString longPath = "/home/u/" + QString(300, QChar(0x58D7)) + ".bmp";
        QTest::newRow("longer than the old buffer, whole") << QStringList {longPath} << longPath;
        // Several files come back as their folder followed by each name, separated by NUL with no
        // NUL at the end; a space inside a name stays as it is.
        QTest::newRow("several: folder and names")
            << QStringList {"/home/u/a.bmp", "/home/u/b c.jpg"}
            << "/home/u" + Nul + "a.bmp" + Nul + "b c.jpg";
    }
    void results()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, result);
        QCOMPARE(resultText(files), result);
    }

    // Names typed into a dialog for one file are taken as written, or refused.
    void typedNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("multiSelect");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << QStringLiteral("kabe.bmp") << false << false;
        // Without multi-select any double quote refuses the name, whether it is inside the name or
        // around it; single quotes are accepted.
        QTest::newRow("quotes inside") << QStringLiteral("a\"b\".bmp") << false << true;
        QTest::newRow("quoted whole") << QStringLiteral("\"kabe.bmp\"") << false << true;
        QTest::newRow("single quotes are plain") << QStringLiteral("it's.bmp") << false << false;
        // With multi-select, quoted names separated by a space are accepted.
        QTest::newRow("several names where several are asked for")
            << QStringLiteral("\"a.bmp\" \"b.bmp\"") << true << false;
    }

    void typedNames()
    {
        QFETCH(QString, typed);
        QFETCH(bool, multiSelect);
        QFETCH(bool, refused);
        // Only multiSelect is set; the other traits keep their defaults.
        filedialog::DialogTraits traits;
        traits.multiSelect = multiSelect;
        const auto refusal = filedialog::typedNameRefusal(typed, traits);
        QCOMPARE(refusal.has_value(), refused);
        // The refusal text names what was typed.
        if (refusal)
            QVERIFY(refusal->contains(typed));
    }

    // The save dialog's first folder, with the folders that can take a file given: the first
    // of the program's, the data and the pictures folder that can, each asked in that order only
    // until one can (asking about the data folder makes it).
    void saveFolder_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("pictures");
        QTest::addColumn<QStringList>("writable");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("asked");
        const QString app = QStringLiteral("/opt/sorano/bin/");
        const QString data = QStringLiteral("/home/u/.local/share/sorano");
        const QString pics = QStringLiteral("/home/u/Pictures");
        // The program's folder is asked first and wins when writable, so no other folder is asked.
        QTest::newRow("portable copy: its own folder")
            << data << pics << QStringList {app, data, pics} << app << QStringList {app};
        // When the program's folder is not writable the data folder is asked next and chosen, and
        // pictures is never asked.
        QTest::newRow("installed: the data folder")
            << data << pics << QStringList {data, pics} << data << QStringList {app, data};
        QTest::newRow("data folder cannot be made: pictures")
            << data << pics << QStringList {pics} << pics << QStringList {app, data, pics};
        // An empty data path is skipped without being asked.
        QTest::newRow("no data folder known: pictures")
            << QString() << pics << QStringList {pics} << pics << QStringList {app, pics};
        // When no candidate is writable, the program's folder is returned anyway after all three
        // were asked.
        QTest::newRow("nothing can be written: the program's folder as before")
            << data << pics << QStringList {} << app << QStringList {app, data, pics};
        QTest::newRow("nothing known but the program's folder")
            << QString() << QString() << QStringList {} << app << QStringList {app};
    }
    void saveFolder()
    {
        QFETCH(QString, data);
        QFETCH(QString, pictures);
        QFETCH(QStringList, writable);
        QFETCH(QString, folder);
        QFETCH(QStringList, asked);
        QStringList calls;
        // The callback records every folder asked and answers from the row's writable list, so
        // both the order and the stop after the first yes are checked.
        const QString chosen = saveDialogFolder(
            {QStringLiteral("/opt/sorano/bin/"), data, pictures}, [&](const QString &dir) {
                calls << dir;
                return writable.contains(dir);
            });
        QCOMPARE(chosen, folder);
        QCOMPARE(calls, asked);
    }

    // The same rule on real folders with the check the program uses, asked as a user who may
    // not write into a read-only folder (root may write anywhere).
    void saveFolderOnDisk_data()
    {
        QTest::addColumn<bool>("programWritable");
        QTest::addColumn<bool>("dataThere");
        QTest::addColumn<QString>("folder");
        QTest::newRow("writable program folder") << true << true << QStringLiteral("app");
        QTest::newRow("read-only program folder") << false << true << QStringLiteral("data");
        QTest::newRow("read-only program folder, no data folder")
            << false << false << QStringLiteral("pictures");
    }
    void saveFolderOnDisk()
    {
        QFETCH(bool, programWritable);
        QFETCH(bool, dataThere);
        QFETCH(QString, folder);
        // Root may write anywhere, so the check means something only as the unprivileged test
        // user; without that user the slot is skipped.
        if (!testsupport::canRunUnprivileged())
            QSKIP("running as root without the test user (scripts/setup --test makes it)");
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // The test user may pass through to the folders, each of which it owns.
        QCOMPARE(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
        const QString app = tmp.filePath(QStringLiteral("app"));
        const QString data = tmp.filePath(QStringLiteral("data"));
        const QString pictures = tmp.filePath(QStringLiteral("pictures"));
        for (const QString &dir : {app, data, pictures}) {
            // In the row without a data folder, the 0755 temporary folder does not let the test
            // user create one, so pictures is chosen.
            if (dir == data && !dataThere)
                continue;
            QVERIFY(QDir().mkdir(dir));
            // Each folder is handed to the test user, so its mode bits decide what that user may
            // write.
            QVERIFY(testsupport::giveToUnprivileged(QFile::encodeName(dir)));
        }
        // With 0555 the program folder loses write permission for its owner, the test user.
        QCOMPARE(::chmod(QFile::encodeName(app).constData(), programWritable ? 0755 : 0555), 0);
        // The rule runs as the test user with the program's own check, canCreateFileIn; an empty
        // result fails the test.
        const std::optional<QString> chosen = testsupport::asUnprivileged([&] {
            return saveDialogFolder({app + QLatin1Char('/'), data, pictures},
                                    toolkit::canCreateFileIn);
        });
        QVERIFY(chosen);
        // cleanPath drops the trailing slash given with the program folder, so each expected
        // folder compares as the temporary path plus its name.
        QCOMPARE(QDir::cleanPath(*chosen), tmp.filePath(folder));
        // The check leaves nothing behind in the folder it chose.
        QCOMPARE(QDir(*chosen).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(::chmod(QFile::encodeName(app).constData(), 0755), 0);
    }
};

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestFileDialogRules)
#include "tst_file_dialog_rules.moc"
