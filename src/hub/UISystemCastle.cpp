/*
 * Runs the castle hub, the screen from which the other game screens are opened. Init looks up the
 * widgets, wires the buttons and red dots, subscribes to the idle reward messages and brings up
 * the loading fade if none is there; PostInit then does the first full refresh and starts the
 * routine that lifts the fade. The flag mOutOfView governs the rest: Tick refreshes only while it
 * is false, and Show and OutOfView flip it together with the transition in or out. What is
 * displayed is recomputed from the local player's records and the server time, while button
 * handlers open scenes or send requests. Widgets are found by path and checked before use, so a
 * scene lacking one loses only that part.
 */
#include "hub/UISystemCastle.h"

#include <exception>

#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/CampaignChapterLayout.h"
#include "hub/UIModuleClassicBanner.h"
#include "hub/UIModuleIdleRewardViewer.h"
#include "hub/UIModuleMiniBattleground.h"
#include "model/AccountInfo.h"
#include "model/BattleMode.h"
#include "model/MonthCardTaskData.h"
#include "model/OnlineRewardData.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalEvents.h"
#include "state/LocalPawnAid.h"
#include "state/LocalPlayer.h"
#include "state/LocalQuests.h"
#include "state/LocalVip.h"
#include "tables/CampaignCatalogTable.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/OnlineRewardTable.h"
#include "tables/RollingBannerTable.h"
#include "tables/VipPrivilegeTable.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemDashboard.h"
#include "ui/widgets/UISystemRewardReceive.h"
#include "ui/widgets/UISystemTray.h"

namespace {

// CollectCastleEffects gathers the objects carrying this tag, and the two transitions switch them
// on and off.
constexpr const char* kCastleEffectTag = "CastleEffect";
// Shortest time since the last receipt, in seconds, after which an idle reward can be claimed. The
// comparisons using it are written differently, so a change has to be checked in
// CanReceiveIdleReward, BoxStageFor and OnButtonReceiveIdleReward.
constexpr int64_t kMinimumIdleSeconds = 60;

// The result may be null, so each caller either returns early or falls back to zeros. Fetch it
// again inside a delayed callback instead of capturing the pointer.
const DataStructure::AccountInfo* Account() { return LocalPlayer::accountInfo(); }

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void OpenScreen(const char* type, const char* scene, const RegisteredScreen::ShowArguments& arguments = {}) {
  RegisteredScreen::OpenScene(type, scene, arguments);
}

int32_t VipAllowance(VipPrivilegeType type) { return VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), type); }

// The count is asked for under the server's current day of service, which makes it comparable with
// the per-day figure from VipAllowance.
int32_t UsedToday(VipPrivilegeType type) {
  return LocalVip::GetPrivilegeParam(type, ServerReplication::dayOfService(), 0);
}

}  // namespace

// The strings are the names the methods are registered under, independent of the C++ identifiers,
// so renaming a method does not rename its entry point.
void UISystemCastle::Register() {
  auto registration = ComponentRegistry::Register<UISystemCastle>("UISystemCastle");
  UISystem::AddProperties(registration)
      .EntryPoint("Show", &UISystemCastle::Show)
      .EntryPoint("RefreshCastleAvatar", &UISystemCastle::RefreshCastleAvatar)
      .EntryPoint("OnButtonVIP", &UISystemCastle::OnButtonVIP)
      .EntryPoint("OnButtonSkillCatalog", &UISystemCastle::OnButtonSkillCatalog)
      .EntryPoint("OnButtonHelpManual", &UISystemCastle::OnButtonHelpManual)
      .EntryPoint("SummonPageShow", &UISystemCastle::SummonPageShow)
      .EntryPoint("DisableStarParticlesInModeSelection", &UISystemCastle::DisableStarParticlesInModeSelection);
}

UISystemCastle::UISystemCastle() = default;
UISystemCastle::~UISystemCastle() = default;

UIModuleIdleRewardViewer* UISystemCastle::rewardViewer() const { return mRewardViewer.Get(); }

UIModuleClassicBanner* UISystemCastle::banner() const { return mBanner.Get(); }

CampaignChapterLayout* UISystemCastle::chapterLayout() const { return mChapterLayout.Get(); }

// ---- Rules --------------------------------------------------------------------------

bool UISystemCastle::CanReceiveIdleReward() {
  const DataStructure::AccountInfo* account = Account();
  if (!account) return false;
  // A receive time below 1 means no receipt time is set, and chapter 0 means no campaign progress;
  // either one bars the claim however much time has passed. OnButtonReceiveIdleReward repeats
  // these conditions in its own wording, so both must change together.
  return ServerReplication::serverTime() - account->mLastRewardReceiveTime >= kMinimumIdleSeconds &&
         account->mLastRewardReceiveTime >= 1 && account->mCurrentChapter != 0;
}

