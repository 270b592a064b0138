/*
 * Lists the run's chosen skills as cards, best quality first. Init finds the card template and its
 * container and hides the template; PostInit then has RefreshList order the keys from LocalMaze,
 * look each one up through the skill choice's OfferOf and create the cards. The window sends
 * nothing to the server.
 */
#include "mapmode/maze/UISystemMazeKnapsack.h"

#include <algorithm>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/maze/UISystemMazeSkillSelect.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalMaze.h"
#include "tables/MazeSkillTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UISystemMazeKnapsack::Register() {
  using S = UISystemMazeKnapsack;
  auto r = ComponentRegistry::Register<S>("UISystemMazeKnapsack");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  RegisteredScreen::RegisterShow("UISystemMazeKnapsack", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemMazeKnapsack::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Negative when a goes first, so higher quality leads: qualities 3 and 5 give 5 - 3 = 2, which
// puts b ahead. A key without a row compares equal to anything, so callers must sort only keys
// that have rows.
int UISystemMazeKnapsack::SortComparer(int32_t a, int32_t b) {
  const auto first = MazeSkillTable::Get(a);
  const auto second = MazeSkillTable::Get(b);
  if (!first || !second) return 0;
  return second->mQuality - first->mQuality;
}

std::vector<int32_t> UISystemMazeKnapsack::Ordered(std::vector<int32_t> keys) {
  // The comparer holds a missing row equal to every key, which is no strict weak order
  // once rows are missing; rows are looked up first and the missing ones are kept
  // after the rest, in their own order, so the sort never sees the inconsistency.
  auto missing =
      std::stable_partition(keys.begin(), keys.end(), [](int32_t key) { return MazeSkillTable::Get(key) != nullptr; });
  // Only the front part, where each key has a row, is sorted. Stability keeps equal qualities in
  // the order they came: qualities 2, 5, none, 5 end as 5, 5, 2, none.
  std::stable_sort(keys.begin(), missing, [](int32_t a, int32_t b) { return SortComparer(a, b) < 0; });
  return keys;
}

void UISystemMazeKnapsack::Init() {
  GameObject& root = gameObject();
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemMazeKnapsack::OnButtonClose,
                            "UISystemMazeKnapsack");
  if (Text* title = root.GetComponentAt<Text>("Window/Title")) title->SetText(Localization::Get("maze_knapsack_title"));
  if (Text* hint = root.GetComponentAt<Text>("Window/EmptyHint"))
    hint->SetText(Localization::Get("maze_knapsack_empty"));
  mGroupRoot = Ref<GameObject>(root.Find("Window/SkillGroup/Viewport/Content"));
  mSkillTemplate = Ref<GameObject>(root.Find("Window/SkillGroup/Viewport/Content/Template"));
  // The template is only the pattern for the cards; left active it would show as a card of its
  // own.
  if (GameObject* templ = mSkillTemplate.Get()) templ->SetActive(false);
}

void UISystemMazeKnapsack::PostInit() { RefreshList(); }

// Appends to mSkillCells without clearing it, so a second call on the same window would add the
// cards again; it relies on Init having set the template first.
void UISystemMazeKnapsack::RefreshList() {
  GameObject* templ = mSkillTemplate.Get();
  if (!templ) return;
  for (const int32_t key : Ordered(LocalMaze::GetExploreSkills())) {
    const std::optional<SkillCell::Offer> offer = UISystemMazeSkillSelect::OfferOf(key);
    if (!offer) continue;
    // The index is the number of cards made so far, so a skipped key leaves no gap: of three keys
    // with the second missing, the cards get 0 and 1. The last argument is null where the skill
    // choice passes its pick handler.
    mSkillCells.push_back(SkillCell::Create(*this, *templ, static_cast<int>(mSkillCells.size()), key, *offer,
                                            runtimeSprites.Get(), nullptr));
  }
  if (GameObject* hint = gameObject().Find("Window/EmptyHint")) hint->SetActive(mSkillCells.empty());
}

void UISystemMazeKnapsack::OnButtonClose() {
  // A press while the window is already closing must not start a second close.
  if (!closing()) Close(closeLinger);
}
