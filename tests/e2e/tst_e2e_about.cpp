// The about window's links in the built program: a click hands the site's fixed address to the
// desktop's opener as one argument, and nothing else.
#include "program.h"

#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QString xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(10000))
        return {};
    QTest::qWait(400); // let the program react before the next step
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The about window: of the program's windows titled like the program, the smallest.
QString aboutWindow()
{
    const QStringList ids
        = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--name"), QStringLiteral("^Sorano\\(Free\\) Ver\\.1\\.1$")})
              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QString smallest;
    int smallestArea = 0;
    for (const QString &id : ids) {
        const QString shape = xdotool({QStringLiteral("getwindowgeometry"), id});
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(shape);
        if (!m.hasMatch())
            continue;
        const int area = m.captured(1).toInt() * m.captured(2).toInt();
        if (smallest.isEmpty() || area < smallestArea) {
            smallest = id;
            smallestArea = area;
        }
    }
    return ids.size() >= 2 ? smallest : QString();
}

} // namespace

class TestE2eAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed (scripts/setup --test installs it)");
    }

    void linkOpensTheFixedAddress_data()
    {
        QTest::addColumn<int>("linkTop"); // pixels from the window's top
        QTest::addColumn<QString>("address");
        QTest::newRow("artist") << 122 << "https://sorano.example/atelier/";
        QTest::newRow("programmer") << 146 << "https://sorano.example/workshop/";
    }
    void linkOpensTheFixedAddress()
    {
        QFETCH(int, linkTop);
        QFETCH(QString, address);
        QTemporaryDir home;
        e2e::Program program(home.path());
        // The desktop's opener, recording each argument on a line of its own.
        const QString bin
            = program.addStub(QStringLiteral("xdg-open"),
                              "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done"
                              " >> \"$(dirname \"$0\")/xdg-open.args\"\n");

        QProcess sorano;
        program.start(sorano);
        QVERIFY(sorano.waitForStarted());
        const auto stop = qScopeGuard([&sorano] {
            sorano.kill();
            sorano.waitForFinished(5000);
        });
        QTest::qWait(1500);

        // The menu from the bottom: "終了", then "アバウト" above it.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("200"),
                 QStringLiteral("click"), QStringLiteral("3")});
        xdotool({QStringLiteral("key"), QStringLiteral("Up")});
        xdotool({QStringLiteral("key"), QStringLiteral("Up")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});

        QString about;
        QTRY_VERIFY_WITH_TIMEOUT(!(about = aboutWindow()).isEmpty(), 10000);
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), about,
                 QStringLiteral("40"), QString::number(linkTop), QStringLiteral("click"),
                 QStringLiteral("1")});

        QFile args(bin + QStringLiteral("/xdg-open.args"));
        QTRY_VERIFY_WITH_TIMEOUT(args.exists(), 10000);
        QTest::qWait(300);
        QVERIFY(args.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(args.readAll()), address + QLatin1Char('\n'));
        QVERIFY(program.messages().isEmpty());
        QCOMPARE(sorano.state(), QProcess::Running);
    }
};

QTEST_MAIN(TestE2eAbout)
#include "tst_e2e_about.moc"