// Turns the idle time into the index of the highest hour threshold reached, or -1 when there is
// nothing to show. RefreshRewardBox uses the index to choose the box image and the reward pile.
int UISystemCastle::BoxStageFor(int64_t elapsed, int64_t lastReceiveTime) {
  if (elapsed < kMinimumIdleSeconds + 1 || lastReceiveTime < 1) return -1;
  // Division drops the started hour: 7300 seconds count as 2 hours, and 3599 seconds as 0, so a
  // stage within the first hour needs a threshold of 0.
  const int64_t hours = elapsed / 3600;
  int stage = -1;
  for (int i = 0; i < mMaxHourLevel; ++i) {
    // The search stops at the first threshold not yet reached, so mRewardsHourLv must be in
    // ascending order and hold at least mMaxHourLevel entries.
    if (hours < mRewardsHourLv[static_cast<std::size_t>(i)]) break;
    stage = i;
  }
  return stage;
}

bool UISystemCastle::FreeFastLootLeft() {
  // The red dot on the fast loot button and the price in OnButtonFastLoot both rest on this test,
  // so the dot and a free run go together.
  return UsedToday(VipPrivilegeType::FreeCountFastLootPerDay) < VipAllowance(VipPrivilegeType::FreeCountFastLootPerDay);
}

// ---- Creation -----------------------------------------------------------------------

void UISystemCastle::Init() {
  UIStatics::ResetCanvas();
  // This has to come first: it fills mLowerCanvas, mBanner and the other references, and the steps
  // after it return early or do nothing while those are empty.
  LookUp();
  RegisterButtons();
  AttachRedDots();
  GameObject* lower = mLowerCanvas.Get();
  if (lower) {
    SetShown(lower->Find("ButtonFirstRecharge"), !LocalPlayer::isFinishedFirstRecharge());
    // Decided once here; OnButtonTrainCamp tests the availability again, because it can change
    // while the hub stays open.
    SetShown(lower->Find("RightGroup/ButtonTrainCamp"), LocalEvents::isEarlyAdopterAvailable());
    SetShown(lower->Find("RightGroup/ButtonAchievement"), true);
  }
  InitBanner();
  if (lower) CollectCastleEffects(lower);
  // The scene is loaded additively next to the hub, and the name check keeps a second copy from
  // being stacked on one already loaded.
  if (!SceneManager::GetSceneByName("Tooltips")) (void)SceneManager::LoadScene("Tooltips", LoadSceneMode::Additive);
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::ReceiveIdleReward, this, &UISystemCastle::HandleReceiveIdleReward);
  world.Subscribe(PlayerMessage::IdleRewardFastLoot, this, &UISystemCastle::HandleIdleRewardFastLoot);
  AddEvent(EventEnum::IdleRewardReceiveTimeUpdate, &UISystemCastle::RefreshIdleRewardReceiveTime);
  // The hub comes up behind the loading fade (the login's, or its own).
  if (!UISystemFade::loading() && !UISystem::Get<UISystemFade>()) UISystemFade::Show();
}

// Writes the fixed captions and caches the widgets the other methods work with. Captions are set
// only here, so a language change afterwards does not reach them.
void UISystemCastle::LookUp() {
  if (GameObject* lower = gameObject().Find("MinorSystems/LowerCanvas")) {
    auto label = [lower](const char* path, const std::string& text) {
      if (Text* t = lower->GetComponentAt<Text>(path)) t->SetText(text);
    };
    label("Battle/Label", Localization::Get("hub_battle"));
    label("FastLoot/Label", Localization::Get("hub_fast_loot"));
    label("Stage/RewardGroup/Label", Localization::Get("idle_reward"));
    label("ButtonMap/Label", Localization::Get("hub_map"));
    label("ButtonChat/Label", Localization::Get("hub_chat"));
    label("ButtonFirstRecharge/Label", Localization::Get("hub_first_recharge"));
    label("RightGroup/ButtonTrainCamp/Label", Localization::Get("hub_train_camp"));
    label("RightGroup/ButtonAchievement/Label", Localization::Get("hub_achievement"));
    label("ButtonSkillCatalog/Label", Localization::Get("misc_skill_catalog"));
    label("MiddleRightGroup/CharacterGrowth/Label", Localization::Get("hub_character_growth"));
    label("TimingSelectableProducts/Label", Localization::Get("hub_timing_products"));
    label("MiddleRightGroup/MonthCardTask/Label", Localization::Get("hub_month_card_task"));
  }
  GameObject& root = gameObject();
  if (GameObject* minor = root.Find("MinorSystems")) {
    mAnimator = minor->GetComponent<Animator>();
    mLowerCanvas = minor->Find("LowerCanvas");
    mMiniBattleground = minor->GetComponentAt<UIModuleMiniBattleground>("LowerCanvas/Stage");
    mRewardViewer = minor->GetComponentAt<UIModuleIdleRewardViewer>("RewardViewer");
    mBanner = minor->GetComponentAt<UIModuleClassicBanner>("Banner");
  }
  mChapterRoot = mLowerCanvas.Get() ? mLowerCanvas->Find("ChapterRoot") : nullptr;
  mRuntimeSprites = root.GetComponentAt<UIRuntimeSpriteHolder>("RuntimeSprites");
  if (UIModuleIdleRewardViewer* viewer = mRewardViewer.Get()) viewer->gameObject().SetActive(false);
  // Entry 0 holds Reward1, entry 1 Reward2 and so on. An object that is not found still takes its
  // slot as an empty reference, which keeps the positions in step with the box stages.
  mRewardsList.clear();
  if (GameObject* lower = mLowerCanvas.Get())
    for (int i = 1; i <= mMaxHourLevel; ++i)
      mRewardsList.emplace_back(lower->Find("Stage/RewardGroup/Reward" + std::to_string(i)));
}

