// scripts/setup and scripts/run in a stubbed environment: what they say and what they run before
// anything is installed or built.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// A folder that is the whole PATH of a script: the few real tools the scripts need, and stubs
// that log their arguments instead of installing or building anything.
class StubPath
{
public:
    StubPath()
    {
        for (const char *tool : {"bash", "dirname", "grep", "cmp", "mkdir", "cp", "mv"}) {
            const QString real = QStandardPaths::findExecutable(QString::fromLatin1(tool));
            QFile::link(real, path() + u'/' + QString::fromLatin1(tool));
        }
    }

    QString path() const { return m_dir.path(); }
    QString log() const { return m_dir.filePath(QStringLiteral("calls.log")); }

    // A program that logs "name args..." and ends with status, after printing output.
    void stub(const QString &name, int status = 0, const QByteArray &output = {})
    {
        QFile f(m_dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"" + name.toUtf8() + " $*\" >> '" + log().toUtf8() + "'\n");
        if (!output.isEmpty())
            f.write("echo '" + output + "'\n");
        f.write("exit " + QByteArray::number(status) + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QStringList calls() const
    {
        QFile f(log());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
};

struct Run
{
    int status = -1;
    QString out;
    QStringList errLines;
};

// A copy of the scripts in a tree of their own, whose name needs quoting in a desktop entry,
// with the real assets and a built program that logs how it was started.
class ScriptTree
{
public:
    explicit ScriptTree(const StubPath &stubs)
    {
        QVERIFY(QDir().mkpath(root() + QStringLiteral("/scripts")));
        for (const char *script : {"run", "setup"}) {
            const QString name = QStringLiteral("/scripts/") + QString::fromLatin1(script);
            QVERIFY(QFile::copy(QStringLiteral(SORANO_SOURCE_DIR) + name, root() + name));
        }
        QVERIFY(QFile::link(QStringLiteral(SORANO_SOURCE_DIR "/assets"),
                            root() + QStringLiteral("/assets")));
        QVERIFY(QDir().mkpath(root() + QStringLiteral("/build/release/bin")));
        QFile program(this->program());
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\necho \"sorano $*\" >> '" + stubs.log().toUtf8() + "'\n");
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString root() const { return m_dir.filePath(QStringLiteral("my tree $HOME")); }
    QString program() const { return root() + QStringLiteral("/build/release/bin/sorano"); }

private:
    QTemporaryDir m_dir;
};

Run runScript(const QString &script, const QStringList &args, const StubPath &stubs,
              const QMap<QString, QString> &extraEnv = {},
              const QString &root = QStringLiteral(SORANO_SOURCE_DIR))
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), stubs.path());
    env.insert(QStringLiteral("HOME"), stubs.path());
    for (auto it = extraEnv.cbegin(); it != extraEnv.cend(); ++it)
        env.insert(it.key(), it.value());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(root + QStringLiteral("/scripts/") + script, args);
    Run run;
    if (!p.waitForFinished(30000))
        return run;
    run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.errLines = QString::fromUtf8(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    return run;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The file's inode: a file written again through a new file and a rename gets another.
ino_t inode(const QString &path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

class TestScripts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setupWithoutSudoNamesThePackagesAndStops()
    {
        StubPath stubs;
        stubs.stub(QStringLiteral("id"), 0, "1000");
        stubs.stub(QStringLiteral("dpkg-query"), 1); // nothing is installed
        stubs.stub(QStringLiteral("apt-get"));
        stubs.stub(QStringLiteral("cmake"));
        const Run run = runScript(QStringLiteral("setup"), {QStringLiteral("--test")}, stubs);

        QCOMPARE(run.status, 1);
        QCOMPARE(run.errLines.size(), 1);
        const QString line = run.errLines.first();
        QVERIFY2(line.contains(QStringLiteral("su -c 'apt-get install ")), qPrintable(line));
        for (const char *package : {"qt6-base-dev", "fonts-ipafont-gothic", "qt6-translations-l10n",
                                    "xdotool", "desktop-file-utils"})
            QVERIFY2(line.contains(QLatin1String(package)), package);
        // Nothing was tried: no install without rights, no build without the packages.
        for (const QString &call : stubs.calls())
            QVERIFY2(call.startsWith(u"id ") || call.startsWith(u"dpkg-query "), qPrintable(call));
    }

    void setupWithSudoInstallsThroughIt()
    {
        StubPath stubs;
        stubs.stub(QStringLiteral("id"), 0, "1000");
        stubs.stub(QStringLiteral("dpkg-query"), 1);
        stubs.stub(QStringLiteral("sudo"));
        stubs.stub(QStringLiteral("cmake"));
        const Run run = runScript(QStringLiteral("setup"), {QStringLiteral("release")}, stubs);

        QCOMPARE(run.status, 0);
        QStringList relevant;
        for (const QString &call : stubs.calls()) {
            if (!call.startsWith(u"id ") && !call.startsWith(u"dpkg-query "))
                relevant << call.section(u' ', 0, 2);
        }
        QCOMPARE(relevant,
                 (QStringList {QStringLiteral("sudo apt-get update"),
                               QStringLiteral("sudo apt-get install"),
                               QStringLiteral("cmake --preset release"),
                               QStringLiteral("cmake --build --preset")}));
    }

    void runWithoutDisplaySaysSoBeforeAnything_data()
    {
        QTest::addColumn<QString>("qpa");
        QTest::newRow("nothing set") << QString();
        // The script starts a real window; an offscreen Qt is no desktop either.
        QTest::newRow("offscreen Qt") << QStringLiteral("offscreen");
    }
    void runWithoutDisplaySaysSoBeforeAnything()
    {
        QFETCH(QString, qpa);
        StubPath stubs;
        for (const char *tool : {"id", "dpkg-query", "apt-get", "sudo", "cmake", "ninja"})
            stubs.stub(QString::fromLatin1(tool));
        QMap<QString, QString> env;
        if (!qpa.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), qpa);
        const Run run = runScript(QStringLiteral("run"), {}, stubs, env);

        QCOMPARE(run.status, 1);
        QCOMPARE(run.errLines.size(), 1);
        QVERIFY2(run.errLines.first().contains(QStringLiteral("desktop session")),
                 qPrintable(run.errLines.first()));
        QVERIFY2(run.errLines.first().contains(QStringLiteral("xvfb-run")),
                 qPrintable(run.errLines.first()));
        QVERIFY(run.out.isEmpty());
        QCOMPARE(stubs.calls(), QStringList());
    }

    // Run from the build tree, the desktop shows the program's name and icon as installed: the
    // user gets the desktop entry, whose Exec starts this build, and the icons, each written
    // only when missing or changed.
    void runInstallsTheDesktopEntryForTheUser()
    {
        StubPath stubs;
        stubs.stub(QStringLiteral("id"), 0, "1000");
        stubs.stub(QStringLiteral("dpkg-query"), 0, "install ok installed");
        stubs.stub(QStringLiteral("cmake"));
        ScriptTree tree(stubs);
        const QMap<QString, QString> env {{QStringLiteral("DISPLAY"), QStringLiteral(":9")}};
        const QString data = stubs.path() + QStringLiteral("/.local/share");
        const QString entry = data + QStringLiteral("/applications/example.sorano.Sorano.desktop");
        const QStringList icons {QStringLiteral("scalable/apps/sorano.svg"),
                                 QStringLiteral("48x48/apps/sorano.png"),
                                 QStringLiteral("512x512/apps/sorano.png")};

        Run run
            = runScript(QStringLiteral("run"), {QStringLiteral("--help")}, stubs, env, tree.root());
        QVERIFY2(run.status == 0, qPrintable(run.errLines.join(u'\n')));
        QVERIFY(run.errLines.isEmpty());
        QCOMPARE(stubs.calls().constLast(), QStringLiteral("sorano --help"));

        // The installed entry with the built program in Exec, quoted for its blank and "$".
        QFile source(QStringLiteral(SORANO_SOURCE_DIR "/assets/example.sorano.Sorano.desktop"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QString expected = QString::fromUtf8(source.readAll());
        expected.replace(
            QStringLiteral("\nExec=sorano\n"),
            QStringLiteral("\nExec=\"")
                + QString(tree.program()).replace(QStringLiteral("$"), QStringLiteral("\\\\$"))
                + QStringLiteral("\"\n"));
        QVERIFY(expected.contains(QStringLiteral("Exec=\"/")));
        QCOMPARE(QString::fromUtf8(readFile(entry)), expected);
        if (!QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty()) {
            QProcess check;
            check.start(QStringLiteral("desktop-file-validate"), {entry});
            QVERIFY(check.waitForFinished(10000));
            QCOMPARE(check.exitCode(), 0);
            QCOMPARE(check.readAll(), QByteArray());
        }
        for (const QString &icon : icons)
            QCOMPARE(readFile(data + QStringLiteral("/icons/hicolor/") + icon),
                     readFile(QStringLiteral(SORANO_SOURCE_DIR "/assets/icons/")
                              + (icon.startsWith(u's') ? icon.mid(icon.lastIndexOf(u'/') + 1)
                                                       : QStringLiteral("hicolor/") + icon)));

        // A second start leaves every file as it is; an entry that changed is put right.
        const ino_t entryNode = inode(entry);
        const ino_t iconNode = inode(data + QStringLiteral("/icons/hicolor/") + icons[1]);
        run = runScript(QStringLiteral("run"), {}, stubs, env, tree.root());
        QCOMPARE(run.status, 0);
        QCOMPARE(inode(entry), entryNode);
        QCOMPARE(inode(data + QStringLiteral("/icons/hicolor/") + icons[1]), iconNode);
        QVERIFY(writeFile(
            entry,
            QByteArray(readFile(entry)).replace("Exec=\"", "Exec=/old/build/bin/sorano #\"")));
        run = runScript(QStringLiteral("run"), {}, stubs, env, tree.root());
        QCOMPARE(run.status, 0);
        QCOMPARE(QString::fromUtf8(readFile(entry)), expected);
    }

    // As root the window shows on a user's desktop, which reads that user's folders: nothing
    // goes into root's, and the program starts all the same.
    void runAsRootInstallsNoDesktopEntry()
    {
        StubPath stubs;
        stubs.stub(QStringLiteral("id"), 0, "0");
        stubs.stub(QStringLiteral("dpkg-query"), 0, "install ok installed");
        stubs.stub(QStringLiteral("cmake"));
        ScriptTree tree(stubs);
        const Run run = runScript(
            QStringLiteral("run"), {}, stubs,
            {{QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-9")}}, tree.root());
        QCOMPARE(run.status, 0);
        QCOMPARE(stubs.calls().constLast(), QStringLiteral("sorano "));
        QVERIFY(!QFileInfo::exists(stubs.path() + QStringLiteral("/.local")));
    }
};

QTEST_GUILESS_MAIN(TestScripts)
#include "tst_scripts.moc"
