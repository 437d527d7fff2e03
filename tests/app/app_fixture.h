// A main window and menu form of their own, in a temporary program folder with a given
// settings file and a fixed date, for the tests of the month refresh and the menu commands.
#pragma once

#include "app/frmcal.h"
#include "app/frmpop.h"
#include "app/modsystem.h"
#include "app/refresh.h"
#include "toolkit/clock.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace fixture {

class NoOtherInstance : public toolkit::InstanceLock
{
public:
    bool tryAcquire() override { return true; }
    void release() override { }
};

// Settings text for every month alike, with per-month overrides appended by the caller.
inline QByteArray settingsFile(int size, int bold, const QByteArray &extra = {})
{
    return "[SIZE]\nSIZE=" + QByteArray::number(size) + "\n[BOLD]\nBOLD=" + QByteArray::number(bold)
        + "\n" + extra;
}

struct App
{
    QTemporaryDir dir;
    toolkit::ScopedClock clock;
    frmPop pop;
    frmCal cal {std::make_unique<NoOtherInstance>()};

    // Starts the program's window on today's date with the settings text beside it.
    App(const QDate &today, const QByteArray &settings)
        : clock({{},
                 [today] { return today; },
                 [] {
                 }})
    {
        modSystem::resetState();
        if (!settings.isEmpty()) {
            QFile ini(dir.filePath(QStringLiteral("Sorano.ini")));
            if (ini.open(QIODevice::WriteOnly))
                ini.write(settings);
        }
        modSystem::AppDir = dir.path() + QLatin1Char('/');
        modSystem::InitialMonthSelection();
    }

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
