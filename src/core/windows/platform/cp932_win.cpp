// Code page 932 through the system's own conversion.
#include "core/windows/font_rules.h"

#include "core/toolkit/errors.h"

#include <QString>

#include <windows.h>

namespace fontrules {

// Counts the bytes one character takes in code page 932 through WideCharToMultiByte, with best-fit
// substitutes turned off.
std::optional<int> cp932Bytes(char32_t c)
{
    const std::wstring wide = QString::fromUcs4(&c, 1).toStdWString();
    char out[16];
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), out,
                                      int(sizeof out), nullptr, &usedDefault);
    if (n <= 0) {
        throw toolkit::RuntimeError(toolkit::err::Internal, "コードページ932の変換が使えません。");
    }
    // usedDefault is set when the default character replaced this one, meaning the code page lacks
    // it.
    if (usedDefault)
        return std::nullopt;
    return n;
}

} // namespace fontrules
