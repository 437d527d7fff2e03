// One program per desktop session, with real processes.
#include "../e2e/program.h"

#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondStartIsRefusedAndStaleLockRecovered()
    {
        QTemporaryDir home;
        e2e::Program program(home.path());

        QProcess first;
        program.start(first, QStringLiteral("offscreen"));
        QVERIFY(first.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(program.lockOwnerPid(), QString::number(first.processId()),
                                  10000);

        // A second start says so, ends by itself and leaves the first alone.
        QProcess second;
        program.start(second, QStringLiteral("offscreen"));
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.messages(),
                 QStringList {
                     QStringLiteral("Sorano(Free) Ver.1.1\t0\t既にSoranoは、起動しています。")});
        QCOMPARE(first.state(), QProcess::Running);
        QCOMPARE(program.lockOwnerPid(), QString::number(first.processId()));

        // A crashed first instance leaves its lock behind; the next start is not blocked by it.
        first.kill();
        QVERIFY(first.waitForFinished(5000));
        QVERIFY(!program.lockOwnerPid().isEmpty());
        QProcess third;
        program.start(third, QStringLiteral("offscreen"));
        QVERIFY(third.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(program.lockOwnerPid(), QString::number(third.processId()),
                                  10000);
        QCOMPARE(third.state(), QProcess::Running);
        QCOMPARE(program.messages().size(), 1);
        third.kill();
        third.waitForFinished(5000);
    }

    // A refused start takes the lock first and reads nothing: a pipe named Sorano.ini beside
    // the program, which blocks whoever opens it, does not hold it up.
    void refusedStartReadsNoFile()
    {
        QTemporaryDir home;
        e2e::Program program(home.path());
        QProcess first;
        // The first instance may still be loading when the pipe appears; it says so elsewhere.
        program.extraEnvironment.insert(QStringLiteral("SORANO_MESSAGE_LOG"),
                                        home.filePath(QStringLiteral("first.log")));
        program.start(first, QStringLiteral("offscreen"));
        program.extraEnvironment.clear();
        QVERIFY(first.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(program.lockOwnerPid(), QString::number(first.processId()),
                                  10000);
        const QByteArray fifo = QFile::encodeName(program.appDir() + QStringLiteral("/Sorano.ini"));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);

        QProcess second;
        program.start(second, QStringLiteral("offscreen"));
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(program.messages(),
                 QStringList {
                     QStringLiteral("Sorano(Free) Ver.1.1\t0\t既にSoranoは、起動しています。")});
        first.kill();
        first.waitForFinished(5000);
    }

    // A runtime folder that takes no lock file (read-only) is no running instance: the lock
    // goes to the per-user cache folder, and a second start still finds it there. Needs a
    // private read-only mount, so root (as in CI).
    void readOnlyRuntimeFolderFallsBack()
    {
        if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
            QSKIP("a read-only runtime folder for root needs unshare and a mount");
        QTemporaryDir home;
        e2e::Program program(home.path());
        program.wrapper
            = {QStringLiteral("unshare"),
               QStringLiteral("-m"),
               QStringLiteral("sh"),
               QStringLiteral("-c"),
               QStringLiteral("mount -t tmpfs -o ro,mode=700 tmpfs \"$0\" && exec \"$1\""),
               program.runtimeDir()};
        QProcess probe;
        probe.start(QStringLiteral("unshare"),
                    {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("mount -t tmpfs -o ro,mode=700 tmpfs \"$0\""),
                     program.runtimeDir()});
        if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
            QSKIP("this system does not let the tests mount a file system");

        QProcess first;
        program.start(first, QStringLiteral("offscreen"));
        QVERIFY(first.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(program.lockOwnerPid(program.cacheLockDir()),
                                  QString::number(first.processId()), 10000);
        QCOMPARE(first.state(), QProcess::Running);
        QCOMPARE(program.messages(), QStringList());

        QProcess second;
        program.start(second, QStringLiteral("offscreen"));
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(program.messages(),
                 QStringList {
                     QStringLiteral("Sorano(Free) Ver.1.1\t0\t既にSoranoは、起動しています。")});
        first.kill();
        first.waitForFinished(5000);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
