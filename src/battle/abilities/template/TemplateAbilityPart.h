#pragma once
// TemplateAbilityPart: what the three parts of a template ability (its AbilityTrigger,
// AbilityTargetSelector and AbilityEffectApplier) share: the template that owns the part,
// the entry values as the table gave them, and the arguments of the part's own class
// (the entry values after those every part of its kind reads).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class AbilityTemplate;
class BattlePawn;

class TemplateAbilityPart {
 public:
  // Argument `index` of the class's own; 0 outside them.
  float GetArg(int32_t index) const;
  int32_t ArgCount() const { return static_cast<int32_t>(mArgs.size()); }
  const std::vector<float>& Args() const { return mArgs; }
  const std::vector<float>& InitArgs() const { return mInitArgs; }

 protected:
  // Keeps the entry values, and those from `common` on as the class's arguments.
  void KeepArgs(std::span<const float> values, std::size_t common);
  // The owner's pawn, or null.
  BattlePawn* ownerPawn() const;
  // " Arg0=... Arg1=..." for the class's arguments, as PrintSelf ends.
  std::string ArgsText() const;

  AbilityTemplate* mOwner = nullptr;
  std::vector<float> mArgs;
  std::vector<float> mInitArgs;
};
