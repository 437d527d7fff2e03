// Sorano: month-calendar wallpapers from built-in pictures.
#include "app/command_line.h"
#include "app/form_events.h"
#include "app/refresh.h"
#include "core/toolkit/clock.h"
#include "core/toolkit/desktop_session.h"
#include "ui/forms/appinfo.h"
#include "ui/forms/frmcal.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/first_frame.h"
#include "ui/toolkit/messagebox.h"
#include "ui/toolkit/qt_translations.h"

#include <QIcon>
#include <QLocale>

#include <cstdio>

int main(int argc, char **argv)
{
    // With arguments Sorano does one job for a script, without a window, and ends; it needs no
    // display for that.
    if (argc > 1)
        return cli::main(argc, argv);

    // Without a display Qt aborts at start with advice about reinstalling; say what is missing.
    if (!toolkit::hasDesktopSession()) {
        const QString text = toolkit::noDesktopSessionText(QLocale::system().uiLanguages());
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return 1;
    }

    toolkit::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Sorano"));
    // No application display name: Qt would append it to every window title ("... — Sorano"),
    // and the window manager must show the program's caption as it is.
    QGuiApplication::setDesktopFileName(appinfo::DesktopId);
    toolkit::loadQtTranslations(app);
    toolkit::installMessageLogFromEnvironment();
    toolkit::installTodayFromEnvironment();

    int status = 0;
    toolkit::runHandler([&] {
        // The lock comes first: a refused start reads no file and decodes nothing.
        std::unique_ptr<toolkit::InstanceLock> lock = toolkit::createInstanceLock();
        if (!frmCal::claimInstance(lock))
            return;
        program::connectForms();
        // The first picture decodes on a worker while the window and its fonts are set up.
        modSystem::PrefetchFirstPicture();
        frmCal &cal = frmCal::instance(std::move(lock));
        if (!cal.Form_Load())
            return;
        // The icon's pictures cost a few per cent of the start: the window list gets them once
        // the first frame is on screen.
        toolkit::afterFirstPaint(&cal, [] {
            QIcon icon;
            for (const int size : {16, 32, 48, 64, 128, 256})
                icon.addFile(QStringLiteral(":/icons/sorano-%1.png").arg(size), QSize(size, size));
            QGuiApplication::setWindowIcon(icon);
        });
        toolkit::exitAfterFirstFrameIfAsked(&cal, [] { toolkit::endProgram(0); });
        cal.show();
        status = QApplication::exec();
    });
    return status;
}
