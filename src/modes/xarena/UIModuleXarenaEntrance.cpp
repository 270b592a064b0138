/*
 * Runs the Xarena front page: the ranking list, the player's own row, the season countdown, the
 * honor waiting to be drawn and the buttons to the other panels. Refresh rebuilds the rows one
 * frame later, reusing those it has, while Tick updates only the status texts and button states at
 * a fixed interval. Rows and status both read LocalXarena, so they show whatever it holds at that
 * moment. Initialize must have run before either, and both OnOpening and Refresh see to that.
 */
#include "modes/xarena/UIModuleXarenaEntrance.h"

#include <algorithm>
#include <cmath>

#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnHelper.h"
#include "model/SpecialTeam.h"
#include "model/TeamInstance.h"
#include "modes/xarena/XarenaParticipantCard.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalXarena.h"
#include "tables/XarenaTierTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

using WidgetRefs::At;
using WidgetRefs::SetShown;
using WidgetRefs::SetText;

// The same name is looked up in the component registry and used to open the scene, so it must
// match the name the merchant screen registers under.
constexpr const char* kMerchantType = "UISystemMerchantXarena";
constexpr const char* kMerchantScene = "MerchantXarena";

// The summed power rating of the player's three attack teams; a missing team is skipped.
int64_t OwnAttackRating() {
  int64_t sum = 0;
  for (SpecialTeam id : {SpecialTeam::Xarena_Att_0, SpecialTeam::Xarena_Att_1, SpecialTeam::Xarena_Att_2}) {
    const LocalPlayer::TeamPtr team = LocalPlayer::GetTeam(static_cast<int32_t>(id));
    if (!team) continue;
    PawnHelper::PawnList pawns;
    // Member values of 0 or less are treated as empty places, and ids without a matching pawn are
    // left out as well.
    for (int32_t member : team->mMembers)
      if (LocalPlayer::PawnPtr pawn = member > 0 ? LocalPlayer::GetPawn(member) : nullptr) pawns.push_back(pawn);
    // Any fraction is dropped per team, before adding: 100.7 and 200.6 would give 300, not 301.
    sum += static_cast<int64_t>(PawnHelper::GetTeamPowerRating(pawns));
  }
  return sum;
}

void OpenMerchant() {
  if (UIModuleXarenaEntrance::MerchantAvailable()) (void)RegisteredScreen::OpenScene(kMerchantType, kMerchantScene);
}

}  // namespace

// ---- Rank row -----------------------------------------------------------------------------

UIModuleXarenaEntrance::RankEntry::RankEntry(GameObject& root, UIModuleXarenaEntrance& owner) : mRoot(&root) {
  XarenaParticipantCard::Paths paths;
  paths.rankFrame = "Content/RankFrame";
  paths.rank = "Content/Rank";
  paths.nickname = "Content/Nickname";
  paths.milestone = "Content/Milestone";
  paths.level = "Content/Level";
  paths.avatar = "Content/Avatar";
  paths.rating = "Content/Rating";
  mCard = std::make_unique<XarenaParticipantCard>(root, paths, owner.runtimeSprites);
  // The handler captures this; entries are held by unique_ptr, so growth of the row vector doesn't
  // move them.
  if (Button* button = root.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(&root), [this] { OnClick(); });
}

UIModuleXarenaEntrance::RankEntry::~RankEntry() = default;

void UIModuleXarenaEntrance::RankEntry::Refresh(int32_t rank) {
  mRank = rank;
  const DataStructure::XarenaParticipant* record = LocalXarena::GetParticipant(rank);
  // Without a record mData keeps its previous content, so mHasData tells whether mData belongs to
  // the current rank.
  mHasData = record != nullptr;
  if (record) mData = *record;
  mCard->ShowRank(rank);
  // Picks one of three faces. A record with a positive id is a player. Otherwise a rank below 1,
  // or the player's own rank, shows the own card with the local attack rating. What remains is a
  // bot. A record whose id is 0 thus falls through to the last two cases.
  if (record && record->mID > 0) {
    // The server id, such as "(3)", is added only in the debug pipeline; otherwise the text is
    // empty.
    const bool debug = Defines::AuthPipeline == AuthenticationPipline::Debug;
    mCard->ShowPlayer(*record, debug ? TextFormat::Format("({0})", record->mServerID) : std::string());
  } else if (rank < 1 || rank == LocalXarena::Info().mRank) {
    mCard->ShowOwn(TextFormat::Number(OwnAttackRating(), "N0"));
  } else {
    // Without a bot row the row keeps what it showed (logged by the card).
    (void)mCard->ShowBot(rank);
  }
}

void UIModuleXarenaEntrance::RankEntry::OnClick() {
  // Ranks start at 1, so an own row without a rank opens nothing.
  if (mRank < 1) return;
  if (UISystemXarena* screen = UISystemXarena::Get()) screen->ShowTargetInfo(mRank);
}

// ---- Panel --------------------------------------------------------------------------------

