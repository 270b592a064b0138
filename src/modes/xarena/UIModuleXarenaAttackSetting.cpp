/*
 * Shows a rival's teams above the player's own, lets the player edit the own teams, and starts the
 * battle. Show takes the rival's teams from the server or, for a bot, from the tables. Edits go
 * into mTeams and are sent to the server straight away. An attack runs as the routine StartBattle,
 * which reserves the match, counts the seconds and then asks for the start. The reply handlers do
 * not resume it themselves: they set mReserveResult, mStartReplied and mStopBattle, which it
 * polls. mCurTeamIndex picks the team of the same number on both sides.
 */
#include "modes/xarena/UIModuleXarenaAttackSetting.h"

#include <string>

#include "battle/presentation/SynergyGenerator.h"
#include "core/BoundedWait.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "model/ServerRequestProgress.h"
#include "modes/xarena/UISystemXarena.h"
#include "modes/xarena/XarenaMatchStart.h"
#include "modes/xarena/XarenaRivalTeams.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "state/LocalXarena.h"
#include "tables/XarenaBotTable.h"
#include "tables/XarenaBotTeamTable.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/TeamSynergyLink.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace {

// Used for both waits of StartBattle: no reply to the reservation, or none to the start.
constexpr const char* kTimeoutKey = "server_disconnect";

}  // namespace

void UIModuleXarenaAttackSetting::Register() {
  auto registration = ComponentRegistry::Register<UIModuleXarenaAttackSetting>("UIModuleXarenaAttackSetting");
  UIModule::AddProperties(registration);
}

void UIModuleXarenaAttackSetting::Initialize() {
  // Show calls this at each opening; without the guard the buttons and server messages would be
  // hooked up again every time.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mWaitBattleStart = Ref<GameObject>(root.Find("WaitBattleStart"));
  mWaitLabel = Ref<Text>(root.GetComponentAt<Text>("WaitBattleStart/Title/Label"));
  InitializeTeams();
  if (Button* attack = root.GetComponentAt<Button>("ButtonAttack"))
    attack->onClick().AddListener(Ref<Object>(this), [this] { OnButtonAttack(); });
  if (Button* back = root.GetComponentAt<Button>("ButtonReturn"))
    back->onClick().AddListener(Ref<Object>(this), [this] { TransitionOut(); });
  if (Button* team = root.GetComponentAt<Button>("ButtonTeam"))
    team->onClick().AddListener(Ref<Object>(this), [this] { OnButtonPrepare(); });
  if (GameObject* wait = mWaitBattleStart.Get()) wait->SetActive(false);
  XarenaTeamSet::SetLabel(root, "Title", Localization::Get("xarena_attack_title"));
  XarenaTeamSet::SetLabel(root, "TargetTeamSection/Caption", Localization::Get("xarena_attack_rival"));
  XarenaTeamSet::SetLabel(root, "SelfTeamSection/Caption", Localization::Get("xarena_attack_self"));
  XarenaTeamSet::SetLabel(root, "ButtonAttack/Label", Localization::Get("xarena_attack_button"));
  XarenaTeamSet::SetLabel(root, "ButtonReturn/Label", Localization::Get("xarena_setting_return"));
  XarenaTeamSet::SetLabel(root, "ButtonTeam/Label", Localization::Get("xarena_setting_order"));
  // Battle replies come through these subscriptions and not through a callback of the request, so
  // a handler must decide for itself whether the current attempt is waiting for the reply.
  auto& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::XarenaBattleReserve, this, &UIModuleXarenaAttackSetting::HandleXarenaBattleReserve);
  world.Subscribe(PlayerMessage::XarenaBattleStart, this, &UIModuleXarenaAttackSetting::HandleXarenaBattleStart);
}

