// The month refresh on a shown main window, once the month's picture has been decoded.
// Run with -median 9 for the median of nine runs.
#include "app/frmcal.h"
#include "app/frmpop.h"
#include "app/modsystem.h"
#include "app/refresh.h"
#include "toolkit/clock.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

} // namespace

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
        modSystem::AppDir = dir.path() + QLatin1Char('/');
        frmPop pop;
        frmCal cal(toolkit::noInstanceLock());
        modSystem::InitialMonthSelection();
        cal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cal));
        modSystem::RefreshMonth(); // the picture is decoded from here on
        QBENCHMARK {
            modSystem::RefreshMonth();
        }
    }
};

QTEST_MAIN(BenchRefresh)
#include "bench_refresh.moc"
