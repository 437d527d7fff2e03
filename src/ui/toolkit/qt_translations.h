// Qt's own texts (standard buttons, the file dialog) in the user's language.
#pragma once

class QCoreApplication;

namespace toolkit {

// Installs Qt's translation catalogue for the user's locale from Qt's translations folder
// (Debian: qt6-translations-l10n). False, leaving Qt's English, when there is none for it.
bool loadQtTranslations(QCoreApplication &app);

} // namespace toolkit
