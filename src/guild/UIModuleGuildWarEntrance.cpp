/*
 * Runs the guild war entrance panel: the season status line, the sign-up or battle controls, and
 * the list of approved participants. What it shows is read from the LocalGuild, LocalGuildWar and
 * ServerReplication caches; PhaseAt turns server time and season into a phase, and RefreshStatus
 * lays the panel out for it. Tick repeats RefreshStatus on a timer, which rebuilds the rows
 * through RefreshParticipants when the phase has changed. Buttons check the caches again when
 * pressed, then send a request, show a popup or ask the owning UISystemGuildWar screen to open
 * another view. Rivals are loaded by a routine that waits for the server, and a match reply opens
 * the challenge view.
 */
#include "guild/UIModuleGuildWarEntrance.h"

#include <algorithm>
#include <string>

#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "guild/UISystemGuildWar.h"
#include "model/AccountInfo.h"
#include "model/ServerRequestProgress.h"
#include "model/SpecialTeam.h"
#include "model/TeamInstance.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildWar.h"
#include "state/LocalPlayer.h"
#include "tables/GuildOfficialTable.h"
#include "tables/GuildWarTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/guidance/PersistentGuides.h"
#include "ui/widgets/ServerWait.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIStateBubble.h"

namespace guild_war_entrance {

using WidgetRefs::At;
using WidgetRefs::Child;
using WidgetRefs::SetShown;
using WidgetRefs::SetText;

// The team calls on LocalPlayer and the arguments of the team settings scene take a plain integer,
// so the enum value is converted once here.
constexpr int32_t kWarTeam = static_cast<int32_t>(SpecialTeam::GuildWar);

// Shows a notice the player can merely acknowledge. Show may return null, in which case the notice
// is dropped. The confirmation in OnButtonRegister uses layout 2 instead.
void OkOnly(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

// The span from now to the target; TimeSpanString reads "-" for a span below zero.
std::string SpanUntil(int64_t target, int64_t now) { return StringHelper::TimeSpanString(target - now); }

// True when the guild's stored season equals the given one. Season 0 is refused, or a guild whose
// stored season is 0 would count as registered for it. With season 7, a guild storing 7 passes and
// one storing 6 does not; 0 against 0 fails.
bool GuildRegisteredFor(int32_t season) {
  const auto& guild = LocalGuild::GuildInfo();
  return guild && season != 0 && guild->mGuildWarSeason == season;
}

// Badge driven by a single condition and no dirty marker. The participant management badge needs a
// marker as well, so Initialize builds that one directly.
void AddBubble(GameObject* root, UIStateBubble::ConditionCall condition) {
  (void)UIStateBubble::AddBubble(root, std::vector<UIStateBubble::ConditionCall>{std::move(condition)});
}

}  // namespace guild_war_entrance

namespace gwe = guild_war_entrance;

// ---- Participant row --------------------------------------------------------------------

UIModuleGuildWarEntrance::ParticipantEntry::ParticipantEntry(UIModuleGuildWarEntrance& owner, GameObject& root,
                                                             const DataStructure::GuildWarParticipant& entry)
    : mOwner(owner), mRoot(&root), mParticipant(entry) {
  // The player card of the row ("PlayerInfo"), else the row itself.
  GameObject* card = root.Find("PlayerInfo");
  mInfoFiller = std::make_shared<UIInfoFiller::Player>(card ? card : &root, true);
  mTeam = std::make_unique<GuildWarTeamSummary>(root, "RatingGroup/Rating", true);
  mButtonHide = gwe::At<Button>(root, "ButtonHide");
  mButtonShow = gwe::At<Button>(root, "ButtonShow");
  mHidden = gwe::At<Image>(root, "IconHide");
  mScoreGroup = gwe::Child(root, "ScoreGroup");
  mScore = gwe::At<Text>(root, "ScoreGroup/Score");
  WidgetRefs::SetCaption(root, "RatingGroup/Caption", "guild_war_team_rating");
  WidgetRefs::SetCaption(root, "ScoreGroup/Caption", "guild_war_gain_points");
  WidgetRefs::SetCaption(root, "ButtonHide/Label", "guild_war_hide");
  WidgetRefs::SetCaption(root, "ButtonShow/Label", "guild_war_show");
  // The listeners capture this entry by raw pointer, so the entry must exist for as long as its
  // buttons can be clicked. RefreshParticipants keeps to that by destroying the row's object
  // before it frees the entry.
  const Ref<Object> holder(&root);
  if (Button* b = mButtonHide.Get()) b->onClick().AddListener(holder, [this] { OnButtonHide(); });
  if (Button* b = mButtonShow.Get()) b->onClick().AddListener(holder, [this] { OnButtonShow(); });
}

UIModuleGuildWarEntrance::ParticipantEntry::~ParticipantEntry() = default;

GameObject* UIModuleGuildWarEntrance::ParticipantEntry::root() const { return mRoot.Get(); }

// Fills the row and picks what its right side offers: the hide or show button during sign-up, the
// points gained afterwards, nothing without a season. The choice is made when this runs, so a
// phase change needs another pass; RefreshStatus provides it by rebuilding the rows.
void UIModuleGuildWarEntrance::ParticipantEntry::Refresh() {
  GameObject* root = mRoot.Get();
  if (!root) return;
  // The player's own row gets Background_1, other rows get Background_0; exactly one of the two is
  // enabled.
  const bool own = mParticipant.mInfo.mPlayer == LocalPlayer::guid();
  if (Image* back = root->GetComponentAt<Image>("Background_0")) back->SetEnabled(!own);
  if (Image* back = root->GetComponentAt<Image>("Background_1")) back->SetEnabled(own);
  UIInfoFiller::BindBrief(mInfoFiller, mParticipant.mInfo.mPlayer, false);
  mTeam->Show(mParticipant);
  if (Image* hidden = mHidden.Get()) hidden->SetEnabled(mParticipant.mInfo.mHidden);

  const auto& season = LocalGuildWar::season();
  Button* hide = mButtonHide.Get();
  Button* show = mButtonShow.Get();
  if (!season) {
    if (hide) hide->gameObject().SetActive(false);
    if (show) show->gameObject().SetActive(false);
    gwe::SetShown(mScoreGroup, false);
    return;
  }
  // One button is active at a time, the one that would change the current flag. A participant with
  // mHidden set sees Show active and Hide inactive. A member without war permission still sees
  // that button but cannot press it.
  if (ServerReplication::serverTime() < season->mApplyEndTime) {
    const bool hidden = mParticipant.mInfo.mHidden;
    if (show) show->gameObject().SetActive(hidden);
    if (hide) hide->gameObject().SetActive(!hidden);
    const bool permitted = UIModuleGuildWarEntrance::HasWarPermission();
    ExtensionFunctions::SetInteractable(hidden ? show : hide, permitted);
    gwe::SetShown(mScoreGroup, false);
  } else {
    if (hide) hide->gameObject().SetActive(false);
    if (show) show->gameObject().SetActive(false);
    gwe::SetShown(mScoreGroup, true);
    gwe::SetText(mScore, TextFormat::Number(mParticipant.mInfo.mGainPoints, "N0"));
  }
}

// Shared by both buttons. The time is checked again at the click because a row drawn during
// sign-up keeps its button until the next timed refresh rebuilds it. The flag on the row is not
// changed here; the method just sends the request.
void UIModuleGuildWarEntrance::ParticipantEntry::SendFlag(bool hide) {
  const auto& season = LocalGuildWar::season();
  if (!season) return;
  if (season->mApplyEndTime < ServerReplication::serverTime()) {
    gwe::OkOnly(Localization::Get("guild_war_set_hidden_during_battle_period"));
    return;
  }
  if (hide) ServerRequest::RequestGuildWarHide(mParticipant.mInfo.mPlayer);
  else ServerRequest::RequestGuildWarShow(mParticipant.mInfo.mPlayer);
}

void UIModuleGuildWarEntrance::ParticipantEntry::OnButtonHide() { SendFlag(true); }
void UIModuleGuildWarEntrance::ParticipantEntry::OnButtonShow() { SendFlag(false); }

// ---- Order ------------------------------------------------------------------------------

int UIModuleGuildWarEntrance::CompareGuildWarParticipant(const DataStructure::GuildWarParticipant& a,
                                                         const DataStructure::GuildWarParticipant& b) {
  // Ratings are worked out here and handed to the shared comparison, so this order and the one
  // RefreshParticipants gets from Sorted both come from GuildWarParticipantOrder.
  return GuildWarParticipantOrder::Compare(a, GuildWarParticipantOrder::Rating(a), b,
                                           GuildWarParticipantOrder::Rating(b));
}

float UIModuleGuildWarEntrance::CalcGuildWarParticipantPowerRating(const DataStructure::GuildWarParticipant& entry) {
  return static_cast<float>(GuildWarParticipantOrder::Rating(entry));
}

// Sign-up ends exactly at mApplyEndTime: with an end of 1000, a time of 999 is SignUp and 1000 is
// already war. mMatchEndTime plays no part, so the war phase lasts as long as the cached season
// does. Any result other than NoSeason means a season exists, which RefreshStatus relies on when
// it dereferences it.
UIModuleGuildWarEntrance::Phase UIModuleGuildWarEntrance::PhaseAt(int64_t now) {
  const auto& season = LocalGuildWar::season();
  if (!season) return Phase::NoSeason;
  if (now < season->mApplyEndTime) return Phase::SignUp;
  return gwe::GuildRegisteredFor(season->mSeason) ? Phase::WarRegistered : Phase::WarUnregistered;
}

// Permission follows the player's position in the guild. A player not found in the member list has
// none.
bool UIModuleGuildWarEntrance::HasWarPermission() {
  const DataStructure::GuildMember* me = LocalGuild::GetMember(LocalPlayer::guid());
  return me && GuildOfficialTable::HasPermission(static_cast<int16_t>(me->mPosition), GuildPermission::GuildWar);
}

// ---- Panel ------------------------------------------------------------------------------

UIModuleGuildWarEntrance::UIModuleGuildWarEntrance() = default;
UIModuleGuildWarEntrance::~UIModuleGuildWarEntrance() = default;

void UIModuleGuildWarEntrance::Register() {
  auto r = ComponentRegistry::Register<UIModuleGuildWarEntrance>("UIModuleGuildWarEntrance");
  UIModule::AddProperties(r);
}

// Looked up at each use instead of being stored, and possibly null, so callers test the result
// before using it.
UISystemGuildWar* UIModuleGuildWarEntrance::owner() const { return UISystemGuildWar::Get(); }

void UIModuleGuildWarEntrance::Init() { Initialize(); }

// Reached from Init, Refresh and both ways of bringing the panel in, whichever comes first. The
// flag makes later calls return at once; without it the buttons, message subscriptions and badges
// would be added again.
void UIModuleGuildWarEntrance::Initialize() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mStatus = gwe::At<Text>(root, "Status/Status");
  mRegisterGroup = gwe::Child(root, "RegisterGroup");
  mRegisterOperation = gwe::Child(root, "RegisterGroup/RegisterOperation");
  mRegisterStatus = gwe::Child(root, "RegisterGroup/RegisterStatus");
  mRegisterStatusText = gwe::At<Text>(root, "RegisterGroup/RegisterStatus/Status");
  mBattleGroup = gwe::Child(root, "BattleGroup");
  mScore = gwe::At<Text>(root, "BattleGroup/Score/Value");
  mStaminaGroup = gwe::Child(root, "BattleGroup/BattleStamina");
  mStamina = gwe::At<Text>(root, "BattleGroup/BattleStamina/Value");
  mContent = gwe::Child(root, "ParticipantGroup/ScrollView/Viewport/Content");
  mEntryTemplate = gwe::Child(root, "ParticipantGroup/ScrollView/Viewport/Content/Template");
  // The template sits inside the content it is copied into, so it must stay hidden or it would
  // appear as an extra row. RefreshParticipants activates each copy for the same reason.
  gwe::SetShown(mEntryTemplate, false);
  mApproves = gwe::At<Text>(root, "ParticipantGroup/ParticipantApproves/Approves");
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());

  const auto caption = [&root](std::string_view path, std::string_view key) {
    WidgetRefs::SetCaption(root, path, key);
  };
  caption("Title", "guild_war_title");
  caption("RegisterGroup/RegisterOperation/ButtonRegister/Label", "guild_war_register");
  caption("RegisterGroup/RegisterOperation/ButtonParticipantManage/Label", "guild_war_participant_manage");
  caption("BattleGroup/Score/Caption", "guild_war_score");
  caption("BattleGroup/BattleStamina/Caption", "guild_war_stamina");
  caption("BattleGroup/ButtonBattle/Label", "guild_war_battle");
  caption("ParticipantGroup/Caption", "guild_war_participants");
  caption("ParticipantGroup/ButtonParticipantTeamSettings/Label", "guild_war_team_settings");
  caption("ParticipantGroup/ButtonApply/Label", "guild_war_apply");
  caption("ParticipantGroup/ButtonBattleHistory/Label", "guild_war_battle_history");

  using Self = UIModuleGuildWarEntrance;
  const auto bind = [this, &root](std::string_view path, void (Self::*handler)()) {
    return Ref<Button>(ButtonBinding::Bind(*this, &root, path, handler, "UIModuleGuildWarEntrance"));
  };
  // The button's object is kept, not the button, because RefreshCloseButton shows and hides it as
  // a whole.
  if (Button* close = bind("ButtonClose", &Self::OnButtonClose).Get())
    mButtonClose = Ref<GameObject>(&close->gameObject());
  // The screen keeps its guide button hidden; wired for a layout that shows it.
  gwe::SetShown(gwe::Child(root, "ButtonGuide"), false);
  bind("ButtonGuide", &Self::OnButtonGuide);
  bind("RegisterGroup/RegisterOperation/ButtonRegister", &Self::OnButtonRegister);
  bind("RegisterGroup/RegisterOperation/ButtonParticipantManage", &Self::OnButtonParticipantManage);
  bind("BattleGroup/BattleStamina/ButtonAdd", &Self::OnButtonAddBattleTimes);
  mButtonBattle = bind("BattleGroup/ButtonBattle", &Self::OnButtonBattle);
  bind("ParticipantGroup/ButtonParticipantTeamSettings", &Self::OnButtonTeamSettings);
  mButtonApply = bind("ParticipantGroup/ButtonApply", &Self::OnButtonApply);
  mButtonBattleHistory = bind("ParticipantGroup/ButtonBattleHistory", &Self::OnButtonBattleHistory);

  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::GuildWarRivalMatch, this, &UIModuleGuildWarEntrance::HandleGuildWarRivalMatch);
  world.Subscribe(PlayerMessage::GuildWarStaminaPurchase, this,
                  &UIModuleGuildWarEntrance::HandleGuildWarStaminaPurchase);

  // Badges: applications to review, stamina to spend, an application to send.
  GameObject* manageRoot = root.Find("RegisterGroup/RegisterOperation/ButtonParticipantManage/BubbleRoot");
  if (UIStateBubble* bubble =
          UIStateBubble::AddBubble(manageRoot, std::vector<DirtyMarker>{DirtyMarker::GuildWarParticipant}))
    bubble->AddConditions({[] { return LocalGuildWar::HasAvailableWarParticipant(); }});
  gwe::AddBubble(root.Find("BattleGroup/ButtonBattle/BubbleRoot"),
                 [] { return LocalGuildWar::HasBattleStaminaToUse(); });
  gwe::AddBubble(root.Find("ParticipantGroup/ButtonApply/BubbleRoot"),
                 [] { return LocalGuildWar::CouldSendBattleApply(); });
}