void UISystemCastle::RegisterButtons() {
  GameObject* lower = mLowerCanvas.Get();
  if (!lower) return;
  // Binds a button to a member function. A missing button is logged and skipped, so the remaining
  // ones still get wired.
  auto wire = [this, lower](const char* path, void (UISystemCastle::*handler)()) {
    Button* button = lower->GetComponentAt<Button>(path);
    if (!button) {
      Log::Warning("UISystemCastle: no button {0}", path);
      return;
    }
    button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  wire("Battle", &UISystemCastle::OnButtonBattle);
  wire("Stage/RewardGroup", &UISystemCastle::OnButtonReceiveIdleReward);
  wire("FastLoot", &UISystemCastle::OnButtonFastLoot);
  wire("ButtonMap", &UISystemCastle::OnButtonMap);
  wire("ChapterRoot", &UISystemCastle::OnButtonChapters);
  wire("OnlineReward/ButtonOnlineReward", &UISystemCastle::OnButtonOnlineReward);
  wire("RightGroup/ButtonTrainCamp", &UISystemCastle::OnButtonTrainCamp);
  wire("ButtonSkillCatalog", &UISystemCastle::OnButtonSkillCatalog);
  // Binds a button straight to a scene, for buttons that need no decision of their own when
  // clicked.
  auto open = [this, lower](const char* path, const char* type, const char* scene, bool collapse = false) {
    Button* button = lower->GetComponentAt<Button>(path);
    if (!button) {
      Log::Warning("UISystemCastle: no button {0}", path);
      return;
    }
    // The listener keeps the raw type and scene pointers until the click, so callers must pass
    // string literals or other text that outlives the button; the buffer of a temporary string
    // would dangle.
    button->onClick().AddListener(Ref<Object>(this), [type, scene, collapse] {
      if (collapse) UIModuleResourcePanel::Collapse();
      OpenScreen(type, scene);
    });
  };
  open("MiddleRightGroup/CharacterGrowth", "UISystemCharacterGrowth", "CharacterGrowth", true);
  open("MiddleRightGroup/MonthCardTask", "UISystemMonthCardTask", "MonthCardTask");
  open("ButtonFirstRecharge", "UISystemBundleFirstRecharge", "BundleFirstRecharge");
  open("ButtonChat", "UISystemChat", "Chat");
  open("RightGroup/ButtonAchievement", "UISystemQuestChain", "QuestChain");
  // The timed products' carousel opens only while some are offered.
  if (Button* timed = lower->GetComponentAt<Button>("TimingSelectableProducts"))
    timed->onClick().AddListener(Ref<Object>(this), [] {
      int64_t minEndTime = 0;
      // Both hooks are tested before they are called, since either may be unset. Only the count
      // matters here; the end time is merely the output the call requires.
      if (timingProducts && timingProducts(minEndTime) > 0 && showTimingProducts) showTimingProducts();
    });
}

// Attaches the red dots whose conditions are known at Init. PostInit adds two more, for free fast
// loot and for the month card task.
void UISystemCastle::AttachRedDots() {
  GameObject* lower = mLowerCanvas.Get();
  if (!lower) return;
  // Each dot hangs on a child named BubbleRoot below the button; a button without that child gets
  // no dot. The condition is handed over as a callable, so it must not capture anything that can
  // die before the bubble.
  auto dot = [lower](const char* path, UIStateBubble::ConditionCall condition) {
    if (GameObject* root = lower->Find(std::string(path) + "/BubbleRoot"))
      UIStateBubble::AddBubble(root, std::vector<UIStateBubble::ConditionCall>{std::move(condition)});
  };
  dot("OnlineReward/ButtonOnlineReward", [] { return LocalPlayer::onlineReward().IsFinished(); });
  dot("RightGroup/ButtonAchievement", [] { return LocalQuests::questChain().HasRewardToAccept(); });
  if (GameObject* root = lower->Find("ButtonChat/BubbleRoot"))
    UIStateBubble::AddBubble(root, std::vector<DirtyMarker>{DirtyMarker::GuildChat});
  if (GameObject* root = lower->Find("ButtonFirstRecharge/BubbleRoot"))
    BubbleManager::AddBubble(root, BubbleCondition::FirstRechargeBonus);
  if (GameObject* root = lower->Find("RightGroup/ButtonTrainCamp/BubbleRoot"))
    BubbleManager::AddBubble(root, BubbleCondition::EventEarlyAdopterAny);
}

void UISystemCastle::InitBanner() {
  UIModuleClassicBanner* banner = mBanner.Get();
  if (!banner) return;
  const DataStructure::AccountInfo* account = Account();
  // Days since the account was created: day of service 40 with creation day 35 gives 5. Without an
  // account nothing is subtracted and the day of service itself is used.
  const int32_t dayIndex = ServerReplication::dayOfService() - (account ? account->mCreateDay : 0);
  const RollingBannerTable::Rows rows = RollingBannerTable::Get(dayIndex);
  mBanners.clear();
  // Every row is kept, even those the activation check below turns down, since OnBannerClick only
  // needs to find an action type by kind.
  for (const std::shared_ptr<RollingBannerTable::Data>& row : rows) mBanners.push_back({row->mKind, row->mType});
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RollingBannerTable::Data* row = rows[i].get();
    // A skipped row leaves a gap, because the index given to AddChild is the row's position in the
    // full list and not a running number of the banners added.
    if (!UIModuleClassicBanner::CheckActivateBanner(row)) continue;
    (void)banner->AddChild(static_cast<int>(i), row->mKind, row->GetAssetName(Localization::language()));
  }
  banner->AddDummyBanner();
  banner->OnTabClick.AddListener(Ref<Object>(this), [this](int kind) { OnBannerClick(kind); });
  if (!mBanners.empty()) banner->SelectIndex(0);
}

