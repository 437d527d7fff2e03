// What a user does on the test display (keys, clicks through xdotool) and a look into the files
// the program writes, shared by the end-to-end tests of the menu.
#pragma once

#include <QFile>
#include <QProcess>
#include <QTest>

namespace e2e {

// Runs xdotool with args on the display the program runs on; its output, after letting the
// program react. A failing run fails the test.
inline QString xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    [&] {
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
    }();
    QTest::qWait(400); // let the program react before the next step
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline void key(const QString &name, int times = 1)
{
    for (int i = 0; i < times; ++i)
        xdotool({QStringLiteral("key"), name});
}

// Bits per pixel of a Windows bitmap file; 0 when it is none.
inline quint16 bitsPerPixel(const QString &bmp)
{
    QFile f(bmp);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = f.read(30);
    if (header.size() < 30 || !header.startsWith("BM"))
        return 0;
    return quint16(uchar(header[28]) | (uchar(header[29]) << 8));
}

} // namespace e2e