// Starts the panel outside the war: stamina hidden, battle button disabled. RefreshBattleStatus
// touches these widgets only when the state changes, so mInWarState and the widgets have to agree
// from the start.
void UIModuleGuildWarEntrance::PostInit() {
  mInWarState = true;
  SetInWarState(false);
  RefreshStatus();
  RefreshCloseButton();
}

// The close button follows the screen's window on each tick, while the costlier status pass waits
// for the interval. The timer restarts from zero, so any overshoot is dropped and passes can drift
// slightly further apart than the interval.
void UIModuleGuildWarEntrance::Tick(float deltaTime) {
  UIModule::Tick(deltaTime);
  RefreshCloseButton();
  mRefreshTimer += deltaTime;
  if (mRefreshTimer > mRefreshInterval) {
    mRefreshTimer = 0.0f;
    RefreshStatus();
  }
}

// Hidden while the owning screen has a window shown. With no screen the button stays visible.
void UIModuleGuildWarEntrance::RefreshCloseButton() {
  const UISystemGuildWar* screen = owner();
  gwe::SetShown(mButtonClose, !(screen && screen->WindowShown()));
}

// Rebuilds the rows and the approval count. The status line and button groups are left to the next
// timed RefreshStatus.
void UIModuleGuildWarEntrance::Refresh() {
  Initialize();
  RefreshParticipants();
}

