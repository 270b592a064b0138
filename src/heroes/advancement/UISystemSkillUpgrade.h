#pragma once
// UISystemSkillUpgrade: raises one skill scroll by one level, the additive scene
// "SkillUpgrade". The player feeds it the account's stored skill experience and idle
// passive scrolls (grouped into stacks by binding, kind and level, each scroll worth its
// salvage experience scaled by the server's salvage ratio), chosen by hand through the
// stacked item consume popup or filled automatically (stored experience first, then
// rarity 1 and 2 scrolls). The screen builds the upgrade request (3440) itself; its
// reply rebuilds everything from the inventory, plays the effect and shows the surplus
// experience paid back to the account. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include <tsl/ordered_map.h>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class NetReader;
class Slider;
class StackedGear;
class StackedItem;
class StackedResource;
class Text;
class UIRuntimeSpriteHolder;

class UISystemSkillUpgrade : public AnimatedScreen {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  static constexpr const char* kSceneName = "SkillUpgrade";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kEffectSeconds = 2.5f;
  static constexpr int64_t kBoundKey = 1000000000000;
  static constexpr const char* kFodderLayout = "Window/Content/FoddersRoot/Scroll/Viewport/Layout";

  // One widget per fodder stack.
  class SkillEntry {
   public:
    SkillEntry(GameObject& root, UISystemSkillUpgrade& owner);
    ~SkillEntry();
    SkillEntry(const SkillEntry&) = delete;
    SkillEntry& operator=(const SkillEntry&) = delete;

    void Setup(std::shared_ptr<StackedGear> stock);
    // The count label and the decrease button.
    void RefreshCount();
    GameObject* root() const { return mRoot.Get(); }
    const std::shared_ptr<StackedGear>& stock() const { return mStock; }

   private:
    void OnTap();
    void OnButtonDecrease();

    Ref<GameObject> mRoot;
    UISystemSkillUpgrade* mOwner;  // owns the entry
    Ref<Text> mCount;
    std::unique_ptr<UIInfoFiller::Gear> mFiller;
    std::shared_ptr<StackedGear> mStock;
    Ref<Button> mDecrease;
  };

  // The stored-experience widget.
  class SkillExpItem {
   public:
    void Bind(GameObject* root, UISystemSkillUpgrade& owner);
    // A fresh stack of the account's stored experience, nothing chosen.
    void Reset(int32_t skillExp);
    void RefreshCount();
    const std::shared_ptr<StackedResource>& stack() const { return mStackedExp; }

   private:
    void OnTap();
    void OnButtonDecrease();

    Ref<GameObject> mRoot;
    Ref<Text> mCount;
    Ref<Button> mDecrease;
    UISystemSkillUpgrade* mOwner = nullptr;
    std::shared_ptr<StackedResource> mStackedExp;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemSkillUpgrade();
  ~UISystemSkillUpgrade() override;

  static void Show(GearPtr skill);

  // The scroll's maximum level from the server's skill rules; 0 for a rarity outside 1-5.
  static int32_t MaxSkillLevel(const Wrapper::Gear& skill);
  // The experience one fodder scroll gives before the salvage ratio.
  static int32_t SkillExpCalc(const Wrapper::Gear& skill);
  // Unbound before bound, then lower rarity, lower level, smaller kind.
  static int SkillComparer(const Wrapper::Gear& lhs, const Wrapper::Gear& rhs);

  // Recomputes the experience chosen and returns what is still missing.
  int32_t RefreshExp();
  void OnButtonFill();
  void OnButtonUpgrade();
  // Reply 3440: the scroll's new level and the experience paid back.
  void HandleSkillUpgrade(NetReader& reader);

  int32_t requireExp() const { return mRequireExp; }
  bool reachMax() const { return mReachMax; }
  const tsl::ordered_map<int64_t, std::shared_ptr<StackedGear>>& skills() const { return mSkills; }
  const SkillExpItem& expItem() const { return mExpItem; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionOut() override;

 private:
  void InitSkillsInStock();
  void RefreshInfo();
  void RefreshStockItems();
  void OpenConsumePopup(const std::shared_ptr<StackedItem>& stack);
  // Stored experience chosen plus the scaled value of the scrolls chosen.
  int64_t ChosenExp() const;
  int32_t NextLevelCost() const;
  void RequestPawnSkillUpgrade();
  Routine ResultSequence(int32_t payback);
  void OnButtonClose();

  static inline GearPtr mSkill;

  tsl::ordered_map<int64_t, std::shared_ptr<StackedGear>> mSkills;
  std::vector<std::unique_ptr<SkillEntry>> mSkillEntries;
  SkillExpItem mExpItem;
  int32_t mRequireExp = 0;
  bool mReachMax = false;
  Ref<GameObject> mEffect;
  Ref<GameObject> mTemplate;
  Ref<Slider> mExp;
  Ref<Text> mExpValue;
  Ref<Button> mUpgrade;
  std::unique_ptr<UIInfoFiller::Gear> mThumbnail;
};