// Walks the tree depth first. The tag of the starting object itself is not tested, and the list is
// appended to without being cleared, so a second run over the same tree would enter its effects
// twice.
void UISystemCastle::CollectCastleEffects(GameObject* root) {
  for (int i = 0; i < root->childCount(); ++i) {
    GameObject* child = root->GetChild(i);
    // There is no descent below a tagged object: deactivating it already hides everything under
    // it.
    if (child->CompareTag(kCastleEffectTag)) mCastleEffects.emplace_back(child);
    else CollectCastleEffects(child);
  }
}

void UISystemCastle::SetCastleEffects(bool active) {
  for (const Ref<GameObject>& effect : mCastleEffects) SetShown(effect.Get(), active);
}

// Holds the loading fade for kLoadingFadeDelay seconds, measured by adding up frame times, then
// removes it and announces the hub. The fade goes first, so listeners to the event find it already
// taken away.
Routine UISystemCastle::LoadingFinishProcess() {
  float countdown = kLoadingFadeDelay;
  while (countdown > 0.0f) {
    co_await NextFrame();
    countdown -= Time::deltaTime();
  }
  UISystemFade::RemoveLoading();
  // The guided tutorial starts on the hub once it is loaded.
  try {
    Events::Invoke<UISystem*>(EventEnum::UICastleLoaded, this);
  } catch (const std::exception& e) {
    // A standard exception from a listener is logged and goes no further; otherwise it would leave
    // the routine before mLoadFinish is set.
    Log::Error("UISystemCastle: a UICastleLoaded listener failed: {0}", e.what());
  }
  mLoadFinish = true;
}

void UISystemCastle::PostInit() {
  // Started under another screen, the hub waits for Show (its template sets
  // autoTransitionIn off).
  if (GetTop() == this) {
    mOutOfView = false;
    TransitionIn();
  } else {
    // Show returns at once while this flag is false, so it must be true here for the first Show to
    // bring the hub in.
    mOutOfView = true;
  }
  // Started whether or not the hub is on top, so the fade is lifted in both cases.
  StartRoutine(LoadingFinishProcess());
  ServerRequest::AlertNotifyRequest();
  RefreshProgression();
  RefreshIncome();
  // The forced form is needed at the start, since the stage held in mCurBoxLevel says nothing yet
  // about what the scene objects show.
  RefreshRewardBox(true);
  RefreshOnlineReward(true);
  RefreshMonthCardTask();
  LocalPawnAid::RefreshPawnAid();
  if (GameObject* lower = mLowerCanvas.Get()) {
    if (GameObject* root = lower->Find("FastLoot/BubbleRoot"))
      UIStateBubble::AddBubble(root, std::vector<UIStateBubble::ConditionCall>{[] { return FreeFastLootLeft(); }});
    if (GameObject* root = lower->Find("MiddleRightGroup/MonthCardTask/BubbleRoot"))
      UIStateBubble::AddBubble(root, std::vector<UIStateBubble::ConditionCall>{[] {
                                 // Both parts are needed: the dot appears only for an active month
                                 // card task that is also finished.
                                 return LocalPlayer::monthCardTask().IsActived() &&
                                        LocalPlayer::MonthCardTaskFinished();
                               }});
  }
  RefreshSelectableProductsIcon();
}

