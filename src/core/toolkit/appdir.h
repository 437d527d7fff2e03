// The folder that holds the program, as the settings and help files look it up.
#pragma once

#include <QString>

namespace toolkit {

// dir with exactly one trailing separator; a root that already ends in one is kept as it is.
QString withTrailingSeparator(const QString &dir, QChar separator);

// The program's folder in native form, ending in the platform's separator.
QString programDirectory();

// Where a file shipped with the program (the help, the example settings) is: in appDir (ending
// in a separator) when it is there, as in the build tree or a portable copy; else in dataDir,
// the installed data folder, when it is there; else the path in appDir, which names the file
// where it was looked for first.
QString shippedFile(const QString &appDir, const QString &dataDir, const QString &name);

// The installed data folder of the program in programDirectory(): <prefix>/share/sorano
// beside <prefix>/bin, found from the program's own folder, so a tree installed under any
// prefix finds its files.
QString installedDataDirectory();

} // namespace toolkit
