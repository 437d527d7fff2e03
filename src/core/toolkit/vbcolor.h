// Colour values as the program stores them: 0x00BBGGRR, red in the low byte.
#pragma once

#include <QColor>

#include <cstdint>

namespace toolkit {

constexpr QRgb rgbFromColorValue(std::uint32_t value)
{
    return qRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

constexpr std::uint32_t colorValueFromRgb(QRgb rgb)
{
    return std::uint32_t(qRed(rgb)) | (std::uint32_t(qGreen(rgb)) << 8)
        | (std::uint32_t(qBlue(rgb)) << 16);
}

} // namespace toolkit
