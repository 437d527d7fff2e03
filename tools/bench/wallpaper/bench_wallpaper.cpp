// The wallpaper generator from the end of its pause to the bitmap on disk, at 1024 x 768, on the
// real main window with the real window stage; the file dialog and the desktop are stand-ins.
//   bench_wallpaper [--runs N] [--png <file>] [--label-style 0|1|2] [--screen <W>x<H>]
// Prints the median and the range in milliseconds, then the same for the parts (capture into the
// clipboard, reading it back, writing the bitmap). --png keeps the last wallpaper as a PNG to
// look at. --screen also makes the wallpaper at that size the way the screen-size command does
// (rendered, then written), with the picture read from the disk cache (painted once first),
// and prints its ratio to the 1024 x 768 figure. Run offscreen (QT_QPA_PLATFORM=offscreen) or on a
// display (xvfb-run -a ...).
#include "app/form_events.h"
#include "app/refresh.h"
#include "core/wallpaper/bitmap_file.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/messagebox.h"
#include "ui/wallpaper/capture.h"
#include "ui/wallpaper/capture_pause.h"
#include "ui/wallpaper/desktop/desktop_wallpaper.h"
#include "ui/wallpaper/file_dialog.h"
#include "ui/wallpaper/render.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// Never the user's desktop.
class NoDesktop : public wallpaper::DesktopWallpaper
{
public:
    QString name() const override { return QStringLiteral("none"); }
    wallpaper::SetResult setWallpaper(const QString &, wallpaper::Fit) override
    {
        return {false, QString()};
    }
};

QString summary(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return QStringLiteral("median %1 ms (%2 .. %3, %4 runs)")
        .arg(ms[ms.size() / 2], 0, 'f', 2)
        .arg(ms.front(), 0, 'f', 2)
        .arg(ms.back(), 0, 'f', 2)
        .arg(ms.size());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sorano-bench"));
    QCommandLineParser args;
    args.addHelpOption();
    args.addOption({QStringLiteral("runs"), QStringLiteral("Number of runs."), QStringLiteral("n"),
                    QStringLiteral("21")});
    args.addOption({QStringLiteral("png"), QStringLiteral("Keep the last wallpaper as this PNG."),
                    QStringLiteral("file")});
    args.addOption({QStringLiteral("label-style"),
                    QStringLiteral("Label style 0, 1 or 2 for the title."), QStringLiteral("n"),
                    QStringLiteral("0")});
    args.addOption({QStringLiteral("screen"),
                    QStringLiteral("Also the wallpaper at this size, e.g. 3840x2160."),
                    QStringLiteral("WxH")});
    args.process(app);
    const int runs = std::max(1, args.value(QStringLiteral("runs")).toInt());
    QTextStream out(stdout);

    QTemporaryDir dir;
    modSystem::resetState();
    // A pick and a command reach their handlers as in the program.
    program::connectForms();
    modSystem::AppDir = dir.path() + QLatin1Char('/');
    frmPop pop;
    frmCal cal(toolkit::noInstanceLock());
    modSystem::CalendarSettings = settings::defaultSettings();
    modSystem::MonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    cal.cboYear->setText(QStringLiteral("2026"));
    cal.cboMonth->setText(QStringLiteral("12"));
    modSystem::RefreshMonth();
    modSystem::LabelStyle = args.value(QStringLiteral("label-style")).toInt();
    cal.show();

    const QString file = dir.filePath(QStringLiteral("wallpaper.bmp"));
    wallpaper::setDesktopWallpaper(std::make_unique<NoDesktop>());
    filedialog::setRunner([&](const filedialog::Request &) { return QStringList {file}; });
    QElapsedTimer sincePause;
    std::vector<double> whole;
    wallpaper::setCapturePause([&] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents(); // let the window settle, as the real pause does
        sincePause.start();
    });
    toolkit::setMessageHandler([&](const toolkit::MessageRequest &r) {
        if (r.text == QStringLiteral("壁紙を生成しました。"))
            whole.push_back(double(sincePause.nsecsElapsed()) / 1e6);
        return toolkit::id::No;
    });

    for (int i = 0; i < runs; ++i)
        pop.m051_Click(3);
    if (whole.size() != std::size_t(runs) || QImage(file).size() != QSize(1024, 768)) {
        out << "the generator did not write the wallpaper\n";
        return 1;
    }
    out << "end of pause to file on disk, 1024 x 768: " << summary(whole) << "\n";

    if (args.isSet(QStringLiteral("png"))) {
        const QString png = args.value(QStringLiteral("png"));
        if (!QImage(file).save(png)) {
            out << png << ": not written\n";
            return 1;
        }
        out << "kept " << QFileInfo(png).absoluteFilePath() << "\n";
    }

    // The parts, on the window as the command leaves it (1024 x 768).
    std::vector<double> capture, readBack, write;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        modCapture::OleSetSub();
        capture.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        const QImage shot = modCapture::clipboardCapture();
        readBack.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        QString error;
        wallpaper::writeBitmap(shot, file, &error);
        write.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    out << "  capture to clipboard: " << summary(capture) << "\n";
    out << "  read back:            " << summary(readBack) << "\n";
    out << "  24-bit bitmap write:  " << summary(write) << "\n";

    if (args.isSet(QStringLiteral("screen"))) {
        const QStringList wh = args.value(QStringLiteral("screen")).split(u'x');
        const QSize size(wh.value(0).toInt(), wh.value(1).toInt());
        QElapsedTimer t;
        t.start();
        wallpaper::renderWallpaper(size, true); // paints, or reads the cache, once
        out << "first wallpaper at " << size.width() << " x " << size.height() << ": "
            << QString::number(double(t.nsecsElapsed()) / 1e6, 'f', 1) << " ms\n";
        std::vector<double> screen;
        for (int i = 0; i < runs; ++i) {
            wallpaper::forgetPaintings();
            t.restart();
            const QImage image = wallpaper::renderWallpaper(size, true);
            QString error;
            if (image.size() != size || !wallpaper::writeBitmap(image, file, &error)) {
                out << "the wallpaper at the screen's size was not written\n";
                return 1;
            }
            screen.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::sort(whole.begin(), whole.end());
        std::sort(screen.begin(), screen.end());
        out << "screen size, warm disk cache, to file on disk: " << summary(screen) << "\n";
        out << "  ratio to 1024 x 768: "
            << QString::number(screen[screen.size() / 2] / whole[whole.size() / 2], 'f', 2) << "\n";
    }

    return 0;
}
