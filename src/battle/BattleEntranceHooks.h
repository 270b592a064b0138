#pragma once
// BattleEntranceHooks: the points where the battle entrance reaches parts of the client
// that the battle core does not link or that have not been built yet: the screens (fade,
// popup box; the battle screens' library installs them), the castle session, the caches
// of the Arena, guild war, Maze and Explore modes and the Maze and Explore map modes.
// The owning part installs its function when it starts; tests install fakes. An absent
// hook logs once what could not be done and the entrance goes on with the default given
// here. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"

namespace Wrapper {
class Gear;
}  // namespace Wrapper

class BattleEntranceHooks {
 public:
  using Fractions = std::vector<float>;
  using GearList = std::vector<std::shared_ptr<Wrapper::Gear>>;

  struct GuildWarRival {
    int32_t player = 0;
    int32_t guild = 0;
  };

  // The full-screen fade before the battle scenes load. Default: nothing shown.
  static inline Hook<void()> showFade{"BattleEntranceHooks::showFade"};
  // A popup box with a localised text and a button layout (1: OK only). Default: the
  // text is logged.
  static inline Hook<void(const std::string& text, int32_t buttonLayout)> showPopup{"BattleEntranceHooks::showPopup"};
  // Leaves the castle session. Default: every pending timer is dropped.
  static inline Hook<void()> exitCastleSession{"BattleEntranceHooks::exitCastleSession"};
  // The player id of the mirror of Arena rival `index`; none when there is no such
  // rival. Default: opponent 0.
  static inline Hook<std::optional<int32_t>(int32_t index)> arenaRivalPlayer{"BattleEntranceHooks::arenaRivalPlayer"};
  // Player and guild of guild-war rival `index`; none when there is no such rival.
  // Default: opponent 0, guild 0.
  static inline Hook<std::optional<GuildWarRival>(int32_t index)> guildWarRival{"BattleEntranceHooks::guildWarRival"};
  // The Maze skills the player picked. Default: no team skills.
  static inline Hook<std::optional<GearList>()> mazeSkills{"BattleEntranceHooks::mazeSkills"};
  // Remaining hit-point fractions of the player's Maze team. Default: none.
  static inline Hook<std::optional<Fractions>()> mazePlayerHpPercent{"BattleEntranceHooks::mazePlayerHpPercent"};
  // Hit-point fractions of a Maze enemy; none when the enemy is unknown. Default: none.
  static inline Hook<std::optional<Fractions>(int32_t chapter)> mazeEnemyHpPercent{
      "BattleEntranceHooks::mazeEnemyHpPercent"};
  // Remaining hit-point fractions of the player's Explore team. Default: none.
  static inline Hook<std::optional<Fractions>()> explorePlayerHpPercent{"BattleEntranceHooks::explorePlayerHpPercent"};
  // Hands a recorded Maze or Explore battle to its map mode, which loads its own battle
  // scene. Default: nothing is loaded.
  static inline Hook<void()> mazeBattleStart{"BattleEntranceHooks::mazeBattleStart"};
  static inline Hook<void()> exploreBattleStart{"BattleEntranceHooks::exploreBattleStart"};

  // Run the hook or its default.
  static void ShowFade();
  static void ShowPopup(const std::string& text, int32_t buttonLayout);
  static void ExitCastleSession();
  static int32_t ArenaRivalPlayer(int32_t index);
  static GuildWarRival GuildWarRivalOf(int32_t index);
  static std::optional<GearList> MazeSkills();
  static std::optional<Fractions> MazePlayerHpPercent();
  static std::optional<Fractions> MazeEnemyHpPercent(int32_t chapter);
  static std::optional<Fractions> ExplorePlayerHpPercent();
  static void MazeBattleStart();
  static void ExploreBattleStart();

  // Every hook back to its default and every missing hook logged again; for tests.
  static void Reset();
};
