/*
 * Runs the open and save dialog behind ShowFileDlg. prepare checks and rewrites the caller's
 * arguments, a Request is built from what it returns, and then either the runner installed by
 * setRunner or the real Qt dialog answers. resultText turns the chosen files into the returned
 * text. Refusals from prepare and any exception are shown in a message box and give Failed.
 * LiteralNameDialog checks a typed name when the user accepts, before the dialog closes.
 */
#include "ui/wallpaper/file_dialog.h"

#include "ui/toolkit/messagebox.h"
#include "ui/wallpaper/routine_failure.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

namespace filedialog {

namespace {

Runner &replacement()
{
    // One runner shared by all calls and built on first use; while it is empty, the real dialog is
    // shown.
    static Runner runner;
    return runner;
}

} // namespace

// Qt's own dialog, which takes a typed name only as the user wrote it (typedNameRefusal). A
// native dialog has no such field and gives names as they are.
class LiteralNameDialog final : public QFileDialog
{
public:
    LiteralNameDialog(const Request &request)
        : QFileDialog(request.owner, request.title, request.directory)
        , traits_(request.traits)
    { }

    void accept() override
    {
        // The name field of Qt's dialog; it is not there while a native dialog is shown.
        if (const auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
            if (const auto refusal = typedNameRefusal(name->text(), traits_)) {
                toolkit::msgBox(*refusal, toolkit::mb::Exclamation, RoutineTitle);
                // Returning without calling the base accept keeps the dialog open so the user can
                // correct the name.
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    DialogTraits traits_;
};

QStringList runFileDialog(const Request &request)
{
    LiteralNameDialog dialog(request);
    dialog.setAcceptMode(request.traits.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // multiSelect takes precedence, so mustExist only matters for a single file.
    if (request.traits.multiSelect)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode(request.traits.mustExist ? QFileDialog::ExistingFile
                                                    : QFileDialog::AnyFile);
    dialog.setNameFilters(request.nameFilters);
    if (!request.nameFilters.isEmpty())
        dialog.selectNameFilter(request.nameFilters.constFirst());
    // Qt's options are negative ("Dont…"), so the traits are inverted.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.traits.confirmOverwrite);
    dialog.setOption(QFileDialog::DontResolveSymlinks, !request.traits.resolveSymlinks);
    // Only the owner's window waits for the answer, as with the system's own dialogs.
    dialog.setWindowModality(request.owner ? Qt::WindowModal : Qt::ApplicationModal);
    // Cancelling or closing gives an empty list, which resultText receives just as it would from a
    // runner.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

void setRunner(Runner runner)
{
    replacement() = std::move(runner);
}

} // namespace filedialog

namespace modSystem {

QString ShowFileDlg(short kind, QWidget *owner, QString &filter, QString &initialDir,
                    QString &title, int style, int common, short layout)
{
    try {
        const auto checked
            = filedialog::prepare(kind, filter, initialDir, title, style, common, layout,
                                  QDir::toNativeSeparators(QDir::currentPath()));
        // prepare gives either a Refusal or a Prepared, so after this branch std::get below finds
        // a Prepared.
        if (const auto *refusal = std::get_if<filedialog::Refusal>(&checked)) {
            toolkit::msgBox(refusal->text, refusal->flags, refusal->title);
            return filedialog::Failed;
        }
        const auto &prepared = std::get<filedialog::Prepared>(checked);
        filedialog::Request request;
        request.kind = kind;
        request.owner = owner;
        for (const filedialog::FilterPair &pair : prepared.filters)
            request.nameFilters.append(filedialog::nameFilter(pair));
        request.directory = initialDir;
        request.title = title;
        request.traits = filedialog::dialogTraits(kind, prepared.flags);
        // The runner is read on each call, so a runner installed by setRunner takes effect from
        // the next dialog.
        const filedialog::Runner &runner = filedialog::replacement();
        return filedialog::resultText(runner ? runner(request)
                                             : filedialog::runFileDialog(request));
    } catch (...) {
        wallpaper::showRoutineFailure(std::current_exception(), filedialog::RoutineTitle);
        return filedialog::Failed;
    }
}

} // namespace modSystem
