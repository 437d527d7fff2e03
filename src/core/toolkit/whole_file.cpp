#include "core/toolkit/whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace toolkit {

namespace {

// The longest file name most file systems take, in bytes of the name as the system spells it.
constexpr qsizetype NameMax = 255;

QString leftoverPrefix(const QString &targetName)
{
    const QString dot(u'.'), tail = QStringLiteral(".sorano-save-");
    // A name near the limit leaves no room for ours around it: the temporary name then carries
    // as much of the name's beginning as fits, cut between characters, never mid-character.
    QString name = targetName;
    const qsizetype room = NameMax - QFile::encodeName(dot + tail).size() - 6;
    while (!name.isEmpty() && QFile::encodeName(name).size() > room) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return dot + name + tail;
}

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Leftovers of writes that were killed before they could rename or remove their file.
void removeLeftovers(const QString &dir, const QString &targetName)
{
    const QFileInfoList entries
        = QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        if (isLeftoverOf(entry.fileName(), targetName))
            QFile::remove(entry.filePath());
    }
}

} // namespace

QString createFolder(const QString &dir)
{
    std::error_code error;
    std::filesystem::create_directories(fsPath(dir), error);
    if (error)
        return QString::fromLocal8Bit(error.message());
    if (!QFileInfo(dir).isDir())
        return QStringLiteral("%1 はフォルダーではありません。").arg(QDir::toNativeSeparators(dir));
    return {};
}

bool isLeftoverOf(const QString &fileName, const QString &targetName)
{
    const QString prefix = leftoverPrefix(targetName);
    if (fileName.size() != prefix.size() + 6 || !fileName.startsWith(prefix))
        return false;
    for (const QChar c : QStringView(fileName).sliced(prefix.size())) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')))
            return false;
    }
    return true;
}

bool isRegularFile(const QString &path, Links links)
{
    std::error_code error;
    const std::filesystem::file_status status = links == Links::Follow
        ? std::filesystem::status(fsPath(path), error)
        : std::filesystem::symlink_status(fsPath(path), error);
    return !error && std::filesystem::is_regular_file(status);
}

WriteResult writeWholeFile(const QString &path, QByteArrayView bytes, Links links)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path where = fs::absolute(fsPath(path), error);
    const fs::file_status own = fs::symlink_status(where, error);
    if (links == Links::Follow && fs::is_symlink(own)) {
        // The file a chain of links leads to, or the one the last names when it is not there yet.
        for (int hops = 0; fs::is_symlink(fs::symlink_status(where, error)); ++hops) {
            const fs::path next = fs::read_symlink(where, error);
            if (error || hops == 40) {
                return {false,
                        error ? QString::fromLocal8Bit(error.message())
                              : QString::fromLocal8Bit(std::strerror(ELOOP))};
            }
            where = (next.is_absolute() ? next : where.parent_path() / next).lexically_normal();
        }
    }
    const fs::file_status status = fs::symlink_status(where, error);
    if (fs::is_directory(status))
        return {false, QStringLiteral("%1 はフォルダーです。").arg(QDir::toNativeSeparators(path))};
    if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_symlink(status)) {
        return {false,
                QStringLiteral("%1 は普通のファイルではない（装置、パイプなど）ため、"
                               "置き換えません。")
                    .arg(QDir::toNativeSeparators(path))};
    }
    const QFileInfo target(QString::fromStdU16String(where.u16string()));
    const QString dir = target.absolutePath();
    const QString name = target.fileName();

    QTemporaryFile temp(dir + u'/' + leftoverPrefix(name) + QStringLiteral("XXXXXX"));
    if (!temp.open())
        return {false, temp.errorString()};
    // A new file may be read by others, as files usually are; an old one keeps its rights, bit
    // for bit (Qt's permissions speak of the current user, so root would make 0444 into 0644).
    if (!fs::is_regular_file(status)
        || !copyAccessRights(target.absoluteFilePath(), temp.handle())) {
        temp.setPermissions(fs::is_regular_file(status) ? target.permissions()
                                                        : QFile::ReadOwner | QFile::WriteOwner
                                    | QFile::ReadGroup | QFile::ReadOther);
    }
    auto fail = [&temp](QString reason) {
        temp.close();
        temp.remove();
        return WriteResult {false, std::move(reason)};
    };

    // Every step is checked: a full disk shows at the write, at the flush of Qt's buffer or
    // only when the system writes its own buffers out at the sync.
    // A write cut short says nothing; the next one, with nothing written, gives the reason.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = temp.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            return fail(temp.error() != QFileDevice::NoError
                            ? temp.errorString()
                            : QStringLiteral("書き込みが途中で止まりました。"));
        }
        done += n;
    }
    if (!temp.flush()) {
        // Likewise a flush cut short; the second one meets the cause itself.
        temp.flush();
        return fail(temp.errorString());
    }
    if (const QString synced = syncToDisk(temp.handle()); !synced.isEmpty())
        return fail(synced);
    temp.close();
    if (temp.error() != QFileDevice::NoError)
        return fail(temp.errorString());

    std::error_code renamed;
    std::filesystem::rename(fsPath(temp.fileName()), fsPath(target.absoluteFilePath()), renamed);
    if (renamed)
        return fail(QString::fromLocal8Bit(renamed.message()));
    temp.setAutoRemove(false);
    removeLeftovers(dir, name);
    return {true, {}};
}

} // namespace toolkit