void UIModuleGuildWarEntrance::TransitionIn() {
  TransitionInWithoutAnimation();
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

// The rows are rebuilt before the status pass because RefreshParticipants records the current
// phase in mRowsPhase. RefreshStatus then normally finds the phases equal and does not build the
// rows a second time.
void UIModuleGuildWarEntrance::TransitionInWithoutAnimation() {
  gameObject().SetActive(true);
  Initialize();
  RefreshParticipants();
  RefreshStatus();
}

void UIModuleGuildWarEntrance::TransitionOut() { gameObject().SetActive(false); }

void UIModuleGuildWarEntrance::RefreshStatus() {
  const int64_t now = ServerReplication::serverTime();
  const auto& season = LocalGuildWar::season();
  // RefreshParticipants stores the new phase, so the check below triggers one rebuild per change,
  // not one per pass. An inactive panel skips it, and TransitionIn rebuilds the rows anyway.
  const Phase phase = PhaseAt(now);
  // The sign-up ending (or a season arriving) changes what every row offers.
  if (phase != mRowsPhase && gameObject().activeInHierarchy()) RefreshParticipants();
  Button* apply = mButtonApply.Get();
  Button* history = mButtonBattleHistory.Get();
  switch (phase) {
    case Phase::NoSeason: {
      // Without a season the line counts down to the start of the nearest sign-up in the table, or
      // shows the unknown text if the table yields none.
      const auto next = GuildWarTable::GetNearestActive(now);
      gwe::SetText(mStatus, next ? TextFormat::Format(Localization::Get("guild_war_status_0"),
                                                      gwe::SpanUntil(next->mApplyBeginTime, now))
                                 : Localization::Get("guild_war_status_unknown"));
      gwe::SetShown(mRegisterGroup, false);
      gwe::SetShown(mBattleGroup, false);
      return;
    }
    case Phase::SignUp: {
      gwe::SetText(mStatus, TextFormat::Format(Localization::Get("guild_war_status_1"),
                                               gwe::SpanUntil(season->mApplyEndTime, now)));
      gwe::SetShown(mRegisterGroup, true);
      RefreshRegisterStatus();
      gwe::SetShown(mBattleGroup, false);
      if (apply) {
        apply->gameObject().SetActive(true);
        const bool applied = LocalGuild::GetGuildWarParticipant(LocalPlayer::guid(), season->mSeason) != nullptr;
        // Two things close applications: the guild's registration and the player's own entry. Once
        // the guild is registered for the season, a member who never applied finds the button
        // disabled but still captioned as an invitation, since the caption depends on applied
        // alone.
        const bool open = !gwe::GuildRegisteredFor(season->mSeason) && !applied;
        ExtensionFunctions::SetInteractable(apply, open);
        // Once the player's application is in, the button says so instead of inviting another.
        WidgetRefs::SetCaption(apply->gameObject(), "Label", applied ? "guild_war_applied" : "guild_war_apply");
      }
      if (history) history->gameObject().SetActive(false);
      return;
    }
    case Phase::WarRegistered:
    case Phase::WarUnregistered: {
      gwe::SetText(mStatus, TextFormat::Format(Localization::Get("guild_war_status_2"),
                                               gwe::SpanUntil(season->mMatchEndTime, now)));
      // The two groups exclude each other: a registered guild sees the score and battle controls,
      // an unregistered one sees the register group with its explanation.
      const bool registered = phase == Phase::WarRegistered;
      gwe::SetShown(mRegisterGroup, !registered);
      gwe::SetShown(mBattleGroup, registered);
      if (registered) RefreshBattleStatus();
      else RefreshRegisterStatus();
      if (apply) apply->gameObject().SetActive(false);
      if (history) history->gameObject().SetActive(true);
      return;
    }
  }
}

// Shows either the register buttons or a line of text, never both. During sign-up, a registered
// guild gets status_0, a member with war permission gets the buttons, and other members get
// status_1. After sign-up, an unregistered guild gets status_2; a registered one changes nothing,
// because RefreshStatus hides the whole group then.
void UIModuleGuildWarEntrance::RefreshRegisterStatus() {
  const auto& season = LocalGuildWar::season();
  if (!season) return;
  const bool registered = gwe::GuildRegisteredFor(season->mSeason);
  const auto showStatus = [this](std::string_view key) {
    gwe::SetShown(mRegisterOperation, false);
    gwe::SetShown(mRegisterStatus, true);
    gwe::SetText(mRegisterStatusText, Localization::Get(key));
  };
  if (ServerReplication::serverTime() < season->mApplyEndTime) {
    if (registered) {
      showStatus("guild_war_register_status_0");
    } else if (HasWarPermission()) {
      gwe::SetShown(mRegisterOperation, true);
      gwe::SetShown(mRegisterStatus, false);
    } else {
      showStatus("guild_war_register_status_1");
    }
  } else if (!registered) {
    showStatus("guild_war_register_status_2");
  }
}

void UIModuleGuildWarEntrance::RefreshBattleStatus() {
  const bool inWar = LocalGuildWar::IsParticipant();
  if (inWar != mInWarState) SetInWarState(inWar);
  // This runs on every status pass of the war, so the flag is set before the load starts to keep
  // it to one automatic request. If that load gives up, it is not repeated from here; pressing
  // Battle starts another.
  if (inWar && !mRivalSynced) {
    mRivalSynced = true;
    (void)SyncRivals(false);
  }
  RefreshScore();
  if (inWar) RefreshStamina();
}

// The score is the guild's total, not the player's, and reads as 0 while no guild info is cached.
void UIModuleGuildWarEntrance::RefreshScore() {
  const auto& guild = LocalGuild::GuildInfo();
  gwe::SetText(mScore, TextFormat::Number(guild ? guild->mGuildWarPoints : 0, "N0"));
}

void UIModuleGuildWarEntrance::RefreshStamina() {
  gwe::SetText(mStamina, TextFormat::Format(kStaminaFormat, LocalGuildWar::GetStamina(),
                                            ServerReplication::guildWarModule().mGuildWarStaminaLimit));
}

// Sets the flag together with the widgets that depend on it, so change the state through this
// method and not by assigning mInWarState alone.
void UIModuleGuildWarEntrance::SetInWarState(bool inWar) {
  mInWarState = inWar;
  gwe::SetShown(mStaminaGroup, inWar);
  ExtensionFunctions::SetInteractable(mButtonBattle.Get(), inWar);
}

// Rebuilds the list from scratch, so no row carries state over from before. The phase is recorded
// first, because RefreshStatus compares against it to tell whether the rows are out of date.
void UIModuleGuildWarEntrance::RefreshParticipants() {
  mRowsPhase = PhaseAt(ServerReplication::serverTime());
  // The objects go first, while the entries that know their roots still exist. Clearing the vector
  // first would leave the old rows on screen with nothing to find them by.
  for (const auto& row : mParticipantEntries) DestroyImmediate(row->root());
  mParticipantEntries.clear();
  std::vector<const DataStructure::GuildWarParticipant*> approved;
  // Applications awaiting approval are left out. The pointers refer to entries in LocalGuild's
  // list and are used just within this call, so that list must not change before the loop below
  // ends.
  for (const DataStructure::GuildWarParticipant& entry : LocalGuild::GuildWarParticipants())
    if (entry.mInfo.mApprove) approved.push_back(&entry);
  GameObject* templ = mEntryTemplate.Get();
  GameObject* content = mContent.Get();
  if (templ && content) {
    for (const DataStructure::GuildWarParticipant* entry : GuildWarParticipantOrder::Sorted(std::move(approved))) {
      GameObject* row = Instantiate(*templ, content);
      if (!row) continue;
      row->SetActive(true);
      auto& built = mParticipantEntries.emplace_back(std::make_unique<ParticipantEntry>(*this, *row, *entry));
      built->Refresh();
    }
  }
  // Approvals for the current season against the server's maximum. This is written even when the
  // template or content is absent and no row was built.
  gwe::SetText(mApproves, TextFormat::Format(Localization::Get("guild_war_participant_approves"),
                                             LocalGuild::GetNumGuildWarParticipantApproves(LocalGuildWar::seasonID()),
                                             ServerReplication::guildWarModule().mMaxGuildWarApproves));
}

// ---- Rivals -----------------------------------------------------------------------------

RoutineHandle UIModuleGuildWarEntrance::SyncRivals(bool shouldViewRivals) {
  // One sync runs at a time, and the newest call decides whether the view opens. If the automatic
  // load is still waiting when the player presses Battle, it is stopped and replaced by one that
  // opens the challenge view.
  StopRoutine(mSync);
  mSync = StartRoutine(SyncRivalsSequence(shouldViewRivals));
  return mSync;
}

Routine UIModuleGuildWarEntrance::SyncRivalsSequence(bool shouldViewRivals) {
  ServerRequest::RequestGuildWarRivalLoad();
  // The wait shows the blocker and ends on the rivals, their reply or its limit; a
  // server that never answers does not hold the player behind the blocker.
  bool gaveUp = false;
  co_await ServerWait::AwaitReply(
      PlayerMessage::GuildWarRivalLoad, [] { return LocalGuildWar::rivalLoaded(); }, "guild war rivals", &gaveUp);
  // The wait can end without usable rivals, so both the timeout and the cache are checked. Leaving
  // here opens nothing, and since rivalLoaded is still false after a failed load, a later press of
  // Battle tries again.
  if (gaveUp || !LocalGuildWar::rivalLoaded()) co_return;
  if (shouldViewRivals)
    if (UISystemGuildWar* screen = owner()) screen->OpenChallengeView();
}

// ---- Buttons ----------------------------------------------------------------------------

void UIModuleGuildWarEntrance::OnButtonGuide() { PersistentGuides::ManuallyOpenGuide(GuideType::GuildWarEntrance); }

// The closing check keeps a second press from calling Close again while the screen is already on
// its way out.
void UIModuleGuildWarEntrance::OnButtonClose() {
  if (UISystemGuildWar* screen = owner(); screen && !screen->closing()) screen->Close(UISystemGuildWar::kLinger);
}

void UIModuleGuildWarEntrance::OnButtonRegister() {
  const int32_t minimum = ServerReplication::guildWarModule().mMinGuildWarRegisterApproves;
  // The minimum itself is enough: with a minimum of 5, five approved participants bring up the
  // confirmation, while four get a notice naming 5. The registration is sent from the popup's OK,
  // not from this button.
  if (LocalGuild::GetNumGuildWarParticipantApproves(LocalGuildWar::seasonID()) >= minimum) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("guild_war_register_confirm"))) {
      box->SetButtonLayout(2);
      box->OnOK.AddListener([] { ServerRequest::RequestGuildWarRegister(); });
    }
    return;
  }
  gwe::OkOnly(TextFormat::Format(Localization::Get("guild_war_register_min_approves"), minimum));
}

