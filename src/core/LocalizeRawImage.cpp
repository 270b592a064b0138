/*
 * Stores the texture and size of the option fitting the current language.
 */
#include "core/LocalizeRawImage.h"

LocalizeRawImage::Choice LocalizeRawImage::Choose(const std::vector<LocalizeOption>& options, SystemLanguage language) {
  const auto [option, matched] = Localization::ChooseOption(options, language);
  return {option, matched};
}

void LocalizeRawImage::Localize() {
  const Choice choice = Choose(options, Localization::language());
  if (!choice.option) return;
  mTexture = choice.option->texture;
  // A default option also clears a size left by an earlier call.
  mPerfectSize = choice.matched ? std::optional<glm::vec2>(choice.option->perfectSize) : std::nullopt;
}
