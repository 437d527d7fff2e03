#include "core/toolkit/whole_file.h"

#include "core/toolkit/file_names.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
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
    const qsizetype room = NameMax - pathBytes(dot + tail).size() - 6;
    while (!name.isEmpty() && pathBytes(name).size() > room) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return dot + name + tail;
}

// Six letters or digits, as a temporary file's name ends.
QString randomTail()
{
    static constexpr char16_t Letters[]
        = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString tail;
    for (int i = 0; i < 6; ++i)
        tail += QChar(Letters[QRandomGenerator::global()->bounded(62)]);
    return tail;
}

// Leftovers of writes that were killed before they could rename or remove their file.
void removeLeftovers(const std::filesystem::path &dir, const QString &targetName)
{
    namespace fs = std::filesystem;
    std::error_code error, each;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(each) && !it->is_symlink(each)
            && isLeftoverOf(pathFromSystem(it->path().filename()), targetName))
            removeLeftover(pathFromSystem(it->path()));
    }
}

} // namespace

bool canCreateFileIn(const QString &dir)
{
    if (dir.isEmpty())
        return false;
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral("Sorano-XXXXXX.tmp")));
    return probe.open();
}

QString createFolder(const QString &dir)
{
    std::error_code error;
    std::filesystem::create_directories(systemPath(dir), error);
    if (error)
        return QString::fromLocal8Bit(error.message());
    if (!std::filesystem::is_directory(systemPath(dir), error))
        return QStringLiteral("%1 はフォルダーではありません。").arg(QDir::toNativeSeparators(dir));
    return {};
}

QString createPrivateFolder(const QString &dir)
{
    namespace fs = std::filesystem;
    if (const QString failure = createFolder(dir); !failure.isEmpty())
        return failure;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(systemPath(dir), error);
    if (error)
        return QString::fromLocal8Bit(error.message());
    if (!fs::is_directory(status))
        return QStringLiteral("%1 はフォルダーではありません。").arg(QDir::toNativeSeparators(dir));
    constexpr fs::perms others = fs::perms::group_all | fs::perms::others_all;
    if ((status.permissions() & others) != fs::perms::none) {
        fs::permissions(systemPath(dir), fs::perms::owner_all, fs::perm_options::replace, error);
        if (error)
            return QString::fromLocal8Bit(error.message());
    }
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
        ? std::filesystem::status(systemPath(path), error)
        : std::filesystem::symlink_status(systemPath(path), error);
    return !error && std::filesystem::is_regular_file(status);
}

WriteResult writeWholeFile(const QString &path, QByteArrayView bytes, Links links, Access access)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path where = fs::absolute(systemPath(path), error);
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
    const fs::path dir = where.parent_path();
    const QString name = pathFromSystem(where.filename());

    // Our own temporary file rather than QTemporaryFile, which names files in UTF-8 alone: a
    // folder named in other bytes would not be found.
    // A new shared file is created with the rights the umask gives; everything else is created
    // the owner's alone, and a replaced file's rights are given to it before a byte is written,
    // so that no one opens it meanwhile under wider rights than the old file had.
    const bool replacing = fs::is_regular_file(status);
    const bool ownerOnly = replacing || access != Access::Shared;
    QFile temp;
    fs::path tempPath;
    for (int tries = 0;; ++tries) {
        tempPath = dir / systemPath(leftoverPrefix(name) + randomTail());
        const QString created = createNewFile(temp, pathFromSystem(tempPath), ownerOnly);
        if (created.isEmpty())
            break;
        if (tries == 100 || !fs::exists(fs::symlink_status(tempPath, error)))
            return {false, created};
    }
    // An old file keeps its rights, bit for bit (Qt's permissions speak of the current user, so
    // root would make 0444 into 0644), unless the file is to be private whatever it was.
    if (replacing && access != Access::Private
        && !copyAccessRights(pathFromSystem(where), temp.handle()))
        fs::permissions(tempPath, status.permissions(), error);
    auto fail = [&temp, &tempPath](QString reason) {
        temp.close();
        std::error_code removed;
        fs::remove(tempPath, removed);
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
    if (const QString moved = closeInto(temp, tempPath, where); !moved.isEmpty())
        return fail(moved);
    removeLeftovers(dir, name);
    return {true, {}};
}

} // namespace toolkit