void UIModuleGuildWarEntrance::OnButtonParticipantManage() {
  if (UISystemGuildWar* screen = owner()) screen->OpenParticipantManage();
}

void UIModuleGuildWarEntrance::OnButtonBattleHistory() {
  if (UISystemGuildWar* screen = owner()) screen->OpenBattleHistory();
}

void UIModuleGuildWarEntrance::OnButtonTeamSettings() {
  (void)RegisteredScreen::OpenScene("UISystemTeamSettings", "TeamSettings", {gwe::kWarTeam, 0, 0});
}

void UIModuleGuildWarEntrance::OnButtonApply() {
  // A player with no war team yet applies with a copy of team 0. An existing war team is left as
  // it is and the application goes straight out.
  if (LocalPlayer::IsTeamEmpty(gwe::kWarTeam)) {
    const auto warTeam = LocalPlayer::GetOrCreateTeam(gwe::kWarTeam);
    const auto active = LocalPlayer::GetTeam(0);
    // Without a team to copy there is nothing to apply with.
    if (!warTeam || !active || LocalPlayer::IsTeamEmpty(0)) return;
    warTeam->Copy(*active);
    // Pawns and strategy are sent ahead of the application, so the copied team is on its way to
    // the server before the request that depends on it.
    ServerRequest::TeamUpdatePawn(*warTeam);
    ServerRequest::TeamUpdateStrategy(*warTeam);
  }
  ServerRequest::RequestGuildWarApply();
}

