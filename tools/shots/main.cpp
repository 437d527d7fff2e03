// Shows the real main window at every calendar position in both sizes and saves what it shows.
//   sorano_shots [--pictures <dir>] [--month <yyyy/mm>] <output dir>
// Run it on a real display (xvfb-run -a -s "-screen 0 1280x1024x24" sorano_shots /tmp/shots):
// the files are named mode<2|3>_pos<1..5>.png, plus mode<2|3>_title.png with the selectors
// replaced by the printed title as in a wallpaper. --pictures takes the artwork generator's
// output folder (picture<n>_<w>x<h>.jpg); without it the window shows its placeholder sky.

#include "core/appearance/size_table.h"
#include "ui/appearance/size_mode.h"
#include "ui/calendar/fill_month.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/modsystem.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QTextStream>
#include <QThread>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser args;
    args.addHelpOption();
    args.addOption({QStringLiteral("pictures"), QStringLiteral("Folder of the painted pictures."),
                    QStringLiteral("dir")});
    args.addOption({QStringLiteral("month"), QStringLiteral("Month to show, yyyy/mm."),
                    QStringLiteral("month"), QStringLiteral("2004/05")});
    args.addPositionalArgument(QStringLiteral("output"), QStringLiteral("Folder for the PNGs."));
    args.process(app);
    QTextStream err(stderr);
    if (args.positionalArguments().size() != 1) {
        err << "usage: sorano_shots [--pictures <dir>] [--month yyyy/mm] <output dir>\n";
        return 2;
    }
    const QDir out(args.positionalArguments().constFirst());
    if (!QDir().mkpath(out.path())) {
        err << out.path() << ": cannot create the folder\n";
        return 1;
    }
    const QStringList month = args.value(QStringLiteral("month")).split(u'/');
    if (month.size() != 2) {
        err << "--month wants yyyy/mm\n";
        return 2;
    }

    frmCal cal(toolkit::noInstanceLock());
    modSystem::MonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The colours of the sample settings: black weekdays, blue Saturdays, red holidays.
    modSystem::WeekdayColor = 0;
    modSystem::SaturdayColor = 9;
    modSystem::HolidayColor = 12;
    cal.cboYear->setText(month[0]);
    cal.cboMonth->setText(month[1]);
    modSystem::FillMonth();
    cal.show();

    int failures = 0;
    const auto shoot = [&](const QString &name) {
        settle();
        const QImage shot = cal.grab().toImage();
        const QString path = out.filePath(name);
        if (!shot.save(path)) {
            err << path << ": not written\n";
            ++failures;
        }
    };
    for (int mode : {2, 3}) {
        const auto size = appearance::modeSize(mode);
        if (args.isSet(QStringLiteral("pictures"))) {
            const QString file = QDir(args.value(QStringLiteral("pictures")))
                                     .filePath(QStringLiteral("picture%1_%2x%3.jpg")
                                                   .arg(mode == 2 ? 1 : 4)
                                                   .arg(size->pictureWidth)
                                                   .arg(size->pictureHeight));
            const QImage picture(file);
            if (picture.isNull())
                err << file << ": no picture, the placeholder shows\n";
            cal.imgPic->setPicture(picture);
        }
        modSystem::CurSize = std::uint8_t(mode);
        for (int position = 1; position <= 5; ++position) {
            modSystem::CurPos = position;
            modSystem::ApplySizeMode(mode, false);
            modSystem::ScaleCalendar(size->factor, position);
            shoot(QStringLiteral("mode%1_pos%2.png").arg(mode).arg(position));
        }
        // As a wallpaper is rendered: the title in place of the selectors.
        modSystem::ApplySizeMode(mode, true);
        modSystem::ShowSelectors(false);
        cal.lblYM->setCaption(QStringLiteral("%1年 %2月").arg(month[0], month[1]));
        shoot(QStringLiteral("mode%1_title.png").arg(mode));
        cal.lblYM->setCaption(QString());
    }
    return failures == 0 ? 0 : 1;
}
