// The dialog of the user's calendars: calendars added from a file or an address, refused when
// they are none, marked as days off and removed, each change stored in the settings file at once.
#include "core/settings/settings_file.h"
#include "support/ics_fixtures.h"
#include "support/program_state.h"
#include "ui/forms/modsystem.h"
#include "ui/settings/frmcalendars.h"
#include "ui/settings/load_save.h"
#include "ui/toolkit/messagebox.h"
#include "ui/wallpaper/file_dialog.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestFrmCalendars : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp_;
    QList<toolkit::MessageRequest> messages_;
    int answer_ = toolkit::id::Ok; // what the user answers a question

    QString ics(const char *name) const { return icsfixture::path(QLatin1String(name)); }

    settings::CalendarSettings stored() const
    {
        return settings::loadSettingsFile(modSystem::SettingsFiles().readPath).settings;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(tmp_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp_.filePath(u"config"_s)));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(tmp_.filePath(u"cache"_s)));
        QVERIFY(QDir().mkpath(tmp_.filePath(u"app"_s)));
        toolkit::setMessageHandler([this](const toolkit::MessageRequest &r) {
            messages_.append(r);
            return (r.flags & 7) == toolkit::mb::YesNo ? answer_ : toolkit::id::Ok;
        });
    }

    void init()
    {
        fixture::resetState();
        modSystem::AppDir = tmp_.filePath(u"app"_s) + QDir::separator();
        QFile::remove(tmp_.filePath(u"app/Sorano.ini"_s));
        modSystem::LoadSettings();
        messages_.clear();
        answer_ = toolkit::id::Ok;
    }

    void cleanup()
    {
        delete frmCalendars::loaded();
        filedialog::setRunner({});
    }

    void cleanupTestCase()
    {
        toolkit::setMessageHandler({});
        fixture::resetState();
    }

    // (Addresses here lead to a closed port on this machine: nothing leaves it.)
    // Added from the file dialog and from an address; the list shows each with its name and
    // where it comes from (an address by its host only), and the file stores both.
    void addedAndStored()
    {
        filedialog::setRunner([this](const filedialog::Request &) {
            return QStringList {ics("company_holidays.ics")};
        });
        frmCalendars &dlg = frmCalendars::showForm();
        QCOMPARE(dlg.lstCalendars->rowCount(), 0);
        QVERIFY(!dlg.cmdRemove->isEnabled());
        dlg.cmdAddFile->click();
        QVERIFY(dlg.addCalendar(u"webcal://127.0.0.1:9/private/s3cr3t/basic.ics"_s));
        QCOMPARE(messages_.size(), 0);
        QCOMPARE(dlg.lstCalendars->rowCount(), 2);
        QCOMPARE(dlg.lstCalendars->item(0, 1)->text(),
                 QDir::toNativeSeparators(ics("company_holidays.ics")));
        QCOMPARE(dlg.lstCalendars->item(1, 0)->text(), u"127.0.0.1"_s);
        QCOMPARE(dlg.lstCalendars->item(1, 1)->text(), u"webcal://127.0.0.1/…"_s);
        const settings::CalendarSettings s = stored();
        QCOMPARE(s.Calendars[0], ics("company_holidays.ics"));
        QCOMPARE(s.Calendars[1], u"webcal://127.0.0.1:9/private/s3cr3t/basic.ics"_s);
        QCOMPARE(modSystem::CalendarSettings.Calendars, s.Calendars);

        // Marked as days off, then the first removed: the second moves up, its mark with it.
        dlg.lstCalendars->item(1, 2)->setCheckState(Qt::Checked);
        QCOMPARE(stored().CalendarOff[1], 1);
        dlg.removeCalendar(0);
        QCOMPARE(stored().Calendars[0], s.Calendars[1]);
        QCOMPARE(stored().CalendarOff[0], 1);
        QCOMPARE(stored().Calendars[1], QString());
        QCOMPARE(dlg.lstCalendars->rowCount(), 1);
        QCOMPARE(dlg.lstCalendars->item(0, 2)->checkState(), Qt::Checked);
    }

    // Each calendar's state, once read: read, or why not in the user's words (no toolkit name),
    // with the problem's whole message as its tip.
    void statesShown()
    {
        frmCalendars &dlg = frmCalendars::showForm();
        QVERIFY(dlg.addCalendar(ics("company_holidays.ics")));
        QVERIFY(dlg.addCalendar(u"http://127.0.0.1:9/cal.ics"_s));
        QTRY_VERIFY_WITH_TIMEOUT(dlg.lstCalendars->item(1, 3)->text() != u"読み込み中…"_s, 20000);
        QCOMPARE(dlg.lstCalendars->item(0, 3)->text(), u"読み込み済み"_s);
        const QString refused = dlg.lstCalendars->item(1, 3)->text();
        QVERIFY2(refused.contains(u"接続を拒否されました"_s) && !refused.contains(u"Error"_s),
                 qPrintable(refused));
        QVERIFY2(dlg.lstCalendars->item(1, 3)->toolTip().startsWith(u"予定表「127.0.0.1」"_s),
                 qPrintable(dlg.lstCalendars->item(1, 3)->toolTip()));
    }

    // A user name or password in an http address would go unencrypted at every fetch: the user
    // is asked first, and the address is added only when the user still wants it.
    void passwordInTheClearWarned_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("added");
        const int yes = toolkit::id::Yes, no = toolkit::id::No;
        QTest::newRow("http with a password, not wanted")
            << u"http://hana:pa55word@127.0.0.1:9/cal.ics"_s << no << true << false;
        QTest::newRow("http with a password, wanted")
            << u"http://hana:pa55word@127.0.0.1:9/cal.ics"_s << yes << true << true;
        QTest::newRow("http with a user alone")
            << u"http://hana@127.0.0.1:9/cal.ics"_s << no << true << false;
        QTest::newRow("https with a password")
            << u"https://hana:pa55word@127.0.0.1:9/cal.ics"_s << no << false << true;
        QTest::newRow("webcal with a password (fetched as https)")
            << u"webcal://hana:pa55word@127.0.0.1:9/cal.ics"_s << no << false << true;
        QTest::newRow("http without a user")
            << u"http://127.0.0.1:9/cal.ics"_s << no << false << true;
    }
    void passwordInTheClearWarned()
    {
        QFETCH(QString, location);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, added);
        answer_ = answer;
        frmCalendars &dlg = frmCalendars::showForm();
        QCOMPARE(dlg.addCalendar(location), added);
        QCOMPARE(messages_.size(), asked ? 1 : 0);
        if (asked) {
            QVERIFY2(messages_[0].text.contains(u"暗号化されずに"_s),
                     qPrintable(messages_[0].text));
            QVERIFY(!messages_[0].text.contains(u"pa55word"_s));
            QCOMPARE(messages_[0].flags & 7, toolkit::mb::YesNo);
        }
        QCOMPARE(stored().Calendars[0], added ? location : QString());
        QCOMPARE(dlg.lstCalendars->rowCount(), added ? 1 : 0);
    }

    // What is no calendar is refused with a message naming it, and nothing is stored.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("content"); // written to notes.ics; empty: location as is
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("said");
        QTest::newRow("a web page") << "<!DOCTYPE html><html><body>login</body></html>"_ba
                                    << QString() << u"「notes.ics」"_s;
        QTest::newRow("an empty file") << " "_ba << QString() << u"「notes.ics」"_s;
        QTest::newRow("a missing file")
            << QByteArray() << u"/no/such/calendar.ics"_s << u"「calendar.ics」"_s;
        QTest::newRow("a relative path") << QByteArray() << u"calendars/a.ics"_s << u"webcal"_s;
        QTest::newRow("another scheme")
            << QByteArray() << u"ftp://example.org/a.ics"_s << u"webcal"_s;
    }

    void refused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, location);
        QFETCH(QString, said);
        if (!content.isEmpty()) {
            location = tmp_.filePath(u"notes.ics"_s);
            QFile f(location);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        frmCalendars &dlg = frmCalendars::showForm();
        QVERIFY(!dlg.addCalendar(location));
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_[0].text.contains(said), qPrintable(messages_[0].text));
        QCOMPARE(dlg.lstCalendars->rowCount(), 0);
        QCOMPARE(stored().Calendars, (std::array<QString, 8> {}));
    }

    // Eight at most: the ninth is refused and the add buttons are off.
    void eightAtMost()
    {
        frmCalendars &dlg = frmCalendars::showForm();
        for (int i = 0; i < 8; ++i)
            QVERIFY(dlg.addCalendar(u"http://127.0.0.1:9/%1.ics"_s.arg(i)));
        QVERIFY(!dlg.cmdAddFile->isEnabled());
        QVERIFY(!dlg.cmdAddAddress->isEnabled());
        QVERIFY(!dlg.addCalendar(u"http://127.0.0.1:9/9.ics"_s));
        QVERIFY(messages_.last().text.contains(u"8 つまで"_s));
        QCOMPARE(stored().Calendars[7], u"http://127.0.0.1:9/7.ics"_s);
    }
};

QTEST_MAIN(TestFrmCalendars)
#include "tst_frmcalendars.moc"
