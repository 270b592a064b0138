#pragma once
// Entrance: the component of the entrance scene, the first scene of the process and
// the one every logout returns to. On its first frame it starts the asset-bundle
// manager, then shows the company splash screens one after another (each fades in over
// arriveTime, stays lingerTime and fades out over decayTime; a tap during the hold
// starts the fade-out at once) and loads the login scene alone. Builds for any company
// but Tarnvel show no splash and load the login scene on the first frame.
//
// Scene content: splashRoot, whose direct children carrying a canvas group are the
// splashes in showing order, and tapCollider, the full-screen tap area. Either may be
// absent; without splashes the login scene loads at once. Main thread.
//
// onBundlesOpened is raised on that first frame once the bundle lists are read and the
// art is open, before the login scene is asked for: from then on a text lookup finds
// the language's texts. The entrance scene's labels wait for it, since a lookup in the
// scene's first frame, before the lists are read, would load the language without its
// texts and leave every text of the session empty.

#include <vector>

#include "core/Interpolator.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/UIEvent.h"

class Button;
class CanvasGroup;
class GameObject;

class Entrance : public Component {
 public:
  static constexpr float arriveTime = 0.8f;
  static constexpr float lingerTime = 2.0f;
  static constexpr float decayTime = 0.8f;

  static inline UIEvent<> onBundlesOpened;

  Ref<Button> tapCollider;
  Ref<GameObject> splashRoot;

  // Loads "ServerlessClient" for the Serverless pipeline, else "LoginBase", alone.
  static void LoadLoginScene();
  // The tap area's click: skips the rest of a splash's hold.
  void OnTapped();

  bool booted() const { return mBooted; }
  int splashIndex() const { return mSplashIndex; }
  const std::vector<Ref<CanvasGroup>>& splashCanvas() const { return mSplashCanvas; }

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Boot();

  std::vector<Ref<CanvasGroup>> mSplashCanvas;
  Interpolator mSplashInterpolator;
  int mSplashIndex = 0;
  bool mBooted = false;
};
