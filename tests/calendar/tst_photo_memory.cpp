// An 8000 x 6000 JPEG as a month's photo: shown at 1024 x 768 with the peak memory of the process
// less than 150 MiB above what it used before. Its own executable, so that no other test's peak
// counts.
#include "support/app_fixture.h"

#include "core/calendar/photo_source.h"

#include <QImageReader>
#include <QImageWriter>

using fixture::App;
using namespace Qt::StringLiterals;

namespace {

// A field of /proc/self/status in KiB, -1 when it cannot be read.
qint64 statusKiB(const QByteArray &field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Starts the peak (VmHWM) afresh at the present use; false where the kernel does not allow it.
bool resetPeak()
{
    QFile refs(u"/proc/self/clear_refs"_s);
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1 && refs.flush();
}

// A two-colour JPEG of size written row by row from a one-bit image (6 MB rather than 190 MB in
// memory, so making it does not raise the peak by itself).
bool writeLargeJpeg(const QString &path, QSize size)
{
    QImage bits(size, QImage::Format_Mono);
    bits.setColorTable({qRgb(200, 40, 40), qRgb(40, 80, 200)});
    for (int y = 0; y < size.height(); ++y) {
        uchar *line = bits.scanLine(y);
        // Blocks of 64 x 64 pixels in a checker pattern.
        const uchar fill = (y / 64) % 2 ? 0xFF : 0x00;
        for (qsizetype x = 0; x < bits.bytesPerLine(); ++x)
            line[x] = (x / 8) % 2 ? uchar(~fill) : fill;
    }
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    return writer.write(bits);
}

} // namespace

class TestPhotoMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void largePhotoStaysSmall()
    {
        QTemporaryDir files;
        const QString path = files.filePath(u"large.jpg"_s);
        QVERIFY(writeLargeJpeg(path, {8000, 6000}));
        QCOMPARE(QImageReader(path).size(), QSize(8000, 6000));

        // June first: May's photo is read only when May is picked.
        App app(QDate(2026, 6, 10),
                fixture::settingsFile(3, 0, "[OPTION]\nPhoto05=" + path.toUtf8() + "\n"));
        if (!resetPeak())
            QSKIP("the peak memory of a process cannot be reset on this system");
        const qint64 rest = statusKiB("VmRSS");
        QVERIFY(rest > 0);

        App::pick(app.cal.cboMonth, u"05"_s);
        const QImage shown = app.cal.imgPic->Picture();
        QImage window(app.cal.size(), QImage::Format_RGB32);
        app.cal.render(&window);
        const qint64 peak = statusKiB("VmHWM");

        QCOMPARE(shown.size(), QSize(1024, 768));
        QVERIFY(app.messages.shown.isEmpty());
        // 8000 x 6000 decoded whole would be 183 MiB on its own.
        const double grownMiB = double(peak - rest) / 1024.0;
        qInfo("rest %.1f MiB, peak %.1f MiB, grown %.1f MiB", double(rest) / 1024.0,
              double(peak) / 1024.0, grownMiB);
        QVERIFY2(grownMiB < 150, qPrintable(u"grew by %1 MiB"_s.arg(grownMiB)));
    }
};

QTEST_MAIN(TestPhotoMemory)
#include "tst_photo_memory.moc"
