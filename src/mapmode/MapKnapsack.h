#pragma once
// MapKnapsack: the skills chosen in a map-mode run (the Maze's and Explore's), opened by
// the run menu's inventory button: one card per chosen skill (the select id of every
// cleared enemy record, keys without a skill row left out), best quality first. The list
// is built once when the screen opens and a tap on a card does nothing. A mode's class
// (over MapKnapsackScreen) gives its cache, its skill rows and its texts. Main thread only.
//
// Scene: the scroll content "Window/SkillGroup/Viewport/Content" with its inactive card
// "Template", "Window/ButtonClose", "Window/Title", the empty hint "Window/EmptyHint".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mapmode/MapSkillSelect.h"
#include "mapmode/SkillCell.h"
#include "platform/ComponentRegistry.h"
#include "platform/Ref.h"
#include "platform/SceneManager.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class MapKnapsack : public AnimatedScreen {
 public:
  static constexpr float closeLinger = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Below 0 when a goes first: the higher quality; a key without an offer counts as
  // equal to any key.
  static int CompareOffers(const std::optional<SkillCell::Offer>& a, const std::optional<SkillCell::Offer>& b);
  // The keys in the knapsack's order: those with an offer by quality, highest first (a
  // stable sort), then those without, in their own order.
  std::vector<int32_t> Ordered(std::vector<int32_t> keys) const;

  void RefreshList();
  void OnButtonClose();
  const std::vector<std::unique_ptr<SkillCell>>& cells() const { return mSkillCells; }

 protected:
  explicit MapKnapsack(SkillCell::Look look) : mLook(look) {}

  void Init() override;
  void PostInit() override;

  // The chosen keys of the run, in the cache's order.
  virtual std::vector<int32_t> ChosenKeys() const = 0;
  // The offer of a skill key; none without a row.
  virtual std::optional<SkillCell::Offer> SkillOffer(int32_t key) const = 0;
  // Fills the screen's texts (through FillTexts with the mode's keys).
  virtual void SetTexts(GameObject& root) const = 0;
  static void FillTexts(GameObject& root, std::string_view titleKey, std::string_view emptyKey);

 private:
  SkillCell::Look mLook;
  Ref<GameObject> mGroupRoot;
  Ref<GameObject> mSkillTemplate;
  std::vector<std::unique_ptr<SkillCell>> mSkillCells;
};

// A mode's knapsack: Self (kSceneName, kTypeName, its card look and texts) over the mode's
// cache (Cache::GetExploreSkills) and its skill choice's offers (Select::OfferOf).
template <class Self, class Cache, class Select>
class MapKnapsackScreen : public MapKnapsack {
 public:
  static void Show() { (void)SceneManager::LoadScene(Self::kSceneName, LoadSceneMode::Additive); }
  // Below 0 when a goes first: the higher quality; keys without a skill row count as
  // equal to any key.
  static int SortComparer(int32_t a, int32_t b) { return CompareOffers(Select::OfferOf(a), Select::OfferOf(b)); }
  // Registers Self (with its sprite holder), opened by name.
  static void Register() {
    RegisterSkillScreen<Self>([](const RegisteredScreen::ShowArguments&) { Show(); });
  }

 protected:
  using MapKnapsack::MapKnapsack;

  std::vector<int32_t> ChosenKeys() const override { return Cache::GetExploreSkills(); }
  std::optional<SkillCell::Offer> SkillOffer(int32_t key) const override { return Select::OfferOf(key); }
};
