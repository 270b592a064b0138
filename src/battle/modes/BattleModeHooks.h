#pragma once
// BattleModeHooks: the points where the battle modes reach parts of the client that sit
// above the battle libraries or have not been built yet: the campaign, Xeno and guild
// campaign caches (cleared chapters), the dialogue sequence screen, the guild war cache
// and the caches of other players' briefs and other guilds. The owning part installs its
// function when it starts; tests install fakes. An absent hook logs once what could not
// be done and the mode goes on with the default given here. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "model/BattleMode.h"
#include "model/BattleResult.h"
#include "model/MultiTeamBattlePawnData.h"
#include "model/RealmEncounterInstance.h"

class NetPacket;

class BattleModeHooks {
 public:
  // A running dialogue sequence, as the screen that shows it hands it out.
  class Dialogue {
   public:
    virtual ~Dialogue() = default;
    virtual bool finished() const = 0;
    // Closes the screen.
    virtual void Destroy() = 0;
  };

  // Whether the chapter was cleared before, asked of the campaign cache, the Xeno cache
  // and the guild campaign cache. Default: not cleared.
  static inline Hook<bool(int32_t chapter)> campaignChapterCleared{"BattleModeHooks::campaignChapterCleared"};
  static inline Hook<bool(int32_t chapter)> xenoChapterCleared{"BattleModeHooks::xenoChapterCleared"};
  static inline Hook<bool(int32_t chapter)> guildChapterCleared{"BattleModeHooks::guildChapterCleared"};
  // Starts a dialogue sequence of localisation keys; tapping advances it when allowed.
  // Default: no dialogue is shown.
  static inline Hook<std::unique_ptr<Dialogue>(const std::vector<std::string>& lines, bool tapping)> beginDialogue{
      "BattleModeHooks::beginDialogue"};
  // Whether the guild war rival with this player is hidden; none when no rival names the
  // player. Default: none.
  static inline Hook<std::optional<bool>(int32_t player)> guildWarRivalHidden{"BattleModeHooks::guildWarRivalHidden"};
  // Another player's nickname and another guild's name. Default: empty.
  static inline Hook<std::string(int32_t player)> nickname{"BattleModeHooks::nickname"};
  static inline Hook<std::string(int32_t guild)> guildName{"BattleModeHooks::guildName"};

  // ---- Xarena series
  // Every pawn of each of the three rounds; a round's list exists once it was recorded.
  using RoundTeams = std::array<std::optional<std::vector<DataStructure::MultiTeamBattlePawnData>>, 3>;
  // The terse result screen of a round after which the series goes on; the screen calls
  // onContinue when the player goes on. Default: nothing shown, the series waits.
  static inline Hook<void(BattleResult result, const std::function<void()>& onContinue)> terseResultScreen{
      "BattleModeHooks::terseResultScreen"};
  // The result screen of a decided series shown over its last battle. Default: nothing.
  static inline Hook<void(std::span<const BattleResult> results, const RoundTeams& teams)> multiTeamResultScreen{
      "BattleModeHooks::multiTeamResultScreen"};
  // The Xarena cache: load the next round; show a decided series that has no battle
  // running. Default: nothing.
  static inline Hook<void()> xarenaGoonBattle{"BattleModeHooks::xarenaGoonBattle"};
  static inline Hook<void(std::span<const BattleResult> results, const RoundTeams& teams)> xarenaShowEmptyBattleEnd{
      "BattleModeHooks::xarenaShowEmptyBattleEnd"};

  // ---- Map modes (Realm, Maze, Explore)
  // The encounter the running map mode of that battle mode fights. Default: none.
  static inline Hook<std::optional<DataStructure::RealmEncounterInstance>(BattleMode mode)> mapEncounter{
      "BattleModeHooks::mapEncounter"};
  // The map mode starts its return from the finished battle. Default: nothing.
  static inline Hook<void(BattleMode mode, BattleResult result)> transitionToExploreFromBattle{
      "BattleModeHooks::transitionToExploreFromBattle"};
  // The Maze or Explore cache appends its battle state block (PackBattleResult).
  // Default: none, and the map-mode result is not sent.
  static inline Hook<void(BattleMode mode, NetPacket& packet)> packBattleResult{"BattleModeHooks::packBattleResult"};
  // The Realm cache's view of the hero adds one battle's statistics. Default: nothing.
  static inline Hook<void(int32_t heroId, const DataStructure::BattleStats& stats)> realmAccumulateStats{
      "BattleModeHooks::realmAccumulateStats"};
  // A Realm obtainable picker or talent picker screen is open. Default: none is.
  static inline Hook<bool()> realmObtainablePickerOpen{"BattleModeHooks::realmObtainablePickerOpen"};
  static inline Hook<bool()> realmTalentPickerOpen{"BattleModeHooks::realmTalentPickerOpen"};
  // The battle result screen is open and not closing yet. Default: it is not.
  static inline Hook<bool()> resultScreenOpen{"BattleModeHooks::resultScreenOpen"};
  // A one-button popup box with a localised text; onOk runs when the player presses OK.
  // Default: the text is logged and onOk never runs.
  static inline Hook<void(const std::string& text, std::function<void()> onOk)> confirmPopup{
      "BattleModeHooks::confirmPopup"};

  // Run the hook or its default.
  static bool CampaignChapterCleared(int32_t chapter);
  static bool XenoChapterCleared(int32_t chapter);
  static bool GuildChapterCleared(int32_t chapter);
  static std::unique_ptr<Dialogue> BeginDialogue(const std::vector<std::string>& lines, bool tapping);
  static std::optional<bool> GuildWarRivalHidden(int32_t player);
  static std::string Nickname(int32_t player);
  static std::string GuildName(int32_t guild);
  static void TerseResultScreen(BattleResult result, const std::function<void()>& onContinue);
  static void MultiTeamResultScreen(std::span<const BattleResult> results, const RoundTeams& teams);
  static void XarenaGoonBattle();
  static void XarenaShowEmptyBattleEnd(std::span<const BattleResult> results, const RoundTeams& teams);
  static std::optional<DataStructure::RealmEncounterInstance> MapEncounter(BattleMode mode);
  static void TransitionToExploreFromBattle(BattleMode mode, BattleResult result);
  // The packer for the mode's battle result block; empty when none is installed.
  static std::function<void(NetPacket&)> PackBattleResult(BattleMode mode);
  static void RealmAccumulateStats(int32_t heroId, const DataStructure::BattleStats& stats);
  static bool RealmObtainablePickerOpen();
  static bool RealmTalentPickerOpen();
  static bool ResultScreenOpen();
  static void ConfirmPopup(const std::string& text, std::function<void()> onOk);

  // Every hook back to its default and every missing hook logged again; for tests.
  static void Reset();
};
