// Code page 932 through the C library's converter (glibc iconv).
#include "core/windows/font_rules.h"

#include "core/toolkit/errors.h"

#include <QByteArray>
#include <QString>

#include <iconv.h>

#include <array>

namespace fontrules {

namespace {

class Converter
{
public:
    Converter()
        : cd_(iconv_open("CP932", "UTF-8"))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw toolkit::RuntimeError(toolkit::err::Internal,
                                        "コードページ932の変換が使えません。");
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    std::optional<int> bytes(char32_t c)
    {
        QByteArray in = QString::fromUcs4(&c, 1).toUtf8();
        std::array<char, 16> out {};
        char *inPtr = in.data();
        std::size_t inLeft = std::size_t(in.size());
        char *outPtr = out.data();
        std::size_t outLeft = out.size();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr); // each character on its own
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt; // EILSEQ: the code page has no such character
        return int(out.size() - outLeft);
    }

private:
    iconv_t cd_;
};

} // namespace

std::optional<int> cp932Bytes(char32_t c)
{
    // One converter for the run; it is only used from the user-interface thread.
    static Converter converter;
    return converter.bytes(c);
}

} // namespace fontrules
