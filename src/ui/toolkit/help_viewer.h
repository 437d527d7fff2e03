// The program's own help viewer: one window showing an HTML document, links followed inside it.
#pragma once

#include <QTextBrowser>

namespace toolkit {

class HelpViewer : public QTextBrowser
{
public:
    // The one viewer; created on first use and kept for the next opening.
    static HelpViewer &instance();

    // Reads the HTML document at path (UTF-8 whatever its file name ends in); false when it
    // cannot be read, leaving what was shown.
    bool load(const QString &path);

private:
    HelpViewer();
};

} // namespace toolkit
