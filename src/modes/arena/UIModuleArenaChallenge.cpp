/*
 * Runs the Arena challenge page and its four rival rows. Row i shows slot i of LocalArena's rivals
 * and keeps its own copy of that record for its buttons. A refresh request leaves from a row, but
 * its reply comes to the page, which redraws the named row and then starts one cool-down shared by
 * all rows. Tick counts that down and also picks up rivals, points and refresh counts that reach
 * LocalArena after the page was drawn. Initialize must have run before rows exist or replies are
 * handled, so the entry points call it themselves.
 */
#include "modes/arena/UIModuleArenaChallenge.h"

#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "battle/presentation/SynergyGenerator.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "modes/arena/UISystemArena.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "state/LocalArena.h"
#include "state/LocalPlayer.h"
#include "tables/GearTable.h"
#include "tables/TeamSynergyTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/TeamPowerText.h"
#include "ui/widgets/TeamSummary.h"
#include "ui/widgets/TeamSynergyLink.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

constexpr const char* kStaminaPopup = "UISystemPurchaseArenaStaminaPopup";
constexpr const char* kStaminaPopupScene = "PurchaseArenaStaminaPopup";

using WidgetRefs::At;
using WidgetRefs::SetCaption;
using WidgetRefs::SetText;

// Adds a click handler if the button was found; a template without that button simply gets none.
void Bind(const Ref<Button>& button, const Ref<Object>& owner, std::function<void()> fn) {
  if (Button* b = button.Get()) b->onClick().AddListener(owner, std::move(fn));
}

// Either sign is enough: with the loading flag already off but the fade screen still open, this
// stays true and the row effects keep waiting.
bool LoadingScreenOpen() { return UISystemFade::loading() || UISystem::Get<UISystemFade>() != nullptr; }

}  // namespace

// ---- Rival row -------------------------------------------------------------------------

UIModuleArenaChallenge::RivalEntry::RivalEntry(UIModuleArenaChallenge& owner, GameObject& root, int16_t index)
    : mOwner(owner), mRoot(&root), mIndex(index) {
  // Widgets are looked up by path below the row's root, so renaming a child in the template breaks
  // the link to it. The uses below test for a missing widget.
  mTeam = TeamSummary(At<UIModulePawnListing>(root, "Team"));
  mCard = Ref<GameObject>(root.Find("PlayerInfo"));
  if (GameObject* card = mCard.Get()) {
    mInfoFiller = std::make_shared<UIInfoFiller::Player>(card, true);
    // The tier icons come from the page's sprite holder; without one the card is still built, only
    // without these icons.
    if (const UIRuntimeSpriteHolder* sprites = owner.runtimeSprites.Get())
      mInfoFiller->SetArenaTierIcons(sprites->arenaTiers);
  }
  mRating = At<Text>(root, "RatingBg/Rating");
  mButtonChallenge = At<Button>(root, "ButtonChallenge");
  mButtonRefresh = At<Button>(root, "ButtonRefresh");
  mRefreshButtonLabel = At<Text>(root, "ButtonRefresh/Label");
  mTeamSynergyIcon = At<Button>(root, "SynergyIcon");
  mSynergyGenerator = At<SynergyGenerator>(root, "SynergyIcon");
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  SetCaption(root, "RatingBg/Caption", "arena_challenge_rating");
  SetCaption(root, "ButtonChallenge/Label", "arena_challenge_button");
  const Ref<Object> holder(&root);
  // The handlers capture the row's address, so a row must stay where it was built. That is why
  // rows cannot be copied and the page holds them through unique_ptr.
  Bind(mButtonChallenge, holder, [this] { OnButtonChallenge(); });
  Bind(mButtonRefresh, holder, [this] { OnButtonRefresh(); });
  Bind(mTeamSynergyIcon, holder, [this] { OnButtonSynergy(); });
}

UIModuleArenaChallenge::RivalEntry::~RivalEntry() = default;

GameObject* UIModuleArenaChallenge::RivalEntry::root() const { return mRoot.Get(); }

