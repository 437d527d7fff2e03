// The program's dialog for choosing a file to open or to save.
#pragma once

#include "core/wallpaper/file_dialog_rules.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace modSystem {

// kind 1 opens, 2 saves. filter holds description|pattern pairs ("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp") and
// is rewritten to its NUL-separated form; an empty initialDir becomes the current folder and an
// empty title the kind's caption, both written back. style, common and layout choose the
// options (file_dialog_rules.h). The dialog is modal to owner's window, shows the pairs with the
// first selected, starts in initialDir and returns the chosen file's full path (of any length),
// or "CANCEL". Wrong arguments and failures are shown in a message box first and give "ERROR".
QString ShowFileDlg(short kind, QWidget *owner, QString &filter, QString &initialDir,
                    QString &title, int style, int common, short layout);

} // namespace modSystem

namespace filedialog {

// What the dialog is asked to show, once the arguments have passed their checks.
struct Request
{
    short kind = 0;
    QWidget *owner = nullptr;
    QStringList nameFilters; // as Qt shows them; the first is selected
    QString directory;
    QString title;
    DialogTraits traits;
};

// Shows the dialog and returns the chosen files; none when the user cancelled.
using Runner = std::function<QStringList(const Request &)>;

// The real dialog: a modal Qt file dialog.
QStringList runFileDialog(const Request &request);

// Puts runner in place of the real dialog (tests answer without a window); an empty one
// restores the real dialog.
void setRunner(Runner runner);

} // namespace filedialog
