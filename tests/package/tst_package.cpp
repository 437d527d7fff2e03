// The installed tree and the Debian package of this build: their files, the desktop's own
// validators, and the package's control fields.
#include <QDirIterator>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Outcome of one external command. status stays -1 when the command times out, fails to start or
// crashes, so every check on status == 0 fails in all three cases.
struct Result
{
    int status = -1;
    QString out;
    QString err;
};

Result run(const QString &program, const QStringList &args, int timeoutMs = 240000)
{
    QProcess p;
    p.start(program, args);
    Result r;
    // waitForFinished also returns false when the program could not be started, so a missing tool
    // gives status -1 with empty out and err.
    if (!p.waitForFinished(timeoutMs))
        return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Each entry is both a folder name and a pixel size: "48" names share/icons/hicolor/48x48, whose
// PNG must be 48 by 48.
const QStringList IconSizes {"16", "22", "24", "32", "48", "64", "128", "256", "512"};

// Every file an install puts under its prefix.
QStringList expectedFiles()
{
    QStringList files {"bin/sorano",
                       "libexec/sorano/sorano-reader",
                       "share/applications/example.sorano.Sorano.desktop",
                       "share/metainfo/example.sorano.Sorano.metainfo.xml",
                       "share/icons/hicolor/scalable/apps/sorano.svg",
                       "share/sorano/Sorano.hlp",
                       "share/sorano/Sorano.ini.example",
                       "share/doc/sorano/copyright",
                       "share/doc/sorano/changelog.gz",
                       "share/man/man1/sorano.1.gz"};
    for (const QString &size : IconSizes)
        files << QStringLiteral("share/icons/hicolor/%1x%1/apps/sorano.png").arg(size);
    // Sorted so that the comparisons with filesUnder and with the dpkg-deb listing do not depend
    // on the order in which either produces its paths.
    files.sort();
    return files;
}

QStringList filesUnder(const QString &root)
{
    QStringList files;
    // Hidden files are listed too, so a stray dotfile left by an install makes the exact
    // comparison fail. Directories themselves are not listed, only files.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

// m_dir lives as long as the test object. Both slots use it, one for the "root" install prefix and
// one for the "package" output folder.
class TestPackage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void installTreeIsComplete()
    {
        const QString root = m_dir.filePath("root");
        // Installs the already built tree into a fresh temporary prefix, so the files found under
        // root are only those this install wrote.
        const Result install
            = run(QStringLiteral(SORANO_CMAKE), {"--install", SORANO_BUILD_DIR, "--prefix", root});
        QVERIFY2(install.status == 0, qPrintable(install.err));
        // An exact match: any file missing from expectedFiles, or any extra file, fails the test.
        QCOMPARE(filesUnder(root), expectedFiles());
        QVERIFY(QFileInfo(root + "/bin/sorano").isExecutable());
        // The installed program starts its calendar reader where the install put it.
        QVERIFY(QFileInfo(root + "/bin/" SORANO_READER_FROM_BIN "/sorano-reader").isExecutable());

        // The installed program looks for its help where the install put it.
        QVERIFY(QFile::exists(root + "/bin/" SORANO_DATA_FROM_BIN "/Sorano.hlp"));

        // The icon's PNGs have the sizes their folders say.
        for (const QString &size : IconSizes) {
            QImageReader icon(
                root + QStringLiteral("/share/icons/hicolor/%1x%1/apps/sorano.png").arg(size));
            // QImageReader::size reads the size from the file's header, so a PNG placed in the
            // wrong size folder is caught without decoding the image.
            QCOMPARE(icon.size(), QSize(size.toInt(), size.toInt()));
        }

        // The menu entry and the software centre's description, checked by the desktop's tools.
        const QString desktop = root + "/share/applications/example.sorano.Sorano.desktop";
        if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
            const Result check = run("desktop-file-validate", {desktop});
            // Requires empty output as well as exit status 0, so warnings that the validator
            // prints also fail the test.
            QVERIFY2(check.status == 0 && check.out.isEmpty(), qPrintable(check.out + check.err));
        } else {
            qWarning("desktop-file-validate is not installed (package desktop-file-utils)");
        }
        if (!QStandardPaths::findExecutable("appstreamcli").isEmpty()) {
            const Result check = run("appstreamcli",
                                     {"validate", "--no-net", "--explain",
                                      root + "/share/metainfo/example.sorano.Sorano.metainfo.xml"});
            QVERIFY2(check.status == 0, qPrintable(check.out + check.err));
            // appstreamcli can exit with 0 while still printing warnings, which begin with "W: ".
            // Those warnings are rejected here.
            QVERIFY2(!check.out.contains(QLatin1String("W: ")), qPrintable(check.out));
        } else {
            qWarning("appstreamcli is not installed (package appstream)");
        }
        QFile entry(desktop);
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(entry.readAll());
        // The trailing newline makes Exec and Icon match whole values: "Exec=sorano %U" would
        // fail. For the Name[ja] and Comment[ja] keys, only their presence is checked.
        for (const char *line : {"Exec=sorano\n", "Icon=sorano\n", "Name[ja]=", "Comment[ja]="})
            QVERIFY2(text.contains(QLatin1String(line)), line);
    }

    void debianPackage()
    {
        if (QStandardPaths::findExecutable("dpkg-deb").isEmpty()
            || QStandardPaths::findExecutable("dpkg-shlibdeps").isEmpty())
            QSKIP("dpkg-deb or dpkg-shlibdeps is missing (packages dpkg, dpkg-dev)");
        const QString out = m_dir.filePath("package");
        const Result pack
            = run(QStringLiteral(SORANO_CPACK),
                  {"-G", "DEB", "--config", SORANO_BUILD_DIR "/CPackConfig.cmake", "-B", out});
        QVERIFY2(pack.status == 0, qPrintable(pack.out + pack.err));
        // The pattern fixes the version and leaves the architecture open. Exactly one .deb file
        // must match it.
        const QStringList debs = QDir(out).entryList({"sorano_" SORANO_VERSION "_*.deb"});
        QCOMPARE(debs.size(), 1);
        const QString deb = out + u'/' + debs.first();

        const Result fields = run(
            "dpkg-deb",
            {"-f", deb, "Package", "Version", "Section", "Depends", "Recommends", "Homepage"});
        QCOMPARE(fields.status, 0);
        QMap<QString, QString> field;
        for (const QString &line : fields.out.split(u'\n', Qt::SkipEmptyParts))
            field[line.section(u':', 0, 0)] = line.section(u':', 1).trimmed();
        QCOMPARE(field["Package"], QStringLiteral("sorano"));
        QCOMPARE(field["Version"], QStringLiteral(SORANO_VERSION));
        QCOMPARE(field["Section"], QStringLiteral("graphics"));
        QCOMPARE(field["Homepage"], QStringLiteral("https://sorano.example/"));
        QCOMPARE(field["Recommends"], QStringLiteral("qt6-translations-l10n, qt6-wayland"));
        // Libraries found by dpkg-shlibdeps, and what the program needs without linking it.
        const QStringList depends = field["Depends"].split(QStringLiteral(", "));
        for (const char *package : {"fonts-ipafont-gothic", "fonts-ipafont-mincho",
                                    "qt6-qpa-plugins", "libqt6widgets6", "libqt6dbus6", "libc6"}) {
            const bool found = std::any_of(depends.cbegin(), depends.cend(), [&](const QString &d) {
                // Entries can carry a version constraint, for example "libc6 (>= 2.34)". Only the
                // first word is compared, so any version is accepted.
                return d.section(u' ', 0, 0) == QLatin1String(package);
            });
            QVERIFY2(found,
                     qPrintable(QStringLiteral("%1 not in Depends: %2")
                                    .arg(QLatin1String(package), field["Depends"])));
        }

        // The same files as an install, under /usr.
        const Result contents = run("dpkg-deb", {"-c", deb});
        QCOMPARE(contents.status, 0);
        QStringList files;
        for (const QString &line : contents.out.split(u'\n', Qt::SkipEmptyParts)) {
            // In dpkg-deb's tar-style listing, the first character is the entry type, and 'd'
            // lines are directories. The last field is the path: "./usr/bin/sorano" minus the
            // six-character "./usr/" gives "bin/sorano".
            if (!line.startsWith(u'd'))
                files << line.section(u' ', -1).mid(QStringLiteral("./usr/").size());
        }
        files.sort();
        QCOMPARE(files, expectedFiles());
        // At least one entry must be a root-owned file with mode 755, such as the installed
        // programs.
        QVERIFY2(contents.out.contains(QLatin1String("rwxr-xr-x root/root")),
                 qPrintable(contents.out));

        // Debian's own checker has nothing to say: no error, no warning (a gzip header with a
        // time in it was one).
        if (!QStandardPaths::findExecutable("lintian").isEmpty()) {
            const Result lint = run("lintian", {deb});
            // Like desktop-file-validate, lintian must both exit with 0 and print nothing.
            QVERIFY2(lint.status == 0 && lint.out.isEmpty(), qPrintable(lint.out + lint.err));
        } else {
            qWarning("lintian is not installed (package lintian)");
        }
    }
};

// Runs under a QCoreApplication, so these checks need no display.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