void UIModuleXarenaAttackSetting::Show(const DataStructure::XarenaParticipant& target) {
  Initialize();
  mTargetInfo = target;
  // Emptied first, so that the previous rival's teams and powers are not shown under the new one
  // while the reply is under way or when no bot row exists.
  mTargetPawns = {};
  mTargetBattlePowers = {};
  mWaitingForTeams = false;
  // A positive id is a real player whose teams must be asked for; anything else is a bot, looked
  // up by its rank.
  if (target.mID > 0) {
    // Set before the request, as HandleXarenaGetParticipantTeams drops a reply that comes while
    // the flag is down. It also holds back the attack button.
    mWaitingForTeams = true;
    XarenaRivalTeams::Request(*this, target.mID, true,
                              [this](NetReader& reader) { HandleXarenaGetParticipantTeams(reader); });
  } else if (const auto bot = XarenaBotTable::Get(target.mRank)) {
    for (size_t n = 0; n < XarenaTeamSet::kTeams; ++n) {
      mTargetBattlePowers[n] = bot->mBattlePower[n];
      const auto row = XarenaBotTeamTable::Get(bot->mTeamIndex[n]);
      // A missing team row leaves this one team without pawns; its power is already set and the
      // other teams are still filled.
      if (!row) continue;
      for (size_t m = 0; m < XarenaTeamSet::kMembersOfTeam; ++m) {
        auto& pawn = mTargetPawns[n][m];
        pawn.mKind = row->mTeam[m].mKind;
        pawn.mRarity = row->mTeam[m].mRarity;
        pawn.mLevel = row->mTeam[m].mLevel;
        // Bot pawns get an id made from their place, since RefreshTarget skips pawns without one.
        // A pawn at index 2 gets id 3, and a place with kind 0 gets id 0 and stays empty.
        pawn.mID = pawn.mKind > 0 ? static_cast<int32_t>(m) + 1 : 0;
      }
    }
  } else {
    Log::Warning("UIModuleXarenaAttackSetting: no bot row for rank {0}", target.mRank);
  }
  TransitionIn();
  // For a player rival this draws an empty target side at first; the reply handler redraws it when
  // the teams arrive.
  Refresh();
}

void UIModuleXarenaAttackSetting::InitializeTeams() {
  GameObject& root = gameObject();
  mTargetListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("TargetTeamSection"));
  mTargetRating = Ref<Text>(root.GetComponentAt<Text>("TargetTeamSection/RatingBg/Rating"));
  mTargetSynergy = Ref<SynergyGenerator>(root.GetComponentAt<SynergyGenerator>("TargetTeamSection/SynergyIcon"));
  // The pawns are read at the moment of the tap, so the viewer matches the team shown then, not
  // the one present when the listener was added.
  if (Button* synergy = root.GetComponentAt<Button>("TargetTeamSection/SynergyIcon"))
    synergy->onClick().AddListener(
        Ref<Object>(this), [this] { TeamSynergyLink::OpenViewer(UITeamHelper::ActiveSynergy(mShownTargetPawns)); });
  if (Button* faction = root.GetComponentAt<Button>("TargetTeamSection/FactionInfo"))
    faction->onClick().AddListener(Ref<Object>(this), [] { XarenaTeamEditor::OnButtonFaction(); });
  // The editor only reports taps, drops and team choices. Changing mTeams and telling the server
  // is left to the handlers here.
  mEditor.Bind(
      *this, "SelfTeamSection", true,
      {[this](const PawnPtr& pawn) { OnTapRosterPawn(pawn); }, [this](const PawnPtr& pawn) { OnTapTeamPawn(pawn); },
       [this](const PawnPtr& pawn, int32_t position) { OnDropOnTeamPosition(pawn, position); },
       [this](int32_t index) { OnButtonTeam(index); }});
  (void)Events::Subscribe(EventEnum::UISystemEnd, this, &UIModuleXarenaAttackSetting::HandleUISystemEnd);
}

void UIModuleXarenaAttackSetting::HandleUISystemEnd(UISystem* screen) {
  // Ends of screens are passed on only while the panel is in view; a hidden panel has nothing to
  // bring up to date.
  if (mInitialized && gameObject().activeInHierarchy()) mEditor.OnScreenEnd(screen);
}

void UIModuleXarenaAttackSetting::Refresh() {
  // The team ids are fetched at each Refresh and not kept from the first opening, so the editor
  // below is given the current set.
  mTeams.SetIds(XarenaTeamSet::SideIds(1));
  RefreshTarget();
  mEditor.Show(mTeams, mCurTeamIndex);
}

