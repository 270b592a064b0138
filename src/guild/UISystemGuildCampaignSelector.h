#pragma once
// UISystemGuildCampaignSelector: the guild's boss chapters in challenge order (additive
// scene "GuildCampaignSelector"), opened by the hub's campaign entry once the server's
// chapter check agrees, and by the return from a chapter battle whose boss fell. Each
// entry shows the chapter's banner and title and whether it is cleared, locked (its
// prerequisite is not cleared) or its first-clear reward taken. The first chapter not
// cleared is highlighted and scrolled to the middle. A cleared chapter opens its damage
// history, any other the chapter screen. The screen is built anew each time it opens.
//
// The last chapter battle's result is announced once per player on this device
// (CheckLastBattle, also run by the chapter screen): the announced timestamp is stored
// under "guild_chapter_time_{0}" and only ever raised. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tables/GuildChapterTable.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class Button;
class GameObject;
class ScrollRect;
class Text;
class UIModuleGridAnimation;
class UISystemPopupBox;
enum class GuildLeaveCause : int16_t;

class UISystemGuildCampaignSelector : public AnimatedScreen {
 public:
  static constexpr const char* kTypeName = "UISystemGuildCampaignSelector";
  static constexpr const char* kSceneName = "GuildCampaignSelector";
  static constexpr const char* kLastBattleKey = "guild_chapter_time_{0}";
  static constexpr float kCloseLinger = 2.0f;

  class Entry {
   public:
    using Callback = std::function<void(int32_t chapter)>;
    Entry(GameObject& root, int32_t chapter, Callback select, Callback detail);

    void Refresh();
    void SetHighlight(bool on);
    // Cleared chapters are never locked; a missing row always is.
    static bool IsLocked(const GuildChapterTable::Data* row, int32_t chapter);

    int32_t chapter() const { return mChapter; }
    bool locked() const { return mLocked; }
    GameObject* root() const { return mRoot.Get(); }

   private:
    Ref<GameObject> mRoot;
    int32_t mChapter = 0;
    std::shared_ptr<GuildChapterTable::Data> mData;
    bool mLocked = true;
    Callback mSelect;
    Callback mDetail;
  };

  // A pop-up notice over the list.
  class NoticePopup {
   public:
    static constexpr float kHideDelay = 0.5f;
    NoticePopup() = default;
    explicit NoticePopup(GameObject* widget);
    void Note(const std::string& text);
    void Close();
    bool active() const { return mActive; }

   private:
    Ref<GameObject> mWidget;
    Ref<Animator> mAnimator;
    Ref<Text> mContent;
    bool mActive = false;
  };

  static void Show();
  static void Register();
  // Announces the last chapter battle's result once; see the header comment.
  static void CheckLastBattle();
  // A popup box with OK only; null when it cannot be built.
  static UISystemPopupBox* ShowOkPopup(const std::string& text);

  // The member's position allows opening guild boss battles.
  static bool HasPermission();
  // The first chapter in challenge order that is not cleared; 0 when all are.
  static int32_t PreSelectChapter();
  // The vertical scroll position (1 top, 0 bottom) that centres entry `index` of `count`
  // entries `height` tall, `spacing` apart, in a viewport `viewport` tall.
  static float CenteredScrollPosition(int index, int count, float viewport, float spacing, float height);

  void Note(const std::string& text) { mNoticePopup.Note(text); }
  void SelectChapter(int32_t chapter);
  void OnChapterSelected(int32_t chapter);
  void OnChapterDetailButtonClicked(int32_t chapter);
  void OnButtonClose();

  // ---- Read-outs ------------------------------------------------------------------------
  int32_t selectedChapter() const { return mSelectedChapter; }
  const std::vector<std::unique_ptr<Entry>>& entries() const { return mChapterEntries; }
  float scrollPosition() const;

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void AdjustScrollForSelectedEntry();
  void OnLeaveGuild(GuildLeaveCause cause);

  Ref<ScrollRect> mScroll;
  Ref<GameObject> mContent;
  Ref<GameObject> mTemplate;
  Ref<UIModuleGridAnimation> mGrid;
  std::vector<std::unique_ptr<Entry>> mChapterEntries;
  int32_t mSelectedChapter = 0;
  NoticePopup mNoticePopup;
};
