#pragma once
// BattleModeMapBase: the shared design of the battles of the three seasonal map modes
// (BattleModeRealm, BattleModeMaze, BattleModeExplore). The map mode loads the battle in
// the additive scene named after the mode class; the battle starts fast (no opening
// black screen, no chapter intro, a 0.5-second countdown), fights the encounter's
// enemy team scaled from the map mode's tables, reports the result through the map
// mode's own messages and hands control back to the map once it has ended. The
// server's map-mode end reply (1013) is subscribed by every one of them. Main thread only.

#include <array>
#include <optional>
#include <string>

#include "battle/BattleModeBase.h"
#include "model/RealmEncounterInstance.h"

class BattleModeMapBase : public BattleModeBase {
 public:
  // Unscaled seconds between the confirmed result and leaving EndCountdown.
  static constexpr float endDelay = 1.0f;

  bool showOpeningBlackScreen() const override { return false; }
  float startCountdown() const override { return 0.5f; }
  void Init() override;

  // The encounter being fought, as the map mode held it when the battle started.
  const std::optional<DataStructure::RealmEncounterInstance>& encounter() const { return mEncounter; }

 protected:
  // The map-mode end reply (1013).
  virtual void HandleRealmBattleEnd(NetReader& reader) = 0;
  // What a Maze or Explore battle does with a confirmed result from either reply.
  void HandleMapEndReply(NetReader& reader);

  // The encounter's enemy team from the set-up record; slot i holding a hero gets model
  // scale modelScales[i] (1 without them) and, when levelScaled, the enemy scale of the
  // RealmLevelTable row of its level.
  void SpawnEncounterEnemies(const std::optional<std::array<float, 4>>& modelScales, bool levelScaled);
  // The model scales of an encounter row's four enemies; none (logged) without a row.
  template <class Enemies>
  std::optional<std::array<float, 4>> ModelScales(const Enemies* enemies, const char* table) const {
    if (!enemies) {
      NoEncounterRow(table);
      return std::nullopt;
    }
    std::array<float, 4> scales{};
    for (std::size_t i = 0; i < scales.size() && i < enemies->size(); ++i) scales[i] = (*enemies)[i].mModelScale;
    return scales;
  }
  // Destroys every unit's object, unloads the mode's scene and destroys the battle's
  // persistent root (its presentation and the battle objects gathered under it).
  void CleanUpBattle(const std::string& scene);
  // The engaged encounter as the map holds it now: the server's updates during the
  // battle (cleared, cleared with loot) changed the map's record, not the copy taken at
  // the start. Kept as it was when the map has none any more.
  void RefreshEncounter();
  // The Maze and Explore way back: 0.5 s, the result screen's closing (when open),
  // 1.5 s, the map's return, then the clean-up.
  Routine ReturnAfterResultScreen(std::string scene);

  std::optional<DataStructure::RealmEncounterInstance> mEncounter;

 private:
  void NoEncounterRow(const char* table) const;
};

// The two process-wide flags of each map mode's battle class, one pair per class: the
// map mode sets mRecvObtainableTrigger when its answer to an obtainable trigger came;
// its pickers call ResetOpenedTalentUIFlag.
template <class Mode>
class MapModeBattleFlags {
 public:
  static inline bool mRecvObtainableTrigger = false;
  static inline bool mWaitOpenTalentUI = false;
  static void ResetOpenedTalentUIFlag() { mWaitOpenTalentUI = false; }
};
