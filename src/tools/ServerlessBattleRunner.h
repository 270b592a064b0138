#pragma once
// ServerlessBattleRunner: plays a list of offline test battles one after another without
// a person, for headless runs of the Serverless pipeline. Each time the offline client
// has loaded, it sets the next test mode and presses the battle button; when the battle
// has ended it writes the outcome and every hero's statistics and goes back to the
// client (as the result screen's confirm does). Every battle state change is written as
// it happens, with the battle time. With a seed, battle n (from 0) draws its random
// sequence from seed + n instead of the clock, so that runs can be repeated. Narrowed to
// one battle of the list, the runner plays that battle alone, numbered and seeded as in
// the whole list, so that battles of one list can be played in separate processes. With
// a trace writer, every state change, damage, battle effect and death of a battle is
// traced as one line with the battle time. It lives on an object kept across scenes.
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleState.h"
#include "platform/Component.h"
#include "tools/ServerlessCastle.h"

class BattlePawnView;
namespace DataStructure {
class BattleEffect;
struct BattleDamage;
}  // namespace DataStructure

class ServerlessBattleRunner : public Component {
 public:
  using LineWriter = std::function<void(const std::string& line)>;
  // Called once with true when every battle ended, false when one could not be played.
  using Finished = std::function<void(bool allPlayed)>;

  // Battle seconds after which a battle that has not ended counts as stuck.
  static constexpr float kMaxBattleSeconds = 600.0f;

  // Parses "pve,pvp" (any order, repeats allowed); false for an unknown entry.
  static bool ParseModes(std::string_view text, std::vector<TestMode>& out);

  // A runner on a new object kept across scenes.
  static ServerlessBattleRunner* Create(std::vector<TestMode> modes, std::optional<int32_t> seed, LineWriter writer,
                                        Finished finished);

  // Plays only battle `index` (from 0) of the list, under its number and seed in the
  // list; an index past the end plays nothing. Before the first frame.
  void PlayOnly(std::size_t index) {
    mNext = index;
    mEnd = index + 1;
  }

  // The campaign chapter of the PvE battles in place of the stored test chapter.
  void SetChapter(int32_t chapter) { mChapter = chapter; }

  // Told as each battle begins (the frame its battle button is pressed) and as it ends
  // (the frame its end is reported, or it is given up as stuck): its number from 1 and
  // its mode. A recorder of battles listens here.
  using BattleWatcher = std::function<void(int32_t number, TestMode mode, bool begins)>;
  void SetBattleWatcher(BattleWatcher watcher) { mWatcher = std::move(watcher); }

  // Traces the battles from now on; an empty writer stops the trace.
  void SetTraceWriter(LineWriter trace) { mTrace = std::move(trace); }

  int32_t battlesPlayed() const { return mPlayed; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  enum class Phase { WaitClient, InBattle, Done };

  void HandleBattleStateChange(BattleState state);
  void HandleDamage(DataStructure::BattleDamage* damage);
  void HandleBattleEffect(DataStructure::BattleEffect* effect);
  void HandleBattleEffectOverTime(DataStructure::BattleEffect* effect);
  void HandlePawnDeath(BattlePawnView* pawn);
  void TraceEffect(const char* what, const DataStructure::BattleEffect& effect);
  void Report();
  void Finish(bool allPlayed);

  std::vector<TestMode> mModes;
  std::size_t mNext = 0;        // the list's next battle
  std::size_t mEnd = SIZE_MAX;  // one past the last battle to play
  std::size_t mBattle = 0;      // the battle being played, from 0
  std::optional<int32_t> mSeed;
  std::optional<int32_t> mChapter;
  LineWriter mWriter;
  LineWriter mTrace;
  BattleWatcher mWatcher;
  Finished mFinished;
  Phase mPhase = Phase::WaitClient;
  int32_t mPlayed = 0;
  float mBattleSeconds = 0.0f;
};
