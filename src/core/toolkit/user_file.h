// The one way the program reads a file the user named (a photo, a calendar, a wallpaper to hand
// to the desktop): by its exact bytes, never waiting on a pipe or a device, under a limit of size
// for each kind.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace toolkit {

// What a file is read for; each kind has its own largest size.
enum class UserFileKind { Photo, Calendar, Wallpaper };

// The most a file of the kind may hold, in bytes: a calendar 20 MiB (far more than years of
// events), a photo or a wallpaper 256 MiB (an uncompressed 40-megapixel bitmap is 120 MB).
constexpr qint64 sizeLimit(UserFileKind kind)
{
    return kind == UserFileKind::Calendar ? qint64(20) * 1024 * 1024 : qint64(256) * 1024 * 1024;
}

// A file read whole, or why not.
struct UserFile
{
    enum Status { Read, Missing, NotAFile, Unreadable, TooLarge } status = Missing;
    QByteArray bytes; // the whole file when Read by readUserFile; else empty
    QString reason; // Unreadable: the system's reason; else empty
    qint64 size = -1; // what the opened file held, when it was opened
    QDateTime modified; // when it was last changed, when it was opened
    bool ok() const { return status == Read; }
};

// Reads the file at path (its name by its bytes, see file_names.h) whole. It is opened without
// waiting (a pipe or a device opens at once and is then refused as NotAFile, unread) and what was
// opened is checked to be a regular file; a file over the kind's limit, or one that grows past it
// while it is read, is TooLarge and not kept. Missing when nothing is at path (or a folder on the
// way is a file); Unreadable with the system's reason when it cannot be opened or read.
UserFile readUserFile(const QString &path, UserFileKind kind);

// Opens and checks the file at path as readUserFile does, without reading it: Read means that it
// could be read now. For a file handed on to another program, which reads it itself.
UserFile checkUserFile(const QString &path, UserFileKind kind);

} // namespace toolkit
