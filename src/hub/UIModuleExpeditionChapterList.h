#pragma once
// UIModuleExpeditionChapterList: the expedition screen's list of expedition chapters
// (child "ChapterList"). After creation it builds one entry per chapter of category
// Challenge, in table order, locked ones included, and fills each once: the chapter's
// name, its banner ("T_Expedition_{catalog}" of the bundle "icons/chapter/expedition"),
// the running expedition's level, the lock reason and a notification bubble. A chapter
// whose prerequisite is not cleared cannot be tapped; tapping another calls the select
// callback the screen sets. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class Button;
class GameObject;
class RawImage;
class Text;

class UIModuleExpeditionChapterList : public UIModule {
 public:
  using SelectChapterCallback = std::function<void(int32_t chapter)>;
  using CollectAllCallback = std::function<void()>;

  class ChapterEntry {
   public:
    Ref<GameObject> mRoot;
    Ref<Text> mName;
    Ref<GameObject> mLevelRoot;
    Ref<Text> mLevel;
    Ref<Text> mLockReason;
    Ref<RawImage> mBannerImage;
    Ref<Button> mButton;
    Ref<GameObject> mBubbleRoot;
    int32_t mChapter = 0;
  };

  void selectChapterCallback(SelectChapterCallback callback) { mSelectChapterCallback = std::move(callback); }
  void collectAllCallback(CollectAllCallback callback) { mCollectAllCallback = std::move(callback); }

  void SelectChapter(int32_t chapter);
  void OnButtonCollectAll();

  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;

  const std::vector<ChapterEntry>& entries() const { return mEntries; }

  static void Register();

 private:
  void Fill(ChapterEntry& entry);

  Ref<GameObject> mLayout;
  Ref<GameObject> mChapterTemplate;
  std::vector<ChapterEntry> mEntries;
  SelectChapterCallback mSelectChapterCallback;
  CollectAllCallback mCollectAllCallback;
  bool mBuilt = false;
};
