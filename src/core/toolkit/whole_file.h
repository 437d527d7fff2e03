// Files written whole or not at all: settings, wallpaper bitmaps, copies shown to desktops.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <filesystem>

class QFile;

namespace toolkit {

// Outcome of a write: ok, or why the old file (if any) was left as it was.
struct WriteResult
{
    bool ok = false;
    QString error; // the system's reason ("No space left on device"); empty when ok
};

// Replaces the file at path by bytes in one step: the bytes go into a temporary file of our own
// naming beside it (see isLeftoverOf), every write, the flush and the sync to disk are checked,
// and only a complete file is renamed over the old one. On any failure the old file stays as it
// was, the temporary file is removed and the result gives the system's reason. An existing file
// keeps its permission bits and, where allowed, its owner. The folder must exist. After
// a successful write, temporary files that an interrupted earlier write of the same file left
// behind are removed.
// Only a regular file is replaced: a path that leads, directly or through links, to a folder, a
// device, a pipe or a socket is refused with a message and left as it is. With Links::Follow a
// link to a regular file (or to none yet) keeps the link and replaces what it names; with
// Links::Replace (the program's own folders) a link at path is never followed: it is replaced by
// the file.
// Who may read what is written: with Access::Shared a new file gets what the umask leaves of
// 0666, as any program's files do; with Access::PrivateIfNew (the settings, which can hold a
// calendar's private address) a new file is 0600, and a replaced one keeps its rights, which the
// user may have chosen; with Access::Private (the kept copies of calendars) the file is 0600
// whatever it was before. The rights are the file's from its creation on, never set afterwards,
// so that no one can open it in between.
enum class Links { Follow, Replace };
enum class Access { Shared, PrivateIfNew, Private };
[[nodiscard]] WriteResult writeWholeFile(const QString &path, QByteArrayView bytes,
                                         Links links = Links::Follow,
                                         Access access = Access::Shared);

// Whether path is a regular file, not following a last link when links is Links::Replace: what
// the program opens to read must be one, since a pipe or a device would block or never end.
bool isRegularFile(const QString &path, Links links = Links::Follow);

// Creates the folder dir and its parents as needed. The system's reason when it cannot
// ("Permission denied", "Read-only file system", "Not a directory"); empty when the folder is
// there.
QString createFolder(const QString &dir);

// Whether a new file can be made in the folder dir, found by making one and removing it: the
// permission bits say nothing of Windows ACLs, read-only mounts or root, who may write where
// they say no. False for an empty dir.
bool canCreateFileIn(const QString &dir);

// Creates the folder dir as createFolder does, then makes it the user's alone (0700 on Unix): a
// folder of the program's that others could enter is narrowed. The system's reason when it
// cannot be made or narrowed, or when dir is a link (the program's own folder is never one);
// empty when it is there and private.
QString createPrivateFolder(const QString &dir);

// Whether fileName (a name in the same folder) is a temporary file of a write of targetName:
// "." + targetName + ".sorano-save-" + six letters or digits, with targetName cut short when the
// whole would pass the 255 bytes a file name may have.
bool isLeftoverOf(const QString &fileName, const QString &targetName);

// Gives the file behind the descriptor fd the access rights of the file at from: its permission
// bits as they are (a read-only file stays read-only), and its owner and group where the system
// allows. False when from cannot be read or the bits cannot be set; the owner is kept only as
// far as the system lets a user give files away.
bool copyAccessRights(const QString &from, int fd);

// Creates the file at path, which must not be there yet, and opens it in file for writing, by its
// exact name (see file_names.h). Its rights: 0600 when ownerOnly, else 0666 less the umask, both
// applied by the system as it creates the file. The system's reason when it cannot; empty when
// done.
QString createNewFile(QFile &file, const QString &path, bool ownerOnly);

// Closes file, the complete temporary file at from, and renames it over to, in the order the
// system allows: on Unix while it is still open and locked, so that no other write's removal of
// leftovers comes between; on Windows, where an open file is not renamed, closed first. The
// system's reason when the rename (or on Windows the close) failed; empty when done.
QString closeInto(QFile &file, const std::filesystem::path &from, const std::filesystem::path &to);

// Removes the temporary file at path that an earlier write left, unless a write running in
// another process is still writing it. Nothing is said when it cannot be removed.
void removeLeftover(const QString &path);

// Flushes the file behind the descriptor fd to the disk. The system's reason when that failed
// for another reason than not being supported; empty when done or not supported.
QString syncToDisk(int fd);

} // namespace toolkit
