// Renewing the wallpaper by itself: the unit and login files read back the way systemd and GLib
// read them, for programs in folders of any name, and turning it on and off in a temporary home,
// with a recording systemctl on PATH standing in for the user's service manager (or its absence).
#include "core/wallpaper/renew/renew_files.h"
#include "ui/wallpaper/renew/auto_renew.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace wallpaper::renew;

Q_DECLARE_METATYPE(wallpaper::renew::PathFault)

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

bool writeExecutable(const QString &path, const QByteArray &text)
{
    return write(path, text)
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The same for a path Qt cannot name (a folder whose name is no UTF-8): straight through the
// system's calls.
bool writeExecutable(const QByteArray &folder, const QByteArray &name, const QByteArray &text)
{
    if (::mkdir(folder.constData(), 0700) != 0)
        return false;
    const int fd = ::open((folder + '/' + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0700);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    return ::close(fd) == 0 && done == text.size();
}

// A systemctl that logs its arguments and answers is-system-running with state; enable and
// disable make and remove the link the real one would, unless failEnable.
QByteArray systemctlStandIn(const QByteArray &state, bool failEnable)
{
    return "#!/bin/sh\n"
           "echo \"$*\" >> \"$(dirname \"$0\")/systemctl.log\"\n"
           "wants=\"$XDG_CONFIG_HOME/systemd/user/timers.target.wants\"\n"
           "case \"$2\" in\n"
           "  is-system-running) echo "
        + state + "; [ " + state
        + " = running ] ;;\n"
          "  enable) "
        + (failEnable ? "echo 'Failed to enable unit: Access denied' >&2; exit 1"_ba
                      : "mkdir -p \"$wants\" && ln -sf \"../$4\" \"$wants/$4\""_ba)
        + " ;;\n"
          "  disable) rm -f \"$wants/$4\" ;;\n"
          "esac\n";
}

// Stands in for sorano where the readers run it: writes its own path and its arguments, each
// ended by a NUL byte, to the file $SORANO_ARGV (whole, by a rename).
const QByteArray RecordingProgram = "#!/bin/sh\n"
                                    "printf '%s\\0' \"$0\" \"$@\" > \"$SORANO_ARGV.part\" && mv "
                                    "\"$SORANO_ARGV.part\" \"$SORANO_ARGV\"\n";

QStringList recorded(const QString &file)
{
    QStringList words;
    for (const QByteArray &word : contents(file).split('\0'))
        words << QString::fromUtf8(word);
    if (!words.isEmpty() && words.last().isEmpty())
        words.removeLast();
    return words;
}

struct Ran
{
    int code = -1;
    QByteArray output; // standard output and error together
};

Ran run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), p.readAll()};
}

// ExecStart= read back as systemd.syntax(7) and systemd.service(5) describe it, for what
// systemd-analyze does not show (the arguments): specifiers first ("%%" is the one the unit may
// hold), then words split at blanks, in double or single quotes, with backslash escapes, the
// path taken as it stands and "$$" one "$" in the arguments. Nothing for what the unit must not
// hold: another specifier or escape, an open quote, a variable, a prefix before the path.
std::optional<QStringList> readExecStart(const QByteArray &unit)
{
    QString line;
    for (const QByteArray &l : unit.split('\n')) {
        if (l.startsWith("ExecStart="))
            line = QString::fromUtf8(l.sliced(10));
    }
    QString text;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'%' && (++i == line.size() || line[i] != u'%'))
            return std::nullopt;
        text += line[i];
    }
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\') {
            if (++i == text.size() || !u"\\\"'"_s.contains(text[i]))
                return std::nullopt;
            word += text[i];
            inWord = true;
        } else if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                word += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            inWord = true;
        } else if (c == u' ' || c == u'\t') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (!quote.isNull())
        return std::nullopt;
    if (inWord)
        words << word;
    if (words.isEmpty() || !words.first().startsWith(u'/'))
        return std::nullopt;
    for (qsizetype w = 1; w < words.size(); ++w) {
        QString argument;
        for (qsizetype i = 0; i < words[w].size(); ++i) {
            if (words[w][i] == u'$' && (++i == words[w].size() || words[w][i] != u'$'))
                return std::nullopt;
            argument += words[w][i];
        }
        words[w] = argument;
    }
    return words;
}

} // namespace

