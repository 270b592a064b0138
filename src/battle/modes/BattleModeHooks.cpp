/*
 * Stands between the battle modes and the screens and caches they need, through replaceable
 * std::function hooks. Each call goes to its hook if one is set; otherwise it reports the gap to a
 * shared log and gives a neutral answer, such as false, an empty string or null. Modes can
 * therefore call these methods without testing the hooks first. Reset drops the hooks and resets
 * the log.
 */
#include "battle/modes/BattleModeHooks.h"

#include <string_view>
#include <utility>

#include "battle/MissingHookLog.h"
#include "platform/Log.h"

namespace {

MissingHookLog& AbsentModeHooks() {
  // A function-local static is built on first use, so the log is ready even for a call made during
  // static initialization.
  static MissingHookLog log("BattleMode");
  return log;
}

void MissingModeHook(std::string_view hook, std::string_view instead) { AbsentModeHooks().Report(hook, instead); }

// Shared by the three chapter queries, which differ only in hook and log name. The false answer
// means that the campaign mode plays its dialogue when the cache is absent.
bool Cleared(const std::function<bool(int32_t)>& hook, std::string_view name, int32_t chapter) {
  if (hook) return hook(chapter);
  MissingModeHook(name, "chapters count as not cleared");
  return false;
}

}  // namespace

bool BattleModeHooks::CampaignChapterCleared(int32_t chapter) {
  return Cleared(campaignChapterCleared, "campaign cache", chapter);
}

bool BattleModeHooks::XenoChapterCleared(int32_t chapter) { return Cleared(xenoChapterCleared, "Xeno cache", chapter); }

bool BattleModeHooks::GuildChapterCleared(int32_t chapter) {
  return Cleared(guildChapterCleared, "guild campaign cache", chapter);
}

std::unique_ptr<BattleModeHooks::Dialogue> BattleModeHooks::BeginDialogue(const std::vector<std::string>& lines,
                                                                          bool tapping) {
  if (beginDialogue) return beginDialogue(lines, tapping);
  MissingModeHook("dialogue sequence screen", "no dialogue is shown");
  // Null is a valid answer for the caller: BattleModeCampaign treats an empty dialogue slot as
  // already ended.
  return nullptr;
}

std::optional<bool> BattleModeHooks::GuildWarRivalHidden(int32_t player) {
  if (guildWarRivalHidden) return guildWarRivalHidden(player);
  MissingModeHook("guild war rival list", "no rival is hidden");
  // Nullopt keeps "not known" apart from a rival known to be visible; GetGuildWarChapterName turns
  // it into false.
  return std::nullopt;
}

std::string BattleModeHooks::Nickname(int32_t player) {
  if (nickname) return nickname(player);
  MissingModeHook("player brief cache", "nicknames are empty");
  return {};
}

std::string BattleModeHooks::GuildName(int32_t guild) {
  if (guildName) return guildName(guild);
  MissingModeHook("guild info cache", "guild names are empty");
  return {};
}

void BattleModeHooks::TerseResultScreen(BattleResult result, const std::function<void()>& onContinue) {
  // Returning a void call is legal in a void function and skips the report below. Without the
  // hook, onContinue is not called, so nothing that depends on it will run.
  if (terseResultScreen) return terseResultScreen(result, onContinue);
  MissingModeHook("UISystemBattleResultTerse", "the round's result is not shown");
}

void BattleModeHooks::MultiTeamResultScreen(std::span<const BattleResult> results, const RoundTeams& teams) {
  if (multiTeamResultScreen) return multiTeamResultScreen(results, teams);
  MissingModeHook("UISystemBattleResultMultiTeam", "the series result is not shown");
}

void BattleModeHooks::XarenaGoonBattle() {
  if (xarenaGoonBattle) return xarenaGoonBattle();
  MissingModeHook("Xarena round start", "the next round is not started");
}

