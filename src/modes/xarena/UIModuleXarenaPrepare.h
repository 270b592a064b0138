#pragma once
// UIModuleXarenaPrepare: the order of the player's three teams (child "Prepare"), the defence
// teams (0) or the attack teams (1): row i of "Window/Teams" shows the team that fights
// round i ("RatingBg/Rating", its heroes in the hero list "Pawns"), and its "Move/Up" and
// "Move/Down" swap it with the row above or below. "Window/ButtonOK" sends the new order
// when it differs from the current one; the order changes once the server confirms it.
// Main thread only.

#include <array>
#include <cstdint>
#include <optional>

#include "modes/xarena/XarenaTeamSet.h"
#include "platform/Ref.h"
#include "ui/widgets/UIPopupPanel.h"

class GameObject;
class Text;
class UIModulePawnListing;

class UIModuleXarenaPrepare : public UIPopupPanel {
 public:
  // Stores the side and opens the panel.
  void Show(int32_t defOrAtt);
  int32_t defOrAtt() const { return mDefOrAtt; }
  // The team ids the rows show, top to bottom.
  XarenaTeamSet::Ids shownOrder() const;

  // ---- Player actions, as the rows' buttons call them ----------------------------------
  void OnMoveUp(int32_t row);
  void OnMoveDown(int32_t row);
  void OnButtonOK();

  static void Register();

 protected:
  void InitPanel() override;
  void Opened() override;

 private:
  struct TeamEntry {
    Ref<GameObject> root;
    Ref<Text> rating;
    Ref<UIModulePawnListing> pawns;
  };
  void RefreshRow(int32_t row);

  int32_t mDefOrAtt = 0;
  std::optional<XarenaTeamOrder> mOrder;
  std::array<TeamEntry, XarenaTeamSet::kTeams> mRows;
};
