#pragma once
// UISystemUltraShowOff: a screen of the battle scene with the larger presentation of a
// player hero's ultra (team 1, tier above 1; heroes spawned from enemy descriptions
// included): the hero's ultra art, the background and glow colour of its faction and
// the ultra's name. The child "Player" is activated and its animator gets
// "TransitionIn"; 1.5 s of unscaled time later it gets "TransitionOut", whose animation
// takes it out of view. A new activation meanwhile restarts it. Ticks every frame on
// unscaled time. The static enableShowoff switches the presentation off. Main thread
// only.
//
// "Player" holds "Portrait", "Background" and "Glow" (raw images), "Caption/Label"
// (text), a canvas group and the animator. factionBackgrounds (art texture names) and
// glowColors are indexed by faction - 1; the art is "T_Ultra_<kind>" (or
// "T_Ultra_<kind>_<skin>") of "portraits/ultrashow".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class CanvasGroup;
class GameObject;
class RawImage;
class Text;
struct UltraActivation;

class UISystemUltraShowOff : public UISystem {
 public:
  static constexpr float lingerTime = 1.5f;
  static constexpr const char* ultraShowBundle = "portraits/ultrashow";
  static inline bool enableShowoff = true;

  std::vector<std::string> factionBackgrounds;
  std::vector<glm::vec4> glowColors;

  struct Panel {
    Ref<GameObject> mGroup;
    Ref<Animator> mAnimator;
    Ref<RawImage> mPortrait;
    Ref<RawImage> mBackground;
    Ref<RawImage> mGlow;
    Ref<Text> mLabel;
    Ref<CanvasGroup> mCanvasGroup;
    int32_t mOwner = 0;  // the battle id of the hero shown
    float mTimer = 0.0f;
    bool mAlive = false;
  };

  // The screen of the loaded battle scene, or null.
  static UISystemUltraShowOff* Instance();

  void OnUltraActivate(const UltraActivation& activation);

  const Panel& playerPanel() const { return mPlayerPanel; }

  static void Register();

 protected:
  void Init() override;
  void Tick(float deltaTime) override;

 private:
  void PlayFor(const UltraActivation& activation);

  Panel mPlayerPanel;
  std::shared_ptr<void> mUltraListener;
};
