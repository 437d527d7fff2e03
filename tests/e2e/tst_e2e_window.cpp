// The built program on a real X display: where its window is, how big, and what it shows.
#include "program.h"
#include "x11_close.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStandardPaths>

#include <functional>

namespace {

// Xvfb runs with a black root window, so anything else on screen is ours.
bool isRoot(QRgb c)
{
    return qRed(c) < 8 && qGreen(c) < 8 && qBlue(c) < 8;
}

int countPixels(const QImage &shot, const QRect &area, const std::function<bool(QRgb)> &test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(shot.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

// Share of a rectangle's pixels that are not the bare root window.
double coverage(const QImage &shot, const QRect &area)
{
    return double(countPixels(shot, area, [](QRgb c) { return !isRoot(c); }))
        / (area.width() * area.height());
}

// The default colours of the calendar's text: black weekdays, light red holidays, light blue
// Saturdays (anti-aliased edges aside).
bool isWeekdayText(QRgb c)
{
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool isHolidayText(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 70 && qBlue(c) < 70;
}
bool isSaturdayText(QRgb c)
{
    return qBlue(c) > 200 && qRed(c) < 70 && qGreen(c) < 70;
}

// _NET_WM_NAME, the title a window manager shows, of every visible window whose name starts
// with "Sorano", as xprop reads it.
QStringList windowNames()
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--name"), QStringLiteral("^Sorano")});
    if (!search.waitForFinished(10000))
        return {};
    QStringList names;
    const QStringList ids
        = QString::fromUtf8(search.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &id : ids) {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_NAME")});
        if (!xprop.waitForFinished(10000))
            return {};
        // _NET_WM_NAME(UTF8_STRING) = "..."
        const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
        const qsizetype quote = line.indexOf(u'"');
        names << (quote < 0 ? line : line.mid(quote + 1).chopped(1));
    }
    names.sort();
    return names;
}

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

} // namespace

class TestE2eWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
                 "run under xvfb-run with a black root window (-br)");
        QVERIFY(isRoot(grabScreen().pixel(5, 5)));
    }

    void windowShowsTodaysMonth_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("calendar");
        QTest::newRow("no settings file: 800 x 600, bottom right")
            << QByteArray() << QSize(800, 600) << QRect(600, 350, 200, 250);
        QByteArray topLeftLarge = "[SIZE]\nSIZE=3\n[POS]\n";
        for (int m = 1; m <= 12; ++m)
            topLeftLarge += QByteArray::number(m) + "=0\n";
        QTest::newRow("1024 x 768, top left")
            << topLeftLarge << QSize(1024, 768) << QRect(0, 0, 250, 260);
    }
    void windowShowsTodaysMonth()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QSize, size);
        QFETCH(QRect, calendar);
        QTemporaryDir home;
        e2e::Program program(home.path());
        if (!settings.isEmpty())
            program.writeSettings(settings);
        QProcess sorano;
        program.start(sorano);
        QVERIFY(sorano.waitForStarted());
        const auto stop = qScopeGuard([&sorano] {
            sorano.kill();
            sorano.waitForFinished(5000);
        });

        QImage shot;
        QTRY_VERIFY_WITH_TIMEOUT(coverage(shot = grabScreen(), QRect(QPoint(0, 0), size)) > 0.99,
                                 15000);
        QTest::qWait(300); // let the first frame settle
        shot = grabScreen();
        const QString out = QStringLiteral(SCREENSHOT_DIR "/e2e_window_%1x%2.png")
                                .arg(size.width())
                                .arg(size.height());
        shot.save(out);
        qInfo("screenshot: %s", qPrintable(out));

        // Borderless at the top-left corner, exactly the mode's size: drawn right up to its
        // edges, nothing beyond them.
        QVERIFY(coverage(shot, QRect(size.width() - 1, 0, 1, size.height())) > 0.99);
        QVERIFY(coverage(shot, QRect(0, size.height() - 1, size.width(), 1)) > 0.99);
        QCOMPARE(coverage(shot, QRect(size.width(), 0, 40, size.height())), 0.0);
        QCOMPARE(coverage(shot, QRect(0, size.height(), size.width(), 40)), 0.0);

        // The month is on show where the settings put it: day numbers in the three colours.
        QVERIFY(countPixels(shot, calendar, isWeekdayText) > 300);
        QVERIFY(countPixels(shot, calendar, isHolidayText) > 40);
        QVERIFY(countPixels(shot, calendar, isSaturdayText) > 40);

        QVERIFY(program.messages().isEmpty());
        QCOMPARE(sorano.state(), QProcess::Running);

        // The close request of a window manager ends the program at once, without a question,
        // and gives up the instance lock.
        QVERIFY(requestClose("Sorano(Free) Ver.1.1"));
        QVERIFY(sorano.waitForFinished(5000));
        QCOMPARE(sorano.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sorano.exitCode(), 0);
        QVERIFY(program.messages().isEmpty());
        QCOMPARE(program.lockOwnerPid(), QString());
    }

    // The window manager shows the caption as it is, with nothing appended, for the main window
    // and for a message box (the refusal of a second start).
    void windowManagerSeesTheExactTitle()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            QSKIP("xdotool or xprop is not installed (scripts/setup --test installs them)");
        QTemporaryDir home;
        e2e::Program program(home.path());
        QProcess first;
        program.start(first);
        QVERIFY(first.waitForStarted());
        const auto stopFirst = qScopeGuard([&first] {
            first.kill();
            first.waitForFinished(5000);
        });
        const QString title = QStringLiteral("Sorano(Free) Ver.1.1");
        QTRY_COMPARE_WITH_TIMEOUT(windowNames(), QStringList {title}, 15000);

        // Shown for real, not written to the log.
        program.extraEnvironment.insert(QStringLiteral("SORANO_MESSAGE_LOG"), QString());
        QProcess second;
        program.start(second);
        QVERIFY(second.waitForStarted());
        const auto stopSecond = qScopeGuard([&second] {
            second.kill();
            second.waitForFinished(5000);
        });
        QTRY_COMPARE_WITH_TIMEOUT(windowNames(), (QStringList {title, title}), 15000);
    }
};

QTEST_MAIN(TestE2eWindow)
#include "tst_e2e_window.moc"
