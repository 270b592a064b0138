#pragma once
// UISystemFade: the loading screen shown across scene changes, from the scene
// "Loading" (loaded additively). Its hierarchy's root is kept across scene loads, so
// the screen stays up while the next scene loads; RemoveLoading closes it and its root
// is destroyed 0.2 s of game time later. While open, a progress bar fills from 0 to 1
// over 1 s after a 0.2 s pause.
//
// The background picture, hero portrait and tip stay as the scene has them: the pick
// from the loading table comes with that table.
//
// The screen stays where its scene placed it (usage PlacedInScene): the scene's own
// canvas, sorted above the main canvas, draws it over the screens. Main thread only.

#include <memory>
#include <string>

#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class GameObject;
class Image;
class SceneOperation;
class Text;

class UISystemFade : public UISystem {
 public:
  static constexpr const char* sceneName = "Loading";

  // Loads the scene "Loading" additively, unless a loading screen is open or already
  // being loaded.
  static void Show();
  // Closes the open loading screen (linger 2), if there is one.
  static void RemoveLoading();
  // Whether a load of the scene requested by Show has not completed yet.
  static bool loading();

  static void Register();

  Image* progressFill() const;

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  Routine ProgressProcess();
  void DestroyRoot();

  Ref<Image> mImageBG;
  Ref<GameObject> mPortrait;
  Ref<Text> mTips;
  Ref<Image> mProgress;
  Ref<Animator> mAnimator;
  Ref<GameObject> mRoot;

  // The load Show requested; dropped with the scene manager's requests.
  static inline std::weak_ptr<SceneOperation> sPendingLoad;
};
