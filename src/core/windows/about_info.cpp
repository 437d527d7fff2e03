/*
 * Builds the about window's two failure texts: a description for an address that nothing could
 * open, and the three-line report that joins a number with a description.
 */
#include "core/windows/about_info.h"

namespace about {

QString openFailedDescription(const QString &address)
{
    return QStringLiteral("%1 を開けるプログラムが見つからないか、起動できませんでした。")
        .arg(address);
}

QString launchFailureMessage(int number, const QString &description)
{
    return QStringLiteral("場所:About　ｴﾗｰNo:%1\r\n"
                          "場所とｴﾗｰNoを控えメールをお願いします。\r\n"
                          "内容:%2")
        .arg(QString::number(number), description);
}

} // namespace about