void UIModuleGuildWarEntrance::OnButtonAddBattleTimes() {
  const int32_t count = LocalGuildWar::GetStaminaPurchaseCountToday();
  if (count >= Defines::GuildWarStaminaPurchaseLimit) {
    gwe::OkOnly(Localization::Get("guild_war_stamina_purchase_reach_limit"));
    return;
  }
  // The price depends on how many purchases were made today: none yet reads entry 0, two already
  // made reads entry 2. The limit check above keeps the index below GuildWarStaminaPurchaseLimit.
  const int32_t price = Defines::GuildWarStaminaPurchasePrice[static_cast<std::size_t>(std::max(0, count))];
  // Currency 1 is named in the sprite tag and is the same slot OnStaminaPurchaseConfirm checks in
  // mMoney. A price of 50 gives the money_1 sprite followed by 50.
  const std::string cost = TextFormat::Format(" <sprite name=\"money_{0}\"> {1} ", 1, price);
  UISystemPopupBox* box = UISystemPopupBox::Show(
      TextFormat::Format(Localization::Get("purchase_confirm"), cost, Localization::Get("guild_war_stamina")));
  if (!box) return;
  // The popup may be answered after this panel is gone, so the callback holds a Ref and does
  // nothing if it no longer resolves.
  const Ref<UIModuleGuildWarEntrance> self(this);
  box->OnOK.AddListener(Ref<Object>(this), [self] {
    if (UIModuleGuildWarEntrance* page = self.Get()) page->OnStaminaPurchaseConfirm();
  });
}

