/*
 * Fills the Arena's landing page and leads from it to the other Arena panels and scenes. Each
 * transition in activates the page and calls Refresh, which looks up the widgets on its first run
 * and then rewrites the page from LocalArena and LocalPlayer; between refreshes Tick renews the
 * countdown. Some buttons go through the cached UISystemArena, others open a scene directly, and
 * the leaderboard button first runs a routine that fetches the standings behind an input blocker.
 * That blocker is held in a member so that both the routine and OnDisable can close it.
 */
#include "modes/arena/UIModuleArenaEntrance.h"

#include <algorithm>
#include <string>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/MerchantType.h"
#include "model/SpecialTeam.h"
#include "modes/arena/UISystemArena.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalArena.h"
#include "state/LocalPlayer.h"
#include "tables/ArenaTierTable.h"
#include "ui/framework/BubbleCondition.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace arena_entrance {

// OnButtonChallenge checks this team and OnButtonDefenseTeam opens the same one, so a player
// turned away for an empty team can fill exactly the one that was checked.
constexpr int32_t kDefenseTeam = static_cast<int32_t>(SpecialTeam::ArenaDefense);
constexpr int32_t kArenaMerchant = static_cast<int32_t>(MerchantType::Arena);

using WidgetRefs::At;
using WidgetRefs::Child;
using WidgetRefs::SetText;
void Bubble(const Ref<Button>& button, BubbleCondition condition) {
  if (Button* b = button.Get())
    if (GameObject* root = b->gameObject().Find("BubbleRoot")) BubbleManager::AddBubble(root, condition, 0);
}
// The span from now to the target, never negative.
std::string SpanUntil(int64_t target) {
  return StringHelper::TimeSpanString(std::max<int64_t>(0, target - ServerReplication::serverTime()));
}

}  // namespace arena_entrance

namespace ae = arena_entrance;

void UIModuleArenaEntrance::Register() {
  using M = UIModuleArenaEntrance;
  auto r = ComponentRegistry::Register<M>("UIModuleArenaEntrance");
  UIModule::AddProperties(r).Property("runtimeSprites", &M::runtimeSprites);
}

// Reached only through Refresh, which tests mInitialized, so the handlers are bound and the
// bubbles added a single time however often the page is shown.
void UIModuleArenaEntrance::Initialize() {
  mInitialized = true;
  GameObject& root = gameObject();
  mOwner = Ref<UISystemArena>(UISystemArena::Get());
  mSeasonLabel = ae::At<Text>(root, "Season");
  mSeasonEndLabel = ae::Child(root, "Season/PostSeason");
  mCountdown = ae::At<Text>(root, "Info/Span");
  mPoints = ae::At<Text>(root, "Info/Points/Right/Label");
  mTier = ae::At<Image>(root, "Tier/Tier");
  mTierFlavor = ae::At<Text>(root, "Tier/FlavorText");
  mTierName = ae::At<Text>(root, "Tier/TierName");
  mSubTierLayout = ae::Child(root, "Tier/SubTier/Layout");
  // The template lives inside the layout its clones are added to, so it is hidden here and has to
  // survive each rebuild of the pips.
  if (GameObject* layout = mSubTierLayout.Get()) mSubTierTemplate = ae::Child(*layout, "Template");
  if (GameObject* pip = mSubTierTemplate.Get()) pip->SetActive(false);
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  // The page's fixed captions.
  const auto caption = [&root](std::string_view path, std::string text) {
    ae::SetText(ae::At<Text>(root, path), std::move(text));
  };
  caption("Title", Localization::Get("mode_arena"));
  caption("Info/Points/Left/Label", Localization::Get("arena_entrance_points"));
  caption("Season/PostSeason/Label", Localization::Get("arena_entrance_post_season"));
  caption("ButtonLayout/ButtonChallenge/Label", Localization::Get("arena_entrance_challenge"));
  caption("ButtonLayout/ButtonShop/Label", Localization::Get("arena_entrance_shop"));
  caption("ButtonLayout/ButtonLeaderboard/Label", Localization::Get("arena_entrance_leaderboard"));
  caption("ButtonLayoutTop/ButtonRecord/Label", Localization::Get("arena_entrance_record"));
  caption("ButtonLayoutTop/ButtonDefenseTeam/Label", Localization::Get("arena_entrance_defense_team"));
  caption("ButtonRewards/Label", Localization::Get("arena_entrance_rewards"));

  using Self = UIModuleArenaEntrance;
  const auto bind = [this, &root](std::string_view path, void (Self::*handler)()) {
    return Ref<Button>(ButtonBinding::Bind(*this, &root, path, handler, "UIModuleArenaEntrance"));
  };
  mButtonChallenge = bind("ButtonLayout/ButtonChallenge", &Self::OnButtonChallenge);
  mButtonDefenseRecord = bind("ButtonLayoutTop/ButtonRecord", &Self::OnButtonRecord);
  mButtonRewards = bind("ButtonRewards", &Self::OnButtonRewards);
  mButtonDefenseTeam = bind("ButtonLayoutTop/ButtonDefenseTeam", &Self::OnButtonDefenseTeam);
  mButtonShop = bind("ButtonLayout/ButtonShop", &Self::OnButtonShop);
  mButtonLeaderboard = bind("ButtonLayout/ButtonLeaderboard", &Self::OnButtonLeaderboard);
  bind("ButtonBack", &Self::OnButtonBack);
  // The guide has nothing to show yet.
  if (GameObject* guide = root.Find("ButtonGuide")) guide->SetActive(false);

  ae::Bubble(mButtonDefenseTeam, BubbleCondition::ArenaDefenseTeam);
  ae::Bubble(mButtonRewards, BubbleCondition::HasArenaTierReward);
}

