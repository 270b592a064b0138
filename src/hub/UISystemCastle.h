#pragma once
// UISystemCastle: the castle hub, the home screen, which comes with the scene "Castle".
// Built so far: its place among the open screens, the loading fade it holds until
// 1.2 s of game time after its start (then it raises UICastleLoaded with itself), and
// its view state. Covered by
// another exclusive screen it transitions out (OutOfView); Show brings it back into
// view (the tray's return to the castle, screens opened from the hub when they
// close), first letting the tray reopen a popup offer obtained meanwhile. In view it
// puts the resource panel in the hub's mode with the VIP effect on. Main thread only.

#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class Animator;

class UISystemCastle : public UISystem {
 public:
  // Back into view when out of view; nothing otherwise. Registered as the entry point
  // "Show", through which the tray and ActionHelper reach it by its registered name.
  void Show();
  // The same as being covered: out of view, transitioned out.
  void Hide() { OutOfView(); }
  bool outOfView() const { return mOutOfView; }
  // The loading fade has been removed.
  bool loadFinish() const { return mLoadFinish; }
  static constexpr float kLoadingFadeDelay = 1.2f;

  static void Register();

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;
  void OutOfView() override;
  void BackToFocus(UISystem* prev) override;

 private:
  Routine LoadingFinishProcess();

  Ref<Animator> mAnimator;
  bool mOutOfView = false;
  bool mLoadFinish = false;
};