void UIModuleXarenaEntrance::Register() {
  auto registration = ComponentRegistry::Register<UIModuleXarenaEntrance>("UIModuleXarenaEntrance");
  UIModule::AddProperties(registration);
  registration.Property("runtimeSprites", &UIModuleXarenaEntrance::runtimeSprites);
}

bool UIModuleXarenaEntrance::MerchantAvailable() { return ComponentRegistry::Find(kMerchantType) != nullptr; }

void UIModuleXarenaEntrance::OpenSubSystem(SubSystemTag tag) {
  // Handled before the screen lookup, because the store is a scene of its own and doesn't need the
  // Xarena screen.
  if (tag == SubSystemTag::Store) {
    OpenMerchant();
    return;
  }
  UISystemXarena* screen = UISystemXarena::Get();
  if (!screen) return;
  switch (tag) {
    case SubSystemTag::SeasonReward:
      screen->ShowSeasonReward();
      break;
    case SubSystemTag::Record:
      screen->ShowRecord();
      break;
    case SubSystemTag::Defense:
      screen->ShowDefenseSetting();
      break;
    default:
      break;
  }
}

void UIModuleXarenaEntrance::Initialize() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  const auto bind = [&](const char* path, void (UIModuleXarenaEntrance::*handler)()) {
    Button* button = root.GetComponentAt<Button>(path);
    if (button) button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
    return Ref<Button>(button);
  };
  // The screen is looked up at each tap, not when the button is bound. The method pointer is
  // captured by copy because the parameter is gone by the time the tap comes.
  const auto onScreen = [](void (UISystemXarena::*open)()) {
    return [open] {
      if (UISystemXarena* screen = UISystemXarena::Get()) (screen->*open)();
    };
  };
  mButtonChallenge = Ref<Button>(root.GetComponentAt<Button>("ButtonChallenge"));
  mButtonStore = Ref<Button>(root.GetComponentAt<Button>("ButtonStore"));
  const std::pair<const char*, std::function<void()>> actions[] = {
      {"ButtonChallenge", onScreen(&UISystemXarena::ShowChallenge)},
      {"ButtonRecord", onScreen(&UISystemXarena::ShowRecord)},
      {"ButtonDefense", onScreen(&UISystemXarena::ShowDefenseSetting)},
      {"ButtonStore", &OpenMerchant},
      {"ButtonSeasonReward", onScreen(&UISystemXarena::ShowSeasonReward)},
  };
  for (const auto& [path, action] : actions)
    if (Button* button = root.GetComponentAt<Button>(path)) button->onClick().AddListener(Ref<Object>(this), action);
  (void)bind("ButtonDrawReward", &UIModuleXarenaEntrance::OnButtonDrawReward);
  (void)bind("ButtonReturn", &UIModuleXarenaEntrance::OnButtonReturn);

  WidgetRefs::SetCaption(root, "Title/Label", "xarena_title");
  WidgetRefs::SetCaption(root, "ButtonChallenge/Label", "xarena_button_challenge");
  WidgetRefs::SetCaption(root, "ButtonRecord/Label", "xarena_button_record");
  WidgetRefs::SetCaption(root, "ButtonDefense/Label", "xarena_button_defense");
  WidgetRefs::SetCaption(root, "ButtonStore/Label", "xarena_button_store");
  WidgetRefs::SetCaption(root, "ButtonSeasonReward/Label", "xarena_button_season_reward");
  WidgetRefs::SetCaption(root, "ButtonDrawReward/Label", "xarena_button_draw_reward");
  mRowLayout = WidgetRefs::Child(root, "RankList/Scroll/Viewport/Content");
  mRowTemplate = WidgetRefs::Child(root, "RankList/Scroll/Viewport/Content/Template");
  SetShown(mRowTemplate, false);
  mCooldown = At<Text>(root, "Status/Cooldown");
  mInProgress = At<Text>(root, "Status/InProgress");
  mDropRate = At<Text>(root, "ButtonDrawReward/DropRate");
  if (GameObject* mine = root.Find("MyRank/Template")) {
    mMyEntry = std::make_unique<RankEntry>(*mine, *this);
    // Filled right away, as RebuildRows runs a frame later at the earliest.
    mMyEntry->Refresh(LocalXarena::Info().mRank);
  }
  RefreshStatus();
}

void UIModuleXarenaEntrance::OnOpening() { Initialize(); }

void UIModuleXarenaEntrance::Refresh() {
  Initialize();
  // Stopping the pending routine first means several calls within one frame end in a single
  // rebuild.
  StopRoutine(mRebuild);
  // The panel is passed as a parameter, not captured: a coroutine copies its parameters into its
  // own frame, while the captures of this temporary lambda would be gone when it resumes after
  // NextFrame.
  mRebuild = StartRoutine([](UIModuleXarenaEntrance* self) -> Routine {
    co_await NextFrame();
    self->RebuildRows();
  }(this));
}

void UIModuleXarenaEntrance::TransitionInWithoutAnimation() {
  gameObject().SetActive(true);
  Refresh();
}

