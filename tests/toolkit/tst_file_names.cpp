// Paths as the file system spells them: any bytes come back exactly from the QString the program
// holds, UTF-8 reads as Qt reads it, and files named in other bytes are found, read and written
// under their own names.
#include "core/toolkit/file_names.h"
#include "core/toolkit/user_file.h"
#include "core/toolkit/whole_file.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

namespace {

QString chars(std::initializer_list<char16_t> units)
{
    QString s;
    for (const char16_t u : units)
        s += QChar(u);
    return s;
}

// The folder's entries as the system names them.
std::set<std::string> entriesOf(const fs::path &dir)
{
    std::set<std::string> names;
    for (const fs::directory_entry &e : fs::directory_iterator(dir))
        names.insert(e.path().filename().native());
    return names;
}

fs::path bytesPath(const QByteArray &bytes)
{
    return fs::path(bytes.toStdString());
}

} // namespace

class TestFileNames : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp_;

    QByteArray under(const QByteArray &name) const
    {
        return QFile::encodeName(tmp_.path()) + '/' + name;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(tmp_.isValid()); }
    // QTemporaryDir lists in UTF-8 alone and would leave the names made here behind.
    void cleanupTestCase()
    {
        fs::remove_all(fs::path(QFile::encodeName(tmp_.path()).toStdString()));
    }

    // Bytes to the program's string and back: each row both ways.
    void bothWays_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("path");
        QTest::newRow("ASCII") << "/home/a/kabe.bmp"_ba << u"/home/a/kabe.bmp"_s;
        QTest::newRow("UTF-8") << "/写真/夏.jpg"_ba << u"/写真/夏.jpg"_s;
        QTest::newRow("four bytes") << "\xF0\x9F\x8C\xB8.png"_ba << u"\U0001F338.png"_s;
        QTest::newRow("highest code point") << "\xF4\x8F\xBF\xBF"_ba << u"\U0010FFFF"_s;
        QTest::newRow("Latin-1 byte") << "caf\xE9.png"_ba << u"caf"_s + chars({0xDCE9}) + u".png"_s;
        // Shift_JIS "写真": its second and third bytes happen to be a UTF-8 pair.
        QTest::newRow("Shift_JIS") << "\x8E\xCA\x90\x5E"_ba << chars({0xDC8E, 0x0290, u'^'});
        QTest::newRow("cut short at the end") << "a\xE3\x81"_ba << chars({u'a', 0xDCE3, 0xDC81});
        QTest::newRow("cut short before a letter")
            << "\xE3\x81z"_ba << chars({0xDCE3, 0xDC81, u'z'});
        QTest::newRow("cut short before a lead") << "\xE3\xE3\x81\x82"_ba << chars({0xDCE3, u'あ'});
        QTest::newRow("overlong slash") << "\xC0\xAF"_ba << chars({0xDCC0, 0xDCAF});
        QTest::newRow("overlong three bytes")
            << "\xE0\x80\xAF"_ba << chars({0xDCE0, 0xDC80, 0xDCAF});
        QTest::newRow("overlong four bytes")
            << "\xF0\x8F\xBF\xBF"_ba << chars({0xDCF0, 0xDC8F, 0xDCBF, 0xDCBF});
        // An encoded surrogate is no UTF-8; were it decoded, U+DCE9 would stand for two names.
        QTest::newRow("encoded surrogate") << "\xED\xB3\xA9"_ba << chars({0xDCED, 0xDCB3, 0xDCA9});
        QTest::newRow("past U+10FFFF")
            << "\xF4\x90\x80\x80"_ba << chars({0xDCF4, 0xDC90, 0xDC80, 0xDC80});
        QTest::newRow("bytes no UTF-8 has") << "\xFE\xFF\xC1"_ba << chars({0xDCFE, 0xDCFF, 0xDCC1});
        QTest::newRow("stray continuation") << "\x80/\xBF"_ba << chars({0xDC80, u'/', 0xDCBF});
    }
    void bothWays()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, path);
        QCOMPARE(toolkit::pathFromBytes(bytes), path);
        QCOMPARE(toolkit::pathBytes(path), bytes);
    }

    // Every sequence of one or two bytes that starts outside ASCII, and of three that starts
    // with a lead of three or four: the bytes come back, UTF-8 reads as Qt reads it, and what Qt
    // finds no UTF-8 holds at least one escaped byte.
    void everyShortSequence()
    {
        QByteArray bytes(3, '\0');
        for (int length = 1; length <= 3; ++length) {
            bytes.resize(length);
            const int count = 1 << (8 * (length - 1));
            for (int lead = length < 3 ? 0x80 : 0xE0; lead <= (length < 3 ? 0xFF : 0xF4); ++lead) {
                for (int rest = 0; rest < count; ++rest) {
                    bytes[0] = char(lead);
                    for (int k = 1; k < length; ++k)
                        bytes[k] = char(rest >> (8 * (k - 1)));
                    const QString path = toolkit::pathFromBytes(bytes);
                    if (toolkit::pathBytes(path) != bytes)
                        QFAIL(qPrintable(u"not kept: "_s + QString::fromLatin1(bytes.toHex())));
                    // A name may begin with U+FEFF: Qt would drop it as a BOM unless asked.
                    QStringDecoder utf8(QStringDecoder::Utf8,
                                        QStringDecoder::Flag::Stateless
                                            | QStringDecoder::Flag::ConvertInitialBom);
                    const QString qt = utf8(bytes);
                    const bool escaped = std::any_of(path.cbegin(), path.cend(), [](QChar c) {
                        return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF;
                    });
                    if (utf8.hasError() != escaped || (!escaped && path != qt))
                        QFAIL(qPrintable(u"unlike Qt's UTF-8: "_s
                                         + QString::fromLatin1(bytes.toHex())));
                }
            }
        }
    }

    // A string that came from elsewhere (Windows names may hold lone surrogates): an escape is
    // its byte, a pair is a pair, any other lone surrogate names nothing and becomes U+FFFD.
    void loneSurrogatesWritten_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("an escape") << chars({u'x', 0xDCA0}) << "x\xA0"_ba;
        QTest::newRow("pair before an escape")
            << chars({0xD83C, 0xDF38, 0xDC80}) << "\xF0\x9F\x8C\xB8\x80"_ba;
        QTest::newRow("high before an escape's unit")
            << chars({0xD800, 0xDCE9}) << "\xF0\x90\x83\xA9"_ba;
        QTest::newRow("lone high") << chars({0xD800, u'a'})
                                   << "\xEF\xBF\xBD"
                                      "a"_ba;
        QTest::newRow("low below the escapes") << chars({0xDC41}) << "\xEF\xBF\xBD"_ba;
    }
    void loneSurrogatesWritten()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, bytes);
        QCOMPARE(toolkit::pathBytes(path), bytes);
    }

    // Files named in bytes that are not UTF-8 are written, replaced, found and read under exactly
    // those names, in folders named so too, and nothing appears under Qt's lossy spelling.
    void filesUnderTheirOwnBytes_data()
    {
        QTest::addColumn<QByteArray>("folder"); // made first, under the temporary folder
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("name") << "plain"_ba
                              << "caf\xE9.png"_ba;
        QTest::newRow("folder") << "\x8E\xCA\x90\x5E"_ba
                                << "kabe.bmp"_ba;
        QTest::newRow("both, cut short") << "a\xE3\x81"_ba
                                         << "\xE3\x81.ini"_ba;
    }
    void filesUnderTheirOwnBytes()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        const QString dir = toolkit::pathFromBytes(under(folder));
        QCOMPARE(toolkit::createFolder(dir), QString());
        QVERIFY(fs::is_directory(bytesPath(under(folder))));
        const QString path = dir + u'/' + toolkit::pathFromBytes(name);
        const fs::path exact = bytesPath(under(folder + '/' + name));

        // A leftover of an earlier write, named after the target's own bytes.
        const fs::path leftover = bytesPath(under(folder + "/." + name + ".sorano-save-Ab3dE9"));
        std::ofstream(leftover) << "half";
        QVERIFY(fs::exists(leftover));

        QCOMPARE(toolkit::readUserFile(path, toolkit::UserFileKind::Photo).status,
                 toolkit::UserFile::Missing);
        for (const QByteArray &content : {"first"_ba, "second"_ba}) {
            const toolkit::WriteResult r = toolkit::writeWholeFile(path, content);
            QVERIFY2(r.ok, qPrintable(r.error));
            QVERIFY(entriesOf(bytesPath(under(folder))) == std::set {exact.filename().native()});
            QVERIFY(toolkit::isRegularFile(path));
            const toolkit::UserFile read
                = toolkit::readUserFile(path, toolkit::UserFileKind::Photo);
            QCOMPARE(read.status, toolkit::UserFile::Read);
            QCOMPARE(read.bytes, content);
        }
    }

    // What is not a regular file is never read: a folder, and a pipe without a writer, which
    // would keep a read waiting.
    void onlyRegularFilesOpened()
    {
        const QByteArray folder = under("d\xE9r"_ba), fifo = under("f\xE9"_ba);
        QVERIFY(fs::create_directory(bytesPath(folder)));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        for (const QByteArray &bytes : {folder, fifo}) {
            const toolkit::UserFile read = toolkit::readUserFile(toolkit::pathFromBytes(bytes),
                                                                 toolkit::UserFileKind::Photo);
            QCOMPARE(read.status, toolkit::UserFile::NotAFile);
            QVERIFY(read.bytes.isEmpty());
            QVERIFY(!toolkit::isRegularFile(toolkit::pathFromBytes(bytes)));
        }
    }

    // A relative path is made absolute against a current folder named in other bytes.
    void absoluteAgainstTheCurrentFolder()
    {
        const QByteArray folder = under("\xE9t\xE9"_ba);
        QVERIFY(fs::create_directory(bytesPath(folder)));
        const fs::path before = fs::current_path();
        QCOMPARE(::chdir(folder.constData()), 0);
        const std::string current = fs::current_path().native();
        const QString absolute = toolkit::absolutePath(u"sub/../kabe.bmp"_s);
        fs::current_path(before);
        QVERIFY(current.ends_with(folder.sliced(folder.lastIndexOf('/')).toStdString()));
        QCOMPARE(toolkit::pathBytes(absolute), QByteArray::fromStdString(current) + "/kabe.bmp");
    }
};

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_file_names.moc"
