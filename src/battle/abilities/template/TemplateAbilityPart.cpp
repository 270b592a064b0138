/*
 * Splits a part's entry values into common and own arguments, and reads the latter back.
 */
#include "battle/abilities/template/TemplateAbilityPart.h"

#include "battle/TemplateArgs.h"
#include "battle/abilities/template/AbilityTemplate.h"
#include "core/TextFormat.h"

float TemplateAbilityPart::GetArg(int32_t index) const {
  return index >= 0 ? TemplateArgs::Float(mArgs, static_cast<std::size_t>(index)) : 0.0f;
}

void TemplateAbilityPart::KeepArgs(std::span<const float> values, std::size_t common) {
  mInitArgs.assign(values.begin(), values.end());
  // Requires common to be at most values.size(). Values {3, 5, 7} with common 1 leave {5, 7} here,
  // so Arg0 is 5.
  mArgs.assign(values.begin() + static_cast<std::ptrdiff_t>(common), values.end());
}

BattlePawn* TemplateAbilityPart::ownerPawn() const { return mOwner ? mOwner->battlePawn() : nullptr; }

std::string TemplateAbilityPart::ArgsText() const {
  std::string text;
  for (std::size_t i = 0; i < mArgs.size(); ++i) text += TextFormat::Format(" Arg{0}={1}", i, mArgs[i]);
  return text;
}
