// scripts/setup and scripts/run in a stubbed environment: what they say and what they run before
// anything is installed or built.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A folder that is the whole PATH of a script: the few real tools the scripts need, and stubs
// that log their arguments instead of installing or building anything.
class StubPath
{
public:
    StubPath()
    {
        for (const char *tool : {"bash", "dirname", "grep"}) {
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

Run runScript(const QString &script, const QStringList &args, const StubPath &stubs,
              const QMap<QString, QString> &extraEnv = {})
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), stubs.path());
    env.insert(QStringLiteral("HOME"), stubs.path());
    for (auto it = extraEnv.cbegin(); it != extraEnv.cend(); ++it)
        env.insert(it.key(), it.value());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(SORANO_SOURCE_DIR "/scripts/") + script, args);
    Run run;
    if (!p.waitForFinished(30000))
        return run;
    run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.errLines = QString::fromUtf8(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    return run;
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
};

QTEST_GUILESS_MAIN(TestScripts)
#include "tst_scripts.moc"
