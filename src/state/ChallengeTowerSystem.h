#pragma once
// ChallengeTowerSystem: the player's challenge tower state as the server reports it
// (the highest floor cleared per tower, the victories counted per faction tower, the
// time of the last daily refresh), and the questions the tower screens, the battle
// entrance and result screens and the leaderboard cache ask of it.
//
// A component on the local player's object, one per process: LocalPlayer adds it when
// it wakes (Init). Every query is static and reads the live instance; with none (or
// before the first tower data message) the record is a fresh one, all floors and counts
// 0. Once the first 5018 has arrived, each frame adds the scaled delta to a timer and
// every 2 s compares the refresh time with the server clock: a day or more behind, it
// moves the refresh time on by one day and asks the server to roll the daily state over
// (5019); the server's next 5018 replaces the timeline and the counts. Logout clears the
// record, so the next account starts uninitialised. Main thread only.

#include <cstdint>
#include <string>

#include "model/ChallengeTowerData.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class LocalPlayer;
class NetReader;

// The five towers; kind 0 is the main tower, 1 to 4 the faction towers.
enum class TowerKind : int16_t {
  Main = 0,
  Red = 1,
  Green = 2,
  Blue = 3,
  Twilight = 4,
  Count = 5,
};

class ChallengeTowerSystem : public Component {
 public:
  static constexpr float timeInterval = 2.0f;  // seconds between timeline checks
  static constexpr int64_t kDaySeconds = 86400;
  static constexpr int16_t kTeamBase = 210;  // the tower teams are 210 + kind

  // The component on the local player's object, added when missing, made the instance.
  static ChallengeTowerSystem* Init(LocalPlayer& player);
  // The record back to a fresh one, uninitialised.
  static void Clear();

  static ChallengeTowerSystem* Instance() { return mInstance.Get(); }
  // True once a tower data message has arrived since the last clear.
  static bool initialized();
  static const DataStructure::ChallengeTowerData& data();

  // The highest floor cleared in the tower; 0 for a kind outside 0 to 4.
  static int32_t GetFloor(int16_t kind);
  // The chapter id of a tower floor: 6000000 + kind * 10000 + floor.
  static int32_t GetChapter(int16_t kind, int32_t floor);
  // The main tower's floor has reached the floor that unlocks the faction towers.
  static bool IsFactionTowerUnlocked();
  // The main tower always; a faction tower when its row of open days holds today's server
  // weekday or 9 (every day) before a -1; never a kind outside 0 to 4.
  static bool IsOpenTime(int16_t kind);
  // For kinds 1 to 3: "challenge_tower_open_weekdays" with the row's three entries as
  // "a/b/c" (0 shown as 7); empty for the main and the Twilight tower and other kinds.
  static std::string GetNotOpenTips(int16_t kind);
  static int16_t GetTeamID(int16_t kind) { return static_cast<int16_t>(kTeamBase + kind); }
  // The main tower always; a faction tower while its victories stay below the limit;
  // never another kind.
  static bool CheckLimitVictories(int16_t kind);
  // "challenge_tower_victory_limit_tips" with the victories left and the limit.
  static std::string GetVictoriesRemain(int16_t kind);

  // 5018: five i32 floors, the i64 timeline and five i32 victory counts, replacing the
  // record. A short body throws before anything is stored.
  void HandlePlayerChallengeTowerDataLoad(NetReader& reader);
  void OnLogout();

  float timer() const { return mTimer; }

  static void Register();

 protected:
  void Awake() override;
  void Update() override;

 private:
  static bool ValidKind(int16_t kind) { return kind >= 0 && kind < static_cast<int16_t>(TowerKind::Count); }

  static inline Ref<ChallengeTowerSystem> mInstance;
  bool mInitialized = false;
  float mTimer = 0.0f;  // time since the last timeline check
  DataStructure::ChallengeTowerData mData;
};
