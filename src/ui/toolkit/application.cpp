#include "ui/toolkit/application.h"

#include "core/toolkit/errors.h"
#include "ui/toolkit/messagebox.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace toolkit {

namespace {

std::vector<std::function<void()>> &cleanups()
{
    static std::vector<std::function<void()>> list;
    return list;
}

std::function<void(int)> &programEnd()
{
    static std::function<void(int)> end;
    return end;
}

bool &reporting()
{
    static bool inReport = false;
    return inReport;
}

[[noreturn]] void report(int number, const QString &description)
{
    // A failure while the report is on screen must not stack a second report on it.
    if (!reporting()) {
        reporting() = true;
        std::fprintf(stderr, "sorano: run-time error %d: %s\n", number,
                     description.toLocal8Bit().constData());
        msgBox(QStringLiteral("実行時エラー '%1':\n\n%2").arg(number).arg(description),
               mb::Critical);
    }
    endProgram(1);
}

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportUncaught(e);
    } catch (...) {
        reportUncaught();
    }
}

void setProgramEnd(std::function<void(int)> end)
{
    programEnd() = std::move(end);
}

void atProgramEnd(std::function<void()> cleanup)
{
    cleanups().push_back(std::move(cleanup));
}

void endProgram(int exitCode)
{
    for (auto it = cleanups().rbegin(); it != cleanups().rend(); ++it)
        (*it)();
    std::fflush(nullptr);
    if (programEnd())
        programEnd()(exitCode);
    // Leave without unwinding: the caller may sit deep inside a nested event loop (a message
    // box, a dialog), and nothing after this point may run.
    std::_Exit(exitCode);
}

void reportUncaught(const std::exception &failure)
{
    if (const auto *e = dynamic_cast<const RuntimeError *>(&failure))
        report(e->number(), QString::fromUtf8(e->what()));
    report(err::Internal, QString::fromUtf8(failure.what()));
}

void reportUncaught()
{
    report(err::Internal, QString::fromStdString(describeError(err::Internal)));
}

} // namespace toolkit
