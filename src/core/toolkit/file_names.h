// Paths as the file system spells them: on Unix a name is bytes, not always UTF-8, while the
// program holds paths as QStrings; a file asked for by name is found and written under exactly
// that name.
#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>

#include <filesystem>

namespace toolkit {

// The path spelt by bytes as a QString, losing nothing: well-formed UTF-8 as it reads, and each
// byte outside a well-formed sequence (a stray continuation byte, a sequence cut short, an
// overlong form, an encoded surrogate, a code point past U+10FFFF) as the lone surrogate
// U+DC00 + byte (U+DC80 to U+DCFF), which no text holds. Messages show such a byte as U+FFFD.
QString pathFromBytes(QByteArrayView bytes);

// The bytes of path, the inverse of pathFromBytes: pathBytes(pathFromBytes(b)) == b for any
// bytes b. UTF-8, with each lone U+DC80 to U+DCFF written as its byte, also when the string did
// not come from pathFromBytes (a name read on Windows may hold one). Any other lone surrogate
// names nothing on a Unix system and is written as U+FFFD.
QByteArray pathBytes(const QString &path);

// The path as the system takes it: on Unix its bytes (pathBytes), on Windows its UTF-16.
std::filesystem::path systemPath(const QString &path);

// A path the system gave, as a QString (on Unix through pathFromBytes).
QString pathFromSystem(const std::filesystem::path &path);

// path made absolute against the current folder as the system names it, and cleaned
// (QDir::cleanPath); Qt's own would read a current folder that is not UTF-8 with U+FFFD in it.
QString absolutePath(const QString &path);

// The program's arguments after the application has taken its own out of argc and argv. On Unix
// they are read from argv's bytes through pathFromBytes, since Qt's list has U+FFFD for a byte
// that is not UTF-8 and a file named with one would be written under another name; on Windows
// they are Qt's list, which comes from the system's UTF-16.
QStringList programArguments(int argc, char **argv);

} // namespace toolkit
