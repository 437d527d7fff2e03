#include "toolkit/instance_lock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestInstanceLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondLockInSameSessionIsRefused()
    {
        QTemporaryDir dir;
        auto first = toolkit::createInstanceLock(dir.path());
        auto second = toolkit::createInstanceLock(dir.path());
        QVERIFY(first->tryAcquire());
        QVERIFY(!second->tryAcquire());
        first->release();
        QVERIFY(second->tryAcquire());
    }

    void otherDisplayIsAnotherSession()
    {
        QTemporaryDir dir;
        qputenv("WAYLAND_DISPLAY", "");
        qputenv("DISPLAY", ":7");
        auto first = toolkit::createInstanceLock(dir.path());
        qputenv("DISPLAY", ":8.0");
        auto second = toolkit::createInstanceLock(dir.path());
        QVERIFY(first->tryAcquire());
        QVERIFY(second->tryAcquire());
    }

    void sessionKey_data()
    {
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QString>("key");
        QTest::newRow("x display") << QByteArray() << QByteArray(":0") << "_0";
        QTest::newRow("screen number ignored") << QByteArray() << QByteArray(":0.1") << "_0";
        QTest::newRow("remote x") << QByteArray() << QByteArray("host.example:10.0")
                                  << "host_example_10";
        QTest::newRow("wayland wins") << QByteArray("wayland-0") << QByteArray(":0")
                                      << "wayland-0";
        QTest::newRow("no display") << QByteArray() << QByteArray() << "nodisplay";
        QTest::newRow("no path tricks") << QByteArray("../../etc") << QByteArray() << "______etc";
    }
    void sessionKey()
    {
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, display);
        QFETCH(QString, key);
        qputenv("WAYLAND_DISPLAY", wayland);
        qputenv("DISPLAY", display);
        QCOMPARE(toolkit::desktopSessionKey(), key);
    }

    void lockLeftByDeadProcessIsTakenOver()
    {
        QTemporaryDir dir;
        qputenv("WAYLAND_DISPLAY", "");
        qputenv("DISPLAY", ":3");
        const QString path = dir.filePath(QStringLiteral("sorano-_3.lock"));
        // What a killed instance leaves: a lock file naming a process that no longer exists.
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("2147480000\nsorano\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        auto lock = toolkit::createInstanceLock(dir.path());
        QVERIFY(lock->tryAcquire());
    }
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instance_lock.moc"
