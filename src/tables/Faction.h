#pragma once
// Faction: the colour a hero, a gear piece or a pool belongs to; All stands for every
// faction. Written in the tables as its i32 value.

#include <cstdint>

enum class Faction : int32_t { All = 0, Red = 1, Green = 2, Blue = 3, Yellow = 4, Purple = 5, Count = 6 };
