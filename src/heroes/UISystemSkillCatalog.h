#pragma once
// UISystemSkillCatalog: every skill heroes can learn, the additive scene "SkillCatalog".
// Two tabs, ultra skills and passive skills; the ultra tab filters by hero class, both
// by a level of 1 to 3 (an ultra skill of level n has rarity n + 1, a passive skill
// rarity n). Each entry shows the skill's icon, name, description and, for an ultra
// skill, its charge requirement; its details button opens the obtain redirector.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/GearTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/EntryListParts.h"

class Button;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class ScrollRect;
class Text;
class UIModuleGridAnimation;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;

class UISystemSkillCatalog : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "SkillCatalog";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int32_t kLevelCount = 3;

  enum class Tab : int32_t { Ultra = 0, Passive = 1 };

  // One listed skill.
  class SkillEntry {
   public:
    explicit SkillEntry(GameObject& root);
    void Refresh(const std::shared_ptr<const GearTable::Data>& row);
    GameObject* root() const { return mRoot.Get(); }
    const std::shared_ptr<const GearTable::Data>& data() const { return mData; }

   private:
    Ref<GameObject> mRoot;
    Ref<RawImage> mIcon;
    Ref<Text> mName;
    Ref<Text> mDesc;
    Ref<Text> mCharge;
    std::shared_ptr<const GearTable::Data> mData;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemSkillCatalog();
  ~UISystemSkillCatalog() override;

  static void Show();

  // The GearTable skill rows the tab lists at the filters, in list order.
  static std::vector<std::shared_ptr<const GearTable::Data>> SelectSkills(Tab tab, int32_t classFilter,
                                                                          int32_t levelFilter);

  Tab tab() const { return mTab; }
  int32_t classFilter() const { return mClassFilter; }
  int32_t levelFilter() const { return mLevelFilter; }
  const std::vector<std::unique_ptr<SkillEntry>>& entries() const { return mSkillEntries; }

  void OnTabChanged(int index);
  void OnButtonFilter();
  void OnButtonLevelFilter();
  void OnButtonReturn();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void OutOfView() override;

 private:
  void RefreshList(bool resetScroll);
  void RefreshFilter();
  Routine Fill(std::vector<std::shared_ptr<const GearTable::Data>> rows);

  Tab mTab = Tab::Ultra;
  int32_t mClassFilter = 1;
  int32_t mLevelFilter = 1;
  std::vector<std::unique_ptr<SkillEntry>> mSkillEntries;
  RoutineHandle mFill;

  Ref<UIModuleTabBar> mTabBar;
  EntryListParts mList;
  Ref<Button> mButtonFilter;
  Ref<Image> mFilterIcon;
  Ref<Text> mFilterLabel;
  Ref<Button> mButtonLevelFilter;
  Ref<Text> mLevelFilterLabel;
};
