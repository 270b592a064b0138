#include "core/LocalizeRawImage.h"

LocalizeRawImage::Choice LocalizeRawImage::Choose(const std::vector<LocalizeOption>& options,
                                                  SystemLanguage language) {
  const LocalizeOption* matched = nullptr;
  const LocalizeOption* fallback = nullptr;
  for (const LocalizeOption& option : options) {
    if (option.language == language) matched = &option;
    if (option.isDefault) fallback = &option;
  }
  if (matched) return {matched, true};
  return {fallback, false};
}

void LocalizeRawImage::Localize() {
  const Choice choice = Choose(options, Localization::language());
  if (!choice.option) return;
  mTexture = choice.option->texture;
  mPerfectSize = choice.matched ? std::optional<glm::vec2>(choice.option->perfectSize) : std::nullopt;
}
