/*
 * Finds a helper program on PATH, runs it with an argument list and no input under a time limit,
 * and folds every way it can fail into one ProgramResult. runProgram resolves the path first, so a
 * missing program is reported through missingProgram, which adds the package from the table when
 * the name is listed there.
 */
#include "ui/wallpaper/desktop/program_runner.h"

#include <QProcess>
#include <QStandardPaths>

#include <utility>

namespace wallpaper::desktop {

namespace {

// The first line of what the program said on its error output, for a message box.
QString firstLine(const QByteArray &text)
{
    // Trimming before taking the first line skips leading blank lines, so "\n  bad value\nmore"
    // gives "bad value".
    const QString s = QString::fromLocal8Bit(text).trimmed();
    return s.section(u'\n', 0, 0).trimmed();
}

// The Debian packages of the desktops' tools that the backends run.
const std::pair<const char16_t *, const char16_t *> Packages[] = {
    {u"gsettings", u"libglib2.0-bin"}, {u"feh", u"feh"},
    {u"xwallpaper", u"xwallpaper"},    {u"swaymsg", u"sway"},
    {u"pcmanfm-qt", u"pcmanfm-qt"},    {u"pcmanfm", u"pcmanfm"},
};

} // namespace

QString missingProgram(const QString &program)
{
    for (const auto &[name, package] : Packages) {
        if (program == QStringView(name)) {
            return QStringLiteral("プログラム「%1」が見つかりません。パッケージ %2 を"
                                  "インストールしてください")
                .arg(program, QStringView(package).toString());
        }
    }
    // Names outside the table (matched exactly, case and all) get the message without a package.
    return QStringLiteral("プログラム「%1」が見つかりません").arg(program);
}

bool programAvailable(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

ProgramResult runProgram(const QString &program, const QStringList &arguments, int timeoutMs)
{
    ProgramResult result;
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        result.failure = missingProgram(program);
        return result;
    }
    QProcess process;
    // With the null device as input, a program that reads standard input sees end of file at once
    // instead of waiting out the time limit.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(found, arguments);
    if (!process.waitForStarted(timeoutMs)) {
        result.failure = QStringLiteral("「%1」を起動できませんでした: %2")
                             .arg(program, process.errorString());
        return result;
    }
    // timeoutMs applies again here, so a slow start followed by a slow finish can wait nearly
    // twice timeoutMs, plus up to a second after the kill.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        // timeoutMs 10000 shows as 10 and 2500 as 2.5.
        result.failure = QStringLiteral("「%1」が%2秒たっても終わりませんでした")
                             .arg(program)
                             .arg(timeoutMs / 1000.0);
        return result;
    }
    result.output = process.readAllStandardOutput();
    const QString said = firstLine(process.readAllStandardError());
    // Crashes are checked first because the exit code means nothing after an abnormal exit.
    if (process.exitStatus() != QProcess::NormalExit) {
        result.failure = QStringLiteral("「%1」が異常終了しました").arg(program);
    } else if (process.exitCode() != 0) {
        result.failure = QStringLiteral("「%1」が失敗しました（終了コード %2）")
                             .arg(program)
                             .arg(process.exitCode());
        // Error output goes into the failure only with a non-zero exit code; after a success it is
        // dropped.
        if (!said.isEmpty())
            result.failure += QStringLiteral(": ") + said;
    } else {
        result.ok = true;
    }
    return result;
}

} // namespace wallpaper::desktop
