// Sorano: month-calendar wallpapers from built-in pictures.
#include "app/frmcal.h"
#include "app/refresh.h"
#include "toolkit/application.h"
#include "toolkit/first_frame.h"
#include "toolkit/messagebox.h"

int main(int argc, char **argv)
{
    toolkit::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Sorano"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Sorano"));
    QGuiApplication::setDesktopFileName(QStringLiteral("sorano"));
    toolkit::installMessageLogFromEnvironment();

    int status = 0;
    toolkit::runHandler([&] {
        // The lock comes first: a refused start reads no file and decodes nothing.
        std::unique_ptr<toolkit::InstanceLock> lock = toolkit::createInstanceLock();
        if (!frmCal::claimInstance(lock))
            return;
        // The first picture decodes on a worker while the window and its fonts are set up.
        modSystem::PrefetchFirstPicture();
        frmCal &cal = frmCal::instance(std::move(lock));
        if (!cal.Form_Load())
            return;
        toolkit::exitAfterFirstFrameIfAsked(&cal);
        cal.show();
        status = QApplication::exec();
    });
    return status;
}