// ---- Life in view -------------------------------------------------------------------

void UISystemCastle::Tick(float deltaTime) {
  (void)deltaTime;
  // Nothing is refreshed while another screen covers the hub; TransitionIn makes up for it with
  // forced refreshes.
  if (mOutOfView) return;
  RefreshRewardBox(false);
  if (LocalPlayer::onlineReward().IsActived()) RefreshOnlineReward(false);
  // The carousel button's countdown, and its end when the last offer runs out.
  RefreshSelectableProductsIcon();
}

// Does nothing while the hub is already in view, so repeated calls do not set the animation
// trigger again.
void UISystemCastle::Show() {
  if (!mOutOfView) return;
  UISystemTray::HandlePopupBundleNewGet();
  mOutOfView = false;
  TransitionIn();
}

// Counterpart of Show; the same flag makes a second call harmless.
void UISystemCastle::OutOfView() {
  if (mOutOfView) return;
  mOutOfView = true;
  TransitionOut();
}

void UISystemCastle::BackToFocus(UISystem* prev) {
  (void)prev;
  UIModuleResourcePanel::UpdateTotalRating();
}

void UISystemCastle::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  SetCastleEffects(true);
  if (CampaignChapterLayout* layout = mChapterLayout.Get()) layout->SetEffectsActive(true);
  UIModuleResourcePanel::SetEffectActive(true);
  // Tick stood still while the hub was hidden, so the box and the online reward are redrawn
  // regardless of their remembered states.
  RefreshRewardBox(true);
  RefreshOnlineReward(true);
  // TransitionOut disposed of the miniature battle, so it is set up anew with the current chapter
  // and active team.
  RefreshBattleground();
  UIModuleResourcePanel::ShowMode(this);
}

// Undoes what TransitionIn switched on; an effect or panel added to one of the two needs its
// counterpart in the other.
void UISystemCastle::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  SetCastleEffects(false);
  if (CampaignChapterLayout* layout = mChapterLayout.Get()) layout->SetEffectsActive(false);
  UIModuleResourcePanel::SetEffectActive(false);
  if (UIModuleMiniBattleground* battleground = mMiniBattleground.Get()) battleground->Dispose();
}

void UISystemCastle::SetFirstRechargeButton(bool shown) {
  if (GameObject* lower = mLowerCanvas.Get()) SetShown(lower->Find("ButtonFirstRecharge"), shown);
}

// ---- Refreshes ----------------------------------------------------------------------

void UISystemCastle::RefreshRewardBox(bool isInit) {
  const DataStructure::AccountInfo* account = Account();
  const int64_t last = account ? account->mLastRewardReceiveTime : 0;
  // Without an account the receive time is 0 and the elapsed time is huge, but BoxStageFor answers
  // -1 for any receive time below 1, so the empty box is shown.
  const int stage = BoxStageFor(ServerReplication::serverTime() - last, last);
  // Tick calls this every frame, and the objects are looked up and switched only when the stage
  // changes. Passing true skips the shortcut.
  if (!isInit && stage == mCurBoxLevel) return;
  mCurBoxLevel = stage;
  // All piles are hidden first, so exactly the one belonging to the new stage can remain visible.
  for (const Ref<GameObject>& reward : mRewardsList) SetShown(reward.Get(), false);
  GameObject* lower = mLowerCanvas.Get();
  if (!lower) return;
  SetShown(lower->Find("Stage/RewardGroup/ImgBoxN"), stage == -1);
  SetShown(lower->Find("Stage/RewardGroup/ImgBoxS"), stage >= 0);
  SetShown(lower->Find("Stage/RewardGroup/ParticleEffect"), stage >= 0);
  const int shown = stage + 1;  // Reward1 .. Reward4 for stages 0 .. 3
  if (shown >= 1 && shown <= static_cast<int>(mRewardsList.size()))
    SetShown(mRewardsList[static_cast<std::size_t>(shown - 1)].Get(), true);
}

