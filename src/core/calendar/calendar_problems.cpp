/*
 * Turns a Loaded result into words for people: problemMessage builds the window's three-part
 * Japanese message around problemWhy's sentence, problemLine builds the one English stderr line,
 * and networkWords puts a fetch failure's detail into Japanese. An address is named only by its
 * host and a file by its path in native separators. Every text a file or server chose (the
 * calendar's name, the detail) passes through withoutControls before it is shown. CutShort is a
 * read that worked, so it gets no heading and no clause about a kept copy.
 */
#include "core/calendar/calendar_problems.h"

#include <QDir>
#include <QHash>

using namespace Qt::StringLiterals;

namespace events {

namespace {

// Full-width parentheses for the Japanese sentences; an empty detail gives nothing, so no bare
// "（）" is left in the sentence.
QString inParentheses(const QString &detail)
{
    return detail.isEmpty() ? QString() : QStringLiteral("（%1）").arg(withoutControls(detail));
}

// The English counterpart, a space and ASCII parentheses: "HTTP 404" becomes " (HTTP 404)".
QString inBrackets(const QString &detail)
{
    return detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(withoutControls(detail));
}

} // namespace

QString withoutControls(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The Arabic letter mark, the left-to-right and right-to-left marks, the embeddings and
        // overrides, and the isolates take no room, so they are dropped rather than turned into
        // spaces.
        const bool bidi = u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E)
            || (u >= 0x2066 && u <= 0x2069);
        if (bidi)
            continue;
        // Controls become spaces so that words they separated stay apart; simplified then trims
        // and folds the runs, so "a\t\tb\n" gives "a b".
        out += u < 0x20 || (u >= 0x7F && u <= 0x9F) ? QChar(u' ') : c;
    }
    return out.simplified();
}

QString networkWords(const QString &detail)
{
    // The toolkit's error names (kept in the detail, as they name no part of the address) said
    // in the user's words.
    static const QHash<QString, QString> words {
        {u"ConnectionRefusedError"_s, u"接続を拒否されました"_s},
        {u"RemoteHostClosedError"_s, u"接続が途中で切れました"_s},
        {u"HostNotFoundError"_s, u"サーバーが見つかりません"_s},
        {u"TimeoutError"_s, u"応答がありません"_s},
        {u"OperationCanceledError"_s, u"応答がありません"_s},
        {u"SslHandshakeFailedError"_s, u"安全な接続（https）を確立できません"_s},
        {u"TemporaryNetworkFailureError"_s, u"ネットワークにつながっていません"_s},
        {u"NetworkSessionFailedError"_s, u"ネットワークにつながっていません"_s},
        {u"UnknownNetworkError"_s, u"ネットワークにつながっていません"_s},
        {u"ProxyConnectionRefusedError"_s, u"プロキシに接続できません"_s},
        {u"ProxyConnectionClosedError"_s, u"プロキシに接続できません"_s},
        {u"ProxyNotFoundError"_s, u"プロキシに接続できません"_s},
        {u"ProxyTimeoutError"_s, u"プロキシから応答がありません"_s},
        {u"ProxyAuthenticationRequiredError"_s, u"プロキシの認証が必要です"_s},
        {u"AuthenticationRequiredError"_s, u"閲覧するには認証が必要です"_s},
    };
    // Fetch::finish writes "HTTP <status>" when the server answered; mid(5) skips "HTTP ", and
    // toInt gives 0 for anything unparsable, which falls through to the general sentence.
    if (detail.startsWith(u"HTTP "_s)) {
        const int status = detail.mid(5).toInt();
        if (status == 401 || status == 403)
            return u"閲覧が許可されていません（%1）"_s.arg(detail);
        if (status == 404 || status == 410)
            return u"予定表が見つかりません（%1）"_s.arg(detail);
        // "HTTP 503" gives 503 here and the server-error sentence; a 3xx or 4xx other than those
        // above gets the plain "returned an error" one.
        if (status >= 500)
            return u"サーバーでエラーが起きています（%1）"_s.arg(detail);
        return u"サーバーがエラーを返しました（%1）"_s.arg(detail);
    }
    if (detail.isEmpty())
        return u"接続できません"_s;
    // An error name not in the table, or a number written when Qt had no name for the error, is
    // told as plain "cannot connect".
    return words.value(detail, u"接続できません"_s);
}

QString problemMessage(const Loaded &loaded)
{
    if (loaded.problem == Problem::None)
        return {};
    // Its sentence already names the calendar, and the events are shown, so neither the heading
    // nor the line about what is shown instead fits.
    if (loaded.problem == Problem::CutShort)
        return problemWhy(loaded);
    // The third line: when the kept copy was fetched, in local time, or that this calendar's
    // events are left out.
    const QString after = loaded.fromKeptCopy
        ? QStringLiteral("%1 に取得した内容を表示します。")
              .arg(loaded.readAt.toLocalTime().toString(u"yyyy/MM/dd HH:mm"))
        : QStringLiteral("この予定表の予定は表示しません。");
    return QStringLiteral("予定表「%1」を読み込めませんでした。\r\n%2\r\n%3")
        .arg(withoutControls(loaded.name), problemWhy(loaded), after);
}

