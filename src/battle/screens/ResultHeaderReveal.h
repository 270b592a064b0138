#pragma once
// ResultHeaderReveal: the opening the round result and the match result of an Xarena
// match share. Bound to a screen's layout, the victory and defeat headers and "Effect"
// start hidden and "Background" clear (its colour kept). Drop shows the outcome's header
// at a height above its resting place and plays its "Refresh"; Settle then shows the
// effect, springs the header to its resting place and fades the background back in.
// Main thread only.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Ref.h"

class GameObject;
class Image;

class ResultHeaderReveal {
 public:
  // Finds the background, the effect and the two headers (victoryPath, defeatPath) below root.
  void Bind(GameObject* root, const char* victoryPath, const char* defeatPath);
  // The outcome's header shown at local height appearY.
  void Drop(bool victory, float appearY);
  void Settle();
  // A result header's banner word: its "Caption" holds a localisation key, replaced by
  // the key's text (the banner art carries no word of any language). A caption already
  // in words stays as it is.
  static void LocalizeCaption(GameObject* header);
  // Springs the object's alpha to restingAlpha as the background fades.
  static void FadeTo(GameObject& object, float restingAlpha);

 private:
  Ref<Image> mBackground;
  glm::vec4 mBackgroundColor{1.0f};
  Ref<GameObject> mVictoryHeader;
  Ref<GameObject> mDefeatHeader;
  Ref<GameObject> mEffect;
  Ref<GameObject> mHeader;
  glm::vec3 mRest{0.0f};
};
