// Any bytes as a month's photo, through the same reading the window and the command line use
// (format sniffing, EXIF orientation, the reduced decode, the cut and the scaling): never a
// crash or a hang, and either a picture of exactly the asked size or a reason for the user.
#include "core/calendar/photo_source.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

QString photoPath()
{
    static const QString path
        = QDir::temp().filePath(QStringLiteral("sorano-fuzz-photo-%1").arg(getpid()));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Image plugins load through the application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    {
        QFile file(photoPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    photo::PhotoSource source;
    for (const QSize asked : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
        const photo::Picture p = source.cover(photoPath(), asked);
        if (p.image.isNull() == p.error.isEmpty())
            std::abort(); // a picture or a reason, never both or neither
        if (!p.image.isNull()
            && (p.image.size() != asked || p.image.format() != QImage::Format_RGB32))
            std::abort();
    }
    return 0;
}
