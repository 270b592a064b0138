#pragma once
// UISystemUltraCloseUp: a screen of the battle scene that flashes a close-up panel when
// one of the player's heroes (team 1, not spawned from an enemy description) activates
// its ultra: the hero's close-up picture and its glow on the hero's own background
// colour. Four copies of the child "Template" are made at start, the i-th at (0, 532 +
// i x 0); every activation takes the first one again (restarting it), so one panel
// shows at a time. A taken panel is busy for 2.5 s of unscaled time; its animation,
// not the code, carries it out of view. Ticks every frame on unscaled time, so play
// rate and slow motion leave it alone. Main thread only.
//
// A panel holds "MainPanel/Portrait" and "MainPanel/Portrait/Glow" (raw images) and
// "MainPanel/Background" (image), and an animator with the trigger "TransitionIn".
// Pictures: the hero's portrait information "<icon asset>_Info" of its icon bundle
// gives the picture id and background colour; the picture is "T_CloseUp_<id>" (or
// "T_CloseUp_<id>_<skin>") of "portraits/closeup", else the hero's party portrait
// "T_Party_<id>" ("T_Party_<id>_<skin>") of "portraits/party".

#include <array>
#include <memory>

#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class GameObject;
class Image;
class RawImage;
struct UltraActivation;

class UISystemUltraCloseUp : public UISystem {
 public:
  static constexpr int maxConcurrentPanels = 4;
  static constexpr float firstPanelY = 532.0f;
  static constexpr float panelSpacing = 0.0f;
  static constexpr float lingerTime = 2.5f;
  static constexpr const char* closeUpBundle = "portraits/closeup";
  // Where the picture comes from when the close-up bundle has none for the hero.
  static constexpr const char* partyBundle = "portraits/party";

  struct PanelInstance {
    bool mActive = false;
    Ref<GameObject> mPanel;
    Ref<Animator> mAnimator;
    Ref<RawImage> mPortrait;
    Ref<RawImage> mPortraitGlow;
    Ref<Image> mBackground;
    float mTimer = 0.0f;
  };

  // The screen of the loaded battle scene, or null.
  static UISystemUltraCloseUp* Instance();

  void OnUltraActivate(const UltraActivation& activation);

  const std::array<PanelInstance, maxConcurrentPanels>& panels() const { return mPanels; }

  static void Register();

 protected:
  void Init() override;
  void Tick(float deltaTime) override;

 private:
  Ref<GameObject> mPanelTemplate;
  std::array<PanelInstance, maxConcurrentPanels> mPanels;
  std::shared_ptr<void> mUltraListener;
};
