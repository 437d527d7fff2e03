// Runs the helper programs of the desktops: argument lists, never a shell, always a time limit.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace wallpaper::desktop {

struct ProgramResult
{
    bool ok = false; // started, ended by itself in time, exit code 0
    QByteArray output; // standard output
    QString failure; // why not ok, naming the program; empty when ok
};

// Runs program (looked up on PATH) with arguments and no input, waiting at most timeoutMs.
// A program still running then is killed. Fails when the program is missing (the failure names
// the Debian package that has it), cannot start, times out, crashes or ends with a non-zero
// exit code (its error output goes into failure).
ProgramResult runProgram(const QString &program, const QStringList &arguments,
                         int timeoutMs = 10000);

// True when program can be found on PATH.
bool programAvailable(const QString &program);

// Why program cannot be run: it is not installed, and on Debian this package has it.
QString missingProgram(const QString &program);

} // namespace wallpaper::desktop
