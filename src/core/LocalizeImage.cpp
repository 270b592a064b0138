/*
 * Stores the sprite name of the option fitting the current language, and keeps the earlier name
 * when no option fits.
 */
#include "core/LocalizeImage.h"

const LocalizeImage::LocalizeOption* LocalizeImage::Choose(const std::vector<LocalizeOption>& options,
                                                           SystemLanguage language) {
  return Localization::ChooseOption(options, language).first;
}

void LocalizeImage::Localize() {
  if (const LocalizeOption* option = Choose(options, Localization::language())) mSprite = option->sprite;
}