void UIModuleXarenaEntrance::RebuildRows() {
  GameObject* layout = mRowLayout.Get();
  GameObject* rowTemplate = mRowTemplate.Get();
  if (layout && rowTemplate) {
    // Rows are only added up to the visible count, so later refreshes make none. If the layout or
    // template is missing, the rows already there and the own row are still refreshed.
    while (mRankEntrys.size() < static_cast<size_t>(Defines::XarenaVisibleTopNum)) {
      GameObject* row = Instantiate(*rowTemplate, layout);
      row->SetName("Rank" + std::to_string(mRankEntrys.size() + 1));
      row->SetActive(true);
      mRankEntrys.push_back(std::make_unique<RankEntry>(*row, *this));
    }
  }
  // Position i shows rank i + 1, matching the names "Rank1", "Rank2" and so on.
  for (size_t i = 0; i < mRankEntrys.size(); ++i) mRankEntrys[i]->Refresh(static_cast<int32_t>(i + 1));
  if (mMyEntry) mMyEntry->Refresh(LocalXarena::Info().mRank);
}

void UIModuleXarenaEntrance::Tick(float deltaTime) {
  AnimatedPanel::Tick(deltaTime);
  mTickTimer += deltaTime;
  if (mTickTimer <= kTickInterval) return;
  // Keeps the time beyond the interval, so the updates don't drift.
  mTickTimer -= kTickInterval;
  RefreshStatus();
}

// Adds the honor earned since the last draw to the amount already recorded. Example: last draw at
// 100, last season's end at 400, this season's begin at 700, now 1000. The old season gives 300
// seconds and the open one 300, while the gap between them counts for nothing. At 30 per minute,
// 600 * 30 / 60 = 300 is added to mUndrawHonor.
int32_t UIModuleXarenaEntrance::UndrawnHonor(int64_t serverTime) {
  const DataStructure::XarenaPlayerInfo& info = LocalXarena::Info();
  int64_t seconds = 0;
  if (info.mLastDrawTime < LocalXarena::LastSeasonEndTimeStamp())
    seconds += LocalXarena::LastSeasonEndTimeStamp() - info.mLastDrawTime;
  if (LocalXarena::IsOpen()) seconds += serverTime - std::max(info.mLastDrawTime, LocalXarena::SeasonBeginTimeStamp());
  // A server time behind the last draw would make the sum negative; it then counts as no time.
  seconds = std::max<int64_t>(seconds, 0);
  // The rate of the current rank is applied to the whole span, including seconds from the previous
  // season. Without a tier nothing accrues.
  const std::shared_ptr<XarenaTierTable::Data> tier = XarenaTierTable::GetByRank(info.mRank);
  const int64_t perMinute = tier ? tier->mHonorPerMinute : 0;
  const int64_t product = seconds * perMinute;
  // Part units are rounded down: 100 seconds at 10 per minute are 1000 / 60, which gives 16.
  const int64_t accrued = static_cast<int64_t>(std::floor(static_cast<float>(product) / 60.0f));
  return static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(info.mUndrawHonor) + accrued, 0, Defines::XarenaMaxUndrawHonor));
}

void UIModuleXarenaEntrance::RefreshStatus() {
  const int64_t now = ServerReplication::serverTime();
  const bool open = LocalXarena::IsOpen();
  // A closed season yields -1, which the test below 1 turns into the "finished" text. An open
  // season with 0 seconds left reads as finished too.
  const int64_t remaining = open ? LocalXarena::SeasonEndTimeStamp() - now : -1;
  SetText(mCooldown, StringHelper::TimeSpanString(remaining));
  SetText(mInProgress, Localization::Get(remaining < 1 ? "xarena_season_finish" : "xarena_season_in_progress"));
  const std::shared_ptr<XarenaTierTable::Data> tier = XarenaTierTable::GetByRank(LocalXarena::Info().mRank);
  SetText(mDropRate, TextFormat::Format(Localization::Get("xarena_undraw_honor"), UndrawnHonor(now),
                                        Defines::XarenaMaxUndrawHonor, tier ? tier->mHonorPerMinute : 0));
  if (Button* button = mButtonChallenge.Get()) ExtensionFunctions::SetInteractable(button, open);
  if (Button* button = mButtonStore.Get()) ExtensionFunctions::SetInteractable(button, MerchantAvailable());
}

void UIModuleXarenaEntrance::OnButtonDrawReward() {
  // Checked against server time, so the device clock plays no part. A draw is allowed from exactly
  // mLastDrawTime + kDrawInterval on.
  if (ServerReplication::serverTime() < LocalXarena::Info().mLastDrawTime + kDrawInterval) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("xarena_draw_reward_too_fast")))
      box->SetButtonLayout(1);
    return;
  }
  // The request names no amount; the figure from UndrawnHonor serves the label.
  ServerRequest::RequestXarenaDrawReward();
}

void UIModuleXarenaEntrance::OnButtonReturn() {
  // A second tap while the screen is closing doesn't call Close again. The panel's own
  // TransitionOut runs in either case, even without a screen.
  if (UISystemXarena* screen = UISystemXarena::Get(); screen && !screen->closing())
    screen->Close(UISystemXarena::kLinger);
  TransitionOut();
}
