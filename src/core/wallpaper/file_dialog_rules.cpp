#include "core/wallpaper/file_dialog_rules.h"

#include "core/toolkit/errors.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace filedialog {

namespace {

constexpr std::array<std::uint32_t, 6> OpenStyles
    = {ofn::AllowMultiSelect,   ofn::CreatePrompt,     ofn::HideReadOnly,
       ofn::NoDereferenceLinks, ofn::NoReadOnlyReturn, ofn::ReadOnly};
constexpr std::array<std::uint32_t, 4> SaveStyles
    = {ofn::OverwritePrompt, ofn::ExtensionDifferent, ofn::FileMustExist, ofn::NoTestFileCreate};
constexpr std::array<std::uint32_t, 3> CommonOptions
    = {ofn::NoValidate, ofn::PathMustExist, ofn::ShowHelp};

template<std::size_t N> std::uint32_t row(const std::array<std::uint32_t, N> &table, int index)
{
    if (index < 1 || index > int(N))
        toolkit::raiseError(toolkit::err::SubscriptOutOfRange);
    return table[std::size_t(index - 1)];
}

// The box of a number out of range says nothing: it only stops the routine.
Refusal emptyBox()
{
    return {QString(), 0, QString()};
}

} // namespace

std::uint32_t openStyleFlag(int style)
{
    return row(OpenStyles, style);
}

std::uint32_t saveStyleFlag(int style)
{
    return row(SaveStyles, style);
}

std::uint32_t commonFlag(int common)
{
    return row(CommonOptions, common);
}

QString convertFilter(const QString &filter)
{
    QString converted = filter;
    converted.replace(QLatin1Char('|'), QChar(0));
    converted.append(QChar(0));
    return converted;
}

QList<FilterPair> filterPairs(const QString &converted)
{
    // The dialog reads NUL-terminated strings until it meets an empty one (the double NUL).
    QStringList parts;
    for (const QString &part : converted.split(QChar(0))) {
        if (part.isEmpty())
            break;
        parts.append(part);
    }
    QList<FilterPair> pairs;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        pairs.append({parts.at(i), parts.at(i + 1)});
    return pairs;
}

QString nameFilter(const FilterPair &pair)
{
    QStringList patterns = pair.pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString &p : patterns)
        p = p.trimmed();
    const QString shown = QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    // "ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)" already names its pattern the way Qt reads it.
    if (pair.description.endsWith(shown))
        return pair.description;
    // "画像ファイル(*.jpg;*.png)" names its list the Windows way: Qt shows the list once, in its
    // own way, instead of after it.
    QString description = pair.description;
    if (const QString given = QLatin1Char('(') + pair.pattern + QLatin1Char(')');
        description.endsWith(given))
        description = description.chopped(given.size()).trimmed();
    return description + QLatin1Char(' ') + shown;
}

QString defaultTitle(short kind)
{
    return kind == OpenDialog ? QStringLiteral("ファイルを開く") : QStringLiteral("ファイルの保存");
}

std::variant<Refusal, Prepared> prepare(short kind, QString &filter, QString &initialDir,
                                        QString &title, int style, int common, short layout,
                                        const QString &currentDir)
{
    if (kind != OpenDialog && kind != SaveDialog)
        return Refusal {QStringLiteral("ダイアログ種別が不正です。"), 48, RoutineTitle};
    if (filter.isEmpty())
        return Refusal {QStringLiteral("フィルタを指定して下さい。"), 48, RoutineTitle};
    filter = convertFilter(filter);
    if (initialDir.isEmpty())
        initialDir = currentDir;
    if (title.isEmpty())
        title = defaultTitle(kind);
    if (common > 3)
        return emptyBox();

    std::uint32_t flags = 0;
    if (kind == OpenDialog) {
        if (style > 6)
            return emptyBox();
        // Style 0 asks for a plain open dialog: neither a style nor a common option.
        if (style != 0)
            flags = openStyleFlag(style) + commonFlag(common);
    } else {
        if (style > 4)
            return emptyBox();
        flags = saveStyleFlag(style) + commonFlag(common);
    }
    if (layout != 2)
        flags += ofn::Explorer;
    return Prepared {flags, filterPairs(filter)};
}

DialogTraits dialogTraits(short kind, std::uint32_t flags)
{
    DialogTraits t;
    t.save = kind == SaveDialog;
    t.resolveSymlinks = !(flags & ofn::NoDereferenceLinks);
    if (t.save) {
        t.confirmOverwrite = flags & ofn::OverwritePrompt;
        // The system never applied "file must exist" to a save dialog; honouring it would
        // leave no way to name a new file.
        t.mustExist = false;
    } else {
        t.multiSelect = flags & ofn::AllowMultiSelect;
        // An open dialog picks an existing file, unless it may offer to create one.
        t.mustExist = !(flags & ofn::CreatePrompt);
    }
    return t;
}

std::optional<QString> typedNameRefusal(const QString &typed, const DialogTraits &traits)
{
    if (traits.multiSelect || !typed.contains(u'"'))
        return std::nullopt;
    return QStringLiteral("ファイル名に「\"」は使えません。別の名前を指定してください。\r\n%1")
        .arg(typed);
}

QString saveDialogFolder(const SaveFolders &folders,
                         const std::function<bool(const QString &dir)> &canWrite)
{
    for (const QString *dir : {&folders.program, &folders.data, &folders.pictures}) {
        if (!dir->isEmpty() && canWrite(*dir))
            return *dir;
    }
    return folders.program;
}

QString resultText(const QStringList &files)
{
    if (files.isEmpty())
        return Cancelled;
    if (files.size() == 1)
        return QDir::toNativeSeparators(files.constFirst());
    QStringList parts {QDir::toNativeSeparators(QFileInfo(files.constFirst()).absolutePath())};
    for (const QString &f : files)
        parts.append(QFileInfo(f).fileName());
    return parts.join(QChar(0));
}

} // namespace filedialog
