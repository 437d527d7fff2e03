// The real program on a real tiling Wayland desktop: sway without a screen (its headless
// backend), the program talking Wayland to it, keys typed through sway's virtual keyboard.
// sway refuses to run as root, so under root everything here runs as the user sorano-sway
// (scripts/setup --test makes it), the program too, so that sway's swaybg can read its files.
#include "program.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <unistd.h>

namespace {

constexpr char SwayUser[] = "sorano-sway";

QJsonArray views(const QJsonObject &node)
{
    QJsonArray found;
    const QString type = node.value(u"type").toString();
    if ((type == u"con" || type == u"floating_con") && node.value(u"nodes").toArray().isEmpty()
        && node.value(u"floating_nodes").toArray().isEmpty() && !node.value(u"pid").isNull())
        found.append(node);
    for (const char *children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue &child : node.value(QLatin1String(children)).toArray()) {
            for (const QJsonValue &v : views(child.toObject()))
                found.append(v);
        }
    }
    return found;
}

} // namespace

class TestE2eSway : public QObject
{
    Q_OBJECT

    QTemporaryDir root_;
    QString swayDir_; // sway's runtime folder: its Wayland and IPC sockets
    QProcess sway_;
    bool asOtherUser_ = false;

    // command, as the user the desktop runs as.
    QStringList asUser(const QStringList &command) const
    {
        if (!asOtherUser_)
            return command;
        return QStringList {QStringLiteral("runuser"), QStringLiteral("-m"), QStringLiteral("-u"),
                            QLatin1String(SwayUser), QStringLiteral("--")}
        + command;
    }

    QString waylandSocket() const { return swayDir_ + QStringLiteral("/wayland-1"); }

