#pragma once
// UISystemWorldMap: the campaign's world map, the additive scene "WorldMap" opened by
// the hub's map button (Show) and, after the last chapter of a catalog, by the chapter
// complete result (ShowWithUnlockEffect). One region per campaign catalog under
// "Window/Viewport/Map/Regions/Chapters", labelled with the catalog's name; the map
// opens centred on the region of the next campaign chapter with the avatar marker
// standing there.
//
// With the unlock effect the screen runs, in order: 0.5 s of boot, the move-on (the
// marker travels the dotted path of the finished catalog for 5 s of unscaled time,
// WorldMapLayout), the banner naming the newly opened catalog for 2 s, then the
// challenge-next button that returns to the hub. Closing is refused until the banner
// shows. Main thread only.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class Button;
class GameObject;
class RectTransform;
class Text;
class WorldMapLayout;

class UISystemWorldMap : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "WorldMap";
  static constexpr float kCloseLinger = 2.0f;

  // One catalog's region: region k stands for catalog k + 1.
  struct Region {
    Ref<RectTransform> mRoot;
    Ref<GameObject> mEffectRoot;
    Ref<Text> mLabel;
    Ref<GameObject> mLandscape;  // null when the map has no landscape for it
  };

  // Where the unlock effect stands.
  enum class EffectStage { Boot, Moving, Banner, Done };

  static void Show();
  // Shows the map; the unlock effect plays when a campaign chapter follows the
  // account's current one.
  static void ShowWithUnlockEffect();
  // The next opening plays (or this one still plays) the unlock effect.
  static bool isNeedEffectUnlock() { return mIsNeedEffectUnlock; }
  // Forgets a pending unlock effect (tests and a new session).
  static void ResetUnlockEffect() { mIsNeedEffectUnlock = false; }

  // Called by the layout once the path's dots are laid.
  void SetUnlockEffectPrepared() { mUnlockEffectPrepared = true; }

  // The marker's place on a path of dots after `elapsed` of `duration` seconds: along
  // segment k (dot k to dot k + 1, each lasting duration / (dots - 1)), never past the
  // last dot. Sets segment to k. A path of fewer than two dots holds at its first dot
  // (the origin without any).
  static glm::vec2 MarkerPositionOnPath(const std::vector<glm::vec2>& dots, float elapsed, float duration,
                                        int& segment);

  // Read back by the hub and tests.
  const std::vector<Region>& chapters() const { return mChapters; }
  EffectStage effectStage() const { return mEffectStage; }
  float moveOnElapsedTime() const { return mMoveOneElapsedTime; }
  bool unlockEffectPrepared() const { return mUnlockEffectPrepared; }
  bool moveOnEffectFinished() const { return mMoveOnEffectFinished; }
  WorldMapLayout* worldMapLayout() const;
  RectTransform* mapRoot() const;
  RectTransform* battleMarker() const;

  // Button handlers.
  void OnButtonClose();
  void OnButtonChallengeNext();

  static void Register();

  // Timings of the unlock effect, seconds.
  float mEffectBootDuration = 0.5f;
  float mMoveOnDuration = 5.0f;
  float mEffectFinishDuration = 2.0f;

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionIn() override;

 private:
  Routine UnlockEffectProcess();
  Routine MoveOnProcess();
  // The region of a catalog, or null when the map has none for it.
  const Region* RegionOfCatalog(int catalog) const;
  void CenterOn(const Region& region);

  static inline bool mIsNeedEffectUnlock = false;

  Ref<RectTransform> mMapRoot;
  Ref<RectTransform> mBattleMarker;
  Ref<GameObject> mAvatarMoveOnEffect;
  std::vector<Region> mChapters;
  Ref<Animator> mEffectAnimator;
  Ref<GameObject> mEffect;
  Ref<Text> mNumCatalogLabel;
  Ref<GameObject> mButtonChallengeNext;
  Ref<WorldMapLayout> mWorldMapLayout;
  float mMoveOneElapsedTime = 0.0f;
  bool mUnlockEffectPrepared = false;
  bool mMoveOnEffectFinished = false;
  EffectStage mEffectStage = EffectStage::Done;
};
