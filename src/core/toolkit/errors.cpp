/*
 * Maps failure numbers to Japanese descriptions and throws them as RuntimeError, which keeps the
 * number beside the text that what() returns.
 */
#include "core/toolkit/errors.h"

namespace toolkit {

RuntimeError::RuntimeError(int number, const std::string &description)
    : std::runtime_error(description)
    , number_(number)
{ }

std::string describeError(int number)
{
    switch (number) {
    case err::InvalidCall:
        return "プロシージャの呼び出し、または引数が不正です。";
    case err::Overflow:
        return "オーバーフローしました。";
    case err::SubscriptOutOfRange:
        return "インデックスが有効範囲にありません。";
    case err::TypeMismatch:
        return "型が一致しません。";
    case err::Internal:
        return "内部エラーです。";
    case err::FileError:
        return "パス名またはファイル名が無効です。";
    case err::InvalidPicture:
        return "ピクチャが不正です。";
    case err::ControlArrayElementMissing:
        return "コントロール配列の要素が存在しません。";
    // Any number without its own case, such as one the application defines, gets the generic
    // application- or object-defined error text.
    default:
        return "アプリケーション定義またはオブジェクト定義のエラーです。";
    }
}

void raiseError(int number)
{
    throw RuntimeError(number, describeError(number));
}

} // namespace toolkit
