#pragma once
// UIModuleSummonSwitchViewer: the summon hall's "SwitchViewer" panel, where the player
// chooses which faction the faction-limited pool summons from. One cell per faction of
// FactionList: the chosen one shows its "Select" sub-cell with the period's time left;
// an unlocked one switches for free at a tap; a locked one (greyed) costs
// FactionSwitchPrice gold after a confirmation, or offers the gold purchase when the
// account is short. Cells change only on the server's faction update, refreshed when
// the switch's answer (6052) arrives. Closing the panel lets the hall move to the pool
// of the newly chosen faction. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "summon/SummonSidePanel.h"

class Animator;
class Button;
class GameObject;
class Image;
class Material;
class NetReader;
class Text;

class UIModuleSummonSwitchViewer : public SummonSidePanel {
 public:
  static constexpr std::array<int32_t, 3> FactionList{1, 2, 3};  // Red, Green, Blue

  enum class State { Normal = 0, Active = 1, Select = 2 };

  // The sprites of one faction's cell, set in the template.
  struct FactionSprite {
    int32_t FactionId = 0;
    std::string BGNormal;
    std::string PawnNormal;
    std::string BGSelect;
    std::string PawnSelect;
    std::string BGMark;
  };

  class FactionCell;
  // One sub-cell ("Normal" or "Select") of a faction cell.
  class Cell {
   public:
    Cell(GameObject& root, FactionCell& owner);
    // Shows the sub-cell in the state with the faction's sprites.
    void Refresh(State state, const FactionSprite& sprites, const std::shared_ptr<Material>& gray);
    // The time left of the faction period, while above 0.
    void RefreshTime(int64_t left);
    void Show(bool shown);
    GameObject* root() const { return mRoot.Get(); }
    State state() const { return mState; }

   private:
    void OnTapped();
    Ref<GameObject> mRoot;
    FactionCell* mOwner;
    State mState = State::Normal;
    Ref<Image> mBackground;
    Ref<Image> mPawn;
    Ref<GameObject> mSelMark;
    Ref<GameObject> mPrice;
    Ref<Text> mPriceLabel;
    Ref<GameObject> mTime;
    Ref<Text> mTimeLabel;
    Ref<GameObject> mEffectRoot;
  };

  class FactionCell {
   public:
    FactionCell(UIModuleSummonSwitchViewer& owner, GameObject& root, int32_t factionId);
    void Refresh(State state);
    void RefreshTime(int64_t left);
    // Asks the server to switch to this faction, without confirmation.
    void SelectFaction() const;
    // A tap on the shown sub-cell, by that sub-cell's state.
    void OnTapped(State state);
    int32_t factionId() const { return mFactionId; }
    State state() const { return mState; }
    UIModuleSummonSwitchViewer& owner() const { return mOwner; }

   private:
    UIModuleSummonSwitchViewer& mOwner;
    int32_t mFactionId;
    State mState = State::Normal;
    std::unique_ptr<Cell> mCellNormal;
    std::unique_ptr<Cell> mCellSelect;
  };

  // ---- Settings (screen template) ----------------------------------------------------
  std::vector<FactionSprite> FactionSprites;
  std::shared_ptr<Material> GrayMaterial;

  // The FactionSprites entry of the faction, else the first one (a blank one without any).
  const FactionSprite& GetUISprites(int32_t factionId) const;
  // The state a faction's cell takes from the current faction record.
  static State StateOf(int32_t factionId);
  const FactionCell* cell(int32_t factionId) const;

  // The cells' states from the faction record, while the panel is shown.
  void Refresh() override;
  // The time left on the chosen and unlocked cells, while the panel is shown.
  void RefreshTime();
  // Closes the panel and lets an open summon hall follow the faction chosen.
  void OnButtonClose() override;

  UIModuleSummonSwitchViewer();
  ~UIModuleSummonSwitchViewer() override;
  static void Register();

 protected:
  void Build(GameObject& root) override;

 private:
  void HandleSummonFactionSwitch(NetReader& reader);

  Ref<GameObject> mGroupRoot;
  Ref<GameObject> mCellTemplate;
  std::map<int32_t, std::unique_ptr<FactionCell>> mFactions;
};
