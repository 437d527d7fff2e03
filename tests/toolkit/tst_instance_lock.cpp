/*
 * Tests the single-instance lock that createInstanceLock builds from a list of candidate folders,
 * with tryAcquire answering Acquired, HeldElsewhere or Unavailable. Which desktop session a lock
 * belongs to comes from WAYLAND_DISPLAY and DISPLAY through desktopSessionKey, and the tests rely
 * on that key being taken when the lock object is created, so each test sets both variables before
 * each create call. Two locks with one key in one folder exclude each other until release, locks
 * with different keys do not, and a lock file naming a dead process is taken over.
 */
#include "core/toolkit/instance_lock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using State = toolkit::InstanceLock::State;

class TestInstanceLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondLockInSameSessionIsRefused()
    {
        QTemporaryDir dir;
        auto first = toolkit::createInstanceLock({dir.path()});
        auto second = toolkit::createInstanceLock({dir.path()});
        QCOMPARE(first->tryAcquire(), State::Acquired);
        // Asking again as the holder still answers Acquired rather than refusing itself.
        QCOMPARE(first->tryAcquire(), State::Acquired);
        QCOMPARE(second->tryAcquire(), State::HeldElsewhere);
        // Only after the holder releases can the second object take the same lock.
        first->release();
        QCOMPARE(second->tryAcquire(), State::Acquired);
    }

    void otherDisplayIsAnotherSession()
    {
        QTemporaryDir dir;
        // Wayland is emptied because a set WAYLAND_DISPLAY outranks DISPLAY (see "wayland wins"),
        // which would give both locks one key.
        qputenv("WAYLAND_DISPLAY", "");
        qputenv("DISPLAY", ":7");
        auto first = toolkit::createInstanceLock({dir.path()});
        // ":8.0" keys as "_8" with the screen number dropped, which is not "_7", so the two locks
        // do not meet.
        qputenv("DISPLAY", ":8.0");
        auto second = toolkit::createInstanceLock({dir.path()});
        QCOMPARE(first->tryAcquire(), State::Acquired);
        QCOMPARE(second->tryAcquire(), State::Acquired);
    }

    // One local X server under two of its names is one desktop: one lock.
    void twoNamesOfOneDisplayShareTheLock()
    {
        QTemporaryDir dir;
        qputenv("WAYLAND_DISPLAY", "");
        qputenv("DISPLAY", ":93");
        auto first = toolkit::createInstanceLock({dir.path()});
        // "unix:93" keys as "_93" just as ":93" does, so the second lock finds the first's file.
        qputenv("DISPLAY", "unix:93");
        auto second = toolkit::createInstanceLock({dir.path()});
        QCOMPARE(first->tryAcquire(), State::Acquired);
        QCOMPARE(second->tryAcquire(), State::HeldElsewhere);
    }

    // A folder where no lock can be made is passed over: the next folder holds the lock, and
    // another instance finds it there. With no usable folder at all the answer is Unavailable,
    // never "another instance runs".
    void unusableFolderFallsBack()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // A folder under a regular file cannot be created, whoever runs the test (root too).
        const QString blocked = dir.filePath(QStringLiteral("file/run"));
        const QString second = dir.filePath(QStringLiteral("cache"));
        // The blocked folder comes first, so the lock has to be made in the second one.
        auto first = toolkit::createInstanceLock({blocked, second});
        auto other = toolkit::createInstanceLock({blocked, second});
        QCOMPARE(first->tryAcquire(), State::Acquired);
        // Something now exists in the fallback folder, which shows the lock file landed there.
        QVERIFY(!QDir(second).isEmpty());
        QCOMPARE(other->tryAcquire(), State::HeldElsewhere);

        // Both candidates lie under the regular file, so neither can be created and no lock can
        // exist.
        auto none = toolkit::createInstanceLock({blocked, dir.filePath(QStringLiteral("file/x"))});
        QCOMPARE(none->tryAcquire(), State::Unavailable);
        // Release must be harmless on a lock that was never acquired.
        none->release();
    }

    void sessionKey_data()
    {
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QString>("key");
        QTest::newRow("x display") << QByteArray() << QByteArray(":0") << "_0";
        // The screen number after the dot is dropped and the colon becomes '_': ":0.1" gives "_0".
        QTest::newRow("screen number ignored") << QByteArray() << QByteArray(":0.1") << "_0";
        QTest::newRow("unix host is local") << QByteArray() << QByteArray("unix:93") << "_93";
        QTest::newRow("localhost is local")
            << QByteArray() << QByteArray("localhost:93.2") << "_93";
        // A remote host is kept in the key, with its dot and the colon each turned into '_'.
        QTest::newRow("remote x") << QByteArray() << QByteArray("host.example:10.0")
                                  << "host_example_10";
        QTest::newRow("wayland wins") << QByteArray("wayland-0") << QByteArray(":0") << "wayland-0";
        QTest::newRow("no display") << QByteArray() << QByteArray() << "nodisplay";
        // Each '.' and '/' becomes '_', six marks before "etc", so the key cannot point outside
        // the lock folder.
        QTest::newRow("no path tricks") << QByteArray("../../etc") << QByteArray() << "______etc";
        // The four-byte flower and the é each become one '_', giving "w__-1", while '-' is kept as
        // it is.
        QTest::newRow("one mark for a character outside the basic plane")
            << QByteArray("w\xF0\x9F\x8C\xB8é-1") << QByteArray() << "w__-1";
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
        // The stale file is given the name the lock for key "_3" uses, so the lock meets it rather
        // than making a fresh one.
        const QString path = dir.filePath(QStringLiteral("sorano-_3.lock"));
        // What a killed instance leaves: a lock file naming a process that no longer exists.
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // The lines are a process id, the program's name and this machine's host name, each ending
        // in a newline.
        stale.write("2147480000\nsorano\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        auto lock = toolkit::createInstanceLock({dir.path()});
        QCOMPARE(lock->tryAcquire(), State::Acquired);
    }
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instance_lock.moc"
