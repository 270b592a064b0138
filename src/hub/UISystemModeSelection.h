#pragma once
// UISystemModeSelection: the adventure map, the additive scene "ModeSelection" opened by
// the tray's Adventure tab. A tall scrolling picture with one button per game mode or
// facility under "Scroll/Viewport/WorldRoot", drifting clouds, lock marks and dimming for
// modes not yet unlocked, red dots where something waits, and arrows telling that the
// map scrolls further up or down. A tap highlights its button for 2 s and opens the
// mode's screen, most of them closing the map first. The horizontal scroll position is
// remembered per player ("mode_selection_offset_{id}"). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class RectTransform;
class ScrollRect;

class UISystemModeSelection : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "ModeSelection";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kHighlightSeconds = 2.0f;
  static constexpr float kDefaultOffset = 0.2f;
  // Dimmed buttons and their captions take this grey.
  static constexpr uint8_t kDimGrey = 153;

  // One drifting cloud under "Background/Clouds": it eases towards a target speed that
  // is drawn anew every few seconds and wraps around the sky's width.
  class Cloud {
   public:
    // The background's width, set when the map is created.
    static inline float SkyWidth = 0.0f;

    // Draws the start speed, cycle, position and direction from the engine's random source.
    explicit Cloud(RectTransform* root);
    void Move(float deltaTime);

    Ref<RectTransform> mRoot;
    float mSpeed = 0.0f;
    float mTargetSpeed = 0.0f;
    float mSpeedCycle = 0.0f;
    float mSpeedTimer = 0.0f;
    int32_t mDirection = 1;
  };

  static void Show();
  // The per-player key of the stored horizontal offset.
  static std::string OffsetKey();

  // Read back by the screen's users and tests.
  int32_t xeno() const { return mXeno; }
  const std::vector<Cloud>& clouds() const { return mClouds; }

  // Tap handlers (bound to the buttons).
  void OnButtonParalogue();
  void OnButtonRanging();
  void OnButtonArena();
  void OnButtonRealm();
  void OnButtonXeno();
  void OnButtonLegion();
  void OnButtonLeaderboard();
  void OnButtonXarena();
  void OnButtonChallengeTower();
  void OnButtonMarket();
  void OnButtonCrystal();
  void OnButtonGuild();
  void OnButtonBountyTask();
  void OnButtonWorkshop();
  void OnButtonPawnMerge();
  // Collects every expedition's loot; wired by no control of the map (a template may).
  void OnButtonAcceptAll();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  // The feature checks, dimming and red dots of every button but Legion's and Xeno's.
  void RunFeatureChecks();
  void CheckXeno();
  void SetXenoPortalName(const std::string& name);
  static void DimButton(Button* button);
  void HighLightButton(Button* button);
  void CloseMap();
  // A mode button's tap: the button lights up, the map closes when closeMap is set, and
  // the mode's screen opens (with value0), or the action runs.
  void EnterMode(Button* button, bool closeMap, const char* type, const char* scene, int32_t value0 = 0);
  void EnterAction(Button* button, bool closeMap, ActionHelper::ActionType action, int32_t value);
  void SetStarParticles(bool shown);
  void HandleUISystemStart(UISystem* screen);
  void HandleUISystemEnd(UISystem* screen);

  Ref<Button> mButtonParalogue;
  Ref<Button> mButtonRanging;
  Ref<Button> mButtonArena;
  Ref<Button> mButtonRealm;
  Ref<Button> mButtonXeno;
  Ref<Button> mButtonLegion;
  Ref<Button> mButtonChallengeTower;
  Ref<Button> mButtonXarena;
  Ref<Button> mButtonLeaderboard;
  Ref<Button> mButtonWorkshop;
  Ref<Button> mButtonCrystal;
  Ref<Button> mButtonMarket;
  Ref<Button> mButtonGuild;
  Ref<Button> mButtonPawnMerge;
  Ref<Button> mButtonBountyTask;
  Ref<ScrollRect> mScroll;
  int32_t mXeno = -1;
  std::vector<Cloud> mClouds;
  Ref<GameObject> mScrollUpArrow;
  Ref<GameObject> mUpStarParticles;
  Ref<GameObject> mScrollDownArrow;
  Ref<GameObject> mDownStarParticles;
};
