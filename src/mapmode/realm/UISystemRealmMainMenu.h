#pragma once
// UISystemRealmMainMenu: the head-up menu on the Realm map, a screen of the base scene
// "RealmBase" (template "Prefabs/Realm/RealmMainMenu", found by the mode under its HUD
// root as "MainMenu"). It shows the party level, the run currency and credit (counting
// up with flying loot icons when they grow), the zone's progress towards its boss, the
// run's three artifacts with their cooldowns and an auto-run indicator; its buttons open
// the run barracks, map viewer, run inventory and run info screens by type name, toggle
// auto-run and leave the mode. It sends RealmArtifactUse and handles no server message:
// it polls LocalRealm on its tick (every 0.3 s) and follows the mode events 25, 26 and
// 30. Level, resources and artifacts refresh only while the map explores, so a count-up
// never runs behind a battle. The mode's side (state, zone descriptors, player walker,
// leaving, the running battle) is read through virtuals tests can answer. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "mapmode/RealmModeState.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class Animator;
class GameObject;
class Image;
class Text;
class Transform;
class TooltipsTrigger;
class RealmZoneInfo;
enum class RealmArtifactType : int32_t;
namespace DataStructure {
class RealmArtifactInstance;
}

class UISystemRealmMainMenu : public UISystem {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Realm/RealmMainMenu";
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

  float tickInterval() const override { return 0.3f; }

  // ---- Buttons
  void OnButtonBarracks();
  void OnButtonMap();
  void OnButtonInventory();
  void OnButtonArtifact();
  void OnButtonLevel();
  void OnButtonAuto();
  void OnButtonClose();
  void OnButtonArtifactEntry(int index);

  // ---- Read back by tests
  int32_t cachedCurrency() const { return mCachedCurrency; }
  int32_t cachedCredit() const { return mCachedCredit; }
  int16_t cachedProgress() const { return mCachedProgress; }
  bool artifactExpanded() const { return mArtifactExpanded; }
  const ArtifactEntry& artifactEntry(int index) const { return mArtifactEntries.at(static_cast<std::size_t>(index)); }
  bool lootAnimationRunning() const;
  // The flying loot icons of the running (or last) loot animation still alive.
  int lootDisplayerCount() const;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

  // ---- The mode's side
  virtual RealmModeState ModeState() const;
  virtual const RealmZoneInfo* ZoneInfo(int16_t zoneId) const;
  virtual const Transform* PlayerTransform() const;
  virtual void ExitMode();
  // Gives up the running battle when it is a Realm battle; false when none was given up.
  virtual bool AbortRealmBattle();

 private:
  void HandleZoneResetStart();
  void HandleModeStart();
  void HandleStateChange(RealmModeState state);

  void RefreshLevel();
  void RefreshResources();
  void RefreshBossProgress();
  void RefreshBossVisibility();
  void RefreshArtifactEntry(ArtifactEntry& entry);
  void SetupArtifactEntry(int index);
  void RequestArtifactUse(RealmArtifactType type, std::string_view confirmKey);

  Routine LootAnimationProcess();
  void AddLootDisplayer(std::string_view trigger, const glm::vec3& origin);
  void DestroyLootDisplayers();

  int32_t mCachedCurrency = -1;
  int32_t mCachedCredit = -1;
  int16_t mCachedProgress = -1;
  bool mArtifactExpanded = false;
  RoutineHandle mLootAnimationProcess;
  std::array<ArtifactEntry, kArtifactCount> mArtifactEntries;

  Ref<Animator> mAnimator;
  Ref<GameObject> mArtifactPanel;
  Ref<Animator> mArtifactPanelAnimator;
  Ref<GameObject> mBossMessage;
  Ref<Animator> mBossAnimator;
  Ref<Text> mBossProgress;
  Ref<GameObject> mAutoIndicator;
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
