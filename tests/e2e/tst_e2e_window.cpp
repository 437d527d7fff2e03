// The built program on a real X display: where its window is, how big, and that it is drawn.
#include "program.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace {

// Xvfb runs with a black root window, so anything else on screen is ours.
bool isRoot(QRgb c)
{
    return qRed(c) < 8 && qGreen(c) < 8 && qBlue(c) < 8;
}

// Share of a rectangle's pixels that are not the bare root window.
double coverage(const QImage &shot, const QRect &area)
{
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            drawn += isRoot(shot.pixel(x, y)) ? 0 : 1;
    }
    return double(drawn) / (area.width() * area.height());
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

    void borderlessWindowAtTopLeft()
    {
        QTemporaryDir home;
        e2e::Program program(home.path());
        QProcess sorano;
        program.start(sorano);
        QVERIFY(sorano.waitForStarted());

        QImage shot;
        QTRY_VERIFY_WITH_TIMEOUT(coverage(shot = grabScreen(), QRect(0, 0, 40, 40)) > 0.9, 15000);
        QTest::qWait(500); // let the first frame settle
        shot = grabScreen();
        const QString out = QStringLiteral(SCREENSHOT_DIR "/e2e_window.png");
        shot.save(out);
        qInfo("screenshot: %s", qPrintable(out));

        // The design-time client area, 641 x 480 pixels, with no frame or title bar around it:
        // drawn right up to its edges, and nothing drawn beyond them.
        const QSize size(641, 480);
        QVERIFY(coverage(shot, QRect(QPoint(0, 0), size)) > 0.99);
        QVERIFY(coverage(shot, QRect(size.width() - 1, 0, 1, size.height())) > 0.99);
        QVERIFY(coverage(shot, QRect(0, size.height() - 1, size.width(), 1)) > 0.99);
        QCOMPARE(coverage(shot, QRect(size.width(), 0, 40, size.height())), 0.0);
        QCOMPARE(coverage(shot, QRect(0, size.height(), size.width(), 40)), 0.0);
        QVERIFY(program.messages().isEmpty());
        QCOMPARE(sorano.state(), QProcess::Running);

        sorano.kill();
        sorano.waitForFinished(5000);
    }
};

QTEST_MAIN(TestE2eWindow)
#include "tst_e2e_window.moc"