void UISystemCastle::RefreshIncome() {
  GameObject* lower = mLowerCanvas.Get();
  GameObject* income = lower ? lower->Find("Stage/Income") : nullptr;
  if (!income) return;
  const DataStructure::AccountInfo* account = Account();
  // Chapter 0 also bars the idle reward claim, so no income is displayed until there is campaign
  // progress.
  if (!account || account->mCurrentChapter == 0) {
    income->SetActive(false);
    return;
  }
  income->SetActive(true);
  UIModuleIdleRewardViewer::ShowIncome(income->GetComponentAt<Text>("AccountExp/Amount"),
                                       income->GetComponentAt<Text>("PawnExp/Amount"),
                                       income->GetComponentAt<Text>("Silver/Amount"));
}

// Does its work in three tempos: the countdown text on each call, the thumbnail only with isInit,
// and the ready box only when its state changes or isInit is set.
void UISystemCastle::RefreshOnlineReward(bool isInit) {
  GameObject* lower = mLowerCanvas.Get();
  GameObject* panel = lower ? lower->Find("OnlineReward") : nullptr;
  if (!panel) return;
  const DataStructure::OnlineRewardData& record = LocalPlayer::onlineReward();
  if (!record.IsActived()) {
    panel->SetActive(false);
    return;
  }
  panel->SetActive(true);
  // Once less than one second remains, the label reads as claimable instead of counting on to zero
  // or below.
  const int64_t remaining = record.GetRemainTime();
  if (Text* label = panel->GetComponentAt<Text>("LabelBG/Label"))
    label->SetText(remaining < 1 ? Localization::Get("quest_acceptable")
                                 : StringHelper::TimeSpanStringColonMinAndSec(remaining));
  // Created on the first call that finds the panel and an active reward, then kept, as it stays
  // bound to the same thumbnail object.
  if (!mOnlineRewardThumbnail)
    mOnlineRewardThumbnail =
        std::make_unique<UIInfoFiller::Merchandise>(panel->Find("ButtonOnlineReward/Thumbnail"), false);
  // A changed mRewardId reaches the picture only through a call with isInit true; the calls from
  // Tick leave it alone.
  if (isInit) {
    const auto merch = OnlineRewardTable::GetMerch(record.mRewardId);
    const UIRuntimeSpriteHolder* sprites = mRuntimeSprites.Get();
    if (merch && sprites) mOnlineRewardThumbnail->Refresh(*merch, true, *sprites);
  }
  const bool due = record.IsFinished();
  // mOnlineRewardActived remembers the last state applied to the box and is meaningful only after
  // one call with isInit true.
  if (!isInit && due == mOnlineRewardActived) return;
  SetShown(panel->Find("OnlineRewardBox"), due);
  mOnlineRewardActived = due;
}

void UISystemCastle::RefreshMonthCardTask() {
  if (GameObject* lower = mLowerCanvas.Get())
    SetShown(lower->Find("MiddleRightGroup/MonthCardTask"), LocalPlayer::monthCardTask().IsActived());
}

void UISystemCastle::RefreshSelectableProductsIcon() {
  GameObject* lower = mLowerCanvas.Get();
  GameObject* button = lower ? lower->Find("TimingSelectableProducts") : nullptr;
  if (!button) return;
  // Filled in by the timingProducts hook; the code below reads it only after the hook has reported
  // at least one offer.
  int64_t minEndTime = 0;
  const bool offered = timingProducts && timingProducts(minEndTime) > 0;
  SetShown(button, offered);
  if (!offered) return;
  if (Text* timer = button->GetComponentAt<Text>("Timer/Text"))
    timer->SetText(StringHelper::TimeSpanString(minEndTime - ServerReplication::serverTime()));
}

// Shows the map of the catalog the player is heading for and regenerates it only when that catalog
// changes.
void UISystemCastle::RefreshProgression() {
  const DataStructure::AccountInfo* account = Account();
  const int32_t current = account ? account->mCurrentChapter : 0;
  const int32_t next = ChapterLayoutTable::GetNextCampaignChapter(current);
  // The next chapter decides the catalog, so finishing a catalog's last chapter moves the map on.
  // When no next chapter exists, the current one keeps its own catalog on display.
  const int32_t catalog = ChapterLayoutTable::GetCatalog(next != ChapterLayoutTable::invalidChapter ? next : current);
  if (CampaignChapterLayout* layout = mChapterLayout.Get()) {
    // Within the same catalog the generated layout is kept and only the avatar is placed again.
    if (layout->catalog() == catalog) {
      RefreshCastleAvatar();
      return;
    }
    // The old layout must go before its replacement is generated under the same root. The
    // reference is cleared too, so it does not point to a destroyed layout if the root is absent.
    layout->Destroy();
    mChapterLayout = nullptr;
  }
  if (GameObject* root = mChapterRoot.Get()) mChapterLayout = CampaignChapterLayout::Generate(catalog, root);
  RefreshCastleAvatar();
}

