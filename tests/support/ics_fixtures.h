// The calendar files of tests/calendar/ics, written in the shapes calendar programs export; a
// test that reads them defines SORANO_ICS_DIR as that folder.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace icsfixture {

inline QString path(const QString &name)
{
    return QStringLiteral(SORANO_ICS_DIR "/") + name;
}

// The file's bytes; a missing fixture ends the test run at once.
inline QByteArray bytes(const QString &name)
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

} // namespace icsfixture
