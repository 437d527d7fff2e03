/*
 * Checks the encoders that carry a picture path into desktop settings: file URIs, JavaScript
 * string literals for the Plasma script, GVariant literals with their parser, GNOME picture
 * options, and the path argument given to sway. Fixed tables compare exact outputs. The shared
 * NastyTexts rows feed round-trip tests that read each encoded form back with an independent
 * reader and demand the original text: QJsonDocument, the module's GVariant parser, or the local
 * model of sway's parsing. That model runs in a fixed order: cut at the first unquoted semicolon,
 * split into tokens, replace variables, strip quotes, unescape, then expand with wordexp.
 */
#include "core/wallpaper/desktop/desktop_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <optional>

#include <wordexp.h>

using namespace wallpaper::desktop;

namespace {

// What sway does to one argument of a command before the background command sees it: the
// split into tokens (respecting quotes and backslashes), the removal of quotes from a quoted
// token, the unescaping of backslash sequences. A model of the steps our quoting relies on.
QStringList swaySplit(const QString &line)
{
    QStringList tokens;
    QString token;
    bool inString = false, inChar = false, escaped = false, inToken = false;
    for (const QChar c : line) {
        // Whitespace ends a token only outside both kinds of quote and not right after an unpaired
        // backslash; a run of spaces yields no empty tokens because inToken stays false until a
        // character arrives.
        if (!inString && !inChar && !escaped && c.isSpace()) {
            if (inToken)
                tokens << token;
            token.clear();
            inToken = false;
            continue;
        }
        inToken = true;
        // Quote characters stay in the token and only flip the state, so a double-quoted "a b"
        // remains one token, quotes included, for swayStripQuotes to remove later.
        if (c == u'"' && !inChar && !escaped)
            inString = !inString;
        else if (c == u'\'' && !inString && !escaped)
            inChar = !inChar;
        // A backslash escapes only the next character: two backslashes in a row cancel, so a quote
        // right after them counts again.
        escaped = c == u'\\' ? !escaped : false;
        token += c;
    }
    // A last token with no whitespace after it is flushed here.
    if (inToken)
        tokens << token;
    return tokens;
}

// sway's message channel makes each line break a ";", and a ";" outside quotes ends a
// command: what remains of the first command.
QString swayFirstCommand(QString payload)
{
    // Line breaks become semicolons before the scan, so a line break inside quotes stays inside
    // the quoted span and does not split, while an unquoted one ends the command.
    payload.replace(u'\n', u';');
    bool inString = false, inChar = false, escaped = false;
    for (qsizetype i = 0; i < payload.size(); ++i) {
        const QChar c = payload[i];
        // For a payload such as a "x;y" b;c the quoted semicolon is passed over and the result is
        // a "x;y" b.
        if (c == u';' && !inString && !inChar && !escaped)
            return payload.first(i);
        if (c == u'"' && !inChar && !escaped)
            inString = !inString;
        else if (c == u'\'' && !inString && !escaped)
            inChar = !inChar;
        escaped = c == u'\\' ? !escaped : false;
    }
    // With no unquoted semicolon the whole payload is one command.
    return payload;
}

// sway's variables: "$name" in any argument, quoted or not, becomes the value of a variable
// set in the configuration ("set $mod Mod4"); "$$" stands for "$".
QString swayReplaceVariables(QString argument)
{
    // Only the one variable this model's configuration sets is known; any other "$name" is left as
    // written.
    argument.replace(QStringLiteral("$mod"), QStringLiteral("Mod4"));
    argument.replace(QStringLiteral("$$"), QStringLiteral("$"));
    return argument;
}

// Drops each unescaped quote that opens or closes a quoted span and keeps everything else,
// including backslashes for swayUnescape; a quote of the other kind inside a span is kept as text.
QString swayStripQuotes(const QString &token)
{
    QString out;
    bool inString = false, inChar = false, escaped = false;
    for (const QChar c : token) {
        if (c == u'\'' && !inString && !escaped) {
            inChar = !inChar;
            continue;
        }
        if (c == u'"' && !inChar && !escaped) {
            inString = !inString;
            continue;
        }
        escaped = c == u'\\' ? !escaped : false;
        out += c;
    }
    return out;
}

QString swayUnescape(const QString &token)
{
    QString out;
    for (qsizetype i = 0; i < token.size(); ++i) {
        // A lone backslash at the very end is copied as is.
        if (token[i] != u'\\' || i + 1 == token.size()) {
            out += token[i];
            continue;
        }
        // The backslash is consumed with the character after it: backslash-n becomes a line break,
        // backslash followed by a double quote becomes a bare double quote.
        const QChar e = token[++i];
        if (e == u'n')
            out += u'\n';
        else if (e == u't')
            out += u'\t';
        else if (e == u'\\' || e == u'"' || e == u'\'' || e == u'?')
            out += e;
        else
            out += QString(u'\\') + e; // sway leaves other sequences alone
    }
    return out;
}

// Paths that reach each encoder's special cases: spaces, both quote kinds, backslashes, line break
// and tab, non-ASCII text, a character outside the Basic Multilingual Plane, U+2028, shell
// expansion syntax, sway's "$mod" and "$$", semicolons, other shell punctuation and a control
// character.
const QStringList NastyTexts = {
    QStringLiteral("/home/u/kabe.bmp"),
    QStringLiteral("/home/u/my pictures/kabe.bmp"),
    QStringLiteral("/tmp/say \"cheese\".bmp"),
    QStringLiteral("/tmp/it's.bmp"),
    QStringLiteral("C:\\Users\\u\\kabe.bmp"),
    QStringLiteral("/tmp/two\nlines\tand tab.bmp"),
    QStringLiteral("/tmp/壁紙 カレンダー/5月.bmp"),
    QStringLiteral("/tmp/caf\u00e9 \U0001F600.bmp"),
    QStringLiteral("/tmp/sep\u2028line.bmp"),
    QStringLiteral("/tmp/$HOME `id` $(id) *.bmp"),
    QStringLiteral("/tmp/$mod/kabe.bmp"),
    QStringLiteral("/tmp/a$$b.bmp"),
    QStringLiteral("/tmp/`id` (id) *?.bmp"),
    QStringLiteral("/tmp/semi;colon \"quoted; part\".bmp"),
    QStringLiteral("/tmp/a;b,c|d&e<f>g(h){i}[j]~k#l!m=n%o.bmp"),
    QStringLiteral("/tmp/\x01control.bmp"),
};

} // namespace