// Initialize comes first because the later steps write through the references it stores. The open
// state is read once, so the post-season line and the two buttons agree: either the line is
// switched on or the buttons can be pressed.
void UIModuleArenaEntrance::Refresh() {
  if (!mInitialized) Initialize();
  const bool opened = LocalArena::state() == ArenaState::Opened;
  if (GameObject* postSeason = mSeasonEndLabel.Get()) postSeason->SetActive(!opened);
  RefreshCountdown(true);
  ExtensionFunctions::SetInteractable(mButtonChallenge.Get(), opened);
  ExtensionFunctions::SetInteractable(mButtonLeaderboard.Get(), opened);
  ae::SetText(mSeasonLabel, TextFormat::Format(Localization::Get("arena_season"), LocalArena::season()));
  RefreshParticipant();
}

void UIModuleArenaEntrance::RefreshCountdown(bool forced) {
  if (forced) mCountdownRefreshTimer = 0.0f;
  mCountdownRefreshTimer -= Time::deltaTime();
  if (mCountdownRefreshTimer >= 0.0f) return;
  // The full interval is set again rather than added, so a frame's overshoot is dropped. With
  // frames of 0.1 s the timer goes 0.199, 0.099, -0.001, and the text is rewritten on every second
  // frame.
  mCountdownRefreshTimer = kCountdownInterval;
  if (LocalArena::state() == ArenaState::Opened)
    ae::SetText(mCountdown, TextFormat::Format(Localization::Get("arena_duration"),
                                               ae::SpanUntil(LocalArena::seasonEndTimestamp())));
  else
    ae::SetText(mCountdown,
                TextFormat::Format(Localization::Get("arena_post_duration"), ae::SpanUntil(LocalArena::timestamp())));
}

void UIModuleArenaEntrance::RefreshParticipant() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Points show only for a player whose recorded Arena season is the current one; otherwise "-"
  // stands in for them. The tier and sub-tier below do not depend on this test, and both fall back
  // to 0 without an account.
  const bool joined = account && account->mArenaSeason == LocalArena::season();
  ae::SetText(mPoints, joined ? std::to_string(LocalArena::participant().mPoints) : std::string("-"));
  const int16_t tier = account ? account->mArenaTier : 0;
  const int16_t subTier = account ? account->mArenaSubTier : 0;

  if (Image* emblem = mTier.Get()) {
    const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
    // A tier outside the sprite list leaves the emblem as it was. The test for a negative tier has
    // to come before the cast to size_t, which would turn -1 into a huge index.
    if (sprites && tier >= 0 && tier < static_cast<int16_t>(sprites->arenaTiers.size())) {
      emblem->SetSprite(sprites->arenaTiers[static_cast<size_t>(tier)]);
      emblem->SetNativeSize();
    }
  }
  // A tier the table has no row for keeps its emblem but shows no flavour and no pips.
  const auto row = ArenaTierTable::Get(tier);
  ae::SetText(mTierFlavor, row ? Localization::Get(row->mFlavorKey) : std::string());
  ae::SetText(mTierName, row ? Localization::Get(row->mNameKey) : std::string());

  // Only the pips recorded in mSubTierEntries are destroyed, not every child of the layout,
  // because the template is one of those children. The list is emptied before the early return
  // below, so a tier without a row leaves no old pips behind.
  for (const Ref<GameObject>& pip : mSubTierEntries)
    if (GameObject* go = pip.Get()) Destroy(go);
  mSubTierEntries.clear();
  GameObject* pipTemplate = mSubTierTemplate.Get();
  GameObject* layout = mSubTierLayout.Get();
  if (!row || !pipTemplate || !layout) return;
  for (int16_t i = 0; i < row->mSubTiers; ++i) {
    GameObject* pip = Instantiate(*pipTemplate, layout);
    if (!pip) continue;
    pip->SetActive(true);
    // The first subTier pips are filled: with mSubTiers at 5 and subTier at 2, pips 0 and 1 show
    // Fill and pips 2 to 4 do not.
    if (Image* fill = pip->GetComponentAt<Image>("Fill")) fill->SetEnabled(i < subTier);
    mSubTierEntries.emplace_back(pip);
  }
}

