#include "core/wallpaper/desktop/desktop_text.h"

#include "core/toolkit/file_names.h"

#include <QByteArray>

namespace wallpaper::desktop {

QString fileUri(const QString &path)
{
    // From the name's bytes, not through QUrl, which would spell a byte that is not UTF-8 as
    // U+FFFD: the desktop then opens the very file that was written.
    QByteArray bytes = toolkit::pathBytes(path);
    if (!bytes.startsWith('/'))
        bytes.prepend('/'); // "C:/..." on Windows
    return QString::fromLatin1("file://" + bytes.toPercentEncoding("/:"));
}

namespace {

// text in quote marks, with the quote, the backslash and control characters escaped, and
// everything beyond ASCII too when asciiOnly (the two literal syntaxes differ only there).
QString quotedLiteral(QStringView text, char16_t quote, bool asciiOnly)
{
    QString out;
    out.reserve(text.size() + 2);
    out += quote;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == quote || u == u'\\') {
            out += u'\\';
            out += c;
        } else if (u == u'\n') {
            out += u"\\n";
        } else if (u == u'\r') {
            out += u"\\r";
        } else if (u == u'\t') {
            out += u"\\t";
        } else if (u < 0x20 || u == 0x7f || (asciiOnly && u > 0x7f)) {
            out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += quote;
    return out;
}

} // namespace

QString jsStringLiteral(QStringView text)
{
    return quotedLiteral(text, u'"', true);
}

QString gnomePictureOptions(Fit fit)
{
    switch (fit) {
    case Fit::Stretch:
        return QStringLiteral("stretched");
    case Fit::Fill:
        return QStringLiteral("zoom");
    case Fit::Keep:
        break;
    }
    return {};
}

QString plasmaWallpaperScript(const QString &uri, Fit fit, const QList<PlasmaScreen> &screens)
{
    QStringList list;
    for (const PlasmaScreen &s : screens) {
        list << QStringLiteral("{x: %1, y: %2, uri: %3}")
                    .arg(QString::number(s.x), QString::number(s.y), jsStringLiteral(s.uri));
    }
    // FillMode 0 is "Stretch": the whole picture, calendar included, fills the screen; 2 is
    // "Scaled and cropped", one to one for a file of the screen's own size; Keep writes none. A
    // desktop is matched to its screen's file by the screen's top left corner.
    const QString fill = fit == Fit::Keep
        ? QString()
        : QStringLiteral("    d.writeConfig(\"FillMode\", %1);\n").arg(fit == Fit::Fill ? 2 : 0);
    return QStringLiteral("var uri = %1;\n"
                          "var screens = [%3];\n"
                          "var all = desktops();\n"
                          "for (var i = 0; i < all.length; ++i) {\n"
                          "    var d = all[i];\n"
                          "    var own = uri;\n"
                          "    var g = screens.length > 0 ? screenGeometry(d.screen) : null;\n"
                          "    for (var k = 0; g && k < screens.length; ++k) {\n"
                          "        if (screens[k].x == g.x && screens[k].y == g.y)\n"
                          "            own = screens[k].uri;\n"
                          "    }\n"
                          "    d.wallpaperPlugin = \"org.kde.image\";\n"
                          "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", "
                          "\"General\"];\n"
                          "    d.writeConfig(\"Image\", own);\n"
                          "%2"
                          "    print(\"Image=\" + d.readConfig(\"Image\") + \"\\n\");\n"
                          "}\n")
        // All at once: a file URI holds percent escapes ("%0A") that a second arg() would take
        // for its own place marker.
        .arg(jsStringLiteral(uri), fill, list.join(QStringLiteral(", ")));
}

QString gvariantStringLiteral(QStringView text)
{
    return quotedLiteral(text, u'\'', false);
}

namespace {

std::optional<char32_t> hexValue(QStringView digits)
{
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok || value > 0x10ffff)
        return std::nullopt;
    return char32_t(value);
}

} // namespace

std::optional<QString> parseGVariantString(QStringView text)
{
    text = text.trimmed();
    if (text.startsWith(u"@s "))
        text = text.mid(3).trimmed();
    if (text.size() < 2)
        return std::nullopt;
    const QChar quote = text.front();
    if ((quote != u'\'' && quote != u'"') || text.back() != quote)
        return std::nullopt;
    const QStringView body = text.mid(1, text.size() - 2);
    QString out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == quote)
            return std::nullopt; // a bare quote ends the literal early
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i == body.size())
            return std::nullopt;
        const QChar e = body[i];
        switch (e.unicode()) {
        case u'a':
            out += QChar(0x07);
            break;
        case u'b':
            out += QChar(0x08);
            break;
        case u'f':
            out += QChar(0x0c);
            break;
        case u'n':
            out += QChar(0x0a);
            break;
        case u'r':
            out += QChar(0x0d);
            break;
        case u't':
            out += QChar(0x09);
            break;
        case u'v':
            out += QChar(0x0b);
            break;
        case u'u':
        case u'U': {
            const qsizetype n = e == u'u' ? 4 : 8;
            if (i + n >= body.size())
                return std::nullopt;
            const auto code = hexValue(body.mid(i + 1, n));
            if (!code)
                return std::nullopt;
            out += QString::fromUcs4(&*code, 1);
            i += n;
            break;
        }
        default:
            out += e;
        }
    }
    return out;
}

QString swayPathArgument(const QString &path)
{
    // First the shell word that sway expands: every ASCII character that a shell treats
    // specially gets a backslash; a newline, which a backslash would join away, is quoted.
    QString word;
    for (const QChar c : path) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')
            || (u >= u'0' && u <= u'9') || QStringView(u"/._-+,:@").contains(c) || u > 0x7f;
        if (plain)
            word += c;
        else if (u == u'\n')
            word += u"'\n'";
        else
            word += u'\\' + QString(c);
    }
    // Then sway's own quoting: a double-quoted token in which backslash and quote are escaped.
    QString token = QStringLiteral("\"");
    for (const QChar c : word) {
        if (c == u'\\' || c == u'"')
            token += u'\\';
        token += c;
    }
    token += u'"';
    return token;
}

bool swayCanTake(const QString &path)
{
    return !path.contains(u'$') && !path.contains(u'\n') && !path.contains(u'\r');
}

} // namespace wallpaper::desktop
