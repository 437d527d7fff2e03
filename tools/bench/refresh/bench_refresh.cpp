// A month pick on a shown main window, from the pick to the painted window: the refresh and the
// paint it causes (pending events handled), once the pictures have been decoded. Picks
// alternate between two months, so every pick changes the picture, the colours and the grid.
// Run with -median 9 for the median of nine runs.
#include "app/form_events.h"
#include "app/refresh.h"
#include "core/toolkit/clock.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"

#include <QTemporaryDir>
#include <QTest>

class BenchRefresh : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refresh_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("800 x 600") << 2;
        QTest::newRow("1024 x 768") << 3;
    }
    void refresh()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        QFile ini(dir.filePath(QStringLiteral("Sorano.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[SIZE]\nSIZE=" + QByteArray::number(size) + "\n");
        ini.close();
        toolkit::ScopedClock clock({{}, [] { return QDate(2004, 5, 1); }, {}});
        modSystem::resetState();
        // A pick and a command reach their handlers as in the program.
        program::connectForms();
        modSystem::AppDir = dir.path() + QLatin1Char('/');
        frmPop pop;
        frmCal cal(toolkit::noInstanceLock());
        modSystem::InitialMonthSelection();
        cal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cal));
        const QString months[2] = {QStringLiteral("05"), QStringLiteral("06")};
        auto pick = [&](const QString &month) {
            cal.cboMonth->setText(month);
            cal.cboMonth_Click();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        };
        pick(months[1]); // both pictures are decoded from here on
        pick(months[0]);
        int next = 1;
        QBENCHMARK
        {
            pick(months[next]);
            next = 1 - next;
        }
    }
};

QTEST_MAIN(BenchRefresh)
#include "bench_refresh.moc"
