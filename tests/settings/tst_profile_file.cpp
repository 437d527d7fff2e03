/*
 * Tests profile::read and profile::write, which look up and edit one key in INI-style text held as
 * raw bytes, and profile::Document, which applies a run of writes to one text. Table rows pin
 * read's matching rules and the exact bytes write produces. The write test also reads each written
 * value back, which ties the two functions together. documentEqualsWritesInTurn checks that a
 * Document gives the same bytes and reads as calling profile::write on the whole text after each
 * step. garbage feeds seeded random bytes to both functions and checks that a write reads back and
 * leaves two other lookups unchanged.
 */
#include "core/settings/profile_file.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Expected result of a read: "<absent>" stands for a missing section or key.
QByteArray shown(const std::optional<QByteArray> &value)
{
    // A missing section or key comes back as an empty optional. Mapping it to "<absent>" lets the
    // expected column of a row name that case as plain bytes, and lets QCOMPARE print both sides
    // readably.
    return value ? *value : "<absent>"_ba;
}

} // namespace

// Only byte-level functions are used, so the test runs without an application object (see
// QTEST_APPLESS_MAIN below).
class tst_ProfileFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives text, section, key and the expected value or "<absent>". Together the rows
    // fix the rules: names match without regard to ASCII case, blanks around names and value are
    // trimmed, and only LF ends a line. A line starting with ';' is skipped, only the first
    // duplicate key or section counts, and one matching pair of outer quotes is dropped.
    void read_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("plain") << "[CG]\n1=3\n"_ba
                               << "CG"_ba
                               << "1"_ba
                               << "3"_ba;
        QTest::newRow("section and key in other case") << "[color]\nh3=4\n"_ba
                                                       << "COLOR"_ba
                                                       << "H3"_ba
                                                       << "4"_ba;
        // Blanks include tabs, and they are trimmed both inside the brackets and around the key
        // and value.
        QTest::newRow("blanks around names and value") << "  [ CG ]  \n \t1 =  3 \t\n"_ba
                                                       << "CG"_ba
                                                       << "1"_ba
                                                       << "3"_ba;
        // The CR before each LF is trimmed like a blank, so key 2 reads as "4", not "4\r".
        QTest::newRow("CRLF") << "[CG]\r\n1=3\r\n2=4\r\n"_ba
                              << "CG"_ba
                              << "2"_ba
                              << "4"_ba;
        QTest::newRow("no final newline") << "[CG]\n1=3"_ba
                                          << "CG"_ba
                                          << "1"_ba
                                          << "3"_ba;
        QTest::newRow("empty value") << "[CG]\n1=\n"_ba
                                     << "CG"_ba
                                     << "1"_ba
                                     << ""_ba;
        QTest::newRow("value holding =") << "[CG]\n1=a=b\n"_ba
                                         << "CG"_ba
                                         << "1"_ba
                                         << "a=b"_ba;
        // Text after the closing bracket is ignored, so this header still opens section CG.
        QTest::newRow("text after the header") << "[CG] ; pictures\n1=3\n"_ba
                                               << "CG"_ba
                                               << "1"_ba
                                               << "3"_ba;
        QTest::newRow("empty text") << ""_ba
                                    << "CG"_ba
                                    << "1"_ba
                                    << "<absent>"_ba;
        QTest::newRow("missing section") << "[POS]\n1=3\n"_ba
                                         << "CG"_ba
                                         << "1"_ba
                                         << "<absent>"_ba;
        QTest::newRow("missing key") << "[CG]\n2=3\n"_ba
                                     << "CG"_ba
                                     << "1"_ba
                                     << "<absent>"_ba;
        // Names compare whole: key "11" does not match "1", just as "CGX" does not match "CG".
        QTest::newRow("longer key") << "[CG]\n11=3\n"_ba
                                    << "CG"_ba
                                    << "1"_ba
                                    << "<absent>"_ba;
        QTest::newRow("longer section") << "[CGX]\n1=3\n"_ba
                                        << "CG"_ba
                                        << "1"_ba
                                        << "<absent>"_ba;
        // A section ends at the next header, so 1=3 belongs to POS and CG has no key 1.
        QTest::newRow("key of the next section") << "[CG]\n2=1\n[POS]\n1=3\n"_ba
                                                 << "CG"_ba
                                                 << "1"_ba
                                                 << "<absent>"_ba;
        // An entry above the first header belongs to no section, so it is not found in CG.
        QTest::newRow("key before any section") << "1=3\n[CG]\n2=1\n"_ba
                                                << "CG"_ba
                                                << "1"_ba
                                                << "<absent>"_ba;
        // The ';' line is skipped, and the indented entry after it is the one found.
        QTest::newRow("commented key") << "[CG]\n;1=5\n 1=3\n"_ba
                                       << "CG"_ba
                                       << "1"_ba
                                       << "3"_ba;
        QTest::newRow("commented section") << ";[CG]\n1=5\n"_ba
                                           << "CG"_ba
                                           << "1"_ba
                                           << "<absent>"_ba;
        QTest::newRow("unclosed bracket opens no section") << "[CG\n1=3\n"_ba
                                                           << "CG"_ba
                                                           << "1"_ba
                                                           << "<absent>"_ba;
        QTest::newRow("first of duplicated keys") << "[CG]\n1=3\n1=5\n"_ba
                                                  << "CG"_ba
                                                  << "1"_ba
                                                  << "3"_ba;
        // The lookup stops at the first [CG]; the later [cg] holding key 1 is never searched.
        QTest::newRow("only the first of duplicated sections") << "[CG]\n2=1\n[cg]\n1=5\n"_ba
                                                               << "CG"_ba
                                                               << "1"_ba
                                                               << "<absent>"_ba;
        // The UTF-8 bytes for upper- and lower-case A-umlaut differ, and case folding covers ASCII
        // only, so the section does not match.
        QTest::newRow("non-ASCII bytes are not folded") << "[\xC3\x84]\nx=1\n"_ba
                                                        << "\xC3\xA4"_ba
                                                        << "x"_ba
                                                        << "<absent>"_ba;
        // NUL is an ordinary byte here. The line "\0\0junk" is neither header nor entry, and the
        // value keeps its embedded NUL, giving the three bytes "3\0x".
        QTest::newRow("NUL bytes around the entry") << "[CG]\n\0\0junk\n1=3\0x\n\0"_ba
                                                    << "CG"_ba
                                                    << "1"_ba
                                                    << "3\0x"_ba;
        QTest::newRow("double quotes dropped") << "[SIZE]\nSIZE=\"3\"\n"_ba
                                               << "SIZE"_ba
                                               << "SIZE"_ba
                                               << "3"_ba;
        QTest::newRow("single quotes dropped") << "[SIZE]\nSIZE = '3' \n"_ba
                                               << "SIZE"_ba
                                               << "SIZE"_ba
                                               << "3"_ba;
        // The value `"" 3 ""` loses only its outermost pair and keeps the inner blanks, giving `"
        // 3 "`.
        QTest::newRow("only one pair dropped, blanks inside kept") << "[A]\nk=\"\" 3 \"\"\n"_ba
                                                                   << "A"_ba
                                                                   << "k"_ba
                                                                   << "\" 3 \""_ba;
        // The quotes are dropped only when both ends hold the same kind, so "3' stays as written.
        QTest::newRow("unmatched quotes kept") << "[A]\nk=\"3'\n"_ba
                                               << "A"_ba
                                               << "k"_ba
                                               << "\"3'"_ba;
        // A single quote character is both first and last byte but forms no pair, so it is kept.
        QTest::newRow("a lone quote kept") << "[A]\nk=\"\n"_ba
                                           << "A"_ba
                                           << "k"_ba
                                           << "\""_ba;
        QTest::newRow("empty quotes are empty") << "[A]\nk=''\n"_ba
                                                << "A"_ba
                                                << "k"_ba
                                                << ""_ba;
        // Only LF ends a line, so with lone CRs the whole text is one line. Key 1 never stands as
        // an entry of its own, and the lookup finds nothing.
        QTest::newRow("lone CR is no line end") << "[CG]\r1=3\r"_ba
                                                << "CG"_ba
                                                << "1"_ba
                                                << "<absent>"_ba;
    }

    // Comparing through shown lets an empty optional match a row's "<absent>".
    void read()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, expected);
        QCOMPARE(shown(profile::read(text, section, key)), expected);
    }

    // A 5000-byte value comes back cut to the first profile::MaxValueLength bytes.
    void readCutsLongValues()
    {
        const QByteArray value(5000, '7');
        const auto read = profile::read("[A]\nk=" + value + "\n[B]\nk=1\n", "A", "k");
        QVERIFY(read);
        QCOMPARE(read->size(), profile::MaxValueLength);
        QCOMPARE(*read, value.first(profile::MaxValueLength));
        // A very long line of something else is read past.
        QCOMPARE(shown(profile::read(QByteArray(100 * 1024, 'x') + "\n[A]\nk=2", "a", "K")), "2");
    }

    // Rows give text before, section, key, value and the exact bytes expected after. Write keeps
    // every byte but the edited value, including the file's spelling of names and its line ends. A
    // missing key goes after the last entry of the first matching section, and a missing section
    // is appended after a blank line.
    void write_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("new file") << ""_ba
                                  << "CG"_ba
                                  << "1"_ba
                                  << "3"_ba
                                  << "[CG]\n1=3\n"_ba;
        // Only the bytes of the value between the blanks change: " 1 = 5 " becomes " 1 = 3 ", and
        // the CRLF ends stay.
        QTest::newRow("only the value changes") << "[CG]\r\n 1 = 5 \r\n"_ba
                                                << "CG"_ba
                                                << "1"_ba
                                                << "3"_ba
                                                << "[CG]\r\n 1 = 3 \r\n"_ba;
        QTest::newRow("the file's spelling of names stays") << "[color]\nh3=4\n"_ba
                                                            << "COLOR"_ba
                                                            << "H3"_ba
                                                            << "7"_ba
                                                            << "[color]\nh3=7\n"_ba;
        QTest::newRow("empty value filled") << "[CG]\n1=\n2=2\n"_ba
                                            << "CG"_ba
                                            << "1"_ba
                                            << "3"_ba
                                            << "[CG]\n1=3\n2=2\n"_ba;
        QTest::newRow("longer value") << "[CG]\n1=3\n"_ba
                                      << "CG"_ba
                                      << "1"_ba
                                      << "123"_ba
                                      << "[CG]\n1=123\n"_ba;
        // The new 2=2 goes straight after 1=1, ahead of the blank line and the comment that come
        // before [POS].
        QTest::newRow("key added after the last entry, before blanks and comments")
            << "[CG]\n1=1\n\n; positions\n[POS]\n1=4\n"_ba
            << "CG"_ba
            << "2"_ba
            << "2"_ba
            << "[CG]\n1=1\n2=2\n\n; positions\n[POS]\n1=4\n"_ba;
        // A section holding only a comment gets the key directly below its header, above the
        // comment.
        QTest::newRow("key added to a section without entries") << "[CG]\n;1=1\n[POS]\n"_ba
                                                                << "CG"_ba
                                                                << "1"_ba
                                                                << "3"_ba
                                                                << "[CG]\n1=3\n;1=1\n[POS]\n"_ba;
        // An LF is first added to the unterminated "1=1", then the new entry follows with its own
        // LF.
        QTest::newRow("key added to the last line without newline") << "[CG]\n1=1"_ba
                                                                    << "CG"_ba
                                                                    << "2"_ba
                                                                    << "2"_ba
                                                                    << "[CG]\n1=1\n2=2\n"_ba;
        // The appended section uses CRLF because the text does, and it is set off by one empty
        // line.
        QTest::newRow("section added with the file's CRLF")
            << "[A]\r\nx=1\r\n"_ba
            << "CG"_ba
            << "1"_ba
            << "3"_ba
            << "[A]\r\nx=1\r\n\r\n[CG]\r\n1=3\r\n"_ba;
        QTest::newRow("section added after a last line without newline")
            << "[A]\nx=1"_ba
            << "CG"_ba
            << "1"_ba
            << "3"_ba
            << "[A]\nx=1\n\n[CG]\n1=3\n"_ba;
        // The existing empty last line already serves as the separator, so no second one is added.
        QTest::newRow("section added after a blank last line") << "[A]\nx=1\n\n"_ba
                                                               << "CG"_ba
                                                               << "1"_ba
                                                               << "3"_ba
                                                               << "[A]\nx=1\n\n[CG]\n1=3\n"_ba;
        QTest::newRow("first of duplicated keys replaced") << "[CG]\n1=1\n1=2\n"_ba
                                                           << "CG"_ba
                                                           << "1"_ba
                                                           << "9"_ba
                                                           << "[CG]\n1=9\n1=2\n"_ba;
        // The key goes into the first [CG] and the later [cg] keeps its 2=2, matching read, which
        // sees only the first.
        QTest::newRow("key added to the first of duplicated sections")
            << "[CG]\n1=1\n[cg]\n2=2\n"_ba
            << "CG"_ba
            << "2"_ba
            << "5"_ba
            << "[CG]\n1=1\n2=5\n[cg]\n2=2\n"_ba;
        // Each LF, CR and NUL in the value becomes one blank, so the value stays on one line and
        // cannot open a section. CRLF gives two blanks, and the trailing NUL gives a trailing
        // blank.
        QTest::newRow("line breaks and NUL in a value become blanks")
            << "[CG]\n1=1\n"_ba
            << "CG"_ba
            << "1"_ba
            << "3\n[BOLD]\r\nBOLD=1\0"_ba
            << "[CG]\n1=3 [BOLD]  BOLD=1 \n"_ba;
        // Bytes outside the edited value are copied as they are, including 0xFF, NUL and a final
        // 0x80 with no line end.
        QTest::newRow("binary bytes around are kept") << "\xFF\0\n[CG]\n\0\n1=1\n\x80"_ba
                                                      << "CG"_ba
                                                      << "1"_ba
                                                      << "6"_ba
                                                      << "\xFF\0\n[CG]\n\0\n1=6\n\x80"_ba;
    }

    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, after);
        const QByteArray written = profile::write(before, section, key, value);
        // Reading back must give the value with LF, CR and NUL blanked, as write does, then
        // trimmed, as read does. For the row with line breaks this is "3 [BOLD]  BOLD=1".
        QCOMPARE(written, after);
        const QByteArray clean
            = QByteArray(value).replace('\n', ' ').replace('\r', ' ').replace('\0', ' ');
        // (no row writes a quoted value, which a read would give back without its quotes)
        QCOMPARE(shown(profile::read(written, section, key)), clean.trimmed());
    }

    // A save's writes go into one document and come out in one text: the same bytes as the
    // writes applied to the text one after the other, and reads in between see each write.
    void documentEqualsWritesInTurn_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        // The last line has no line end, and the text mixes lower-case names, a comment-only
        // section and a quoted value.
        QTest::newRow("sections without line end")
            << "[cg]\r\n1=1\r\n[POS]\r\n; none\r\n[Other]\r\nx=\"1\""_ba;
        QTest::newRow("header as the last line") << "[A]\nk=1\n[CG]"_ba;
        QTest::newRow("value at the very end") << "[CG]\n1="_ba;
        QTest::newRow("duplicates") << "[CG]\n1=1\n1=2\n[cg]\n2=2\n[COLOR]\nh1=3\n"_ba;
    }

    void documentEqualsWritesInTurn()
    {
        QFETCH(QByteArray, text);
        // The writes use sections in other case (cg, new), create NEW and write to it again, and
        // match key H1 to h1. They also overwrite CG 1 twice, write an empty value, and write a
        // value holding an LF.
        const QList<std::array<QByteArray, 3>> writes = {
            {"CG", "1", "6"},     {"cg", "2", "5"},    {"POS", "1", "0"},  {"NEW", "a", "1"},
            {"COLOR", "H1", "7"}, {"new", "B", "2"},   {"CG", "1", "4"},   {"Other", "x", "y"},
            {"CG", "13", ""},     {"NEW", "A", "3\n"}, {"LAST", "k", "v"},
        };
        // The Document is built once, while inTurn reruns profile::write over the whole text each
        // step. Their reads must agree after every write, not only at the end.
        profile::Document document(text);
        QByteArray inTurn = text;
        for (const auto &[section, key, value] : writes) {
            document.write(section, key, value);
            inTurn = profile::write(inTurn, section, key, value);
            QCOMPARE(shown(document.read(section, key)),
                     shown(profile::read(inTurn, section, key)));
        }
        QCOMPARE(document.text(), inTurn);
        // hasSection ignores case as well: "new" is found because NEW was added by the writes.
        QCOMPARE(document.hasSection("new"), true);
        QCOMPARE(document.hasSection("absent"), false);
    }

    // Random bytes never crash either operation; a write is read back and changes no other key.
    void garbage_data()
    {
        // An empty alphabet means any of the 256 byte values. Otherwise bytes are drawn only from
        // the alphabet, so headers, '=', ';' and line ends turn up often.
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QByteArray>("alphabet");
        QTest::newRow("all bytes") << 1u << QByteArray();
        QTest::newRow("profile punctuation") << 2u << "[]=;\r\n\t \0CGcg1"_ba;
        QTest::newRow("profile punctuation 2") << 3u << "[]=;\r\n \0CG1x"_ba;
    }

    void garbage()
    {
        QFETCH(quint32, seed);
        QFETCH(QByteArray, alphabet);
        // A fixed seed makes each row produce the same 50 texts on every run, so a failure can be
        // repeated.
        QRandomGenerator random(seed);
        for (int round = 0; round < 50; ++round) {
            // Lengths range from 0 to 3999 bytes, so the empty text is possible.
            QByteArray text(qsizetype(random.bounded(4000)), '\0');
            for (char &c : text) {
                c = alphabet.isEmpty() ? char(random.bounded(256))
                                       : alphabet[random.bounded(int(alphabet.size()))];
            }
            // After writing CG 1=4, the value must read back through the lower-case name "cg". Key
            // 2 of CG and key 1 of a section named "1" must read the same before and after,
            // whatever the random text held.
            const QByteArray written = profile::write(text, "CG", "1", "4");
            QCOMPARE(shown(profile::read(written, "cg", "1")), "4"_ba);
            QCOMPARE(shown(profile::read(written, "CG", "2")),
                     shown(profile::read(text, "CG", "2")));
            QCOMPARE(shown(profile::read(written, "1", "1")), shown(profile::read(text, "1", "1")));
        }
    }
};

// No application object is created, which is enough for tests that touch only byte functions.
QTEST_APPLESS_MAIN(tst_ProfileFile)
#include "tst_profile_file.moc"