// Repeats the checks at the moment of confirmation, since stamina, purchase count and money may
// have changed while the popup was open. Full stamina is reported first, then the daily limit,
// then lack of money; just one popup is shown and a refusal sends nothing.
void UIModuleGuildWarEntrance::OnStaminaPurchaseConfirm() {
  if (LocalGuildWar::GetStamina() >= ServerReplication::guildWarModule().mGuildWarStaminaLimit) {
    gwe::OkOnly(Localization::Get("guild_war_stamina_reach_limit"));
    return;
  }
  const int32_t count = LocalGuildWar::GetStaminaPurchaseCountToday();
  // A day's last purchase confirmed twice finds the limit reached.
  if (count >= Defines::GuildWarStaminaPurchaseLimit) {
    gwe::OkOnly(Localization::Get("guild_war_stamina_purchase_reach_limit"));
    return;
  }
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // The price is looked up again from the current count. Having exactly the price is enough, and
  // absent account info is treated as not having the money.
  if (account && account->mMoney[1] >= Defines::GuildWarStaminaPurchasePrice[static_cast<std::size_t>(count)]) {
    ServerRequest::RequestPurchaseGuildWarStamina();
    return;
  }
  gwe::OkOnly(TextFormat::Format(Localization::Get("purchase_not_enough_money"),
                                 TextFormat::Format("<sprite name=\"money_{0}\">", 1)));
}

