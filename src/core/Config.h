#pragma once
// Tuning lookups by key. No tuning source is wired in: every lookup returns the
// caller's default, so a real source can later stand behind the same calls.

#include <cstdint>
#include <string>

#include "platform/Component.h"

class Config : public Component {
 public:
  int32_t GrabInt(const std::string& key, int32_t defaultValue) const;
  float GrabFloat(const std::string& key, float defaultValue) const;
  std::string GrabString(const std::string& key, const std::string& defaultValue) const;

  static void Register();
};