void UIModuleXarenaAttackSetting::RefreshTarget() {
  const auto n = static_cast<size_t>(mCurTeamIndex);
  // Starts from empty slots and fills them by position. If only members 0 and 2 exist, slot 1
  // stays null, so nobody moves up a place.
  mShownTargetPawns = {};
  for (size_t m = 0; m < XarenaTeamSet::kMembersOfTeam; ++m) {
    const auto& hero = mTargetPawns[n][m];
    if (hero.mID > 0 && hero.mKind > 0)
      mShownTargetPawns[m] = std::make_shared<Wrapper::Pawn>(std::make_shared<DataStructure::PawnInstance>(hero));
  }
  if (UIModulePawnListing* listing = mTargetListing.Get())
    listing->Refresh(std::span<const PawnPtr>(mShownTargetPawns));
  if (Text* rating = mTargetRating.Get()) rating->SetText(TextFormat::Number(mTargetBattlePowers[n], "N0"));
  if (SynergyGenerator* synergy = mTargetSynergy.Get()) synergy->Generator(std::span<const PawnPtr>(mShownTargetPawns));
}

void UIModuleXarenaAttackSetting::SendTeam() {
  // The server is told first, then the local state is drawn at once without waiting for a reply.
  if (const auto team = mTeams.Team(mCurTeamIndex)) ServerRequest::TeamUpdatePawn(*team);
  mEditor.ShowTeam(mTeams, mCurTeamIndex);
}

void UIModuleXarenaAttackSetting::OnTapRosterPawn(const PawnPtr& pawn) {
  // A refused placement changes nothing, so there is nothing to send or redraw.
  if (mTeams.PlaceOrRefuse(mCurTeamIndex, pawn.get())) SendTeam();
}

void UIModuleXarenaAttackSetting::OnTapTeamPawn(const PawnPtr& pawn) {
  if (pawn && mTeams.TapMember(mCurTeamIndex, pawn->id())) SendTeam();
}

void UIModuleXarenaAttackSetting::OnDropOnTeamPosition(const PawnPtr& dragged, int32_t position) {
  // A drop that changes nothing ends here, before the effect is played and the team is sent.
  if (!dragged || !mTeams.Drop(mCurTeamIndex, dragged->id(), position)) return;
  mEditor.PlaySet(position);
  if (const auto team = mTeams.Team(mCurTeamIndex)) ServerRequest::TeamUpdatePawn(*team);
  // Unlike a tap, which redraws just the team through SendTeam, a drop redraws both sides.
  Refresh();
}

void UIModuleXarenaAttackSetting::OnButtonTeam(int32_t index) {
  // RefreshTarget indexes its arrays with mCurTeamIndex unchecked, so the range has to be enforced
  // before it is stored.
  if (index < 0 || index >= XarenaTeamSet::kTeams) return;
  mCurTeamIndex = index;
  Refresh();
}

void UIModuleXarenaAttackSetting::OnButtonPrepare() {
  if (UISystemXarena* screen = UISystemXarena::Get()) screen->ShowPrepare(1);
}

void UIModuleXarenaAttackSetting::OnButtonAttack() {
  // Blocks a second attempt while one runs, and an attack before the rival's teams are known:
  // their reply may still say that the target has changed.
  if (mStarting || mWaitingForTeams) return;
  if (LocalXarena::GetLeftTickets() < 1) {
    XarenaTeamSet::ShowNotice(Localization::Get("xarena_challenge_times_out"));
    return;
  }
  // Tickets and teams are checked locally, so an attempt that fails here sends nothing and shows
  // no overlay.
  if (!mTeams.AnyOwnedMember()) {
    XarenaTeamSet::ShowNotice(Localization::Get("xarena_empty_team"));
    return;
  }
  // Set before the routine starts, so that another tap finds the attempt already running;
  // AttemptEnd clears it again.
  mStarting = true;
  // A refusal in the last attempt left this set, and it would end the new countdown before its
  // first second.
  mStopBattle = false;
  StartRoutine(StartBattle());
}

