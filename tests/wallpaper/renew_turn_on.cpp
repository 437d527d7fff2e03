// Turns renewing on for this program itself, as the option item does, and prints what came of it
// line by line: the program's path in hex, "on" or "off" (what is then in force), the error.
// The renewal test runs copies of it from folders whose names Qt cannot decode.
#include "ui/wallpaper/renew/auto_renew.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    using namespace wallpaper::renew;
    const QByteArray program = runningProgram();
    const std::unique_ptr<AutoRenew> renew = createAutoRenew();
    const Result done = renew->turnOn(program);
    std::printf("%s\n%s\n%s\n", program.toHex().constData(), renew->isOn() ? "on" : "off",
                done.error.toUtf8().constData());
    return 0;
}
