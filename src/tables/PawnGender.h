#pragma once
// PawnGender: a hero's gender, written in the hero table as its i32 value.

#include <cstdint>

enum class PawnGender : int32_t { Male = 0, Female = 1 };
