#pragma once
// UISystemGuildLeaderboard: the guild leaderboards (additive scene "GuildLeaderboard"), a
// window over the guild hub opened by its leaderboard entry through its type name. Two
// boards behind a tab bar: the guild campaign board (reply 2061: guilds by their first
// clears of campaign chapters, in the order the server sends them) and the guild war
// board (reply 2062: guilds by war score, higher first, equal scores by the earlier
// time). Each row shows the rank, the guild through the guild filler (its name escaped
// there) once GuildInfoCache knows it, and the chapter with its first-clear date or the
// score. The screen asks for both boards as it opens and shows once the war board is in;
// a server silent for the wait's limit closes it (the player is told). Each reply adds
// its rows once; a campaign board that comes after the war board fills the open screen.
// Counts the reply cannot hold are refused as a broken message. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/GuildChapterAchievement.h"
#include "model/GuildWarHistoryRecord.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class NetReader;
class Text;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Guild;
}

class UISystemGuildLeaderboard : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "GuildLeaderboard";
  static constexpr float kCloseLinger = 2.0f;

  // What both boards' rows share: the rank and the guild, filled when its info is known.
  class BoardRow {
   public:
    BoardRow(GameObject& root, UIRuntimeSpriteHolder* sprites);
    virtual ~BoardRow();
    BoardRow(const BoardRow&) = delete;
    BoardRow& operator=(const BoardRow&) = delete;

    GameObject* root() const { return mRoot.Get(); }
    const std::shared_ptr<UIInfoFiller::Guild>& filler() const { return mFiller; }

   protected:
    void Setup(int32_t guild, int32_t rank);

    Ref<GameObject> mRoot;
    std::shared_ptr<UIInfoFiller::Guild> mFiller;
  };

  class ChapterLeaderboardEntry : public BoardRow {
   public:
    using BoardRow::BoardRow;
    void Setup(const DataStructure::GuildChapterAchievement& record, int32_t rank);
  };

  class WarLeaderboardEntry : public BoardRow {
   public:
    using BoardRow::BoardRow;
    void Setup(const DataStructure::GuildWarHistoryRecord& record, int32_t rank);
  };

  Ref<UIRuntimeSpriteHolder> mSpritesHolder;  // the flag sprites, set in the scene

  UISystemGuildLeaderboard();

  static void Show();
  static void Register();

  // The war board's order: higher score first, equal scores by the earlier time.
  static void SortWarBoard(std::vector<DataStructure::GuildWarHistoryRecord>& records);
  // "guild_rank" with the rank.
  static std::string RankText(int32_t rank);

  void OnTabChange(int index);
  void OnButtonClose();

  // ---- Read-outs ------------------------------------------------------------------------
  bool loaded() const { return mLoaded; }
  const std::vector<std::unique_ptr<ChapterLeaderboardEntry>>& chapterRows() const { return mChapterRows; }
  const std::vector<std::unique_ptr<WarLeaderboardEntry>>& warRows() const { return mWarRows; }

 protected:
  void Init() override;
  void PostInit() override;
  Routine Preparation() override;

 private:
  // One board's section: its empty notice, row root and hidden row template.
  struct Section {
    Ref<GameObject> mRoot;
    Ref<GameObject> mNoRecord;
    Ref<GameObject> mContent;
    Ref<GameObject> mTemplate;
    bool mFilled = false;
  };
  static Section FindSection(GameObject& screen, const std::string& path);
  // A fresh row object under the section's root, or null when the layout lacks one.
  GameObject* NewRow(Section& section, int32_t rank);
  static void FinishSection(Section& section, std::size_t rows);

  void HandleChapterBoard(NetReader& reader);
  void HandleWarBoard(NetReader& reader);

  Ref<UIModuleTabBar> mTabBar;
  Section mChapter;
  Section mWar;
  bool mLoaded = false;
  bool mGaveUp = false;
  std::vector<std::unique_ptr<ChapterLeaderboardEntry>> mChapterRows;
  std::vector<std::unique_ptr<WarLeaderboardEntry>> mWarRows;
};