QString problemWhy(const Loaded &loaded)
{
    const QString &location = loaded.source.location;
    // host is empty for a text that is no address; the Unreachable, TimedOut and BadRedirect
    // sentences that use it come, in CalendarLoader, only from fetching an address.
    const bool address = sourceKind(location) == SourceKind::Address;
    const QString host = fetchUrl(location).host();
    const QString path = QDir::toNativeSeparators(location);
    // Integer division, so a limit that is not a whole number of mebibytes is shown rounded down.
    const qint64 megabytes = CalendarSizeLimit / (1024 * 1024);
    const qint64 seconds
        = std::chrono::duration_cast<std::chrono::seconds>(DefaultFetchTimeout).count();
    QString why;
    switch (loaded.problem) {
    case Problem::None:
        break;
    case Problem::Missing:
        why = QStringLiteral("ファイル %1 が見つかりません。").arg(path);
        break;
    case Problem::NotAFile:
        why = QStringLiteral("%1 は読み込めるファイルではありません。").arg(path);
        break;
    case Problem::Unreadable:
        why = QStringLiteral("ファイル %1 を読み込めません%2。")
                  .arg(path, inParentheses(loaded.detail));
        break;
    case Problem::NotCalendar:
        // From an address, the host and the content type it sent; for a file, its path, as a file
        // has no content type.
        why = address
            ? QStringLiteral("%1 から届いたものが予定表（iCalendar 形式）ではありません%2。")
                  .arg(host, inParentheses(loaded.detail))
            : QStringLiteral("%1 は予定表（iCalendar 形式）のファイルではありません。").arg(path);
        break;
    case Problem::Unreachable:
        why = QStringLiteral("%1 から取得できません（%2）。")
                  .arg(host, networkWords(loaded.detail));
        break;
    case Problem::TooLarge:
        why = address ? QStringLiteral("%1 から届く予定表が大きすぎます（%2 MB を超えています）。")
                            .arg(host, QString::number(megabytes))
                      : QStringLiteral("ファイル %1 が大きすぎます（%2 MB を超えています）。")
                            .arg(path, QString::number(megabytes));
        break;
    case Problem::TimedOut:
        why = QStringLiteral("%1 から %2 秒以内に届きませんでした。").arg(host).arg(seconds);
        break;
    case Problem::BadRedirect:
        why = QStringLiteral("%1 が転送しようとした先からは取得しません%2。")
                  .arg(host, inParentheses(loaded.detail));
        break;
    case Problem::Unusable:
        why = QStringLiteral("設定された場所がファイルのフルパスでも、http、https、webcal "
                             "のアドレスでもありません。");
        break;
    case Problem::CutShort:
        // Read all the same: only the message differs.
        why = QStringLiteral("予定表「%1」の繰り返しの予定のうち %2 件は、繰り返しが多すぎるため"
                             "途中までしか表示しません。")
                  .arg(withoutControls(loaded.name), loaded.detail);
        break;
    }
    return why;
}

QString problemLine(const Loaded &loaded)
{
    if (loaded.problem == Problem::None)
        return {};
    const QString &location = loaded.source.location;
    const bool address = sourceKind(location) == SourceKind::Address;
    const QString host = fetchUrl(location).host();
    const QString path = QDir::toNativeSeparators(location);
    // Wrapped once up front, since several of the English cases append it the same way.
    const QString detail = inBrackets(loaded.detail);
    const qint64 mebibytes = CalendarSizeLimit / (1024 * 1024);
    const qint64 seconds
        = std::chrono::duration_cast<std::chrono::seconds>(DefaultFetchTimeout).count();
    QString why;
    switch (loaded.problem) {
    case Problem::None:
        break;
    case Problem::Missing:
        why = path + QStringLiteral(" is not found");
        break;
    case Problem::NotAFile:
        why = path + QStringLiteral(" is not a regular file");
        break;
    case Problem::Unreadable:
        why = path + QStringLiteral(" cannot be read") + detail;
        break;
    case Problem::NotCalendar:
        why = address
            ? QStringLiteral("what %1 sent is not an iCalendar calendar%2").arg(host, detail)
            : path + QStringLiteral(" is not an iCalendar file");
        break;
    case Problem::Unreachable:
        why = QStringLiteral("cannot be fetched from %1%2").arg(host, detail);
        break;
    case Problem::TooLarge:
        why = QStringLiteral("%1 is larger than %2 MiB")
                  .arg(address ? host : path, QString::number(mebibytes));
        break;
    case Problem::TimedOut:
        why = QStringLiteral("%1 did not send it within %2 s").arg(host).arg(seconds);
        break;
    case Problem::BadRedirect:
        why = QStringLiteral("%1 redirected where Sorano does not follow%2").arg(host, detail);
        break;
    case Problem::Unusable:
        why = QStringLiteral("the stored location is neither an absolute file path nor an http, "
                             "https or webcal address");
        break;
    case Problem::CutShort:
        // Returns before the clause about a kept copy, since the calendar was read and is shown.
        return QStringLiteral("sorano: calendar \"%1\": %2 repeating events repeat too often and "
                              "are shown only in part")
            .arg(withoutControls(loaded.name), loaded.detail);
    }
    // The clause after the semicolon: the kept copy's fetch time, or that the calendar's events
    // are not shown.
    const QString after = loaded.fromKeptCopy
        ? QStringLiteral("the copy fetched at %1 is used")
              .arg(loaded.readAt.toLocalTime().toString(u"yyyy-MM-dd HH:mm"))
        : QStringLiteral("its events are not shown");
    return QStringLiteral("sorano: calendar \"%1\": %2; %3")
        .arg(withoutControls(loaded.name), why, after);
}

} // namespace events