std::optional<int32_t> UIModuleArenaChallenge::RivalEntry::ultraKind(int slot) const { return mTeam.ultraKind(slot); }

// Draws the row from a copy of the record, so later clicks use the rival that is on display even
// if LocalArena has changed since. The team is shown first because the rating text and the synergy
// icon are built from its results.
void UIModuleArenaChallenge::RivalEntry::Refresh(const DataStructure::ArenaRivalAggregation& rival) {
  mRivalData = rival;
  mTeamRating = mTeam.Show(mRivalData->mTeam, mRivalData->mTalents);
  // SetEmpty hides the card, so a row that was empty has to switch it on again.
  if (GameObject* card = mCard.Get()) card->SetActive(true);
  if (mInfoFiller) UIInfoFiller::BindBrief(mInfoFiller, mRivalData->mMirror.mPlayerID, false);

  std::string rating = TeamPowerText::Short(mTeamRating);
#ifdef GAME_DEVELOPER_BUILD
  rating += " " + TextFormat::Format("({0})", mRivalData->mMirror.mServerID);
#endif
  SetText(mRating, rating);
  if (SynergyGenerator* synergy = mSynergyGenerator.Get()) synergy->Generator(std::span<const PawnPtr>(mTeam.pawns()));
  if (Button* refresh = mButtonRefresh.Get()) refresh->gameObject().SetActive(true);
  ExtensionFunctions::SetInteractable(mButtonChallenge.Get(), true);
  ExtensionFunctions::SetInteractable(mTeamSynergyIcon.Get(), true);
  // A row redrawn during a cool-down joins the page's running count: with 3 seconds left its
  // Refresh button stays off and shows 3.
  ShowCoolDown(mOwner.mRivalRefreshCoolDown ? std::optional<int>(mOwner.mCoolDownRemainTime) : std::nullopt);
}

void UIModuleArenaChallenge::RivalEntry::SetEmpty() {
  // The record goes first because ShowCoolDown below asks hasRival, and an empty row must keep its
  // Refresh button off even without a cool-down.
  mRivalData.reset();
  mTeam.SetEmpty();
  mTeamRating = 0.0;
  if (mInfoFiller) mInfoFiller->SetEmpty();
  if (GameObject* card = mCard.Get()) card->SetActive(false);
  SetText(mRating, "-");
  if (SynergyGenerator* synergy = mSynergyGenerator.Get()) synergy->Generator(std::span<const PawnPtr>(mTeam.pawns()));
  ExtensionFunctions::SetInteractable(mButtonChallenge.Get(), false);
  ExtensionFunctions::SetInteractable(mTeamSynergyIcon.Get(), false);
  ShowCoolDown(mOwner.mRivalRefreshCoolDown ? std::optional<int>(mOwner.mCoolDownRemainTime) : std::nullopt);
}

void UIModuleArenaChallenge::RivalEntry::PlayEffect() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}

void UIModuleArenaChallenge::RivalEntry::ShowCoolDown(std::optional<int> secondsLeft) {
  // A value means a cool-down is running, even a value of 0; only nullopt ends it. The flag is
  // stored so that OnButtonRefresh can test it as well.
  mCoolingDown = secondsLeft.has_value();
  ExtensionFunctions::SetInteractable(mButtonRefresh.Get(), !mCoolingDown && hasRival());
  SetText(mRefreshButtonLabel, secondsLeft
                                   ? TextFormat::Format(Localization::Get("arena_refresh_cooldown"), *secondsLeft)
                                   : Localization::Get("arena_refresh"));
}

void UIModuleArenaChallenge::RivalEntry::OnButtonChallenge() {
  if (mRivalData) UIModuleArenaChallenge::Challenge(*mRivalData);
}

void UIModuleArenaChallenge::RivalEntry::OnButtonRefresh() {
  // Repeats the conditions that disable the button, so a direct call cannot send a request for an
  // empty or cooling row either.
  if (!mRivalData || mCoolingDown) return;
  // Only the request goes out here. The row keeps its present rival until HandleArenaRivalRefresh
  // gets the reply, and the cool-down starts there too.
  ServerRequest::ArenaRivalRefresh(mIndex, false);
}