    QString ipcSocket() const
    {
        const QStringList socks = QDir(swayDir_).entryList({QStringLiteral("sway-ipc.*.sock")},
                                                           QDir::System | QDir::Files);
        return socks.isEmpty() ? QString() : swayDir_ + QLatin1Char('/') + socks.first();
    }

    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandSocket());
        env.insert(QStringLiteral("SWAYSOCK"), ipcSocket());
        env.remove(QStringLiteral("DISPLAY"));
        return env;
    }

    // Runs a tool against the desktop and returns its output.
    QByteArray run(const QStringList &command, int timeoutMs = 15000) const
    {
        QProcess p;
        p.setProcessEnvironment(clientEnvironment());
        const QStringList full = asUser(command);
        p.start(full.first(), full.mid(1));
        if (!p.waitForFinished(timeoutMs))
            p.kill();
        return p.readAllStandardOutput();
    }

    QJsonArray windows() const
    {
        const QByteArray tree = run({QStringLiteral("swaymsg"), QStringLiteral("-r"),
                                     QStringLiteral("-t"), QStringLiteral("get_tree")});
        return views(QJsonDocument::fromJson(tree).object());
    }

    // Keys through a virtual keyboard that lives a moment before and after them: the program
    // binds the keyboard when it appears, and a keyboard that goes away closes an open menu.
    void type(const QStringList &keys) const
    {
        QStringList command {QStringLiteral("wtype"), QStringLiteral("-s"), QStringLiteral("700")};
        for (const QString &k : keys)
            command << QStringLiteral("-k") << k << QStringLiteral("-s") << QStringLiteral("150");
        command << QStringLiteral("-s") << QStringLiteral("1500");
        run(command);
    }

    void giveToUser(const QString &path) const
    {
        if (asOtherUser_) {
            QProcess::execute(QStringLiteral("chown"),
                              {QStringLiteral("-R"), QLatin1String(SwayUser), path});
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        for (const char *tool : {"sway", "swaymsg", "swaybg", "wtype"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (scripts/setup --test "
                                                "installs it)")
                                     .arg(QLatin1String(tool))));
        }
        asOtherUser_ = geteuid() == 0;
        if (asOtherUser_ && QProcess::execute(QStringLiteral("id"), {QLatin1String(SwayUser)}) != 0)
            QFAIL("the user sorano-sway is missing (scripts/setup --test makes it)");
        QVERIFY(root_.isValid());
        QFile::setPermissions(root_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                  | QFile::ReadOther | QFile::ExeOther);
        swayDir_ = root_.filePath(QStringLiteral("sway"));
        QDir().mkpath(swayDir_);
        QFile::setPermissions(swayDir_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString config = root_.filePath(QStringLiteral("sway.conf"));
        QFile c(config);
        QVERIFY(c.open(QIODevice::WriteOnly));
        // A 4:3 output: the program's 800 x 600 wallpaper fits it without the offer of the
        // screen's size.
        c.write("output * resolution 1024x768\nxwayland disable\n");
        c.close();
        giveToUser(root_.path());

        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), swayDir_);
        env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        sway_.setProcessEnvironment(env);
        sway_.setProcessChannelMode(QProcess::MergedChannels);
        const QStringList command = asUser({QStringLiteral("sway"), QStringLiteral("-c"), config});
        sway_.start(command.first(), command.mid(1));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(waylandSocket()) && !ipcSocket().isEmpty(), 15000);
    }

    void cleanupTestCase()
    {
        if (sway_.state() != QProcess::NotRunning) {
            sway_.terminate();
            if (!sway_.waitForFinished(5000))
                sway_.kill();
        }
        // swaybg goes with sway; the files, the user's or not, with root_.
    }

    // The window floats at its mode's size without a frame; the menu key opens the menu as a
    // popup (no second window); 壁紙設定 > ｶﾚﾝﾀﾞｰ有り by keys gives swaybg the 800 x 600 file
    // that the command line makes.
    void floatingWindowMenuAndWallpaper()
    {
        const QString home = root_.filePath(QStringLiteral("home"));
        QDir().mkpath(home);
        e2e::Program program(home);
        program.extraEnvironment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandSocket());
        program.extraEnvironment.insert(QStringLiteral("SWAYSOCK"), ipcSocket());
        program.extraEnvironment.insert(QStringLiteral("SORANO_WALLPAPER_BACKEND"),
                                        QStringLiteral("sway"));
        giveToUser(home);
        if (asOtherUser_)
            program.wrapper = asUser({});
        e2e::Running sorano(program, QStringLiteral("wayland"));
        QVERIFY(sorano.settled(2000));
        const QProcessEnvironment env = sorano.process.processEnvironment();

        QJsonArray shown;
        QTRY_VERIFY_WITH_TIMEOUT((shown = windows()).size() == 1, 10000);
        const QJsonObject window = shown.first().toObject();
        QCOMPARE(window.value(u"type").toString(), QStringLiteral("floating_con"));
        const QJsonObject rect = window.value(u"rect").toObject();
        QCOMPARE(rect.value(u"width").toInt(), 800);
        QCOMPARE(rect.value(u"height").toInt(), 600);
        QCOMPARE(window.value(u"deco_rect").toObject().value(u"height").toInt(), 0);
        QVERIFY2(window.value(u"border").toString() == u"none"
                     || window.value(u"border").toString() == u"csd",
                 qPrintable(window.value(u"border").toString()));

        // The first menu, opened by the menu key, is a popup, not a window of its own.
        QProcess keys;
        keys.setProcessEnvironment(clientEnvironment());
        const QStringList menuKey
            = asUser({QStringLiteral("wtype"), QStringLiteral("-s"), QStringLiteral("700"),
                      QStringLiteral("-k"), QStringLiteral("Menu"), QStringLiteral("-s"),
                      QStringLiteral("3000")});
        keys.start(menuKey.first(), menuKey.mid(1));
        QTest::qWait(2000);
        QCOMPARE(windows().size(), 1);
        QVERIFY(keys.waitForFinished(10000));

        // Nine commands down to "壁紙設定", its first item "ｶﾚﾝﾀﾞｰ有り".
        QStringList chosen {QStringLiteral("Menu")};
        for (int i = 0; i < 9; ++i)
            chosen << QStringLiteral("Down");
        chosen << QStringLiteral("Right") << QStringLiteral("Return");
        type(chosen);
        QTRY_VERIFY_WITH_TIMEOUT(program.messages().size() >= 2, 20000);
        const QStringList said = program.messages();
        QVERIFY2(said.first().endsWith(QStringLiteral("カレンダー付壁紙を生成します。")),
                 qPrintable(said.join(u'|')));
        QVERIFY2(said.last().endsWith(QStringLiteral("壁紙を変更しました。")),
                 qPrintable(said.join(u'|')));

        // swaybg shows the program's file.
        QString shownFile;
        QTRY_VERIFY_WITH_TIMEOUT(!(shownFile = swaybgImage()).isEmpty(), 10000);
        const QImage wallpaper(shownFile);
        QCOMPARE(wallpaper.size(), QSize(800, 600));

        // The command line's file for the same month, size and settings is the same picture.
        const QString made = home + QStringLiteral("/cli.bmp");
        QProcess cli;
        QProcessEnvironment cliEnv = env;
        cliEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        cli.setProcessEnvironment(cliEnv);
        const QStringList line = asUser({program.binary(), QStringLiteral("--wallpaper"), made,
                                         QStringLiteral("--size"), QStringLiteral("800x600")});
        cli.start(line.first(), line.mid(1));
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(QImage(made).convertToFormat(QImage::Format_RGB32),
                 wallpaper.convertToFormat(QImage::Format_RGB32));
    }

private:
    // The image swaybg was started with, from its command line; empty when none runs.
    static QString swaybgImage()
    {
        for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (!cmdline.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> args = cmdline.readAll().split('\0');
            if (args.isEmpty() || !args.first().endsWith("swaybg"))
                continue;
            for (qsizetype i = 0; i + 1 < args.size(); ++i) {
                if (args[i] == "-i" || args[i] == "--image")
                    return QString::fromLocal8Bit(args[i + 1]);
            }
        }
        return {};
    }
};

QTEST_GUILESS_MAIN(TestE2eSway)
#include "tst_e2e_sway.moc"