// Each name_data slot fills the table that the slot of the same name then runs once per row.
class TestDesktopText : public QObject
{
    Q_OBJECT

private:
    // One row per NastyTexts entry, named after its first 24 characters percent-encoded, slash and
    // space kept, so control characters and line breaks never enter a row name.
    static void nastyRows()
    {
        QTest::addColumn<QString>("text");
        for (const QString &text : NastyTexts)
            QTest::newRow(qPrintable(text.left(24).toUtf8().toPercentEncoding("/ "))) << text;
    }

private Q_SLOTS:
    void fileUri_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("uri");
        QTest::newRow("plain") << "/home/u/kabe.bmp"
                               << "file:///home/u/kabe.bmp";
        QTest::newRow("space") << "/home/u/my pictures/kabe.bmp"
                               << "file:///home/u/my%20pictures/kabe.bmp";
        // URL syntax in a file name is escaped rather than read: "#" would start a fragment, "?" a
        // query and "%" an escape.
        QTest::newRow("url syntax in name") << "/t/#1?%.bmp"
                                            << "file:///t/%231%3F%25.bmp";
        QTest::newRow("quotes and backslash") << "/t/\"q\"\\.bmp"
                                              << "file:///t/%22q%22%5C.bmp";
        QTest::newRow("non-ascii") << "/t/5月.bmp"
                                   << "file:///t/5%E6%9C%88.bmp";
        QTest::newRow("newline") << "/t/a\nb.bmp"
                                 << "file:///t/a%0Ab.bmp";
        // A byte that is not UTF-8, as the program holds it (file_names.h): the same byte.
        QTest::newRow("Latin-1 byte")
            << QStringLiteral("/t/caf") + QChar(0xDCE9) + QStringLiteral("/kabe.bmp")
            << "file:///t/caf%E9/kabe.bmp";
    }
    void fileUri()
    {
        QFETCH(QString, path);
        QFETCH(QString, uri);
        QCOMPARE(wallpaper::desktop::fileUri(path), uri);
    }

    void jsStringLiteral_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        QTest::newRow("plain") << "file:///a.bmp"
                               << "\"file:///a.bmp\"";
        QTest::newRow("quote") << "a\"b"
                               << "\"a\\\"b\"";
        QTest::newRow("single quote stays") << "it's"
                                            << "\"it's\"";
        QTest::newRow("backslash") << "C:\\w"
                                   << "\"C:\\\\w\"";
        QTest::newRow("line breaks") << "a\nb\r\tc"
                                     << "\"a\\nb\\r\\tc\"";
        // Each character outside printable ASCII becomes a backslash-u escape with four lowercase
        // hex digits, so é gives 00e9 and 月 gives 6708.
        QTest::newRow("non-ascii") << "é月"
                                   << "\"\\u00e9\\u6708\"";
        QTest::newRow("line separator") << "a\u2028b"
                                        << "\"a\\u2028b\"";
        // U+1F600 is written as its two UTF-16 surrogates, d83d and de00, because one backslash-u
        // escape holds only four hex digits.
        QTest::newRow("astral as pair") << "\U0001F600"
                                        << "\"\\ud83d\\ude00\"";
        QTest::newRow("control") << "\x01"
                                 << "\"\\u0001\"";
    }
    void jsStringLiteral()
    {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(wallpaper::desktop::jsStringLiteral(text), literal);
    }

    void jsStringLiteralParsesBack_data() { nastyRows(); }
    void jsStringLiteralParsesBack()
    {
        QFETCH(QString, text);
        const QString literal = wallpaper::desktop::jsStringLiteral(text);
        for (const QChar c : literal)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7f, "only printable ASCII");
        QJsonParseError error;
        // Brackets turn the literal into a one-element JSON array, so QJsonDocument serves as an
        // independent parser of the double-quoted literal.
        const QJsonDocument doc = QJsonDocument::fromJson(u'[' + literal.toUtf8() + ']', &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(doc.array().at(0).toString(), text);
    }

    void plasmaScriptCarriesTheUri()
    {
        // A "%2" in the path must not be taken for the script's own placeholder.
        const QString uri = QStringLiteral("file:///home/u/a%22b%5C%2.bmp");
        const QString script = plasmaWallpaperScript(uri, wallpaper::Fit::Stretch);
        const QString start = QStringLiteral("var uri = ");
        QVERIFY(script.startsWith(start));
        // The literal runs from after "var uri = " to the first semicolon, which this URI does not
        // contain, and must parse back to the exact URI with "%22", "%5C" and "%2" intact.
        const QString literal = script.mid(start.size()).section(u';', 0, 0);
        const QJsonDocument doc = QJsonDocument::fromJson(u'[' + literal.toUtf8() + ']');
        QCOMPARE(doc.array().at(0).toString(), uri);
        QVERIFY(script.contains(u"var own = uri;"));
        QVERIFY(script.contains(u"d.writeConfig(\"Image\", own)"));
        // Called without screens, the script still declares an empty screens array.
        QVERIFY(script.contains(u"var screens = [];"));
        QVERIFY(script.contains(u"[\"Wallpaper\", \"org.kde.image\", \"General\"]"));
        QVERIFY(script.contains(u"d.writeConfig(\"FillMode\", 0)"));
        // Without stretching, the desktop keeps its user's fill mode.
        QVERIFY(!plasmaWallpaperScript(uri, wallpaper::Fit::Keep).contains(u"FillMode"));
    }

    // Each screen's own file, matched to a desktop by the screen's top left corner.
    void plasmaScriptScreens()
    {
        const QString script
            = plasmaWallpaperScript(QStringLiteral("file:///k/kabe.bmp"), wallpaper::Fit::Fill,
                                    {{0, 0, QStringLiteral("file:///k/kabe.bmp")},
                                     {1920, -120, QStringLiteral("file:///k/kabe-2.bmp")}});
        // Each screen becomes an object with its top-left x and y, a negative y printed as is, and
        // its URI, in the order given.
        QVERIFY(script.contains(
            QStringLiteral("var screens = [{x: 0, y: 0, uri: \"file:///k/kabe.bmp\"}, "
                           "{x: 1920, y: -120, uri: \"file:///k/kabe-2.bmp\"}];")));
        QVERIFY(script.contains(u"screenGeometry(d.screen)"));
        QVERIFY(script.contains(u"own = screens[k].uri;"));
    }

    // Stretched for the 4:3 files, scaled and cropped for a file of the screen's own size, the
    // user's own mode otherwise; a URI's percent escapes survive each way.
    void plasmaScriptFit_data()
    {
        QTest::addColumn<int>("fit");
        QTest::addColumn<QString>("mode");
        // FillMode 0 stands for Stretch and 2 for Fill; Keep writes no FillMode, so its row checks
        // the Image write instead.
        QTest::newRow("stretch") << int(wallpaper::Fit::Stretch)
                                 << "d.writeConfig(\"FillMode\", 0);";
        QTest::newRow("fill") << int(wallpaper::Fit::Fill) << "d.writeConfig(\"FillMode\", 2);";
        QTest::newRow("keep") << int(wallpaper::Fit::Keep) << "d.writeConfig(\"Image\", own);";
    }
    void plasmaScriptFit()
    {
        QFETCH(int, fit);
        // The escapes %0A, %20 and %25 must appear verbatim in the script, not decoded.
        const QString uri = QStringLiteral("file:///home/u/new%0Aline%201%25.bmp");
        const QString script = plasmaWallpaperScript(uri, wallpaper::Fit(fit));
        QFETCH(QString, mode);
        QVERIFY(script.contains(mode));
        QVERIFY(script.contains(uri));
        QCOMPARE(script.contains(u"FillMode"), fit != int(wallpaper::Fit::Keep));
        // Expected GNOME picture options: "zoom" for Fill, "stretched" for Stretch, an empty
        // string for Keep.
        const QString options = fit == int(wallpaper::Fit::Fill) ? QStringLiteral("zoom")
            : fit == int(wallpaper::Fit::Stretch)                ? QStringLiteral("stretched")
                                                                 : QString();
        QCOMPARE(wallpaper::desktop::gnomePictureOptions(wallpaper::Fit(fit)), options);
    }

    void gvariantRoundTrip_data() { nastyRows(); }
    void gvariantRoundTrip()
    {
        QFETCH(QString, text);
        const QString literal = gvariantStringLiteral(text);
        // A line break in the path must come out escaped, leaving the literal on one line.
        QVERIFY(!literal.contains(u'\n'));
        QCOMPARE(wallpaper::desktop::parseGVariantString(literal), std::optional<QString>(text));
    }

    void parseGVariantString_data()
    {
        QTest::addColumn<QString>("printed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("value");
        // As gsettings prints them: double quotes when the text holds a single quote.
        QTest::newRow("single quoted") << "'stretched'\n" << true << "stretched";
        QTest::newRow("double quoted") << "\"/tmp/a b\\né'q\\\"\\\\x\"\n"
                                       << true << "/tmp/a b\né'q\"\\x";
        // A leading type annotation such as "@s" is accepted before the string.
        QTest::newRow("typed") << "@s 'x'" << true << "x";
        QTest::newRow("unicode escapes") << "'\\u00e9\\U0001F600'" << true << "é\U0001F600";
        QTest::newRow("empty string") << "''" << true << "";
        QTest::newRow("bare word") << "stretched" << false << "";
        QTest::newRow("unterminated") << "'abc" << false << "";
        // An unescaped quote of the enclosing kind inside the text makes the input invalid.
        QTest::newRow("quote inside") << "'a'b'" << false << "";
        // A backslash-u escape needs four hex digits; two are rejected, not read short.
        QTest::newRow("short escape") << "'\\u12'" << false << "";
        QTest::newRow("other type") << "uint32 5" << false << "";
    }
    void parseGVariantString()
    {
        QFETCH(QString, printed);
        QFETCH(bool, valid);
        QFETCH(QString, value);
        const auto parsed = wallpaper::desktop::parseGVariantString(printed);
        QCOMPARE(parsed.has_value(), valid);
        // For invalid input only the absence of a value is checked.
        if (valid)
            QCOMPARE(*parsed, value);
    }

    void swayPathArrivesUnchanged_data() { nastyRows(); }
    void swayPathArrivesUnchanged()
    {
        QFETCH(QString, text);
        const std::optional<QString> arrived = throughSway(text);
        // When swayCanTake refuses a path, the test only requires a "$" or a line break in it, and
        // for a line break or "$mod" also that the model really changes it; other "$" forms are
        // refused without that proof.
        if (!swayCanTake(text)) {
            // Only what sway rewrites is refused; the model shows such a path changing.
            QVERIFY(text.contains(u'$') || text.contains(u'\n'));
            if (text.contains(u'\n') || text.contains(QStringLiteral("$mod")))
                QVERIFY(arrived != text);
            return;
        }
        // An accepted path must arrive exactly; a nullopt from the model fails this comparison.
        QCOMPARE(arrived, text);
    }

private:
    // The path the background command ends up with, by the model of sway's parsing.
    static std::optional<QString> throughSway(const QString &text)
    {
        // swaymsg joins its arguments with spaces into one command line.
        const QString line = swayFirstCommand(
            QStringLiteral("output * bg %1 stretch").arg(swayPathArgument(text)));
        // The command must split into exactly five tokens with a double-quoted path token;
        // otherwise the quoting broke the command and nothing counts as arriving.
        const QStringList tokens = swaySplit(line);
        if (tokens.size() != 5 || !tokens.at(3).startsWith(u'"'))
            return std::nullopt;
        // Same order as sway: variables on the still-quoted token, then quote removal, then
        // backslash sequences.
        const QString argument = swayUnescape(swayStripQuotes(swayReplaceVariables(tokens.at(3))));
        // sway then expands the background's path as a shell word would be (wordexp).
        wordexp_t words;
        const QByteArray bytes = argument.toUtf8();
        // A wordexp error, such as a syntax error, counts as nothing arriving.
        if (wordexp(bytes.constData(), &words, 0) != 0)
            return std::nullopt;
        // A path that expands to more or fewer than one word, as an unquoted space would, also
        // counts as not arriving.
        const std::optional<QString> expanded = words.we_wordc == 1
            ? std::optional<QString>(QString::fromUtf8(words.we_wordv[0]))
            : std::nullopt;
        wordfree(&words);
        return expanded;
    }
};

// Runs under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestDesktopText)
#include "tst_desktop_text.moc"
