#pragma once
// MailStatusFlags: the bits of a mail's status.

#include <cstdint>

enum class MailStatusFlags : int16_t {
  YetRead = 1,     // not yet read
  Obtainable = 2,  // attachments to take
};
