// Run-time failures that carry the number and description shown to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace toolkit {

// Failure numbers used across the program; stable, since messages show them.
namespace err {
constexpr int InvalidCall = 5;
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int Internal = 51;
constexpr int FileError = 75;
constexpr int InvalidPicture = 481;
constexpr int ControlArrayElementMissing = 340;
} // namespace err

class RuntimeError : public std::runtime_error
{
public:
    // description is UTF-8 and is what() returns.
    RuntimeError(int number, const std::string &description);
    int number() const noexcept { return number_; }

private:
    int number_;
};

// The standard description for a failure number, used when a thrower has nothing better to say.
std::string describeError(int number);

// Throws RuntimeError with the standard description of number.
[[noreturn]] void raiseError(int number);

} // namespace toolkit
