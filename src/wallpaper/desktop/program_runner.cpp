/*
 * Runs an external program synchronously, found through the executable search path, and turns each
 * way it can go wrong into a one-line failure: not found, not started, too slow, crashed or
 * nonzero exit. programAvailable uses the same lookup, so a caller can choose among programs
 * before running one. Standard output is kept whatever the outcome.
 */
#include "wallpaper/desktop/program_runner.h"

#include <QProcess>
#include <QStandardPaths>

namespace wallpaper::desktop {

namespace {

// The first line of what the program said on its error output, for a message box.
QString firstLine(const QByteArray &text)
{
    // Trimmed before taking the first line, so leading blank lines do not yield an empty message.
    const QString s = QString::fromLocal8Bit(text).trimmed();
    return s.section(u'\n', 0, 0).trimmed();
}

} // namespace

bool programAvailable(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

ProgramResult runProgram(const QString &program, const QStringList &arguments, int timeoutMs)
{
    ProgramResult result;
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        result.failure
            = QStringLiteral("the program \"%1\" was not found; install it").arg(program);
        return result;
    }
    QProcess process;
    // Standard input is the null device, so a program that reads it sees end of input at once
    // instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(found, arguments);
    // timeoutMs is spent separately on starting and on finishing, so the whole wait can approach
    // twice it, plus one second after a kill.
    if (!process.waitForStarted(timeoutMs)) {
        result.failure
            = QStringLiteral("\"%1\" could not be started: %2").arg(program, process.errorString());
        return result;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        result.failure = QStringLiteral("\"%1\" did not finish within %2 seconds")
                             .arg(program)
                             .arg(timeoutMs / 1000.0);
        return result;
    }
    // Read on every path that gets here, so a caller can parse the output of a failed run.
    result.output = process.readAllStandardOutput();
    const QString said = firstLine(process.readAllStandardError());
    // Checked before the exit code, which means nothing after a crash.
    if (process.exitStatus() != QProcess::NormalExit) {
        result.failure = QStringLiteral("\"%1\" crashed").arg(program);
    } else if (process.exitCode() != 0) {
        result.failure
            = QStringLiteral("\"%1\" failed (exit code %2)").arg(program).arg(process.exitCode());
        if (!said.isEmpty())
            result.failure += QStringLiteral(": ") + said;
    } else {
        result.ok = true;
    }
    return result;
}

} // namespace wallpaper::desktop