void UIModuleArenaChallenge::RivalEntry::OnButtonSynergy() {
  std::vector<std::shared_ptr<PawnTable::Data>> rows;
  // An empty hero slot is passed on as a null row, so the list has four entries in slot order
  // whatever the team's size.
  for (const PawnPtr& pawn : mTeam.pawns()) rows.push_back(pawn ? pawn->data() : nullptr);
  TeamSynergyLink::OpenViewer(TeamSynergyTable::GetActiveSynergy(rows));
}

// ---- Page ------------------------------------------------------------------------------

UIModuleArenaChallenge::UIModuleArenaChallenge() = default;
UIModuleArenaChallenge::~UIModuleArenaChallenge() = default;

void UIModuleArenaChallenge::Register() {
  auto r = ComponentRegistry::Register<UIModuleArenaChallenge>("UIModuleArenaChallenge");
  UIModule::AddProperties(r);
  r.Property("runtimeSprites", &UIModuleArenaChallenge::runtimeSprites);
}

// Gives null for an index outside 0 to 3, and also for a valid index whose row was not built
// because the layout had too few children.
UIModuleArenaChallenge::RivalEntry* UIModuleArenaChallenge::entry(int index) const {
  if (index < 0 || index >= kNumRivals) return nullptr;
  return mRivalEntries[static_cast<std::size_t>(index)].get();
}

void UIModuleArenaChallenge::PostInit() { mOwner = Ref<UISystemArena>(UISystemArena::Get()); }

void UIModuleArenaChallenge::Initialize() {
  // Several entry points call this, so the flag keeps the rows from being built twice and the
  // click and reply handlers from being added twice.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mRefreshCount = At<Text>(root, "Info/Refresh/Right/Value");
  mTier = At<Image>(root, "Info/Tier/Tier");
  mPoints = At<Text>(root, "Info/Points/Right/Label");
  mRivalLayout = Ref<GameObject>(root.Find("Layout"));
  SetCaption(root, "Title", "arena_challenge_title");
  SetCaption(root, "Info/Refresh/Left", "arena_challenge_refresh_count");
  SetCaption(root, "Info/Points/Left", "arena_challenge_points");
  if (GameObject* layout = mRivalLayout.Get()) {
    mGridAnimation = Ref<UIModuleGridAnimation>(layout->GetComponent<UIModuleGridAnimation>());
    // Stops at whichever is smaller, the four slots or the layout's children. With three children,
    // slot 3 stays null, which is why loops over the rows test each pointer.
    for (int i = 0; i < kNumRivals && i < layout->childCount(); ++i)
      mRivalEntries[static_cast<std::size_t>(i)] =
          std::make_unique<RivalEntry>(*this, *layout->GetChild(i), static_cast<int16_t>(i));
  }
  if (Button* back = root.GetComponentAt<Button>("ButtonReturn"))
    back->onClick().AddListener(Ref<Object>(this), [this] { OnButtonReturn(); });
  // From here on replies to the refresh request reach the page; the guard above makes this a
  // single subscription.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::ArenaRivalRefresh, this,
                                                   &UIModuleArenaChallenge::HandleArenaRivalRefresh);
}

void UIModuleArenaChallenge::TransitionIn() {
  gameObject().SetActive(true);
  Initialize();
  // Counters and rows are filled before the grid animation starts, so it brings in current
  // contents.
  RefreshParticipantInfo();
  RefreshRivals();
  if (UIModuleGridAnimation* grid = mGridAnimation.Get()) grid->PlayTransitionIn();
}

void UIModuleArenaChallenge::TransitionOut() { gameObject().SetActive(false); }

void UIModuleArenaChallenge::OnButtonReturn() {
  // The screen may not have been available in PostInit, so an empty reference is looked up again
  // before use.
  if (!mOwner) mOwner = Ref<UISystemArena>(UISystemArena::Get());
  if (UISystemArena* owner = mOwner.Get()) owner->ToEntrancePage(true);
}

