#pragma once
// UISystemBattlePawnInspector: the battle scene's panel that describes one pawn: its
// hero icon (mirrored for the enemy side), its name in its side's colour, its hit
// points (a slider and the whole number) and ultra charge (a slider of 0 to 100), and a
// line for each type of removable status effect it carries, with "*N" when N effects
// of that type are on it. Tapping a pawn hands it to the panel (BattlePawnInspector);
// a tap that meets nothing else, or the pawn's object going away, hides it. The values
// and lines follow the pawn every frame. Main thread only.
//
// Objects, each the first of its name under the screen: "Icon" (a raw image), "Name",
// "HpSlider" with "Label", "SuperChargeSlider",
// "StatusLayout" with a hidden line "Template" holding "Label" and "Accumulation".

#include <vector>

#include "battle/BattlePawnHandle.h"
#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class BattlePawnView;
class GameObject;
class RawImage;
class Slider;
class Text;
enum class BattleEffectType : int32_t;

class UISystemBattlePawnInspector : public UISystem {
 public:
  // Name colours: the player's side, any other side.
  static constexpr float allyNameColor[3] = {0.0f, 0.0f, 0.4f};
  static constexpr float enemyNameColor[3] = {0.4f, 0.0f, 0.0f};

  struct StatusEntry {
    Ref<GameObject> mTagGO;
    BattleEffectType mType{};
    Ref<Text> mTitle;
    Ref<Text> mAccumulationLabel;
    int mAccumulation = 0;
    int mInFrameAccumulation = 0;
  };

  // The screen of the loaded battle scene, or null.
  static UISystemBattlePawnInspector* Instance();

  // Shows the pawn (none hides the panel); the same pawn again changes nothing.
  void SetPawn(BattlePawnView* pawn);
  BattlePawnView* pawn() const { return mPawn.Get(); }
  const std::vector<StatusEntry>& statusEntries() const { return mStatusEntries; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void ShowHitpoints(const BattlePawnView& pawn);
  void ShowCharge(const BattlePawnView& pawn);
  StatusEntry* LineOf(BattleEffectType type);

  Ref<RawImage> mIcon;
  Ref<Text> mNameLabel;
  Ref<Slider> mHpSlider;
  Ref<Slider> mSuperChargeSlider;
  Ref<Text> mHpLabel;
  Ref<GameObject> mStatusLayout;
  Ref<GameObject> mStatusTemplate;
  BattlePawnHandle mPawn;
  bool mHasPawn = false;
  float mCurHp = 0.0f;
  float mCurSuperCharge = 0.0f;
  std::vector<StatusEntry> mStatusEntries;
};
