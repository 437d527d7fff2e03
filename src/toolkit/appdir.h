// The folder that holds the program, as the settings and help files look it up.
#pragma once

#include <QString>

namespace toolkit {

// dir with exactly one trailing separator; a root that already ends in one is kept as it is.
QString withTrailingSeparator(const QString &dir, QChar separator);

// The program's folder in native form, ending in the platform's separator.
QString programDirectory();

} // namespace toolkit