void UIModuleArenaChallenge::RefreshParticipantInfo() {
  Initialize();
  // Refreshes bought beyond the free ones leave the allowance below 0: none is free.
  mShownRefreshes = std::max<int>(0, LocalArena::remainingRefreshes());
  // The two shown values are remembered for Tick, which compares them with LocalArena to decide
  // whether to redraw. The refresh count is kept after clamping: an allowance of -2 is stored and
  // shown as 0.
  mShownPoints = LocalArena::participant().mPoints;
  SetText(mRefreshCount, std::to_string(mShownRefreshes));
  if (Image* tier = mTier.Get()) {
    const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
    // Without an account record the emblem falls back to tier index 0.
    const int tierIndex = account ? account->mArenaTier : 0;
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get())
      tier->SetSprite(UIRuntimeSpriteHolder::At(sprites->arenaTiers, tierIndex));
    // The native size depends on the sprite, so this follows SetSprite. The scale then applies to
    // it: an emblem 200 units wide is drawn 140 wide.
    tier->SetNativeSize();
    tier->gameObject().transform().SetLocalScale(glm::vec3(kTierScale, kTierScale, 1.0f));
  }
  SetText(mPoints, std::to_string(mShownPoints));
}

// Redraws every row that exists, including those already showing a rival, unlike
// FillArrivedRivals.
void UIModuleArenaChallenge::RefreshRivals() {
  Initialize();
  const LocalArena::Rivals& rivals = LocalArena::rivals();
  for (std::size_t i = 0; i < mRivalEntries.size(); ++i) {
    RivalEntry* row = mRivalEntries[i].get();
    if (!row) continue;
    if (rivals[i]) row->Refresh(*rivals[i]);
    else row->SetEmpty();
  }
}

// Runs on each tick but touches only rows that are empty while their slot has a record. Once
// filled, a row fails the hasRival test, so it is not redrawn every frame; a replaced rival is
// shown by the reply handler or RefreshRivals.
void UIModuleArenaChallenge::FillArrivedRivals() {
  const LocalArena::Rivals& rivals = LocalArena::rivals();
  for (std::size_t i = 0; i < mRivalEntries.size(); ++i)
    if (RivalEntry* row = mRivalEntries[i].get(); row && !row->hasRival() && rivals[i]) row->Refresh(*rivals[i]);
}

// Handles the reply to a refresh, which starts with the slot index. A reply too short for it is
// logged and dropped, a negative index means refusal, 4 or more is logged and ignored, and 0 to 3
// redraws that row. Only the last case starts the cool-down.
void UIModuleArenaChallenge::HandleArenaRivalRefresh(NetReader& reader) {
  int16_t index = 0;
  try {
    index = reader.ReadI16();
  } catch (const NetReadPastEnd& e) {
    Log::Error("ArenaRivalRefresh: reply cut short ({0}), ignored.", e.what());
    return;
  }
  // A refusal tells the player and leaves rows, counters and any running cool-down as they are.
  if (index < 0) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("arena_refresh_rival_too_often")))
      box->SetButtonLayout(1);
    return;
  }
  if (index >= kNumRivals) {
    Log::Warning("ArenaRivalRefresh: the replaced rival {0} is not one of the {1} rows, ignored.", index, kNumRivals);
    return;
  }
  Initialize();
  if (RivalEntry* row = mRivalEntries[static_cast<std::size_t>(index)].get()) {
    const auto& rival = LocalArena::rivals()[static_cast<std::size_t>(index)];
    if (rival) row->Refresh(*rival);
    else row->SetEmpty();
    row->PlayEffect();
  }
  // The refresh may have used up part of the allowance, so the counter is drawn again.
  RefreshParticipantInfo();
  // Comes after the row is redrawn, because drawing outside a cool-down switches its Refresh
  // button on; this turns it off again within the same call.
  StartCoolDown();
}

void UIModuleArenaChallenge::StartCoolDown() {
  mRivalRefreshTimer = 0.0f;
  mRivalRefreshCoolDown = true;
  // The interval is rounded to whole seconds for the label, so 4.6 would start the count at 5.
  mCoolDownRemainTime = static_cast<int>(std::lround(Defines::ArenaRivalRefreshMinInterval));
  ShowCoolDownOnRows();
}

