// The application object: the last-resort failure report and the immediate end of the program.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace toolkit {

class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    // Any failure that escapes an event handler is reported and ends the program.
    bool notify(QObject *receiver, QEvent *event) override;
};

// Runs before the program ends through endProgram (for example, releasing the instance lock).
void atProgramEnd(std::function<void()> cleanup);

// Ends the program at once: no further handler runs and every window goes with it.
[[noreturn]] void endProgram(int exitCode = 0);

// Replaces how endProgram leaves, after the cleanups; the replacement must not return (tests
// throw from it). An empty one restores the real end.
void setProgramEnd(std::function<void(int)> end);

// Shows the failure's number and description in the program's style, then ends the program.
[[noreturn]] void reportUncaught(const std::exception &failure);
[[noreturn]] void reportUncaught();

// Runs a handler whose failures are left to the final report.
template<class F> void runHandler(F &&handlerBody)
{
    try {
        handlerBody();
    } catch (const std::exception &e) {
        reportUncaught(e);
    } catch (...) {
        reportUncaught();
    }
}

// Runs a handler that ends silently on any failure; what was done before it stays done.
// Returns false when the body failed.
template<class F> bool runSilently(F &&handlerBody)
{
    try {
        handlerBody();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace toolkit
