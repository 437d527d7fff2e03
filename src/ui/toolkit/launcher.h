// Opens help documents and web sites for the program; tests put a recording fake in its place.
#pragma once

#include <QString>
#include <QUrl>

#include <memory>

namespace toolkit {

class Launcher
{
public:
    virtual ~Launcher() = default;
    // Shows the HTML help document at path in the program's help viewer, raising the viewer
    // when it is already open. False, with nothing shown, when the file cannot be read.
    virtual bool showHelp(const QString &path) = 0;
    // Opens url with the desktop's URL opener, never through a shell or a command line.
    // False when the desktop could not open it.
    virtual bool openUrl(const QUrl &url) = 0;
};

// The launcher in use: the real one unless a test has put another in place.
Launcher &launcher();
// Puts launcher in place (nullptr restores the real one).
void setLauncher(std::unique_ptr<Launcher> replacement);

} // namespace toolkit
