#include "core/LocalizeImage.h"

const LocalizeImage::LocalizeOption* LocalizeImage::Choose(const std::vector<LocalizeOption>& options,
                                                           SystemLanguage language) {
  const LocalizeOption* matched = nullptr;
  const LocalizeOption* fallback = nullptr;
  for (const LocalizeOption& option : options) {
    if (option.language == language) matched = &option;
    if (option.isDefault) fallback = &option;
  }
  return matched ? matched : fallback;
}

void LocalizeImage::Localize() {
  if (const LocalizeOption* option = Choose(options, Localization::language())) mSprite = option->sprite;
}
