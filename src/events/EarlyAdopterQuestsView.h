#pragma once
// EarlyAdopterQuestsView: the list of the early-adopter event (the first quest and tier
// set of EventEarlyAdopterTable) as its screen and its panel both show it. A plain object
// owned by its host component; it binds the host's widgets by name, lists every quest of
// the selected group (no tabs, no day locks) in the claim order, draws the three chest
// tiers along the point slider, opens the tier preview and sends the claims (146, 147).
// The host subscribes the replies and hands them to HandleQuestReply / HandleTierReply.
//
// The list is sorted when a group is selected; a quest-claim reply redraws the entries in
// the order they have, so a claimed quest keeps its place until a group is tapped again.
//
// Widgets under the host's root: "GroupTitle", "Groups" (one child per group),
// "Tiers/Chests" (three tier children), "Tiers/Points" (slider), "Tiers/Current/Label",
// "Quests/Scroll" with "Viewport/Content" and its hidden "Template". A quest entry: its
// own button, "Description", "Status", "Points/Icon", "Points/Label", "Reward" (a
// merchandise cell), and on the screen "Mask" and "Glow". A tier: "Button",
// "Button/Chest" (animator; the panel's single chest image), on the screen
// "Button/Chest/Closed", "Open" and "Locked", and "Requirement". A group: "Button",
// "Button/Highlight", "Button/Label", "Button/BubbleRoot". A root too short for its rows
// binds what it holds and logs the rest as missing. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tables/EventEarlyAdopterTable.h"
#include "tables/QuestTable.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class Animator;
class Button;
class Component;
class GameObject;
class Image;
class NetReader;
class ScrollRect;
class Slider;
class Text;
class UIModuleGridAnimation;
class UIModuleRewardPopup;

class EarlyAdopterQuestsView {
 public:
  // What the screen and the panel do differently.
  struct Options {
    const char* owner = "";   // the host's name in logs
    bool windowCheck = true;  // claims after the event window answer "daily_quest_outdated"
    bool maskAndGlow = true;  // claimed mask, claimable glow; only claimable entries usable
    bool threeChests = true;  // closed, open and locked chest images; else one sprite
    bool animateList = true;  // layout rebuild and grid animation on a new list
    bool timesSign = true;    // "x{0}" on the requirement and points labels
  };

  class GroupEntry {
   public:
    GroupEntry(GameObject* root, int index, EarlyAdopterQuestsView* owner);
    void OnTapped();
    void SetHighlighted(bool highlighted);

    int mIndex = 0;
    EarlyAdopterQuestsView* mOwner = nullptr;
    Ref<GameObject> mRoot, mHighlight, mBubbleRoot;
    Ref<Text> mCaption;
  };

  class QuestEntry {
   public:
    QuestEntry(GameObject* root, std::shared_ptr<EventEarlyAdopterTable::Quest> quest,
               std::shared_ptr<QuestTable::Data> data, EarlyAdopterQuestsView* owner);
    void Refresh();
    void OnTapped();
    // A record, its progress reached, its reward not taken.
    bool Claimable() const;
    // The record's claimed flag is set.
    bool Claimed() const;

    std::shared_ptr<EventEarlyAdopterTable::Quest> mQuest;
    std::shared_ptr<QuestTable::Data> mData;
    EarlyAdopterQuestsView* mOwner = nullptr;
    Ref<GameObject> mRoot, mMask, mGlow;
    Ref<Button> mButton;
    Ref<Text> mDescription, mStatus, mPointLabel;
    std::unique_ptr<UIInfoFiller::Merchandise> mReward;
  };

  class RewardTierEntry {
   public:
    enum class Status { Accepted = 0, Accpetable = 1, Locked = 2 };

    RewardTierEntry(GameObject* root, int16_t index, EarlyAdopterQuestsView* owner);
    void Refresh();
    void OnTapped();

    int16_t mIndex = 0;
    std::shared_ptr<EventEarlyAdopterTable::RewardTier> mData;
    Status mStatus = Status::Locked;
    EarlyAdopterQuestsView* mOwner = nullptr;
    Ref<GameObject> mRoot, mClosedChest, mOpenChest, mLockedChest;
    Ref<Image> mChest;
    Ref<Animator> mAnimator;
    Ref<Text> mRequirement;
  };

  EarlyAdopterQuestsView(Component& host, Options options);
  ~EarlyAdopterQuestsView();
  EarlyAdopterQuestsView(const EarlyAdopterQuestsView&) = delete;
  EarlyAdopterQuestsView& operator=(const EarlyAdopterQuestsView&) = delete;

  // Binds the widgets under root; the preview panel and its requirement label come from
  // the host (the panel finds them outside its own object).
  void Bind(GameObject& root, UIModuleRewardPopup* preview, Text* previewRequirement, UIRuntimeSpriteHolder* sprites);
  // One group entry per child of the group root, up to the set's highest group.
  void BindGroups();
  // Destroys the group entries and makes one from the template per group of the set.
  void BuildGroups(GameObject& groupTemplate);
  // Binds the tier entries on the first call (three children of the tier root, or three
  // instances of tierTemplate), then redraws them with the slider and the points.
  void RefreshTier(GameObject* tierTemplate = nullptr);
  void SelectGroup(int index);
  // Redraws the listed entries in their order.
  void RefreshQuestEntries();
  void OnTappedTierReward(int16_t index);
  void OnButtonAcceptTierReward();
  void ClaimQuest(int32_t kind);

  void HandleQuestReply(NetReader& reader);
  void HandleTierReply(NetReader& reader);

  const Options& options() const { return mOptions; }
  int selectedGroup() const { return mSelectedGroup; }
  int16_t selectedTier() const { return mSelectedTier; }
  const std::vector<std::unique_ptr<GroupEntry>>& groupEntries() const { return mGroupEntries; }
  const std::vector<std::unique_ptr<QuestEntry>>& questEntries() const { return mQuestEntries; }
  const std::vector<std::unique_ptr<RewardTierEntry>>& tierEntries() const { return mTierEntries; }
  const std::vector<std::shared_ptr<EventEarlyAdopterTable::Quest>>& quests() const { return mQuests; }
  Component& host() const { return *mHost; }
  UIRuntimeSpriteHolder* sprites() const { return mSprites.Get(); }
  // "x{0}" or the plain number, as the options say.
  std::string Amount(int32_t value) const;

 private:
  void ClearQuestEntries();
  void DestroyGroups();

  Component* mHost = nullptr;
  Options mOptions;
  int mSelectedGroup = 0;
  int16_t mSelectedTier = 0;
  std::vector<std::unique_ptr<GroupEntry>> mGroupEntries;
  std::vector<std::unique_ptr<QuestEntry>> mQuestEntries;
  std::vector<std::unique_ptr<RewardTierEntry>> mTierEntries;
  std::vector<std::shared_ptr<EventEarlyAdopterTable::Quest>> mQuests;

  Ref<UIRuntimeSpriteHolder> mSprites;
  Ref<Text> mGroupTitle, mCurrentPoints, mPreviewRequirement;
  Ref<GameObject> mGroupRoot, mTierRoot, mQuestTemplate, mQuestLayout;
  Ref<Slider> mPointSlider;
  Ref<ScrollRect> mQuestScroll;
  Ref<UIModuleGridAnimation> mGridAnimation;
  Ref<UIModuleRewardPopup> mPreview;
};