void UISystemCastle::RefreshCastleAvatar() {
  CampaignChapterLayout* layout = mChapterLayout.Get();
  if (!layout) return;
  const DataStructure::AccountInfo* account = Account();
  // The avatar is placed by the index of the chapter to be played next, not of the one last
  // cleared.
  const int32_t next = ChapterLayoutTable::GetNextCampaignChapter(account ? account->mCurrentChapter : 0);
  layout->Refresh(ChapterLayoutTable::GetIndex(next), account ? account->mAvatar : 0);
}

void UISystemCastle::RefreshBattleground() {
  UIModuleMiniBattleground* battleground = mMiniBattleground.Get();
  if (!battleground) return;
  const DataStructure::AccountInfo* account = Account();
  int32_t chapter = account ? account->mCurrentChapter : 0;
  // A player without progress gets the chapter looked up with (1, 1), so the miniature battle
  // still has a catalog to take its stage from.
  if (chapter == 0) chapter = ChapterLayoutTable::GetCampaignChapter(1, 1);
  const auto catalog = CampaignCatalogTable::Get(ChapterLayoutTable::GetCatalog(chapter));
  if (!catalog) return;
  UIModuleMiniBattleground::Team team;
  const auto members = LocalPlayer::pawnsInActiveTeam();
  // Copies up to the shorter of the two lengths: members beyond the display's slots are left out,
  // and a short team does not read past its end.
  for (size_t i = 0; i < team.size() && i < members.size(); ++i) team[i] = members[i];
  battleground->Display(catalog->mDisplayStageID, team);
}

// ---- Controls -----------------------------------------------------------------------

void UISystemCastle::OnButtonBattle() {
  const DataStructure::AccountInfo* account = Account();
  const int32_t chapter = ChapterLayoutTable::GetNextCampaignChapter(account ? account->mCurrentChapter : 0);
  // With the whole campaign cleared there is nothing to enter, so a one-button notice replaces the
  // entrance screen.
  if (chapter == ChapterLayoutTable::invalidChapter) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("all_campaign_chapters_cleared")))
      box->SetButtonLayout(1);
    return;
  }
  OpenScreen("UISystemBattleEntrance2", "BattleEntrance2", {static_cast<int32_t>(BattleMode::Campaign), chapter, 0});
}

void UISystemCastle::OnButtonReceiveIdleReward() {
  const DataStructure::AccountInfo* account = Account();
  const int64_t last = account ? account->mLastRewardReceiveTime : 0;
  // The same conditions as in CanReceiveIdleReward, in another form: for whole seconds, more than
  // 59 equals at least 60, and above 0 equals at least 1.
  if (account && ServerReplication::serverTime() - last > kMinimumIdleSeconds - 1 && last > 0 &&
      account->mCurrentChapter != 0) {
    ServerRequest::ReceiveIdleReward();
    return;
  }
  UISystemRewardReceive::Show(Localization::Get("no_idle_rewards_yet"));
}

// Works out the price, then asks before spending. The free count and the number of runs per day
// are separate VIP privileges, so a free run still needs a remaining daily run.
void UISystemCastle::OnButtonFastLoot() {
  std::string fee = TextFormat::Format(Localization::Get("fast_loot_fee"),
                                       UIHelper::GetResourceTagRichText(MerchType::Money1, 0, kFastLootPrice));
  int32_t price = kFastLootPrice;
  if (FreeFastLootLeft()) {
    // A free run clears the fee text along with the price, so the confirmation does not name a
    // cost that will not be charged.
    price = 0;
    fee.clear();
  }
  mIdleRewardFastLootCost = price;
  // An allowance of 5 with 2 used leaves 3, the number the confirmation displays; at 0 or below
  // the VIP hint is shown instead.
  const int32_t remaining = VipAllowance(VipPrivilegeType::IdleRewardFastLootTimesPerDay) -
                            UsedToday(VipPrivilegeType::IdleRewardFastLootTimesPerDay);
  if (remaining < 1) {
    UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("fast_loot_how_to_get"), true, true);
    if (!box) return;
    box->SetButtonLayout(2);
    // The two buttons are relabelled here: the OK button leads to the VIP screen, while the cancel
    // button carries the text "ok" and merely closes the matter.
    box->SetButtonOKLable(Localization::Get("fast_loot_view"));
    box->SetButtonCancelLabel(Localization::Get("ok"));
    box->OnDecision.AddListener(Ref<Object>(this), [](bool yes) {
      if (yes) OpenScreen("UISystemVIP", "VIP");
    });
    return;
  }
  UISystemPopupBox* box = UISystemPopupBox::Show(
      TextFormat::Format(Localization::Get("fast_loot_confirm"), fee, kFastLootHours, remaining), true);
  if (!box) return;
  box->SetButtonLayout(2);
  // The price is captured by value, so the request carries the amount the player confirmed. The
  // account is read again at the decision, because its balance may have changed while the box was
  // open.
  box->OnDecision.AddListener(Ref<Object>(this), [price](bool yes) {
    if (!yes) return;
    const DataStructure::AccountInfo* account = Account();
    // A price of 0 passes with any balance that is not negative, so free runs need no branch of
    // their own.
    if (account && account->mMoney[1] >= price) {
      ServerRequest::IdleRewardFastLoot(price);
      return;
    }
    if (UISystemPopupBox* box = UISystemPopupBox::Show(TextFormat::Format(
            Localization::Get("purchase_not_enough_money"), UIHelper::GetResourceSpriteCode(MerchType::Money1, 0))))
      box->SetButtonLayout(1);
  });
}

