#pragma once
// BattleModeHooks: the points where the battle modes reach parts of the client that sit
// above the battle libraries or have not been built yet: the campaign, Xeno and guild
// campaign caches (cleared chapters), the dialogue sequence screen, the guild war cache
// and the caches of other players' briefs and other guilds. The owning part installs its
// function when it starts; tests install fakes. An absent hook logs once what could not
// be done and the mode goes on with the default given here. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
  static inline std::function<bool(int32_t chapter)> campaignChapterCleared;
  static inline std::function<bool(int32_t chapter)> xenoChapterCleared;
  static inline std::function<bool(int32_t chapter)> guildChapterCleared;
  // Starts a dialogue sequence of localisation keys; tapping advances it when allowed.
  // Default: no dialogue is shown.
  static inline std::function<std::unique_ptr<Dialogue>(const std::vector<std::string>& lines, bool tapping)>
      beginDialogue;
  // Whether the guild war rival with this player is hidden; none when no rival names the
  // player. Default: none.
  static inline std::function<std::optional<bool>(int32_t player)> guildWarRivalHidden;
  // Another player's nickname and another guild's name. Default: empty.
  static inline std::function<std::string(int32_t player)> nickname;
  static inline std::function<std::string(int32_t guild)> guildName;

  // Run the hook or its default.
  static bool CampaignChapterCleared(int32_t chapter);
  static bool XenoChapterCleared(int32_t chapter);
  static bool GuildChapterCleared(int32_t chapter);
  static std::unique_ptr<Dialogue> BeginDialogue(const std::vector<std::string>& lines, bool tapping);
  static std::optional<bool> GuildWarRivalHidden(int32_t player);
  static std::string Nickname(int32_t player);
  static std::string GuildName(int32_t guild);

  // Every hook back to its default and every missing hook logged again; for tests.
  static void Reset();
};
