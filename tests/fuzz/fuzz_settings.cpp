// Any bytes as a settings file: reading never fails, a file read and saved unchanged keeps
// every byte, and a save reads back as exactly the settings saved.
#include "core/settings/calendar_settings.h"
#include "core/settings/profile_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    profile::Document file(text);
    if (file.text() != text)
        std::abort(); // no write, no change

    const settings::CalendarSettings read = settings::readSettings(file);
    settings::applyWrites(file, settings::settingsWrites(settings::inputFrom(read)));
    const QByteArray saved = file.text();
    if (settings::readSettings(profile::Document(saved)) != read)
        std::abort(); // the save holds what was read

    // Lines the save does not own stay: a key of another section reads as before.
    if (profile::read(saved, "OTHER", "k") != profile::read(text, "OTHER", "k"))
        std::abort();
    return 0;
}