void BattleModeHooks::XarenaShowEmptyBattleEnd(std::span<const BattleResult> results, const RoundTeams& teams) {
  if (xarenaShowEmptyBattleEnd) return xarenaShowEmptyBattleEnd(results, teams);
  MissingModeHook("Xarena series result", "the series result is not shown");
}

std::optional<DataStructure::RealmEncounterInstance> BattleModeHooks::MapEncounter(BattleMode mode) {
  if (mapEncounter) return mapEncounter(mode);
  MissingModeHook("map mode encounter", "there is no encounter");
  // Callers must handle the empty result, as BattleModeExplore does by passing no enemy
  // description on.
  return std::nullopt;
}

void BattleModeHooks::TransitionToExploreFromBattle(BattleMode mode, BattleResult result) {
  if (transitionToExploreFromBattle) return transitionToExploreFromBattle(mode, result);
  MissingModeHook("map mode return", "nothing returns to the map");
}

std::function<void(NetPacket&)> BattleModeHooks::PackBattleResult(BattleMode mode) {
  // The packer captures only the mode and looks the hook up when it runs, so the hook must still
  // be set at that time, not just when the packer is made.
  if (packBattleResult) return [mode](NetPacket& packet) { packBattleResult(mode, packet); };
  MissingModeHook("map mode cache", "no battle result block is packed");
  // This is an empty function, not one that packs nothing, so whoever receives it must test it
  // before calling.
  return {};
}

void BattleModeHooks::RealmAccumulateStats(int32_t heroId, const DataStructure::BattleStats& stats) {
  if (realmAccumulateStats) return realmAccumulateStats(heroId, stats);
  MissingModeHook("Realm cache", "the Realm heroes keep no battle statistics");
}

bool BattleModeHooks::RealmObtainablePickerOpen() {
  if (realmObtainablePickerOpen) return realmObtainablePickerOpen();
  MissingModeHook("Realm obtainable picker", "none counts as open");
  // With false, a caller that waits for the picker to close goes on at once instead of waiting for
  // a screen that cannot appear.
  return false;
}

bool BattleModeHooks::RealmTalentPickerOpen() {
  if (realmTalentPickerOpen) return realmTalentPickerOpen();
  MissingModeHook("Realm talent picker", "none counts as open");
  return false;
}

bool BattleModeHooks::ResultScreenOpen() {
  if (resultScreenOpen) return resultScreenOpen();
  MissingModeHook("battle result screen query", "the screen counts as closed");
  // Closed is the answer that lets a wait for the result screen end.
  return false;
}

void BattleModeHooks::ConfirmPopup(const std::string& text, std::function<void()> onOk) {
  // The callback is moved into the hook, which then owns it. Without a hook it is dropped
  // uncalled, and only the text reaches the log.
  if (confirmPopup) return confirmPopup(text, std::move(onOk));
  MissingModeHook("popup box", "the text is only logged");
  Log::Info("Popup: {0}", text);
}

// A hook added to the class needs its own line here, or it outlives the reset and may call into
// objects that are already gone.
void BattleModeHooks::Reset() {
  campaignChapterCleared = nullptr;
  xenoChapterCleared = nullptr;
  guildChapterCleared = nullptr;
  beginDialogue = nullptr;
  guildWarRivalHidden = nullptr;
  nickname = nullptr;
  guildName = nullptr;
  terseResultScreen = nullptr;
  multiTeamResultScreen = nullptr;
  xarenaGoonBattle = nullptr;
  xarenaShowEmptyBattleEnd = nullptr;
  mapEncounter = nullptr;
  transitionToExploreFromBattle = nullptr;
  packBattleResult = nullptr;
  realmAccumulateStats = nullptr;
  realmObtainablePickerOpen = nullptr;
  realmTalentPickerOpen = nullptr;
  resultScreenOpen = nullptr;
  confirmPopup = nullptr;
  AbsentModeHooks().Reset();
}
