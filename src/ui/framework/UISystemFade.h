#pragma once
// UISystemFade: the loading screen shown across scene changes, from the scene
// "Loading" (loaded additively). Its hierarchy's root is kept across scene loads, so
// the screen stays up while the next scene loads; RemoveLoading closes it and its root
// is destroyed 0.2 s of game time later. While open, a progress bar fills from 0 to 1
// over 1 s after a 0.2 s pause.
//
// The content comes from one LoadingTable entry, picked by the account's daily-login
// claim count: its background number (1-based) chooses a sprite of Backgrounds, a list
// of sprite names set on the scene's object ("a,b,c"); its tip key, written in
// decimal, is the localisation key of the tip. A tip key 0 hides the tip and a hero
// kind 0 hides the portrait. A hero kind above 0 leaves the portrait as the scene has
// it: showing a hero's portrait needs the hero view and the portrait panel. Without an
// entry, or for a background number outside the list, the scene's own content stays.
//
// The screen stays where its scene placed it (usage PlacedInScene): the scene's own
// canvas, sorted above the main canvas, draws it over the screens. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class GameObject;
class Image;
class SceneOperation;
class Text;

class UISystemFade : public UISystem {
 public:
  static constexpr const char* kSceneName = "Loading";

  // Loads the scene "Loading" additively, unless a loading screen is open or already
  // being loaded.
  static void Show();
  // Closes the open loading screen (linger 2), if there is one.
  static void RemoveLoading();
  // Whether a load of the scene requested by Show has not completed yet.
  static bool loading();

  static void Register();

  Image* progressFill() const;
  const std::vector<std::string>& backgrounds() const { return mBackgrounds; }

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionOut() override;

 private:
  Routine ProgressProcess();
  void DestroyRoot();
  void ShowContent();
  // The background sprite names, from one comma-separated text.
  void SetBackgrounds(const std::string& names);
  std::string backgroundsText() const;

  std::vector<std::string> mBackgrounds;
  Ref<Image> mImageBG;
  Ref<GameObject> mPortrait;
  Ref<Text> mTips;
  Ref<Image> mProgress;
  Ref<Animator> mAnimator;
  Ref<GameObject> mRoot;

  // The load Show requested; dropped with the scene manager's requests.
  static inline std::weak_ptr<SceneOperation> mPendingLoad;
};
