#pragma once
// UISystemLegionMain: the Legion season's map, the additive scene "LegionMain" over the
// entrance. It builds the catalog's map template ("legionlayout_{0}" of the bundle
// "legion") once, whose "Routine" numbers and marks the chapters and keeps the focused
// one (LegionChapterLayout); below it the active team with its summed power, the time
// left in the season (or, once every chapter is completed, the completion notice) and
// the team and battle buttons. The battle button sends LegionBattleStart (2202) with the
// focused chapter and the four active slots; the team button and a tap on a hero open
// the Legion barracks. Back in focus the team and the notice refresh (the map is rebuilt
// on the next opening, as after a battle). Main thread only.

#include <cstdint>
#include <memory>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class LegionChapterLayout;
class Text;
class UIModulePawnListing;
namespace Wrapper {
class Pawn;
}

class UISystemLegionMain : public AnimatedScreen {
 public:
  static constexpr const char* kTypeName = "UISystemLegionMain";
  static constexpr const char* kSceneName = "LegionMain";
  static constexpr const char* kLayoutBundle = "legion";
  static constexpr const char* kLayoutAsset = "legionlayout_{0}";
  static constexpr float kTickInterval = 0.5f;
  static constexpr float kCloseLinger = 2.0f;

  static void Show(int32_t catalog);
  static int32_t catalog() { return mCatalog; }

  // The active team's power: the sum over its heroes with their Legion loadouts, whole.
  static int32_t TeamPower();

  void OnButtonTeam();
  void OnButtonBattle();
  void OnButtonGuide();
  void OnButtonClose();

  LegionChapterLayout* chapterLayout() const { return mChapterLayout.Get(); }

  static void Register();

 protected:
  float tickInterval() const override { return kTickInterval; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void BackToFocus(UISystem* prev) override;

 private:
  void BuildMap();
  void RefreshTeam();
  void RefreshNotice();
  void RefreshBattleButton();
  void RefreshTime();
  void OnTapPawn(const std::shared_ptr<Wrapper::Pawn>& pawn);

  static inline int32_t mCatalog = 0;

  Ref<GameObject> mLayoutRoot;
  Ref<LegionChapterLayout> mChapterLayout;
  Ref<Text> mPowerRating;
  Ref<UIModulePawnListing> mTeamSection;
  Ref<GameObject> mTimeSection;
  Ref<Text> mTime;
  Ref<GameObject> mComplete;
  Ref<Button> mButtonBattle;
};
