// sorano-reader: reads and fetches the user's calendars for the program, in a process of its own
// under the limits the program starts it with, so that no calendar or server can take the window
// down or keep libical and the network in its memory. Spoken to over stdin and stdout only.
#include "core/calendar/reader_service.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char **argv)
{
    // Nothing but frames goes to stdout; Qt's notes would only be lost in the program's log.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Sorano"));
    // By their descriptors: a FILE's buffer would hold an answer back until the reader ends.
    QFile in, out;
    if (!in.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered)
        || !out.open(1, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 2;
    return events::serveReader(in, out);
}
