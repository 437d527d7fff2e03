// GNOME, Cinnamon and MATE for real: gsettings with its keyfile backend in a temporary home.
#include "ui/wallpaper/desktop/desktop_wallpaper.h"

#include "desktop_test_support.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using desktoptest::ScopedEnv;

namespace {

// Minimal schemas with the keys we set, for machines without the desktops' own packages.
const char *const MinimalSchemas = R"(<?xml version="1.0" encoding="UTF-8"?>
<schemalist>
  <schema id="org.gnome.desktop.background" path="/org/gnome/desktop/background/">
    <key name="picture-options" type="s"><default>'zoom'</default></key>
    <key name="picture-uri" type="s"><default>''</default></key>
    <key name="picture-uri-dark" type="s"><default>''</default></key>
  </schema>
  <schema id="org.cinnamon.desktop.background" path="/org/cinnamon/desktop/background/">
    <key name="picture-options" type="s"><default>'zoom'</default></key>
    <key name="picture-uri" type="s"><default>''</default></key>
  </schema>
  <schema id="org.mate.background" path="/org/mate/desktop/background/">
    <key name="picture-options" type="s"><default>'zoom'</default></key>
    <key name="picture-filename" type="s"><default>''</default></key>
  </schema>
</schemalist>
)";

// GNOME before version 42 had no picture for the dark style.
const char *const OldGnomeSchema = R"(<?xml version="1.0" encoding="UTF-8"?>
<schemalist>
  <schema id="org.gnome.desktop.background" path="/org/gnome/desktop/background/">
    <key name="picture-options" type="s"><default>'zoom'</default></key>
    <key name="picture-uri" type="s"><default>''</default></key>
  </schema>
</schemalist>
)";

// Writes xml as dir/file, creating dir if needed, then runs glib-compile-schemas on that
// directory. Success means it finished within 10 seconds with exit code 0; a failed open or write
// returns false before any compile is tried.
bool compileSchemas(const QString &dir, const char *xml, const QString &file)
{
    QDir().mkpath(dir);
    QFile out(dir + u'/' + file);
    if (!out.open(QIODevice::WriteOnly) || out.write(xml) < 0)
        return false;
    out.close();
    QProcess compile;
    compile.start(QStringLiteral("glib-compile-schemas"), {dir});
    return compile.waitForFinished(10000) && compile.exitCode() == 0;
}

// The keyfile backend's file, as group -> key -> value exactly as written.
QMap<QString, QMap<QString, QString>> readKeyfile(const QString &path)
{
    // Lines split at the first '=' only, so a value holding '=' stays whole. key=value lines
    // before any [group] header land under the empty group name, and an absent or unreadable file
    // gives an empty map.
    QMap<QString, QMap<QString, QString>> groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QString group;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &line : lines) {
        // A header such as [org/gnome/desktop/background] sets the group for the lines after it.
        // Values keep their GVariant quoting, so picture-options reads 'stretched' with the single
        // quotes.
        if (line.startsWith(u'[') && line.endsWith(u']'))
            group = line.mid(1, line.size() - 2);
        else if (line.contains(u'='))
            groups[group][line.section(u'=', 0, 0)] = line.section(u'=', 1);
    }
    return groups;
}

} // namespace

class TestDesktopGsettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Environment for the whole test case: home, backend and schema directory. The per-test
    // settings are held apart in m_testEnv so that cleanup can destroy them alone.
    ScopedEnv m_env;
    std::unique_ptr<ScopedEnv> m_testEnv;
    // m_picture is the plain file path, which MATE's picture-filename must hold; m_pictureUri is
    // the file URI expected in GNOME's and Cinnamon's picture-uri.
    QString m_picture;
    QString m_pictureUri;

    QString keyfile() const
    {
        // Read from the environment on each call, so it names the store that init set up for the
        // running test.
        return qEnvironmentVariable("XDG_CONFIG_HOME") + "/glib-2.0/settings/keyfile";
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("gsettings").isEmpty())
            QSKIP("gsettings is not installed (package libglib2.0-bin)");
        QVERIFY(m_dir.isValid());
        // HOME points into the temporary directory and the keyfile backend is selected, so
        // gsettings writes a plain file instead of the user's own settings store.
        m_env.set("HOME", m_dir.filePath("home"));
        m_env.set("GSETTINGS_BACKEND", QStringLiteral("keyfile"));
        // Set empty before the probe below, so a schema directory from the surrounding environment
        // does not decide whether the desktops' schemas are present.
        m_env.set("GSETTINGS_SCHEMA_DIR", {});
        // Our own schemas where a desktop's are not installed.
        bool missing = false;
        for (const char *schema : {"org.gnome.desktop.background",
                                   "org.cinnamon.desktop.background", "org.mate.background"}) {
            // An empty answer from list-keys counts as a missing schema; one missing schema is
            // enough to mark the set.
            missing |= desktoptest::output("gsettings", {"list-keys", schema}).isEmpty();
        }
        // When even one schema is missing, all three minimal ones are compiled into one directory.
        // GSETTINGS_SCHEMA_DIR is searched before the installed schemas, so they then serve every
        // desktop here.
        if (missing) {
            if (QStandardPaths::findExecutable("glib-compile-schemas").isEmpty())
                QSKIP("desktop schemas and glib-compile-schemas are missing");
            const QString dir = m_dir.filePath("schemas");
            QVERIFY(compileSchemas(dir, MinimalSchemas, "sorano-test.gschema.xml"));
            m_env.set("GSETTINGS_SCHEMA_DIR", dir);
        }
        // A name with a space and Japanese, as users' folders have.
        m_picture = m_dir.filePath("my pictures/カレンダー 5月.bmp");
        QVERIFY(desktoptest::writeImage(m_picture));
        // Only the parts added here are encoded. The space in "my pictures" is written as %20, and
        // the file name goes through QUrl::toPercentEncoding, which turns its space into %20 and
        // each Japanese character into its UTF-8 bytes as %XX triples.
        m_pictureUri = "file://" + m_dir.path() + "/my%20pictures/"
            + QString::fromLatin1(QUrl::toPercentEncoding("カレンダー 5月.bmp"));
    }

    void init()
    {
        // A fresh settings store for every test.
        m_testEnv = std::make_unique<ScopedEnv>();
        // Each test, and each data row, gets its own XDG_CONFIG_HOME, for example
        // setsTheDesktopsKeys-mate. The keyfile at glib-2.0/settings/keyfile below it therefore
        // starts absent, and no row sees another's keys.
        m_testEnv->set(
            "XDG_CONFIG_HOME",
            m_dir.filePath(QTest::currentTestFunction() + QString(u'-') + QTest::currentDataTag()));
    }
    // Only the per-test environment is dropped here; m_env lives until the test case ends.
    void cleanup() { m_testEnv.reset(); }

    // Each row names a backend, whether to stretch, the keyfile group, and the key=value lines the
    // group must hold, with {uri} and {path} filled in by the test. It also lists keys that must
    // not be written at all.
    void setsTheDesktopsKeys_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("keys"); // key=value as the keyfile holds them
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("gnome") << "gnome" << true << "org/gnome/desktop/background"
                               << QStringList {"picture-options='stretched'", "picture-uri='{uri}'",
                                               "picture-uri-dark='{uri}'"}
                               << QStringList {};
        // The Cinnamon schema has no picture-uri-dark, and MATE stores a plain path in
        // picture-filename rather than a URI. Each row therefore also lists the key it must not
        // borrow from GNOME.
        QTest::newRow("cinnamon") << "cinnamon" << true << "org/cinnamon/desktop/background"
                                  << QStringList {"picture-options='stretched'",
                                                  "picture-uri='{uri}'"}
                                  << QStringList {"picture-uri-dark"};
        QTest::newRow("mate") << "mate" << true << "org/mate/desktop/background"
                              << QStringList {"picture-options='stretched'",
                                              "picture-filename='{path}'"}
                              << QStringList {"picture-uri"};
        // A picture that fits the screen's shape: the user's own fit setting is not touched.
        QTest::newRow("gnome, the user's fit")
            << "gnome" << false << "org/gnome/desktop/background"
            << QStringList {"picture-uri='{uri}'", "picture-uri-dark='{uri}'"}
            << QStringList {"picture-options"};
        QTest::newRow("cinnamon, the user's fit")
            << "cinnamon" << false << "org/cinnamon/desktop/background"
            << QStringList {"picture-uri='{uri}'"} << QStringList {"picture-options"};
        QTest::newRow("mate, the user's fit")
            << "mate" << false << "org/mate/desktop/background"
            << QStringList {"picture-filename='{path}'"} << QStringList {"picture-options"};
    }
    void setsTheDesktopsKeys()
    {
        QFETCH(QString, backend);
        QFETCH(bool, stretch);
        QFETCH(QString, group);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, absent);
        ScopedEnv env;
        // The variable forces the backend by name, so the name check below confirms the right one
        // was built before anything is written.
        env.set("SORANO_WALLPAPER_BACKEND", backend);
        auto wallpaper = wallpaper::createDesktopWallpaper();
        QCOMPARE(wallpaper->name(), backend);
        const auto result = wallpaper->setWallpaper(
            m_picture, stretch ? wallpaper::Fit::Stretch : wallpaper::Fit::Keep);
        QVERIFY2(result.ok, qPrintable(result.detail));

        const auto stored = readKeyfile(keyfile());
        QVERIFY2(stored.contains(group), qPrintable(keyfile()));
        for (const QString &key : std::as_const(keys)) {
            const QString expected
                = QString(key).replace("{uri}", m_pictureUri).replace("{path}", m_picture);
            const QString name = expected.section(u'=', 0, 0);
            // Comparing the whole key=value text makes a failure show which key differed. A key
            // that was never written shows up as its name and '=' with nothing after it.
            QCOMPARE(name + u'=' + stored[group].value(name), expected);
        }
        for (const QString &name : std::as_const(absent))
            QVERIFY(!stored[group].contains(name));
    }

    void setsAgainOverAnEarlierPicture()
    {
        ScopedEnv env;
        env.set("SORANO_WALLPAPER_BACKEND", QStringLiteral("gnome"));
        const QString first = m_dir.filePath("first.bmp");
        QVERIFY(desktoptest::writeImage(first));
        // Two separate backend objects write one after the other into the same store. The second
        // picture-uri must replace the first and is stored in GVariant single quotes.
        QVERIFY(
            wallpaper::createDesktopWallpaper()->setWallpaper(first, wallpaper::Fit::Stretch).ok);
        QVERIFY(wallpaper::createDesktopWallpaper()
                    ->setWallpaper(m_picture, wallpaper::Fit::Stretch)
                    .ok);
        QCOMPARE(readKeyfile(keyfile())["org/gnome/desktop/background"]["picture-uri"],
                 u'\'' + m_pictureUri + u'\'');
    }

    void darkPictureOnlyWhereTheSchemaHasIt()
    {
        // Skipped rather than failed where the schema compiler is absent, since this test needs
        // its own compiled schema.
        if (QStandardPaths::findExecutable("glib-compile-schemas").isEmpty())
            QSKIP("glib-compile-schemas is not installed (package libglib2.0-bin)");
        const QString dir = m_dir.filePath("old-gnome-schemas");
        // Only the GNOME schema without picture-uri-dark is compiled here, in a file named after
        // the schema id.
        QVERIFY(compileSchemas(dir, OldGnomeSchema, "org.gnome.desktop.background.gschema.xml"));
        // This test's own ScopedEnv overrides the schema directory that initTestCase may have set.
        ScopedEnv env;
        env.set("GSETTINGS_SCHEMA_DIR", dir); // searched before the installed schemas
        env.set("SORANO_WALLPAPER_BACKEND", QStringLiteral("gnome"));
        const auto result
            = wallpaper::createDesktopWallpaper()->setWallpaper(m_picture, wallpaper::Fit::Stretch);
        QVERIFY2(result.ok, qPrintable(result.detail));
        // The backend has to consult the schema before writing. With no picture-uri-dark key in
        // it, only picture-uri appears in the group.
        const auto group = readKeyfile(keyfile())["org/gnome/desktop/background"];
        QCOMPARE(group.value("picture-uri"), u'\'' + m_pictureUri + u'\'');
        QVERIFY(!group.contains("picture-uri-dark"));
    }

    void pathWithQuotesAndBackslashesIsKeptExactly()
    {
        // gsettings parses what it is given as GVariant text: quoting must survive the trip.
        const QString odd = m_dir.filePath("it's \"odd\" \\ here/5月.bmp");
        // The folder name holds a single quote, two double quotes and a backslash, all of which a
        // GVariant string literal has to escape.
        QVERIFY(desktoptest::writeImage(odd));
        ScopedEnv env;
        env.set("SORANO_WALLPAPER_BACKEND", QStringLiteral("mate"));
        const auto result
            = wallpaper::createDesktopWallpaper()->setWallpaper(odd, wallpaper::Fit::Stretch);
        QVERIFY2(result.ok, qPrintable(result.detail));
        // gsettings prints it back double-quoted, with the quote and backslash escaped.
        QString printed = odd;
        printed.replace("\\", "\\\\").replace("\"", "\\\"");
        // Reads the key back through gsettings itself rather than through the keyfile, so the
        // check covers how gsettings parsed the value; its output ends with a newline.
        QCOMPARE(
            desktoptest::output("gsettings", {"get", "org.mate.background", "picture-filename"}),
            u'"' + printed + "\"\n");
    }

    void missingSchemaIsReported()
    {
        // A session that claims MATE on a machine without MATE's settings.
        const QString none = m_dir.filePath("no-schemas");
        // An empty directory stands in for every data directory, so gsettings can find no compiled
        // schemas at all.
        QDir().mkpath(none);
        ScopedEnv env;
        env.set("GSETTINGS_SCHEMA_DIR", {});
        env.set("XDG_DATA_DIRS", none);
        env.set("XDG_DATA_HOME", none);
        env.set("SORANO_WALLPAPER_BACKEND", QStringLiteral("mate"));
        const auto result
            = wallpaper::createDesktopWallpaper()->setWallpaper(m_picture, wallpaper::Fit::Stretch);
        QVERIFY(!result.ok);
        // The detail must begin with the message naming the schema and the failed gsettings call
        // with exit code 1; anything after that is not checked.
        QVERIFY2(result.detail.startsWith("デスクトップの設定 org.mate.background を読めません"
                                          "（「gsettings」が失敗しました（終了コード 1）"),
                 qPrintable(result.detail));
        // A failed lookup must write nothing, so this test's store never comes into being.
        QVERIFY(!QFile::exists(keyfile()));
    }
};

QTEST_GUILESS_MAIN(TestDesktopGsettings)
#include "tst_desktop_gsettings.moc"