class tst_AutoRenew : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    QByteArray savedPath;

    QString config() const { return home->filePath(u"config"_s); }
    QString unit(const char *name) const
    {
        return config() + u"/systemd/user/"_s + QLatin1StringView(name);
    }
    QString link() const
    {
        return config() + u"/systemd/user/timers.target.wants/sorano-wallpaper.timer"_s;
    }
    QString entry() const { return config() + u"/autostart/sorano-wallpaper.desktop"_s; }
    QStringList systemctlCalls() const
    {
        const QString log = home->filePath(u"bin/systemctl.log"_s);
        if (!QFile::exists(log))
            return {};
        return QString::fromUtf8(contents(log)).split(u'\n', Qt::SkipEmptyParts);
    }
    void useSystemctl(const QByteArray &state, bool failEnable = false)
    {
        QVERIFY(writeExecutable(home->filePath(u"bin/systemctl"_s),
                                systemctlStandIn(state, failEnable)));
    }
    // Everything under the config folder, relative to it.
    QStringList configTree() const
    {
        QStringList tree;
        QDirIterator it(config(),
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            tree << QDir(config()).relativeFilePath(it.next());
        tree.sort();
        return tree;
    }
    QString program() const { return QCoreApplication::applicationFilePath(); }
    QByteArray programBytes() const { return QFile::encodeName(program()); }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        savedPath = qgetenv("PATH");
        // Never the user's own: the stand-in comes first on PATH, the folders are temporary.
        qputenv("PATH", home->filePath(u"bin"_s).toLocal8Bit() + ':' + savedPath);
        qputenv("XDG_CONFIG_HOME", config().toLocal8Bit());
        QDir().mkpath(config());
    }

    void cleanup()
    {
        qputenv("PATH", savedPath);
        home.reset();
    }

    // The service runs exactly this program with the job's arguments; the timer runs daily just
    // after midnight, makes up missed days and runs after login.
    void unitContents()
    {
        const QByteArray service = serviceUnit("/opt/sorano/bin/sorano");
        QVERIFY(service.contains("\n[Service]\nType=oneshot\n"));
        QVERIFY(service.contains("\nExecStart=/opt/sorano/bin/sorano --wallpaper --set --quiet\n"));
        const QByteArray timer = timerUnit();
        for (const char *line : {"\nOnCalendar=*-*-* 00:00:30\n", "\nPersistent=true\n",
                                 "\nOnStartupSec=1min\n", "\n[Install]\nWantedBy=timers.target\n"})
            QVERIFY2(timer.contains(line), line);
        const QByteArray desktop = autostartEntry("/opt/sorano/bin/sorano");
        QVERIFY(desktop.startsWith("[Desktop Entry]\nType=Application\n"));
        QVERIFY(desktop.contains("\nExec=/opt/sorano/bin/sorano --wallpaper --set --quiet\n"));
    }

    void pathFaults_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<PathFault>("fault");
        QTest::newRow("plain") << "/opt/sorano/bin/sorano"_ba << PathFault::None;
        QTest::newRow("Japanese") << u"/home/利用者/ソフト/sorano"_s.toUtf8() << PathFault::None;
        // The character Qt puts for an undecodable byte is a name of its own when really there.
        QTest::newRow("U+FFFD itself") << "/x/\xef\xbf\xbd/sorano"_ba << PathFault::None;
        QTest::newRow("relative") << "bin/sorano"_ba << PathFault::NotAbsolute;
        QTest::newRow("empty") << QByteArray() << PathFault::NotAbsolute;
        QTest::newRow("Latin-1 byte") << "/x/caf\xe9/sorano"_ba << PathFault::NotUtf8;
        QTest::newRow("EUC-JP") << "/x/\xcd\xf8\xcd\xd1\xbc\xd4/sorano"_ba << PathFault::NotUtf8;
        QTest::newRow("cut sequence") << "/x/\xe5\x88/sorano"_ba << PathFault::NotUtf8;
        QTest::newRow("overlong slash") << "/x/\xc0\xaf/sorano"_ba << PathFault::NotUtf8;
        QTest::newRow("surrogate") << "/x/\xed\xa0\x80/sorano"_ba << PathFault::NotUtf8;
        QTest::newRow("line break") << "/x/a\nb/sorano"_ba << PathFault::ControlCharacter;
        QTest::newRow("carriage return") << "/x/a\rb/sorano"_ba << PathFault::ControlCharacter;
        QTest::newRow("tab") << "/x/a\tb/sorano"_ba << PathFault::ControlCharacter;
        QTest::newRow("delete") << "/x/a\x7f/sorano"_ba << PathFault::ControlCharacter;
        QTest::newRow("C1 next line") << "/x/a\xc2\x85/sorano"_ba << PathFault::ControlCharacter;
    }

    // Which paths the files can hold: UTF-8 without control characters, absolute. The others
    // give no file at all.
    void pathFaults()
    {
        QFETCH(QByteArray, program);
        QFETCH(PathFault, fault);
        QCOMPARE(pathFault(program), fault);
        const bool refused = fault != PathFault::None;
        QCOMPARE(serviceUnit(program).isEmpty(), refused);
        QCOMPARE(autostartEntry(program).isEmpty(), refused);
    }

    void readersRunTheProgram_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << u"bin"_s;
        QTest::newRow("spaces") << u"my programs"_s;
        QTest::newRow("dollar") << u"my $HOME dir"_s;
        QTest::newRow("percent") << u"50% off"_s;
        QTest::newRow("double quote") << u"a\"b"_s;
        QTest::newRow("single quote") << u"it's"_s;
        QTest::newRow("backslash") << u"back\\slash"_s;
        QTest::newRow("equals sign") << u"a=b"_s;
        QTest::newRow("shell characters") << u"(x) & <y> | `z`; #1 ~*? {a,b} [c] !d"_s;
        QTest::newRow("specifier and variable") << u"%h ${HOME} $$ %%"_s;
        QTest::newRow("Japanese") << u"利用者のソフト"_s;
    }

    // For a program in a folder of any name the files are written so that their readers run
    // exactly that program with the job's arguments. The units: systemd-analyze accepts them
    // (it refuses a program path with a quote or a backslash, and checks that the program it
    // reads is there to run); their command line, read by the rules of systemd.syntax(7), runs
    // the program. The login entry: desktop-file-validate accepts it, and GLib's own loader
    // (gio launch) starts the program from it.
    void readersRunTheProgram()
    {
        QFETCH(QString, folder);
        const QString analyze = QStandardPaths::findExecutable(u"systemd-analyze"_s);
        const QString validate = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
        const QString gio = QStandardPaths::findExecutable(u"gio"_s);
        if (analyze.isEmpty() || validate.isEmpty() || gio.isEmpty())
            QSKIP("systemd-analyze, desktop-file-validate or gio is missing (packages systemd, "
                  "desktop-file-utils, libglib2.0-bin: scripts/setup --test installs them)");
        const QString sorano = home->filePath(u"programs/"_s + folder + u"/sorano"_s);
        QVERIFY(writeExecutable(sorano, RecordingProgram));
        const QStringList job = QStringList {sorano} + jobArguments();
        const QString argv = home->filePath(u"argv"_s);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"SORANO_ARGV"_s, argv);
        const std::unique_ptr<AutoRenew> renew = createAutoRenew();

        useSystemctl("running");
        Result on = renew->turnOn(QFile::encodeName(sorano));
        QVERIFY2(on.ok, qPrintable(on.error));
        const QStringList units {u"--user"_s, u"verify"_s, unit(ServiceFile), unit(TimerFile)};
        const Ran verified = run(analyze, units);
        QVERIFY2(verified.code == 0 && verified.output.isEmpty(), verified.output.constData());
        const std::optional<QStringList> execStart = readExecStart(contents(unit(ServiceFile)));
        QVERIFY2(execStart, contents(unit(ServiceFile)).constData());
        QVERIFY(run(execStart->first(), execStart->sliced(1), env).code == 0);
        QCOMPARE(recorded(argv), job);
        if (execStart->first() == sorano) {
            // Named as the program to run, it is what systemd looked for: not there, refused.
            QVERIFY(QFile::rename(sorano, sorano + u".away"_s));
            QVERIFY(run(analyze, units).code != 0);
            QVERIFY(QFile::rename(sorano + u".away"_s, sorano));
        }
        QVERIFY(renew->turnOff().ok);

        useSystemctl("offline");
        on = renew->turnOn(QFile::encodeName(sorano));
        QVERIFY2(on.ok, qPrintable(on.error));
        const Ran valid = run(validate, {entry()});
        QVERIFY2(valid.code == 0 && valid.output.isEmpty(), valid.output.constData());
        QFile::remove(argv);
        const Ran launched = run(gio, {u"launch"_s, entry()}, env);
        QVERIFY2(launched.code == 0, launched.output.constData());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argv), 10000);
        QCOMPARE(recorded(argv), job);
        QVERIFY(renew->turnOff().ok);
    }

    void refusedFolders_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QString>("shown"); // how the message names it
        QTest::addColumn<QString>("reason");
        QTest::newRow("not UTF-8") << "caf\xe9"_ba << u"caf\uFFFD"_s << u"UTF-8 でない文字"_s;
        QTest::newRow("line break") << "a\nb"_ba << u"a\uFFFDb"_s << u"改行などの制御文字"_s;
    }

    // A folder whose name the files cannot hold: refused with the folder named, before anything
    // is written or asked of the service manager, and renewing stays off.
    void refusedFolders()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QString, shown);
        QFETCH(QString, reason);
        useSystemctl("running");
        const std::unique_ptr<AutoRenew> renew = createAutoRenew();
        const Result on = renew->turnOn(QFile::encodeName(home->path()) + '/' + folder + "/sorano");
        QVERIFY(!on.ok);
        QVERIFY2(on.error.contains(reason), qPrintable(on.error));
        QVERIFY2(on.error.endsWith(u": "_s + home->path() + u'/' + shown), qPrintable(on.error));
        QVERIFY(!renew->isOn());
        QCOMPARE(configTree(), QStringList());
        QCOMPARE(systemctlCalls(), QStringList());
    }

    void turningOnForItself_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<bool>("on");
        QTest::newRow("plain") << "programs"_ba << true;
        QTest::newRow("not UTF-8") << "caf\xe9"_ba << false;
    }

    // What the option item hands over is the program's path in its own bytes: a copy of a
    // program that turns renewing on for itself, run from a folder whose name is no UTF-8, is
    // refused and writes nothing (Qt's own name for it, with U+FFFD, would have named another
    // file); from a plain folder its login entry names it.
    void turningOnForItself()
    {
        QFETCH(QByteArray, folder);
        QFETCH(bool, on);
        useSystemctl("offline");
        const QByteArray copy = QFile::encodeName(home->path()) + '/' + folder;
        // Qt cannot remove what it cannot name: the copy goes as it came.
        const auto removeCopy = qScopeGuard([&copy] {
            ::unlink((copy + "/sorano").constData());
            ::rmdir(copy.constData());
        });
        QVERIFY(writeExecutable(copy, "sorano", contents(QStringLiteral(RENEW_TURN_ON))));
        // Started through a link of a plain name, which QProcess can pass; the system still
        // reports the file the link leads to as the running program.
        const QString started = home->filePath(u"started"_s);
        QVERIFY(::symlink((folder + "/sorano").constData(), QFile::encodeName(started).constData())
                == 0);
        const Ran ran = run(started, {});
        QCOMPARE(ran.code, 0);
        const QList<QByteArray> lines = ran.output.split('\n');
        QVERIFY2(lines.size() >= 3, ran.output.constData());
        QCOMPARE(QByteArray::fromHex(lines[0]), copy + "/sorano");
        QCOMPARE(lines[1], on ? "on"_ba : "off"_ba);
        if (on) {
            QCOMPARE(lines[2], QByteArray());
            QCOMPARE(contents(entry()), autostartEntry(copy + "/sorano"));
        } else {
            QVERIFY2(QString::fromUtf8(lines[2]).contains(u"UTF-8 でない文字"_s),
                     lines[2].constData());
            QCOMPARE(configTree(), QStringList());
        }
    }

    // With a user manager: the units are written, enabled through systemctl, and removed again.
    void timerRoundTrip()
    {
        useSystemctl("running");
        const std::unique_ptr<AutoRenew> made = createAutoRenew();
        AutoRenew &renew = *made;
        QVERIFY(!renew.isOn());

        const Result on = renew.turnOn(programBytes());
        QVERIFY2(on.ok, qPrintable(on.error));
        QCOMPARE(contents(unit(ServiceFile)), serviceUnit(programBytes()));
        QCOMPARE(contents(unit(TimerFile)), timerUnit());
        QVERIFY(QFileInfo(link()).isSymLink());
        QVERIFY(!QFile::exists(entry()));
        QVERIFY(renew.isOn());
        QVERIFY(!renew.windowRenews());
        QCOMPARE(systemctlCalls(),
                 (QStringList {u"--user is-system-running"_s, u"--user daemon-reload"_s,
                               u"--user enable --now sorano-wallpaper.timer"_s}));

        // Disabled behind our back: no longer on, whatever the files.
        QFile::remove(link());
        QVERIFY(!renew.isOn());
        QVERIFY(renew.turnOn(programBytes()).ok);
        QVERIFY(renew.isOn());

        QFile::remove(home->filePath(u"bin/systemctl.log"_s));
        const Result off = renew.turnOff();
        QVERIFY2(off.ok, qPrintable(off.error));
        QVERIFY(!renew.isOn());
        QVERIFY(!QFileInfo(link()).isSymLink());
        QCOMPARE(systemctlCalls(),
                 (QStringList {u"--user is-system-running"_s,
                               u"--user disable --now sorano-wallpaper.timer"_s,
                               u"--user daemon-reload"_s}));
    }

    // Without a user manager: a login entry, and the open window renews at midnight.
    void loginEntryRoundTrip()
    {
        useSystemctl("offline");
        const std::unique_ptr<AutoRenew> made = createAutoRenew();
        AutoRenew &renew = *made;
        const Result on = renew.turnOn(programBytes());
        QVERIFY2(on.ok, qPrintable(on.error));
        QCOMPARE(contents(entry()), autostartEntry(programBytes()));
        QVERIFY(!QFile::exists(unit(ServiceFile)));
        QVERIFY(!QFile::exists(unit(TimerFile)));
        QVERIFY(renew.isOn());
        QVERIFY(renew.windowRenews());
        QCOMPARE(systemctlCalls(), QStringList {u"--user is-system-running"_s});

        QVERIFY(renew.turnOff().ok);
        QVERIFY(!QFile::exists(entry()));
        QVERIFY(!renew.isOn());
        QVERIFY(!renew.windowRenews());
    }

    void foldersGoWhenEmpty_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<bool>("others");
        QTest::newRow("timer") << "running"_ba << false;
        QTest::newRow("timer, other files") << "running"_ba << true;
        QTest::newRow("login entry") << "offline"_ba << false;
        QTest::newRow("login entry, other files") << "offline"_ba << true;
    }

    // Turned off, nothing of renewing is left: the folders that held its files go too once they
    // are empty, and whatever else is in them stays with them.
    void foldersGoWhenEmpty()
    {
        QFETCH(QByteArray, state);
        QFETCH(bool, others);
        const QStringList theirs {u"autostart/other.desktop"_s, u"systemd/user/other.service"_s,
                                  u"systemd/user/timers.target.wants/other.timer"_s};
        if (others) {
            for (const QString &file : theirs)
                QVERIFY(write(config() + u'/' + file, "[Unit]\n"));
        }
        const QStringList before = configTree();
        useSystemctl(state);
        const std::unique_ptr<AutoRenew> renew = createAutoRenew();
        QVERIFY(renew->turnOn(programBytes()).ok);
        QVERIFY(renew->isOn());
        QVERIFY(configTree() != before);
        const Result off = renew->turnOff();
        QVERIFY2(off.ok, qPrintable(off.error));
        QCOMPARE(configTree(), before);
        if (others)
            QVERIFY(before.contains(u"systemd/user/timers.target.wants"_s));
    }

    // No systemctl at all is no user manager either.
    void withoutSystemctl()
    {
        qputenv("PATH", home->filePath(u"bin"_s).toLocal8Bit());
        const std::unique_ptr<AutoRenew> made = createAutoRenew();
        AutoRenew &renew = *made;
        QVERIFY(renew.turnOn(programBytes()).ok);
        QVERIFY(QFile::exists(entry()));
        QVERIFY(renew.windowRenews());
    }

    // A manager that refuses to enable: told, and nothing of it left behind, not even a folder.
    void refusedEnableLeavesNothing()
    {
        useSystemctl("running", true);
        const std::unique_ptr<AutoRenew> made = createAutoRenew();
        AutoRenew &renew = *made;
        const Result on = renew.turnOn(programBytes());
        QVERIFY(!on.ok);
        QVERIFY2(on.error.contains(u"Access denied"_s), qPrintable(on.error));
        QVERIFY(!renew.isOn());
        QCOMPARE(configTree(), QStringList());
    }

    // A config folder that cannot hold the files: told, nothing changed.
    void unwritableConfig()
    {
        useSystemctl("offline");
        QVERIFY(QDir().rmdir(config()));
        QFile blocker(config());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const std::unique_ptr<AutoRenew> made = createAutoRenew();
        AutoRenew &renew = *made;
        const Result on = renew.turnOn(programBytes());
        QVERIFY(!on.ok);
        QVERIFY(!on.error.isEmpty());
        QVERIFY(!renew.isOn());
    }
};

QTEST_MAIN(tst_AutoRenew)
#include "tst_auto_renew.moc"
