#include "ui/toolkit/help_viewer.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace toolkit {

HelpViewer::HelpViewer()
    : QTextBrowser(nullptr)
{
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Outside links go to the desktop's browser; links inside the document stay here.
    setOpenExternalLinks(true);
    resize(640, 560);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

HelpViewer &HelpViewer::instance()
{
    static HelpViewer *viewer = new HelpViewer; // lives until the program ends
    return *viewer;
}

bool HelpViewer::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString html = QString::fromUtf8(file.readAll());
    setSearchPaths({QFileInfo(path).absolutePath()});
    setHtml(html);
    setWindowTitle(documentTitle().isEmpty() ? QFileInfo(path).fileName() : documentTitle());
    return true;
}

} // namespace toolkit
