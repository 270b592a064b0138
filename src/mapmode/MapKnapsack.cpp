/*
 * Builds the list of skills chosen in a run, one card per key that has an offer. Init finds the
 * scene's parts and hides the card template, then PostInit calls RefreshList, which asks the mode
 * for its keys, puts them in order and makes the cards. The keys, offers and texts come from the
 * mode's overrides, so nothing here depends on a particular mode.
 */
#include "mapmode/MapKnapsack.h"

#include <algorithm>

#include "core/Localization.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/framework/ButtonBinding.h"

namespace {

void SetKnapsackLabel(GameObject& root, const char* path, std::string_view key) {
  if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
}

}  // namespace

int MapKnapsack::CompareOffers(const std::optional<SkillCell::Offer>& a, const std::optional<SkillCell::Offer>& b) {
  if (!a || !b) return 0;
  // A quality of 5 against 3 gives -2, so the better offer goes first.
  return b->mQuality - a->mQuality;
}

std::vector<int32_t> MapKnapsack::Ordered(std::vector<int32_t> keys) const {
  // The comparer holds a missing row equal to every key, which is no strict weak order
  // once rows are missing; the missing ones are kept after the rest, in their own
  // order, so the sort never sees the inconsistency.
  auto missing =
      std::stable_partition(keys.begin(), keys.end(), [this](int32_t key) { return SkillOffer(key).has_value(); });
  // Sorts only the part before missing, and turns the three-way result into the "goes before" test
  // that the sort needs.
  std::stable_sort(keys.begin(), missing,
                   [this](int32_t a, int32_t b) { return CompareOffers(SkillOffer(a), SkillOffer(b)) < 0; });
  return keys;
}

void MapKnapsack::FillTexts(GameObject& root, std::string_view titleKey, std::string_view emptyKey) {
  SetKnapsackLabel(root, "Window/Title", titleKey);
  SetKnapsackLabel(root, "Window/EmptyHint", emptyKey);
}

void MapKnapsack::Init() {
  GameObject& root = gameObject();
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &MapKnapsack::OnButtonClose, "MapKnapsack");
  SetTexts(root);
  mGroupRoot = Ref<GameObject>(root.Find("Window/SkillGroup/Viewport/Content"));
  mSkillTemplate = Ref<GameObject>(root.Find("Window/SkillGroup/Viewport/Content/Template"));
  if (GameObject* templ = mSkillTemplate.Get()) templ->SetActive(false);
}

void MapKnapsack::PostInit() { RefreshList(); }

// Appends to mSkillCells without clearing it, so it suits a single call per screen. Without a
// template it returns early and leaves the empty hint untouched.
void MapKnapsack::RefreshList() {
  GameObject* templ = mSkillTemplate.Get();
  if (!templ) return;
  for (const int32_t key : Ordered(ChosenKeys())) {
    const std::optional<SkillCell::Offer> offer = SkillOffer(key);
    if (!offer) continue;
    // The current size serves as the card's index, so indexes stay consecutive even when keys are
    // skipped.
    mSkillCells.push_back(SkillCell::Create(*this, *templ, static_cast<int>(mSkillCells.size()), key, *offer,
                                            runtimeSprites.Get(), nullptr, mLook));
  }
  if (GameObject* hint = gameObject().Find("Window/EmptyHint")) hint->SetActive(mSkillCells.empty());
}

void MapKnapsack::OnButtonClose() {
  if (!closing()) Close(closeLinger);
}
