/*
 * Lets the player reorder three teams in a local copy and sends the result when OK is pressed.
 * Show stores the side and opens the panel, Opened seeds mOrder from that side's current ids, and
 * the rows are drawn from this copy. The move handlers swap two places in the copy and redraw
 * those two rows. OnButtonOK asks the copy whether it differs, sends the request if so and closes.
 */
#include "modes/xarena/UIModuleXarenaPrepare.h"

#include <array>
#include <cmath>
#include <span>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UITeamHelper.h"

void UIModuleXarenaPrepare::Register() {
  auto registration = ComponentRegistry::Register<UIModuleXarenaPrepare>("UIModuleXarenaPrepare");
  UIModule::AddProperties(registration);
}

// The side is stored before TransitionIn because Opened reads mDefOrAtt to seed the order.
void UIModuleXarenaPrepare::Show(int32_t defOrAtt) {
  mDefOrAtt = defOrAtt;
  TransitionIn();
}

// Until the first opening there is no working copy, so the side's current ids are returned. The
// copy is not dropped on closing, so afterwards this still gives the last order shown.
XarenaTeamSet::Ids UIModuleXarenaPrepare::shownOrder() const {
  return mOrder ? mOrder->shown() : XarenaTeamSet::SideIds(mDefOrAtt);
}

void UIModuleXarenaPrepare::InitPanel() {
  GameObject& root = gameObject();
  GameObject* teams = root.Find("Window/Teams");
  // Rows are bound by child position. A missing child leaves its references empty, which
  // RefreshRow's null checks tolerate.
  for (int32_t i = 0; i < XarenaTeamSet::kTeams; ++i) {
    GameObject* row = teams && i < teams->childCount() ? teams->GetChild(i) : nullptr;
    if (!row) continue;
    auto& entry = mRows[static_cast<size_t>(i)];
    entry.root = Ref<GameObject>(row);
    entry.rating = Ref<Text>(row->GetComponentAt<Text>("RatingBg/Rating"));
    entry.pawns = Ref<UIModulePawnListing>(row->GetComponentAt<UIModulePawnListing>("Pawns"));
    // The top row cannot go up, the bottom row cannot go down.
    if (Button* up = row->GetComponentAt<Button>("Move/Up")) {
      up->gameObject().SetActive(XarenaTeamOrder::CanMoveUp(i));
      // The index is captured by value and belongs to the place, not the team: after a swap, row
      // 1's button moves whichever team now stands in row 1.
      up->onClick().AddListener(Ref<Object>(this), [this, i] { OnMoveUp(i); });
    }
    if (Button* down = row->GetComponentAt<Button>("Move/Down")) {
      down->gameObject().SetActive(XarenaTeamOrder::CanMoveDown(i));
      down->onClick().AddListener(Ref<Object>(this), [this, i] { OnMoveDown(i); });
    }
  }
  XarenaTeamSet::SetLabel(root, "Window/Title", Localization::Get("xarena_prepare_title"));
  XarenaTeamSet::SetLabel(root, "Window/ButtonOK/Label", Localization::Get("ok"));
  // The rounds are named as the match result names them.
  const std::array<std::string, XarenaTeamSet::kTeams> rounds{
      Localization::Get("xarena_round_1"), Localization::Get("xarena_round_2"), Localization::Get("xarena_round_3")};
  for (int32_t i = 0; i < XarenaTeamSet::kTeams; ++i)
    if (GameObject* row = mRows[static_cast<size_t>(i)].root.Get())
      XarenaTeamSet::SetLabel(*row, "Round", rounds[static_cast<size_t>(i)]);
  if (Button* ok = root.GetComponentAt<Button>("Window/ButtonOK"))
    ok->onClick().AddListener(Ref<Object>(this), [this] { OnButtonOK(); });
}

void UIModuleXarenaPrepare::Opened() {
  // Replaces the copy of any earlier opening, so moves that were not confirmed are forgotten. It
  // comes before the loop because RefreshRow returns at once without an order.
  mOrder.emplace(XarenaTeamSet::SideIds(mDefOrAtt));
  for (int32_t i = 0; i < XarenaTeamSet::kTeams; ++i) RefreshRow(i);
}

void UIModuleXarenaPrepare::RefreshRow(int32_t row) {
  if (!mOrder) return;
  const auto& entry = mRows[static_cast<size_t>(row)];
  // The set is built from the working order, so power and heroes follow moves the server does not
  // know of yet.
  const XarenaTeamSet set(mOrder->shown());
  if (Text* rating = entry.rating.Get())
    rating->SetText(TextFormat::Number(static_cast<int64_t>(std::trunc(set.Power(row))), "N0"));
  // The listing is refreshed even when the row has no team; it then gets this default array, not
  // the previous team's heroes.
  UITeamHelper::TeamPawns pawns{};
  if (const auto team = set.Team(row)) (void)UITeamHelper::ReadMembers(*team, pawns);
  if (UIModulePawnListing* listing = entry.pawns.Get()) listing->Refresh(std::span<const UITeamHelper::PawnPtr>(pawns));
}

void UIModuleXarenaPrepare::OnMoveUp(int32_t row) {
  // A refused move leaves the rows as drawn. An accepted one from row 2 redraws rows 2 and 1.
  if (!mOrder || !mOrder->MoveUp(row)) return;
  RefreshRow(row);
  RefreshRow(row - 1);
}

void UIModuleXarenaPrepare::OnMoveDown(int32_t row) {
  if (!mOrder || !mOrder->MoveDown(row)) return;
  RefreshRow(row);
  RefreshRow(row + 1);
}

void UIModuleXarenaPrepare::OnButtonOK() {
  if (!IsOpen()) return;
  // An unchanged order yields no value, so OK then just closes. The panel closes without waiting
  // for the server's answer.
  if (const auto order = mOrder ? mOrder->Changed() : std::nullopt)
    ServerRequest::RequestXarenaDefenseTeamShuffle(mDefOrAtt, *order);
  TransitionOut();
}