Routine UIModuleXarenaAttackSetting::StartBattle() {
  // However the attempt ends, the button works again and the overlay goes: also when the
  // routine is stopped half-way because the panel or the screen was hidden.
  struct AttemptEnd {
    UIModuleXarenaAttackSetting& panel;
    ~AttemptEnd() {
      panel.mStarting = false;
      // From here on a late start reply is dropped by HandleXarenaBattleStart.
      panel.mAwaitingStart = false;
      if (GameObject* wait = panel.mWaitBattleStart.Get()) wait->SetActive(false);
    }
  } attemptEnd{*this};
  if (GameObject* wait = mWaitBattleStart.Get()) wait->SetActive(true);
  // Cleared before sending, so that the result of an earlier attempt cannot pass for the answer to
  // this one.
  mReserveResult.reset();
  mStartReplied = false;
  ServerRequest::RequestXarenaBattleReserve(mTargetInfo.mID, mTargetInfo.mRank, false);
  // The label counts up from 1 to kWaitSeconds, one step a second. An early acceptance does not
  // shorten the count; a refusal ends it through mStopBattle, at the latest when the running
  // second is over.
  for (int32_t counter = 1; counter <= kWaitSeconds && !mStopBattle; ++counter) {
    if (Text* label = mWaitLabel.Get())
      label->SetText(TextFormat::Format(Localization::Get("xarena_battle_wait_label"), counter));
    co_await WaitSeconds(1.0f);
  }
  bool gaveUp = false;
  // Needed only when the countdown ran out before the reservation was answered. A refusal arriving
  // during this wait ends it too, and mStopBattle then keeps the start from being requested.
  if (!mStopBattle && !mReserveResult)
    co_await BoundedWait::Until([this] { return mReserveResult.has_value(); }, BoundedWait::Clock::Game, &gaveUp);
  if (GameObject* wait = mWaitBattleStart.Get()) wait->SetActive(false);
  if (gaveUp) {
    XarenaTeamSet::ShowNotice(Localization::Get(kTimeoutKey));
  } else if (!mStopBattle) {
    // Raised before the request goes out, because a start reply that finds it down is discarded.
    mAwaitingStart = true;
    ServerRequest::RequestXarenaBattleStart(mTargetInfo.mID, mTargetInfo.mRank, true);
    // A refused start also sets mStartReplied, so the player sees the server's error alone and not
    // the time-out notice on top of it.
    co_await BoundedWait::Until([this] { return mStartReplied; }, BoundedWait::Clock::Game, &gaveUp);
    if (gaveUp) XarenaTeamSet::ShowNotice(Localization::Get(kTimeoutKey));
  }
}

void UIModuleXarenaAttackSetting::HandleXarenaGetParticipantTeams(NetReader& reader) {
  // Drops a repeated reply, and one for an earlier player rival when Show has since moved on to a
  // bot.
  if (!mWaitingForTeams) return;
  const auto reply = XarenaParticipantTeams::Read(reader);
  if (!reply) return;
  mWaitingForTeams = false;
  // A negative result means these teams can no longer be attacked, so the panel leaves after
  // telling the player why.
  if (reply->result < 0) {
    (void)UISystemPopupBox::Show(Localization::Get("xarena_target_changed"));
    TransitionOut();
    return;
  }
  mTargetBattlePowers = reply->powers;
  mTargetPawns = reply->teams;
  // Redraws the rival's side only; the own team in the editor is left as it is.
  RefreshTarget();
}

void UIModuleXarenaAttackSetting::HandleXarenaBattleReserve(NetReader& reader) {
  int32_t error = 0;
  try {
    error = reader.ReadI32();
  } catch (const NetReadPastEnd& e) {
    Log::Error("XarenaBattleReserve: reply cut short ({0}), ignored.", e.what());
    return;
  }
  // Stored for refusals as well: the wait asks whether there is an answer, and mStopBattle says
  // whether to go on.
  mReserveResult = error;
  if (error == 0) return;
  mStopBattle = true;
  XarenaTeamSet::ShowNotice(LocalXarena::GetNetErrorMsg(error));
}

void UIModuleXarenaAttackSetting::HandleXarenaBattleStart(NetReader& reader) {
  const auto reply = XarenaBattleStartReply::Read(reader);
  if (!reply) return;
  // A start nobody waits for (given up on, or never asked for by this attempt) would throw
  // the player into a battle from wherever they are.
  if (!mAwaitingStart) {
    Log::Warning("XarenaBattleStart: no start is awaited, reply (error {0}) dropped.", reply->error);
    return;
  }
  // Lowered at once, so one request lets one reply through and a repeat cannot begin a second
  // battle.
  mAwaitingStart = false;
  mStartReplied = true;
  if (reply->error != 0) {
    mStopBattle = true;
    XarenaTeamSet::ShowNotice(LocalXarena::GetNetErrorMsg(reply->error));
    return;
  }
  // Reached only by an awaited reply with error 0; mStartReplied is already set, so the routine's
  // wait ends too.
  XarenaMatchStart::Begin(*reply);
}
