#pragma once
// UIModuleMiniBattleground: the small living picture on the castle hub. The
// expedition stage of the current campaign catalog ("Expedition_{0}" of the bundle
// "stages/expedition_{0}") is loaded as a scene overlay, rendered into the raw image
// "Stage" of the panel, set scrolling, and the heroes of the active team run through
// it. The picture "EaseIn" covers the loading.
//
// Display rebuilds what is shown: it disposes the old stage and starts the loading
// routine; Dispose stops it. An overlay disposed before its scene woke is still
// registered and is taken up again by the next Display of the same stage.
// Main thread only.

#include <array>
#include <memory>
#include <string>

#include "core/SceneOverlay.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UIModule.h"

namespace Wrapper {
class Pawn;
}
class Animator;
class ExpeditionStage;
class GameObject;
class RawImage;
class RenderTexture;
template <class T>
class ComponentRegistration;

class UIModuleMiniBattleground : public UIModule {
 public:
  using Team = std::array<std::shared_ptr<Wrapper::Pawn>, 4>;
  static constexpr float easeOutTime = 0.2f;

  UIModuleMiniBattleground();
  ~UIModuleMiniBattleground() override;

  void Init() override;
  void Display(int stageID, const Team& team);
  void Dispose();
  // Hands the stage a new team and lets it run; with blockInput an input blocker stays
  // open until every hero's model is there.
  void RefreshTeam(const Team& team, bool blockInput);
  void PlayEaseIn();
  void EndEaseIn();

  static std::string BundleName(int stageID);
  static std::string SceneName(int stageID);

  // Read back by the hub and by tests.
  int stageID() const { return mStageID; }
  bool ready() const { return mReady; }
  bool loading() const { return mLoadingProcess.IsRunning(); }
  ExpeditionStage* stage() const;
  const std::shared_ptr<RenderTexture>& renderTexture() const { return mStageRenderTexture; }

  static void Register();

 protected:
  void OnDestroy() override;

 private:
  void ShowPicture(bool shown);
  Routine LoadExpeditionStageProcess();
  Routine RefreshTeamProcess(Team team, bool blockInput);

  int mStageID = 0;
  Team mCachedTeam;
  std::shared_ptr<SceneOverlay::Instance> mStageHandle;
  Ref<ExpeditionStage> mStage;
  std::shared_ptr<RenderTexture> mStageRenderTexture;
  Ref<RawImage> mStageImage;
  Ref<GameObject> mEaseIn;
  Ref<Animator> mStageOverlayAnimator;
  RoutineHandle mLoadingProcess;
  bool mReady = false;  // nothing sets it
};
