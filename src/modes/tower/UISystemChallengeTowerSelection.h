#pragma once
// UISystemChallengeTowerSelection: the Challenge tower's first screen (additive scene
// "ChallengeTowerSelection"), opened by the castle's mode selection, the tower go-to
// action and the way back after a tower battle. The towers stand side by side: the main
// tower with a strip of seven floors around its next one, the red, green and blue
// faction towers with their next floor, a lock until the main tower reaches the floor
// that unlocks them, and a grey look with their open days when they are closed today.
// The twilight tower stands beside them for what its art says and takes no taps.
//
// A tap on a tower that passes (the main tower always, a faction tower when unlocked and
// open today) opens its floor screen ("UISystemChallengeTower", by its type name, with
// the kind, no entrance and no passed floor); any other tap does nothing. The screen is
// built once when it opens and reopened after each tower battle. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class Image;
class Material;
class Text;

class UISystemChallengeTowerSelection : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "ChallengeTowerSelection";
  static constexpr float kCloseLinger = 2.0f;
  // Tower kinds with an entry: the main tower and the three faction towers.
  static constexpr int16_t kEntryKinds = 4;
  // Floors the main tower's strip shows, and how many of them lie below the next floor.
  static constexpr int32_t kStripFloors = 7;
  static constexpr int32_t kStripBelow = 3;

  // One tower on its root "Towers/Tower{kind}".
  class TowerEntry {
   public:
    TowerEntry(UISystemChallengeTowerSelection& owner, GameObject& root, int16_t kind);

    // Fills the tower from the tower state: its next floor, open or closed, locked or not.
    void Setup();
    // Whether a tap on the tower opens its floors.
    bool Passes() const;
    void OnClick();

    int16_t towerKind() const { return mTowerKind; }
    int32_t currentFloor() const { return mCurrentFloor; }
    GameObject* root() const { return mRoot.Get(); }

   private:
    void BuildFloorStrip();

    int16_t mTowerKind = 0;
    Ref<GameObject> mRoot;
    Ref<UISystemChallengeTowerSelection> mOwner;
    Ref<Text> mCurrentChallengeFloorText;
    Ref<Text> mNotOpenTips;
    Ref<Image> mBackGroundImage;
    Ref<GameObject> mLock;
    Ref<Text> mTextLockTips;
    Ref<Button> mButton;
    int32_t mCurrentFloor = 1;  // the floor reached + 1
  };

  // ---- Set in the scene ---------------------------------------------------------------
  // Drawn over a closed tower's background; none: the shared grey material.
  std::shared_ptr<Material> mGrayMaterial;

  // Loads the scene additively.
  static void Show();
  // The first floor of the main tower's strip around the next floor: three below it, never
  // below floor 1.
  static int32_t StripStart(int32_t currentFloor);

  // Plays the transition in (true) or out (false).
  void SetVisible(bool visible);
  // Closes with the 2 s linger of the transition ("ButtonClose").
  void OnCloseButton();
  // Closes at once.
  void OnButtonClose();

  // ---- Read-outs ------------------------------------------------------------------------
  const std::vector<std::unique_ptr<TowerEntry>>& entries() const { return mEntries; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float) override {}
  void AboutToClose() override {}

 private:
  Ref<GameObject> mRoot;
  Ref<Button> mCloseButton;
  std::vector<Ref<GameObject>> mTowers;  // "Towers/Tower0" to "Towers/Tower4"
  std::vector<std::unique_ptr<TowerEntry>> mEntries;
};
