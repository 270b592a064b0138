#pragma once
// MapMainMenu: the head-up menu over a map run's map, shared by the Realm and the Maze
// (UISystemRealmMainMenu, UISystemMazeMainMenu). It shows the party level, the run
// currency and credit of LocalRealm (counting up with flying loot icons when they grow),
// the zone's progress towards its boss, the run's three artifacts and an auto-run
// indicator; its buttons open the run's screens by type name, toggle auto-run and leave
// the run. It polls on its tick (every 0.3 s) and follows the mode events 25, 26 and 30.
// Level, resources and artifacts refresh only while the map explores, so a count-up
// never runs behind a battle.
//
// A mode's menu answers what differs: the mode's state, auto-run flags, the player
// walker, leaving, the running battle, the boss figures and the screens' names. Main
// thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "mapmode/RealmModeState.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class Animator;
class GameObject;
class Image;
class Text;
class Transform;
class TooltipsTrigger;
enum class RealmArtifactType : int32_t;
namespace DataStructure {
class RealmArtifactInstance;
}

class MapMainMenu : public UISystem {
 public:
  static constexpr std::string_view kObjectName = "MainMenu";
  static constexpr int kArtifactCount = 3;

  // One artifact button of the artifact panel; index = RealmArtifactType.
  class ArtifactEntry {
   public:
    Ref<GameObject> mRoot;
    Ref<Image> mFill;
    Ref<Text> mLabel;
    Ref<GameObject> mEffectiveEffect;
    RealmArtifactType mType{};
    // Whether the cache held the artifact's record at start-up. The record itself is
    // looked up by type at each refresh: the cache's list may be reloaded or grow, and a
    // pointer kept from start-up would outlive the record it pointed to.
    bool mInstance = false;
    const DataStructure::RealmArtifactInstance* instance() const;
    bool mAvailable = false;
    Ref<TooltipsTrigger> mTooltips;
  };

  // The mode shows and hides the menu around battles: the bool "IsVisible" of its
  // animator; a hidden menu takes no taps.
  void Show();
  void Hide();
  bool shown() const { return mShowMenu; }

  float tickInterval() const override { return 0.3f; }

  // ---- Buttons
  void OnButtonBarracks();
  void OnButtonMap();
  void OnButtonInventory();
  // The Realm opens the artifact panel; the Maze opens the run's info screen.
  virtual void OnButtonArtifact();
  void OnButtonLevel();
  void OnButtonAuto();
  void OnButtonClose();
  void OnButtonArtifactEntry(int index);

  // ---- Read back by tests
  int32_t cachedCurrency() const { return mCachedCurrency; }
  int32_t cachedCredit() const { return mCachedCredit; }
  bool artifactExpanded() const { return mArtifactExpanded; }
  const ArtifactEntry& artifactEntry(int index) const { return mArtifactEntries.at(static_cast<std::size_t>(index)); }
  bool lootAnimationRunning() const;
  // The flying loot icons of the running (or last) loot animation still alive.
  int lootDisplayerCount() const;

 protected:
  // The type names of the screens the buttons open (the scene is the name without
  // "UISystem").
  struct Screens {
    std::string_view barracks, mapViewer, inventory, info;
  };
  explicit MapMainMenu(Screens screens) : mScreens(screens) {}

  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

  // ---- The mode's side
  virtual RealmModeState ModeState() const = 0;
  virtual const Transform* PlayerTransform() const = 0;
  virtual void ExitMode() = 0;
  // Gives up the running battle when it is the mode's own; false when none was given up.
  virtual bool AbortModeBattle() = 0;
  // The mode controller's auto-run switches.
  virtual bool& AutoEnabled() const = 0;
  virtual bool& AutoPaused() const = 0;
  // Whether the current zone's record has its facility unlocked; none without a record.
  virtual std::optional<bool> ZoneFacilityUnlocked() const = 0;
  virtual bool CurrentZoneIsRevive() const = 0;
  // The boss-unlock part of the tick.
  virtual void RefreshBossProgress() = 0;

  // ---- For the modes' boss figures
  // Shows a new progress (text made by the mode) or the unlock once: "Refresh" while below
  // the requirement, "Unlock" and the unlocked text when it is first reached. A progress
  // equal to the last one shown changes nothing.
  void ShowBossProgress(int32_t progress, int32_t requirement, const std::string& progressText,
                        std::string_view unlockedKey);
  int32_t cachedProgress() const { return mCachedProgress; }
  GameObject& menuRoot() { return gameObject(); }
  static void SetText(const Ref<Text>& text, std::string value);
  template <class T>
  Ref<T> BindAt(std::string_view path) const;

 private:
  void HandleZoneResetStart();
  void HandleModeStart();
  void HandleStateChange(RealmModeState state);

  void RefreshLevel();
  void RefreshResources();
  void RefreshBossVisibility();
  void RefreshArtifactEntry(ArtifactEntry& entry);
  void SetupArtifactEntry(int index);
  void RequestArtifactUse(RealmArtifactType type, std::string_view confirmKey);
  void OpenByName(std::string_view typeName);

  Routine LootAnimationProcess();
  void AddLootDisplayer(std::string_view trigger, const glm::vec3& origin);
  void DestroyLootDisplayers();

  Screens mScreens;
  int32_t mCachedCurrency = -1;
  int32_t mCachedCredit = -1;
  int32_t mCachedProgress = -1;
  bool mArtifactExpanded = false;
  bool mShowMenu = true;
  RoutineHandle mLootAnimationProcess;
  std::array<ArtifactEntry, kArtifactCount> mArtifactEntries;

  Ref<Animator> mAnimator;
  Ref<GameObject> mArtifactPanel;
  Ref<Animator> mArtifactPanelAnimator;
  Ref<GameObject> mBossMessage;
  Ref<Animator> mBossAnimator;
  Ref<Text> mBossProgress;
  Ref<GameObject> mAutoIndicator;
  Ref<GameObject> mAutoEffect;
  Ref<Text> mLevelLabel;
  Ref<Animator> mCurrencyAnimator;
  Ref<Image> mCurrencyIcon;
  Ref<Text> mCurrencyLabel;
  Ref<Animator> mCreditAnimator;
  Ref<Image> mCreditIcon;
  Ref<Text> mCreditLabel;
  Ref<GameObject> mLootDisplayer;
  std::vector<Ref<GameObject>> mLootDisplayers;
};

template <class T>
Ref<T> MapMainMenu::BindAt(std::string_view path) const {
  T* found = gameObject().GetComponentAt<T>(path);
  if (!found) Log::Warning("{0}: nothing of the menu at {1}", gameObject().name(), path);
  return Ref<T>(found);
}
