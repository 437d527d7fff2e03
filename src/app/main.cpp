// Sorano: month-calendar wallpapers from built-in pictures.
#include "app/command_line.h"
#include "app/frmcal.h"
#include "app/refresh.h"
#include "toolkit/application.h"
#include "toolkit/clock.h"
#include "toolkit/first_frame.h"
#include "toolkit/messagebox.h"

int main(int argc, char **argv)
{
    // With arguments Sorano does one job for a script, without a window, and ends.
    if (argc > 1)
        return cli::main(argc, argv);

    toolkit::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Sorano"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Sorano"));
    QGuiApplication::setDesktopFileName(QStringLiteral("sorano"));
    toolkit::installMessageLogFromEnvironment();
    toolkit::installTodayFromEnvironment();

    int status = 0;
    toolkit::runHandler([&] {
        // The first picture decodes on a worker while the window and its fonts are set up.
        modSystem::PrefetchFirstPicture();
        frmCal &cal = frmCal::instance();
        if (!cal.Form_Load())
            return;
        toolkit::exitAfterFirstFrameIfAsked(&cal, [] { toolkit::endProgram(0); });
        cal.show();
        status = QApplication::exec();
    });
    return status;
}
