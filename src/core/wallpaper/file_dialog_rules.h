// The file dialog routine's rules without a window: argument checks, filter text, option flags.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

namespace filedialog {

// Dialog kinds as callers pass them.
constexpr short OpenDialog = 1;
constexpr short SaveDialog = 2;

// The option flags, with the values they have always had in the dialog record.
namespace ofn {
constexpr std::uint32_t ReadOnly = 0x1;
constexpr std::uint32_t OverwritePrompt = 0x2;
constexpr std::uint32_t HideReadOnly = 0x4;
constexpr std::uint32_t ShowHelp = 0x10;
constexpr std::uint32_t NoValidate = 0x100;
constexpr std::uint32_t AllowMultiSelect = 0x200;
constexpr std::uint32_t ExtensionDifferent = 0x400;
constexpr std::uint32_t PathMustExist = 0x800;
constexpr std::uint32_t FileMustExist = 0x1000;
constexpr std::uint32_t CreatePrompt = 0x2000;
constexpr std::uint32_t NoReadOnlyReturn = 0x8000;
constexpr std::uint32_t NoTestFileCreate = 0x10000;
constexpr std::uint32_t Explorer = 0x80000;
constexpr std::uint32_t NoDereferenceLinks = 0x100000;
} // namespace ofn

// The routine's own name on its error boxes, and its two result words.
inline const QString RoutineTitle = QStringLiteral("ShowFileDlg Ver.1.0");
inline const QString Cancelled = QStringLiteral("CANCEL");
inline const QString Failed = QStringLiteral("ERROR");

// Rows of the three option tables, 1-based. A row outside its table is a failure
// (RuntimeError 9), as any lookup past an array's bounds.
std::uint32_t openStyleFlag(int style); // 1..6
std::uint32_t saveStyleFlag(int style); // 1..4
std::uint32_t commonFlag(int common); // 1..3

// Every '|' becomes a NUL and one NUL is appended, so the list ends in two NULs once the
// terminating one is counted.
QString convertFilter(const QString &filter);

struct FilterPair
{
    QString description;
    QString pattern; // one or more patterns separated by ';'
    bool operator==(const FilterPair &) const = default;
};

// The description/pattern pairs of a converted filter, in order, up to the first empty part
// (where the dialog's list ends); a description left without a pattern there is no pair.
QList<FilterPair> filterPairs(const QString &converted);

// The pair as a Qt file dialog shows it: "description (patterns)", unless the description
// already ends with exactly those patterns in parentheses.
QString nameFilter(const FilterPair &pair);

// The caption of a dialog that was given none.
QString defaultTitle(short kind);

// A message box that ends the routine with "ERROR" before any dialog is shown.
struct Refusal
{
    QString text;
    int flags;
    QString title; // empty: the application's title
};

// Everything the dialog needs once the arguments have passed their checks.
struct Prepared
{
    std::uint32_t flags;
    QList<FilterPair> filters;
};

// Checks and completes the arguments as the routine does before it opens a dialog, in its
// order: kind, empty filter, the filter's conversion (written back), an empty initial folder
// (set to currentDir), an empty title (set to the kind's caption), common above 3, the style
// for the kind, the Explorer flag unless layout is 2. Arguments rewritten before a refusal
// stay rewritten. A style or common option below its table, or a save dialog with style 0,
// throws RuntimeError 9 from the table lookup.
std::variant<Refusal, Prepared> prepare(short kind, QString &filter, QString &initialDir,
                                        QString &title, int style, int common, short layout,
                                        const QString &currentDir);

// What the flags ask of a dialog, in the terms a Qt file dialog offers. Flags without a
// meaning there (help button, read-only box, Explorer look, validation) leave no trace.
struct DialogTraits
{
    bool save = false;
    bool multiSelect = false; // several existing files
    bool mustExist = false; // only an existing file can be chosen
    bool confirmOverwrite = false; // choosing an existing file to save asks first
    bool resolveSymlinks = true;
    bool operator==(const DialogTraits &) const = default;
};
DialogTraits dialogTraits(short kind, std::uint32_t flags);

// Why a name typed into a dialog that takes one file cannot be taken as it stands, or nothing.
// Qt's dialog reads double quotes as marks around several names ("a"b".bmp" would save b.bmp),
// so a name with a double quote is refused rather than turned into a file nobody named.
std::optional<QString> typedNameRefusal(const QString &typed, const DialogTraits &traits);

// The routine's result for the files a dialog returned: "CANCEL" for none; the full path of one
// file; for several (multi-select only) the folder and the names separated by NUL characters.
QString resultText(const QStringList &files);

// The folders a dialog saving a wallpaper may open in, in the order they are tried.
struct SaveFolders
{
    QString program; // the program's folder: a portable copy keeps its files beside itself
    QString data; // where the wallpaper setter writes kabe.bmp (GetWindowsDir); empty if unknown
    QString pictures; // the user's Pictures folder; empty if unknown
};

// The folder a dialog saving a wallpaper opens in: the first of folders' program, data and
// pictures that canWrite says can take a new file (an installed program's folder cannot, and a
// save there would only fail). When none can, the program's folder, as before: the dialog lets
// the user go elsewhere, and a save that fails says why.
QString saveDialogFolder(const SaveFolders &folders,
                         const std::function<bool(const QString &dir)> &canWrite);

} // namespace filedialog
