// The real program started where there is no display: one line in the user's language, status 1.
#include "../e2e/program.h"

class TestNoDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives environment pairs and the expected start of the single error line. The last
    // row sets LANG to English and LC_ALL to Japanese and expects Japanese, so LC_ALL takes
    // precedence.
    void saysItNeedsADesktop_data()
    {
        QTest::addColumn<QStringList>("locale"); // NAME=value pairs
        QTest::addColumn<QString>("start");
        QTest::newRow("C") << QStringList {"LANG=C"} << QStringLiteral("Sorano needs a desktop");
        QTest::newRow("English") << QStringList {"LANG=en_GB.UTF-8"}
                                 << QStringLiteral("Sorano needs a desktop");
        QTest::newRow("Japanese") << QStringList {"LANG=ja_JP.UTF-8"}
                                  << QStringLiteral("Soranoの起動にはデスクトップ環境が必要です");
        QTest::newRow("Japanese over English")
            << QStringList {"LANG=en_US.UTF-8", "LC_ALL=ja_JP.UTF-8"}
            << QStringLiteral("Soranoの起動にはデスクトップ環境が必要です");
    }
    void saysItNeedsADesktop()
    {
        QFETCH(QStringList, locale);
        QFETCH(QString, start);
        QTemporaryDir home;
        e2e::Program program(home.path());
        // Every display and locale variable is first set to empty, so the test machine's own
        // display or language cannot leak in; the row's pairs then overwrite some of them.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE",
                                 "LC_ALL", "LC_MESSAGES", "LANG"})
            program.extraEnvironment.insert(QString::fromLatin1(name), QString());
        for (const QString &pair : locale)
            program.extraEnvironment.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));

        program.forwardErrors = false;
        QProcess sorano;
        program.start(sorano);
        // Allows up to 10 seconds; a hang fails the test.
        QVERIFY(sorano.waitForFinished(10000));
        QCOMPARE(sorano.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sorano.exitCode(), 1);
        const QStringList lines
            = QString::fromUtf8(sorano.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        // Only the start is compared, so text may follow it; a failure prints the actual line.
        QVERIFY2(lines.first().startsWith(start), qPrintable(lines.first()));
        QVERIFY(sorano.readAllStandardOutput().isEmpty());
        // It ended before any window or lock.
        QVERIFY(program.messages().isEmpty());
        QCOMPARE(program.lockOwnerPid(), QString());
    }
};

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_no_display.moc"
