/*
 * Builds the message shown when no desktop session exists, choosing its language from the first
 * preferred interface language.
 */
#include "core/toolkit/desktop_session.h"

namespace toolkit {

QString noDesktopSessionText(const QStringList &uiLanguages)
{
    // A prefix test, so "ja" and "ja-JP" both choose Japanese; an empty list falls through to
    // English.
    if (!uiLanguages.isEmpty() && uiLanguages.first().startsWith(QLatin1String("ja")))
        return QStringLiteral("Soranoの起動にはデスクトップ環境が必要です。デスクトップに"
                              "ログインしてから起動してください（画面のない環境では "
                              "xvfb-run -a sorano で試せます）。");
    return QStringLiteral("Sorano needs a desktop session to show its window: start it from a "
                          "desktop (without a screen, try it with: xvfb-run -a sorano).");
}

} // namespace toolkit
