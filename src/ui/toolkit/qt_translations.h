// Qt's own texts (standard buttons, the file dialog, the edit menus) in Japanese, as the
// program's own.
#pragma once

class QCoreApplication;

namespace toolkit {

// Installs Qt's Japanese translation catalogue from Qt's translations folder (Debian:
// qt6-translations-l10n), whatever the user's locale: the program speaks Japanese throughout,
// so a file dialog saying "Look in" beside its Japanese menus would be two languages at once.
// False, leaving Qt's English, when the catalogue is not there.
bool loadQtTranslations(QCoreApplication &app);

} // namespace toolkit
