// One program per desktop session, with real processes.
#include "../e2e/program.h"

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
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