// The page is activated and filled before the trigger is set, so the animation brings in current
// values rather than those of the last visit.
void UIModuleArenaEntrance::TransitionIn() {
  gameObject().SetActive(true);
  Refresh();
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UIModuleArenaEntrance::TransitionInWithoutAnimation() {
  gameObject().SetActive(true);
  Refresh();
}

void UIModuleArenaEntrance::TransitionOut() { gameObject().SetActive(false); }

// Before the first Refresh there is no countdown label to write to, so the timer stays idle until
// then.
void UIModuleArenaEntrance::Tick(float deltaTime) {
  UIModule::Tick(deltaTime);
  if (mInitialized) RefreshCountdown(false);
}

// ---- Buttons --------------------------------------------------------------------------

void UIModuleArenaEntrance::OnButtonChallenge() {
  if (LocalPlayer::IsTeamEmpty(ae::kDefenseTeam)) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("arena_defense_team_verification_fail")))
      box->SetButtonLayout(1);
    return;
  }
  if (UISystemArena* owner = mOwner.Get()) owner->CheckIn();
}

void UIModuleArenaEntrance::OnButtonRecord() {
  if (UISystemArena* owner = mOwner.Get()) owner->OpenDefenseRecords();
}

void UIModuleArenaEntrance::OnButtonRewards() {
  if (UISystemArena* owner = mOwner.Get()) owner->OpenRewardViewer();
}

void UIModuleArenaEntrance::OnButtonDefenseTeam() {
  RegisteredScreen::OpenScene("UISystemTeamSettings", "TeamSettings", {ae::kDefenseTeam, 0, 0});
}

void UIModuleArenaEntrance::OnButtonShop() {
  RegisteredScreen::OpenScene("UISystemMerchant", "MerchantArena", {ae::kArenaMerchant, 0, 0});
}

void UIModuleArenaEntrance::OnButtonBack() {
  // The closing() test keeps a second press from closing a screen that is already on its way out.
  if (UISystemArena* owner = mOwner.Get(); owner && !owner->closing()) owner->Close(UISystemArena::kLinger);
}

void UIModuleArenaEntrance::OnButtonLeaderboard() {
  // A press during a running retrieval is ignored. A second routine would overwrite
  // mLeaderboardBlocker, and the first blocker could no longer be reached to close it.
  if (mLeaderboardRetrieval.IsRunning()) return;
  mLeaderboardRetrieval = StartRoutine(LeaderboardRetrieval());
}

// Called both from the routine and from OnDisable, in either order; a blocker that is gone or
// already closing is left alone.
void UIModuleArenaEntrance::CloseLeaderboardBlocker() {
  if (UISystem* b = mLeaderboardBlocker.Get(); b && !b->closing()) b->Close(UISystemArena::kLinger);
}

// With the page disabled in mid-retrieval, the routine may not get to its own close call, so the
// blocker is closed here as well.
void UIModuleArenaEntrance::OnDisable() {
  UIModule::OnDisable();
  CloseLeaderboardBlocker();
}

Routine UIModuleArenaEntrance::LeaderboardRetrieval() {
  mLeaderboardBlocker = Ref<UISystem>(UISystemInputBlocker::Show(true, UISystemArena::kBlockerFadeDelay));
  const RoutineHandle retrieval = LocalArena::RetrieveLeaderboard();
  while (retrieval.IsRunning()) co_await NextFrame();
  // The blocker goes before the result is looked at, so it is closed after a failed retrieval too.
  CloseLeaderboardBlocker();
  // A retrieval that gave up has told the player; the panel would show stale rows.
  if (!LocalArena::leaderboardReplicated()) co_return;
  if (UISystemArena* owner = mOwner.Get()) owner->OpenLeaderboard();
}
