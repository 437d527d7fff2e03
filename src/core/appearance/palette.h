// The fixed 16-colour palette of calendar text: index, menu name and colour.
#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>

namespace palette {

constexpr int Count = 16;

struct Entry
{
    int index;
    const char *name; // UTF-8, as the colour menus and lists show it
    std::uint32_t value; // 0x00BBGGRR, red in the low byte
};

// Classic text-mode order: blue 1, green 2, cyan 3, red 4; 7 is light grey, 15 pure white.
inline constexpr std::array<Entry, Count> Entries {{
    {0, "黒", 0x000000},
    {1, "青", 0x800000},
    {2, "緑", 0x008000},
    {3, "シアン", 0x808000},
    {4, "赤", 0x000080},
    {5, "マゼンダ", 0x800080},
    {6, "黄色", 0x008080},
    {7, "白", 0xC0C0C0},
    {8, "灰色", 0x808080},
    {9, "明るい青", 0xFF0000},
    {10, "明るい緑", 0x00FF00},
    {11, "明るいシアン", 0xFFFF00},
    {12, "明るい赤", 0x0000FF},
    {13, "明るいマゼンダ", 0xFF00FF},
    {14, "明るい黄色", 0x00FFFF},
    {15, "明るい白", 0xFFFFFF},
}};

// The colour of index; an index outside 0..15 is a failure (RuntimeError 5).
QColor color(int index);
// The menu name of index; an index outside 0..15 is a failure (RuntimeError 5).
QString name(int index);

} // namespace palette
