/*
 * Runs the function installed for a hook, or carries on with a fixed default when there is none.
 * The methods test their static hook first and report an absent one through a single shared
 * MissingHookLog, except for the castle session, whose default does real work. The two rival
 * lookups keep a missing hook apart from a hook that finds no such rival, but both cases end in
 * zeros, so the caller can go on without a check of its own.
 */
#include "battle/BattleEntranceHooks.h"

#include <string_view>

#include "battle/MissingHookLog.h"
#include "core/TimerEvents.h"
#include "platform/Log.h"

namespace {

// Built on first use, so it is ready whenever the first report comes. All methods share this one
// log, which is why a single Reset covers every hook.
MissingHookLog& Absent() {
  static MissingHookLog log("BattleEntrance");
  return log;
}

void Missing(std::string_view hook, std::string_view instead) { Absent().Report(hook, instead); }

}  // namespace

void BattleEntranceHooks::ShowFade() {
  if (showFade) {
    showFade();
    return;
  }
  Missing("fade", "no fade shown");
}

void BattleEntranceHooks::ShowPopup(const std::string& text, int32_t buttonLayout) {
  if (showPopup) {
    showPopup(text, buttonLayout);
    return;
  }
  Missing("popup box", "popups are only logged");
  // The missing hook is reported once, but the text is logged at every call, so no popup is lost
  // from the log.
  Log::Info("BattleEntrance popup: {0}", text);
}

void BattleEntranceHooks::ExitCastleSession() {
  if (exitCastleSession) {
    exitCastleSession();
    return;
  }
  TimerEvents::Clear();
}

int32_t BattleEntranceHooks::ArenaRivalPlayer(int32_t index) {
  if (!arenaRivalPlayer) {
    Missing("Arena rival lookup", "the opponent is 0");
    return 0;
  }
  // An installed hook that returns none is a different case: it is logged as an error at each
  // call, with the index that failed.
  if (const auto player = arenaRivalPlayer(index)) return *player;
  Log::Error("BattleEntrance: no Arena rival {0}, the opponent is 0.", index);
  return 0;
}

BattleEntranceHooks::GuildWarRival BattleEntranceHooks::GuildWarRivalOf(int32_t index) {
  if (!guildWarRival) {
    Missing("guild war rival lookup", "the opponent and its guild are 0");
    return {};
  }
  if (const auto rival = guildWarRival(index)) return *rival;
  Log::Error("BattleEntrance: no guild war rival {0}, the opponent and its guild are 0.", index);
  return {};
}

std::optional<BattleEntranceHooks::GearList> BattleEntranceHooks::MazeSkills() {
  // The hook's own nullopt is passed on without a report; only an absent hook is logged.
  if (mazeSkills) return mazeSkills();
  Missing("Maze skill lookup", "a Maze battle has no team skills");
  return std::nullopt;
}

std::optional<BattleEntranceHooks::Fractions> BattleEntranceHooks::MazePlayerHpPercent() {
  if (mazePlayerHpPercent) return mazePlayerHpPercent();
  Missing("Maze player hit point lookup", "the Maze team starts at full hit points");
  return std::nullopt;
}

std::optional<BattleEntranceHooks::Fractions> BattleEntranceHooks::MazeEnemyHpPercent(int32_t chapter) {
  if (mazeEnemyHpPercent) return mazeEnemyHpPercent(chapter);
  Missing("Maze enemy hit point lookup", "Maze enemies start at full hit points");
  return std::nullopt;
}

std::optional<BattleEntranceHooks::Fractions> BattleEntranceHooks::ExplorePlayerHpPercent() {
  if (explorePlayerHpPercent) return explorePlayerHpPercent();
  Missing("Explore player hit point lookup", "the Explore team starts at full hit points");
  return std::nullopt;
}

void BattleEntranceHooks::MazeBattleStart() {
  if (mazeBattleStart) {
    mazeBattleStart();
    return;
  }
  Missing("Maze mode", "a Maze battle is recorded but not loaded");
}

void BattleEntranceHooks::ExploreBattleStart() {
  if (exploreBattleStart) {
    exploreBattleStart();
    return;
  }
  Missing("Explore mode", "an Explore battle is recorded but not loaded");
}

void BattleEntranceHooks::Reset() {
  showFade = {};
  showPopup = {};
  exitCastleSession = {};
  arenaRivalPlayer = {};
  guildWarRival = {};
  mazeSkills = {};
  mazePlayerHpPercent = {};
  mazeEnemyHpPercent = {};
  explorePlayerHpPercent = {};
  mazeBattleStart = {};
  exploreBattleStart = {};
  // Without this, a hook already reported would stay silent in the next test.
  Absent().Reset();
}
