/*
 * Shows the end-of-chapter screen, a scene loaded on top of the running one, with the catalog's
 * title and its reward items. The items are listed along two paths that meet in
 * ListCatalogRewards: PostInit starts a routine that lists them in battle mode, and
 * ShowWithCatalogRewards lists them once the load completes, whatever the mode. The next button
 * leaves the battle and asks for the world map.
 */
#include "hub/UISystemChapterCompleteResult.h"

#include <vector>

#include "battle/BattleStatics.h"
#include "battle/CastleDestination.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/UISystemCatalogRewardPopup.h"
#include "hub/UISystemWorldMap.h"
#include "model/AccountInfo.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/ChapterLayoutTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {

// Derived from the account's current chapter at each call, so the title and the items agree only
// while that chapter stays the same between the calls. Without an account, chapter 0 is looked up.
int32_t FinishedCatalog() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return ChapterLayoutTable::GetCatalog(account ? account->mCurrentChapter : 0);
}

}  // namespace

void UISystemChapterCompleteResult::Register() {
  auto registration = ComponentRegistry::Register<UISystemChapterCompleteResult>("UISystemChapterCompleteResult");
  UISystem::AddProperties(registration)
      .EntryPoint("OnButtonNextCatalog", &UISystemChapterCompleteResult::OnButtonNextCatalog);
  // Opening by registered name ignores the arguments and runs the plain Show, so outside battle
  // mode that path lists no items.
  RegisteredScreen::RegisterShow("UISystemChapterCompleteResult",
                                 [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemChapterCompleteResult::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemChapterCompleteResult::ShowWithCatalogRewards() {
  // The scene's objects have woken (the screen registered, Init run) when the load completes.
  SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive)->OnCompleted([](const SceneOperation& load) {
    if (!load.succeeded()) return;
    // The screen is fetched only inside the callback, because it does not exist until the scene
    // has loaded; the result is still checked for null.
    if (UISystemChapterCompleteResult* result = UISystem::Get<UISystemChapterCompleteResult>())
      result->ListCatalogRewards();
  });
}

UIModuleMerchandiseListing* UISystemChapterCompleteResult::dropList() const { return mDropList.Get(); }

void UISystemChapterCompleteResult::Init() {
  GameObject& root = gameObject();
  mDropList = root.GetComponentAt<UIModuleMerchandiseListing>("Window/Scroll");
  mTitleCatalogWords = root.GetComponentAt<Text>("Window/TitleCatalog/Words");
  // The catalog number is part of the text key: catalog 3 reads campaign_catalog_3.
  if (Text* title = mTitleCatalogWords.Get())
    title->SetText(Localization::Get(TextFormat::Format("campaign_catalog_{0}", FinishedCatalog())));
  if (Text* heading = root.GetComponentAt<Text>("Window/Heading"))
    heading->SetText(Localization::Get("chapter_complete_title"));
  if (Text* label = root.GetComponentAt<Text>("Window/NextCatalogButton/Label"))
    label->SetText(Localization::Get("chapter_complete_next"));
  if (Button* next = root.GetComponentAt<Button>("Window/NextCatalogButton"))
    next->onClick().AddListener(Ref<Object>(this), [this] { OnButtonNextCatalog(); });
}

void UISystemChapterCompleteResult::PostInit() { StartRoutine(ShowRewards()); }

Routine UISystemChapterCompleteResult::ShowRewards() {
  // The listing comes before the wait, and nothing follows the wait. The co_await is also what
  // makes this function a coroutine, so it cannot simply be dropped while the return type is
  // Routine.
  if (BattleStatics::battleMode()) ListCatalogRewards();
  co_await NextFrame();
}

// Asks for the first reward (index 0) of the campaign catalog at difficulty 1; the 0 for subData
// is unused for campaign rewards. When there is no row or no item, the list is left untouched and
// no animation plays.
void UISystemChapterCompleteResult::ListCatalogRewards() {
  const std::vector<MerchInfo> items = UISystemCatalogRewardPopup::RewardItems(
      UISystemCatalogRewardPopup::RewardType::Campaign, 0, FinishedCatalog(), 1, 0);
  if (UIModuleMerchandiseListing* list = mDropList.Get(); list && !items.empty()) {
    list->Setup(&items, true);
    if (UIModuleGridAnimation* grid = list->gridAnimation())
      grid->PlayTransitionIn(UIModuleGridAnimation::Style::Alpha, true);
  }
}

void UISystemChapterCompleteResult::OnButtonNextCatalog() {
  // The castle load takes this screen with the battle scene; a second tap meanwhile
  // would queue a second castle load.
  if (mLeaving) return;
  // Set before the exit starts, and not cleared here, so one instance of the screen leaves at most
  // once.
  mLeaving = true;
  // The exit is given Nothing as its destination; the world map is requested separately by the
  // next call.
  BattleStatics::ExitBattle(true, static_cast<int32_t>(CastleDestination::Nothing));
  UISystemWorldMap::ShowWithUnlockEffect();
}
