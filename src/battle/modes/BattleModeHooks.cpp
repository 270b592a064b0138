#include "battle/modes/BattleModeHooks.h"

#include <string_view>

#include "battle/MissingHookLog.h"
#include "platform/Log.h"

namespace {

MissingHookLog& Absent() {
  static MissingHookLog log("BattleMode");
  return log;
}

void Missing(std::string_view hook, std::string_view instead) { Absent().Report(hook, instead); }

bool Cleared(const std::function<bool(int32_t)>& hook, std::string_view name, int32_t chapter) {
  if (hook) return hook(chapter);
  Missing(name, "chapters count as not cleared");
  return false;
}

}  // namespace

bool BattleModeHooks::CampaignChapterCleared(int32_t chapter) {
  return Cleared(campaignChapterCleared, "campaign cache", chapter);
}

bool BattleModeHooks::XenoChapterCleared(int32_t chapter) {
  return Cleared(xenoChapterCleared, "Xeno cache", chapter);
}

bool BattleModeHooks::GuildChapterCleared(int32_t chapter) {
  return Cleared(guildChapterCleared, "guild campaign cache", chapter);
}

std::unique_ptr<BattleModeHooks::Dialogue> BattleModeHooks::BeginDialogue(const std::vector<std::string>& lines,
                                                                          bool tapping) {
  if (beginDialogue) return beginDialogue(lines, tapping);
  Missing("dialogue sequence screen", "no dialogue is shown");
  return nullptr;
}

std::optional<bool> BattleModeHooks::GuildWarRivalHidden(int32_t player) {
  if (guildWarRivalHidden) return guildWarRivalHidden(player);
  Missing("guild war rival list", "no rival is hidden");
  return std::nullopt;
}

std::string BattleModeHooks::Nickname(int32_t player) {
  if (nickname) return nickname(player);
  Missing("player brief cache", "nicknames are empty");
  return {};
}

std::string BattleModeHooks::GuildName(int32_t guild) {
  if (guildName) return guildName(guild);
  Missing("guild info cache", "guild names are empty");
  return {};
}

void BattleModeHooks::Reset() {
  campaignChapterCleared = nullptr;
  xenoChapterCleared = nullptr;
  guildChapterCleared = nullptr;
  beginDialogue = nullptr;
  guildWarRivalHidden = nullptr;
  nickname = nullptr;
  guildName = nullptr;
  Absent().Reset();
}
