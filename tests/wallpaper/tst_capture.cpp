#include "support/program_state.h"
#include "ui/appearance/size_mode.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/messagebox.h"
#include "ui/wallpaper/capture.h"
#include "ui/wallpaper/capture_pause.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>

namespace {

// A picture no two places of which look alike.
QImage gradient(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 64 + (y / 256) * 16));
    }
    return image;
}

} // namespace

class TestCapture : public QObject
{
    Q_OBJECT

    std::unique_ptr<frmCal> cal;
    std::unique_ptr<frmPop> pop;
    QList<toolkit::MessageRequest> boxes;

private Q_SLOTS:
    void init()
    {
        fixture::resetState();
        cal = std::make_unique<frmCal>(toolkit::noInstanceLock());
        pop = std::make_unique<frmPop>();
        boxes.clear();
        toolkit::setMessageHandler([this](const toolkit::MessageRequest &r) {
            boxes.append(r);
            return toolkit::id::Ok;
        });
    }
    void cleanup()
    {
        toolkit::setMessageHandler({});
        pop.reset();
        cal.reset();
    }

    // The bitmap has the client area's size in pixels, however the screen scales (this test
    // runs at a scale factor of 2), and shows what the window shows.
    void bitmapOfTheClientArea_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("size");
        QTest::newRow("800 x 600") << 2 << QSize(800, 600);
        QTest::newRow("1024 x 768") << 3 << QSize(1024, 768);
    }
    void bitmapOfTheClientArea()
    {
        QFETCH(int, mode);
        QFETCH(QSize, size);
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        const QImage picture = gradient(size);
        cal->imgPic->setPicture(picture);
        modSystem::CurSize = std::uint8_t(mode);
        modSystem::CurPos = 5;
        modSystem::ApplySizeMode(mode, true);
        cal->lblYM->setCaption(QStringLiteral("2026 年 12 月"));
        cal->show();

        QVERIFY(modCapture::OleSetSub());
        QVERIFY(boxes.isEmpty());
        const QImage shot = modCapture::clipboardCapture();
        QCOMPARE(shot.size(), size);
        QCOMPARE(shot.devicePixelRatio(), 1.0);
        // Away from the calendar the picture shows as it is (drawn stretched over 2 more pixels
        // across, so a step of at most a few levels).
        for (QPoint p : {QPoint(5, 5), QPoint(300, 200), QPoint(10, size.height() - 10)}) {
            const QColor got = shot.pixelColor(p), want = picture.pixelColor(p);
            QVERIFY2(qAbs(got.red() - want.red()) <= 3 && qAbs(got.green() - want.green()) <= 3
                         && qAbs(got.blue() - want.blue()) <= 3,
                     qPrintable(QStringLiteral("at %1,%2").arg(p.x()).arg(p.y())));
        }
        // The calendar's text is there: the title differs from the picture beneath it.
        const QRect title = cal->lblYM->geometry();
        int differing = 0;
        for (int y = title.top(); y <= title.bottom(); ++y) {
            for (int x = title.left(); x <= title.right(); ++x)
                differing += shot.pixel(x, y) != picture.pixel(x, y) ? 1 : 0;
        }
        QVERIFY2(differing > 30, qPrintable(QString::number(differing)));
    }

    // Each call replaces the clipboard with a fresh bitmap; what another program puts there
    // afterwards is never taken for a capture.
    void clipboardHoldsTheLatestCapture()
    {
        cal->imgPic->setPicture(gradient(QSize(800, 600)));
        modSystem::ApplySizeMode(2, false);
        QVERIFY(modCapture::OleSetSub());
        const QImage first = modCapture::clipboardCapture();
        QImage red(800, 600, QImage::Format_RGB32);
        red.fill(Qt::red);
        cal->imgPic->setPicture(red);
        QVERIFY(modCapture::OleSetSub());
        const QImage second = modCapture::clipboardCapture();
        QVERIFY(first != second);
        QCOMPARE(second.pixelColor(5, 5), QColor(Qt::red));
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());

        QGuiApplication::clipboard()->setImage(red); // the same picture, but not ours
        QVERIFY(modCapture::clipboardCapture().isNull());
        QGuiApplication::clipboard()->setText(QStringLiteral("text"));
        QVERIFY(modCapture::clipboardCapture().isNull());
    }

    // A text cursor in the window must not end up in the picture.
    void focusedFieldLosesItsCursor()
    {
        cal->show();
        cal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(cal.get()));
        cal->cboYear->lineEdit()->setFocus();
        QVERIFY(cal->cboYear->lineEdit()->hasFocus());
        QVERIFY(modCapture::OleSetSub());
        QVERIFY(!cal->cboYear->lineEdit()->hasFocus());
    }

    // A window without a client area gives no bitmap: the failure is told, the clipboard kept.
    void failureIsReported()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        cal->setMinimumSize(0, 0);
        cal->resize(0, 0);
        if (!cal->size().isEmpty())
            QSKIP("the window system keeps a minimum window size");
        QVERIFY(!modCapture::OleSetSub());
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.startsWith(QStringLiteral("エラーNo:5内容")));
        QCOMPARE(boxes[0].flags, 48);
        QCOMPARE(boxes[0].title, QStringLiteral("OleSetSub Ver.1.0"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(modCapture::clipboardCapture().isNull());
    }

    // The real pause: about three seconds by the elapsed-time clock, with events handled.
    void pauseLetsEventsFlow()
    {
        bool ran = false;
        QTimer::singleShot(200, this, [&] { ran = true; });
        QElapsedTimer t;
        t.start();
        wallpaper::pauseBeforeCapture();
        const qint64 ms = t.elapsed();
        QVERIFY(ran);
        QVERIFY2(ms >= 2900 && ms < 4000, qPrintable(QString::number(ms)));
    }
};

int main(int argc, char **argv)
{
    // The capture must not follow the screen's scaling: run scaled.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestCapture test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_capture.moc"