void UISystemCastle::OnButtonMap() { OpenScreen("UISystemWorldMap", "WorldMap"); }

void UISystemCastle::OnButtonChapters() { OpenScreen("UISystemCampaign", "Campaign"); }

void UISystemCastle::OnButtonOnlineReward() {
  // Claims a finished reward; before that the button leads to page 7 of the events screen.
  if (LocalPlayer::onlineReward().IsFinished()) {
    ServerRequest::OnlineRewardReceived();
    return;
  }
  ActionHelper::DoAction(static_cast<int32_t>(ActionHelper::ActionType::Events), 7);
}

void UISystemCastle::OnButtonTrainCamp() {
  // The offer may have ended since Init showed the button. In that case the click only hides it.
  if (!LocalEvents::isEarlyAdopterAvailable()) {
    if (GameObject* lower = mLowerCanvas.Get()) SetShown(lower->Find("RightGroup/ButtonTrainCamp"), false);
    return;
  }
  ActionHelper::DoAction(static_cast<int32_t>(ActionHelper::ActionType::Events), 1);
}

void UISystemCastle::OnBannerClick(int kind) {
  // The first row of the clicked kind wins, so rows sharing a kind all lead to the action type of
  // the first. A kind not in the list does nothing.
  for (const BannerRow& row : mBanners) {
    if (row.mKind != kind) continue;
    ActionHelper::DoAction(row.mType, 0);
    return;
  }
}

void UISystemCastle::OnButtonVIP() {
  // Reached by name through the entry point as well, so it checks for an open VIP screen before
  // opening one.
  if (!RegisteredScreen::FindOpen("UISystemVIP")) OpenScreen("UISystemVIP", "VIP");
}

void UISystemCastle::OnButtonSkillCatalog() { OpenScreen("UISystemSkillCatalog", "SkillCatalog"); }

void UISystemCastle::OnButtonHelpManual() { OpenScreen("UISystemHelpManual", "HelpManual"); }

void UISystemCastle::SummonPageShow(int page) {
  ActionHelper::DoAction(static_cast<int32_t>(ActionHelper::ActionType::Summon), page);
}

void UISystemCastle::DisableStarParticlesInModeSelection() {
  for (Scene* scene : SceneManager::GetLoadedScenes())
    for (GameObject* root : scene->GetRootGameObjects())
      for (const char* name : {"ArrowDownStar", "ArrowUpStar"}) {
        // The root is compared by name separately from the search below it, and both are hidden if
        // both match. The search yields one object per name and root.
        if (root->name() == name) root->SetActive(false);
        if (GameObject* found = root->FindDeep(name)) found->SetActive(false);
      }
}

// ---- Messages -----------------------------------------------------------------------

void UISystemCastle::HandleReceiveIdleReward(NetReader& reader) {
  // The reads follow the message layout and each one advances the reader: duration, common reward,
  // item count, then that many items. Changing their order would misread everything after it.
  const int32_t duration = reader.ReadI32();
  CommonReward reward;
  WireRecord::Read(reader, reward);
  const int16_t count = reader.ReadI16();
  std::vector<MerchInfo> rewards = WireRecord::ConvertToMerchlist(reward);
  const std::vector<MerchInfo> listed = WireRecord::ReadMerchList(reader, count);
  // Items converted from the common reward come first in the viewer, followed by the separately
  // listed ones; equal items from the two sources are not merged here.
  rewards.insert(rewards.end(), listed.begin(), listed.end());
  if (UIModuleIdleRewardViewer* viewer = mRewardViewer.Get()) viewer->DisplayIdleReward(duration, rewards);
  // The reward can include account experience, so the dashboard's level is brought up to date if a
  // dashboard exists.
  if (UISystemDashboard* dashboard = UISystemDashboard::Instance()) dashboard->RefreshAccountLevel();
}

void UISystemCastle::HandleIdleRewardFastLoot(NetReader& reader) {
  // Rewards and counters arrive through their own messages.
  (void)reader;
}
