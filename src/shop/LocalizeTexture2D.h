#pragma once
// LocalizeTexture2D: one picture of the recharge hub's art drawn per language (the
// generic offer module's descriptions and the growth plan panel's header), and the one
// rule both pick by: the first picture of the language, else the last one flagged as
// the default, else none.

#include <string>
#include <vector>

#include "core/Localization.h"

struct LocalizeTexture2D {
  SystemLanguage language = SystemLanguage::Unknown;
  std::string sprite;
  bool isDefault = false;

  // The sprite for the language by the rule above; empty when neither exists.
  static std::string Pick(const std::vector<LocalizeTexture2D>& textures, SystemLanguage language);
};