void UIModuleGuildWarEntrance::OnButtonBattle() {
  if (!LocalGuildWar::InBattlePeriod()) {
    gwe::OkOnly(Localization::Get("guild_war_not_in_battle_period"));
    return;
  }
  // Returns without a message; SetInWarState already disables the battle button for players who
  // are not taking part.
  if (!LocalGuildWar::IsParticipant()) return;
  if (LocalGuildWar::GetStamina() <= 0) {
    gwe::OkOnly(Localization::Get("guild_war_not_enough_stamina"));
    return;
  }
  // Three ways on to the challenge view. Rivals not loaded yet: load them, then open it. Loaded
  // but empty: ask the server for a match, and HandleGuildWarRivalMatch opens the view on the
  // reply. Loaded with entries: open it at once.
  if (!LocalGuildWar::rivalLoaded()) (void)SyncRivals(true);
  else if (LocalGuildWar::rivals().empty()) ServerRequest::RequestGuildWarRivalMatch();
  else if (UISystemGuildWar* screen = owner()) screen->OpenChallengeView();
}

// The message serves as a signal here and its contents are not read. A reply that arrives while
// the panel is inactive is ignored, so it does not open a view over whatever the player has moved
// on to.
void UIModuleGuildWarEntrance::HandleGuildWarRivalMatch(NetReader& /*reader*/) {
  if (!gameObject().activeInHierarchy()) return;
  if (UISystemGuildWar* screen = owner()) screen->OpenChallengeView();
}

// Confirms the purchase to the player. The stamina figure is not redrawn here; the next timed
// RefreshStatus picks it up from the cache.
void UIModuleGuildWarEntrance::HandleGuildWarStaminaPurchase(NetReader& /*reader*/) {
  gwe::OkOnly(Localization::Get("purchase_succeeded"));
}
