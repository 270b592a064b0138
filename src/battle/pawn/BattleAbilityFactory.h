#pragma once
// BattleAbilityFactory: turns one gear slot into one ability. It picks the class
// registered for the slot row's type code, hands it the type's parameter text ("ability_"
// and the decimal code, in the bundle "abilities"; texts are read once per code and
// kept) and binds it to the slot and the unit.
//
// The class table names the codes that carry a class; an ability class registers itself
// under its code (Register<T>). A code of the table whose class is not registered gives
// no ability and is logged once; a code outside the table (Nothing, the permanent stats
// 1-6, the assembled template ability, the retired codes, the end marker) gives none,
// silently. A text the reader refuses is logged with its code and line and gives no
// ability; the battle goes on.
//
// Template abilities (type 8) are assembled by the template library, which installs its
// assembler here. In the developer pipeline (Defines::AuthPipeline Serverless) texts come
// from the developer client's files through the reader it installs.
//
// Static; main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/Hook.h"
#include "tables/BattleAbilityType.h"

class BattleAbility;
class BattlePawn;
namespace Wrapper {
class Gear;
}

class BattleAbilityFactory {
 public:
  using Maker = std::unique_ptr<BattleAbility> (*)();
  using TemplateAssembler = std::function<std::unique_ptr<BattleAbility>(const std::shared_ptr<Wrapper::Gear>& gear,
                                                                         int32_t indexInGear, BattlePawn* pawn)>;
  // A template ability of the kind at the level, not bound to a gear slot or unit.
  using TemplateKindAssembler = std::function<std::unique_ptr<BattleAbility>(int32_t abilityKind, int32_t level)>;
  using DeveloperTextReader = std::function<std::optional<std::string>(int32_t code)>;

  struct ClassEntry {
    BattleAbilityType mType;
    std::string_view mClassName;
  };
  // Every code that carries a class, with the class's name, in code order.
  static const std::array<ClassEntry, 223> mAbilityClassTable;

  static constexpr std::string_view kTextBundle = "abilities";
  static constexpr std::string_view kTextPrefix = "ability_";

  // The ability of the gear's slot, or null; the pawn may be null (the ability then only
  // serves to read its formulas).
  static std::unique_ptr<BattleAbility> CreateBattleAbility(const std::shared_ptr<Wrapper::Gear>& gear,
                                                            int32_t indexInGear, BattlePawn* pawn);
  // The template ability of the gear slot (its row's kind at the gear's level), bound to
  // the slot and the unit; null when none can be assembled or no assembler is installed.
  static std::unique_ptr<BattleAbility> CreateTemplateAbility(const std::shared_ptr<Wrapper::Gear>& gear,
                                                              int32_t indexInGear, BattlePawn* pawn);
  static std::unique_ptr<BattleAbility> CreateTemplateAbility(int32_t abilityKind, int32_t level);
  // Requests the assets of one type for the preloader: a throw-away instance runs its
  // Warmup and reads section 0 of `desc` when given. Errors are logged, never thrown.
  static void AbilityWarmUp(BattleAbilityType type, const std::string* desc);

  // Registers the class of a code of the table; false (logged) for any other code.
  template <class T>
  static bool Register(BattleAbilityType type) {
    return RegisterMaker(type, []() -> std::unique_ptr<BattleAbility> { return std::make_unique<T>(); });
  }
  static bool RegisterMaker(BattleAbilityType type, Maker maker);
  static void Unregister(BattleAbilityType type);
  static bool IsRegistered(BattleAbilityType type);
  // The class name of the code's table entry; empty for a code without a class.
  static std::string_view ClassName(BattleAbilityType type);

  static void SetTemplateAssembler(TemplateAssembler assembler) { mTemplateAssembler = std::move(assembler); }
  static void SetTemplateKindAssembler(TemplateKindAssembler assembler) {
    mTemplateKindAssembler = std::move(assembler);
  }
  static void SetDeveloperTextReader(DeveloperTextReader reader) { mDeveloperTextReader = std::move(reader); }

  // The type's parameter text, read once per code; null when there is none.
  static const std::string* GetText(BattleAbilityType type);
  // Forgets the kept texts and which codes were logged (a new set of bundles, tests).
  static void Clear();

 private:
  static std::optional<std::string> ReadText(int32_t code);

  static inline std::unordered_map<int32_t, Maker> mAbilityClassMap;
  static inline std::unordered_map<int32_t, std::optional<std::string>> mTexts;
  static inline std::unordered_set<int32_t> mLoggedCodes;
  static inline HookFor<TemplateAssembler> mTemplateAssembler{"BattleAbilityFactory::mTemplateAssembler"};
  static inline HookFor<TemplateKindAssembler> mTemplateKindAssembler{"BattleAbilityFactory::mTemplateKindAssembler"};
  static inline HookFor<DeveloperTextReader> mDeveloperTextReader{"BattleAbilityFactory::mDeveloperTextReader"};
};
