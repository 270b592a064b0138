/*
 * Lets the player rearrange the three defence teams locally and then either send or undo the
 * changes. Widget events reach the handlers through XarenaTeamEditor; the handlers change mTeams
 * and have the editor redraw. mTeamBrief holds the teams as they were at opening or at the last
 * save, and both saving and returning are measured against it. It must therefore be retaken only
 * at those two points.
 */
#include "modes/xarena/UIModuleXarenaDefenseSetting.h"

#include <cmath>
#include <string>

#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "model/ServerRequestProgress.h"
#include "modes/xarena/UISystemXarena.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"

void UIModuleXarenaDefenseSetting::Register() {
  auto registration = ComponentRegistry::Register<UIModuleXarenaDefenseSetting>("UIModuleXarenaDefenseSetting");
  UIModule::AddProperties(registration);
}

void UIModuleXarenaDefenseSetting::Initialize() {
  // TransitionIn comes here on every opening; without the guard each opening would add the button
  // listeners and the event subscription again.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mEditor.Bind(
      *this, "TeamSection", false,
      {[this](const PawnPtr& pawn) { OnTapRosterPawn(pawn); }, [this](const PawnPtr& pawn) { OnTapTeamPawn(pawn); },
       [this](const PawnPtr& pawn, int32_t position) { OnDropOnTeamPosition(pawn, position); },
       [this](int32_t index) { OnButtonTeam(index); }});
  (void)Events::Subscribe(EventEnum::UISystemEnd, this, &UIModuleXarenaDefenseSetting::HandleUISystemEnd);
  XarenaTeamSet::SetLabel(root, "Title", Localization::Get("xarena_defense_title"));
  XarenaTeamSet::SetLabel(root, "ButtonSave/Label", Localization::Get("xarena_defense_save"));
  XarenaTeamSet::SetLabel(root, "ButtonReturn/Label", Localization::Get("xarena_setting_return"));
  XarenaTeamSet::SetLabel(root, "ButtonTeam/Label", Localization::Get("xarena_setting_order"));
  if (Button* save = root.GetComponentAt<Button>("ButtonSave"))
    save->onClick().AddListener(Ref<Object>(this), [this] { OnButtonSave(); });
  if (Button* back = root.GetComponentAt<Button>("ButtonReturn"))
    back->onClick().AddListener(Ref<Object>(this), [this] { OnButtonReturn(); });
  if (Button* team = root.GetComponentAt<Button>("ButtonTeam"))
    team->onClick().AddListener(Ref<Object>(this), [this] { OnButtonPrepare(); });
}

void UIModuleXarenaDefenseSetting::HandleUISystemEnd(UISystem* screen) {
  if (mInitialized && gameObject().activeInHierarchy()) mEditor.OnScreenEnd(screen);
}

void UIModuleXarenaDefenseSetting::TransitionIn() {
  AnimatedPanel::TransitionIn();
  // The editor has to be bound before Refresh draws through it.
  Initialize();
  Refresh(true);
}

void UIModuleXarenaDefenseSetting::Refresh(bool updateCache) {
  // The ids are fetched afresh before the snapshot is taken, so the snapshot covers the teams now
  // in use. Passing true in the middle of an edit would make the edited teams the baseline: Return
  // could no longer undo them and Save would find nothing changed.
  mTeams.SetIds(XarenaTeamSet::SideIds(0));
  if (updateCache) mTeamBrief.Take(mTeams);
  mEditor.Show(mTeams, mCurTeamIndex);
}

void UIModuleXarenaDefenseSetting::RefreshTeam() { mEditor.ShowTeam(mTeams, mCurTeamIndex); }

void UIModuleXarenaDefenseSetting::OnTapRosterPawn(const PawnPtr& pawn) {
  if (mTeams.PlaceOrRefuse(mCurTeamIndex, pawn.get())) RefreshTeam();
}

void UIModuleXarenaDefenseSetting::OnTapTeamPawn(const PawnPtr& pawn) {
  if (pawn && mTeams.TapMember(mCurTeamIndex, pawn->id())) RefreshTeam();
}

void UIModuleXarenaDefenseSetting::OnDropOnTeamPosition(const PawnPtr& dragged, int32_t position) {
  // A refused drop ends here, without the placing effect or a redraw.
  if (!dragged || !mTeams.Drop(mCurTeamIndex, dragged->id(), position)) return;
  mEditor.PlaySet(position);
  Refresh(false);
}

void UIModuleXarenaDefenseSetting::OnButtonTeam(int32_t index) {
  if (index < 0 || index >= XarenaTeamSet::kTeams) return;
  mCurTeamIndex = index;
  Refresh(false);
}

void UIModuleXarenaDefenseSetting::OnButtonSave() {
  if (!IsOpen()) return;
  std::array<int32_t, XarenaTeamSet::kTeams> powers{};
  bool sent = false;
  for (int32_t n = 0; n < XarenaTeamSet::kTeams; ++n) {
    const auto team = mTeams.Team(n);
    // Computed before the skip below, because the save request carries all three powers even if
    // one team changed. Fractions are cut: 1234.9 is sent as 1234.
    powers[static_cast<size_t>(n)] = static_cast<int32_t>(std::trunc(mTeams.Power(n)));
    if (!team || !mTeamBrief.Changed(*team)) continue;
    ServerRequest::TeamUpdatePawn(*team);
    sent = true;
  }
  // If nothing changed, no request goes out and the panel just closes. Otherwise the sent teams
  // become the new baseline at once, without waiting for an answer, and the powers follow the team
  // updates.
  if (sent) {
    mTeamBrief.Take(mTeams);
    ServerRequest::RequestXarenaDefenseTeamSave(powers);
  }
  TransitionOut();
}

void UIModuleXarenaDefenseSetting::OnButtonReturn() {
  if (!IsOpen()) return;
  // Undoes edits on the client alone; no request is sent. After a save, only later edits are
  // undone.
  for (int32_t n = 0; n < XarenaTeamSet::kTeams; ++n)
    if (const auto team = mTeams.Team(n)) mTeamBrief.Restore(*team);
  TransitionOut();
}

void UIModuleXarenaDefenseSetting::OnButtonPrepare() {
  if (UISystemXarena* screen = UISystemXarena::Get()) screen->ShowPrepare(0);
}
