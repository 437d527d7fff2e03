// Reading the year and month the user picked or typed into the selectors.
#pragma once

#include <QStringView>

#include <optional>

// The whole number a selector text stands for, when it lies in lowest..highest.
// Accepted: decimal digits only, with leading zeros ("05" is 5) and surrounding blanks
// (" 7" is 7). Anything else has no number: a sign, a decimal point ("5.6"), letters ("abc",
// "5abc"), an empty text, digits other than ASCII, or a value outside the range.
std::optional<int> selectorNumber(QStringView text, int lowest, int highest);
