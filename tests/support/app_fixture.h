// The main window and menu form in a temporary program folder with a given settings file and
// a fixed date, with every message box recorded instead of shown; for the tests of the month
// refresh, the menu commands and the secondary windows.
#pragma once

#include "app/refresh.h"
#include "core/toolkit/clock.h"
#include "support/program_state.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/messagebox.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace fixture {

// Settings text with the size and bold flag, and whatever else the caller appends.
inline QByteArray settingsFile(int size, int bold, const QByteArray &extra = {})
{
    return "[SIZE]\nSIZE=" + QByteArray::number(size) + "\n[BOLD]\nBOLD=" + QByteArray::number(bold)
        + "\n" + extra;
}

// Records every message box and answers it with its first button.
struct Messages
{
    QList<toolkit::MessageRequest> shown;
    // Runs while a box is up, before it is answered (to see what the program had done by then).
    std::function<void(const toolkit::MessageRequest &)> whileShown;

    Messages()
    {
        toolkit::setMessageHandler([this](const toolkit::MessageRequest &r) {
            shown.append(r);
            if (whileShown)
                whileShown(r);
            return (r.flags & 7) == toolkit::mb::YesNo ? toolkit::id::Yes : toolkit::id::Ok;
        });
    }
    ~Messages() { toolkit::setMessageHandler({}); }
    Messages(const Messages &) = delete;
    Messages &operator=(const Messages &) = delete;

    QStringList texts() const
    {
        QStringList t;
        for (const toolkit::MessageRequest &r : shown)
            t.append(r.text);
        return t;
    }
};

struct App
{
    QTemporaryDir dir;
    toolkit::ScopedClock clock;
    Messages messages;
    frmPop pop;
    frmCal cal {toolkit::noInstanceLock()};

    // Starts the main window on today with settings as the file beside the program (none when
    // empty).
    App(const QDate &today, const QByteArray &settings)
        : clock({{},
                 [today] { return today; },
                 [] {
                 }})
    {
        fixture::resetState();
        if (!settings.isEmpty()) {
            QFile ini(iniPath());
            if (ini.open(QIODevice::WriteOnly))
                ini.write(settings);
        }
        modSystem::AppDir = dir.path() + QLatin1Char('/');
        modSystem::InitialMonthSelection();
        // The wallpaper setter as described: the screen's size has been offered and declined
        // (the offer has tests of its own).
        modSystem::CalendarSettings.ScreenSizeAsked = 1;
    }
    ~App() { fixture::resetState(); }

    QString iniPath() const { return dir.filePath(QStringLiteral("Sorano.ini")); }

    // What a user's pick from a selector's list does.
    static void pick(QComboBox *combo, const QString &text)
    {
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    // The checked items of a menu array, as their indices.
    static QList<int> marks(const frmPop::Items &items)
    {
        QList<int> checked;
        for (int i = items.lower(); i <= items.upper(); ++i) {
            if (items(i).Checked())
                checked << i;
        }
        return checked;
    }
};

} // namespace fixture
