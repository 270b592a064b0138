#include "platform/TextEncoding.h"

#include <utf8.h>

#include <cstdint>

// Strict UTF-8 as utfcpp checks it: no overlong forms, no surrogates, nothing past
// U+10FFFF, no cut-short sequence.
bool TextEncoding::IsValidUtf8(std::string_view text) { return utf8::is_valid(text.begin(), text.end()); }