// All rows get the same value, so refreshing one rival blocks the Refresh buttons of the others
// too.
void UIModuleArenaChallenge::ShowCoolDownOnRows() {
  const std::optional<int> left = mRivalRefreshCoolDown ? std::optional<int>(mCoolDownRemainTime) : std::nullopt;
  for (const auto& row : mRivalEntries)
    if (row) row->ShowCoolDown(left);
}

// Late data is handled before the cool-down check, so rows and counters catch up whether or not a
// cool-down is running.
void UIModuleArenaChallenge::Tick(float deltaTime) {
  if (!mInitialized) return;
  FillArrivedRivals();
  // The participant record may come after the page is shown (a preparation that found it
  // fresh did not wait for it).
  if (LocalArena::participant().mPoints != mShownPoints ||
      std::max<int>(0, LocalArena::remainingRefreshes()) != mShownRefreshes)
    RefreshParticipantInfo();
  if (!mRivalRefreshCoolDown) return;
  mRivalRefreshTimer += deltaTime;
  // Labels change only when a full second has built up, not on every frame.
  if (mRivalRefreshTimer < 1.0f) return;
  mRivalRefreshTimer = 0.0f;
  --mCoolDownRemainTime;
  // The flag is cleared before the rows are updated, so they receive nullopt and switch back on.
  // Starting from 3, the labels read 3, 2 and 1, and the third second ends the cool-down without
  // showing 0.
  if (mCoolDownRemainTime < 1) mRivalRefreshCoolDown = false;
  ShowCoolDownOnRows();
}

void UIModuleArenaChallenge::RivalRefresh(bool fromBattle) {
  Initialize();
  if (!fromBattle) {
    LocalArena::ClearRivalRefresh();
    return;
  }
  // The effects run as a routine because they have to wait over several frames for the loading
  // screen to close.
  mEffects = StartRoutine(PlayEffectsAfterFade());
}

Routine UIModuleArenaChallenge::PlayEffectsAfterFade() {
  while (LoadingScreenOpen()) co_await NextFrame();
  // Read only after the wait, so the flags are those in force when the effects can be seen.
  const auto& flags = LocalArena::rivalRefreshed();
  for (std::size_t i = 0; i < mRivalEntries.size(); ++i) {
    if (!flags[i] || !mRivalEntries[i]) continue;
    Log::Info("Arena challenge page: rival {0} was replaced after the battle.", i);
    mRivalEntries[i]->PlayEffect();
  }
  // Cleared after the loop, which still needs the flags; left set, they would play the same
  // effects again after the next battle.
  LocalArena::ClearRivalRefresh();
}

// Tries three ways in order: with stamina left it opens the team entry, otherwise the stamina
// purchase if the limit still allows one, otherwise a message leading to gold. With stamina 0 and
// a purchase limit of 2, the purchase popup opens and no battle is prepared.
void UIModuleArenaChallenge::Challenge(const DataStructure::ArenaRivalAggregation& rival) {
  if (LocalArena::stamina() > 0) {
    UISystemBattleEntrance2::Show(BattleMode::Arena, 0, rival.mInfo.mIndex);
    // The entrance gets the heroes and talents from the row's copy of the record, so the player
    // faces the team that was on display.
    UISystemBattleEntrance2::SetEnemyPawns(rival.mTeam, rival.mTalents);
    return;
  }
  if (LocalArena::arenaStaminaPurchaseLimit() > 0) {
    (void)RegisteredScreen::OpenScene(kStaminaPopup, kStaminaPopupScene);
    return;
  }
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("arena_not_enough_stamina"));
  if (!box) return;
  box->SetButtonLayout(2);
  // The gold purchase opens only when the player confirms; closing the message otherwise does
  // nothing further here.
  box->OnOK.AddListener([] { (void)ActionHelper::DoAction({ActionHelper::ActionType::PurchaseGoldPopup, 0}); });
}
