#pragma once
// UIModuleEventsDailyLogin: the monthly daily login panel of the events hub (template
// Prefabs/Events/DailyLoginPanel, nested in the hub's scene). It shows the cycle of the
// device's local calendar month from DailyLoginRewardTable: the cycle's featured hero
// (portrait and name) and one entry per day, a day of reward type 1 made from the highlighted
// template, every other from the normal one.
//
// The account keeps the claim position as cycle x 100 + days claimed in that cycle and
// the day of service of the last claim. Days already claimed in this month's cycle wear
// the claimed mask; while today's claim is not made the next day is claimable: its
// marker, its bubble and its own button, which sends the claim (197, input blocked until
// the reply). A position of another cycle counts as nothing claimed yet in this one. The
// reply is read only by this panel, and only while it lives: it stores both fields in
// the account record, shows the claimed day's reward in the collected-loot popup when
// the position names a day of a cycle, and redraws. A month without a cycle draws
// nothing. The panel draws when first shown and after each reply. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "tables/DailyLoginRewardTable.h"
#include "ui/framework/UIModule.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class GameObject;
class NetReader;
class RawImage;
class Text;

class UIModuleEventsDailyLogin : public UIModule {
 public:
  // One day of the cycle: its widget and the parts the refresh shows or hides.
  struct Entry {
    int32_t mIndex = 0;  // the day, from 0
    std::shared_ptr<DailyLoginRewardTable::Data0> mData;
    Ref<GameObject> mRoot, mClaimedMask, mClaimable, mBubbleRoot;
  };

  // The additive scene of the classic daily login screen.
  static void Show();
  static void Register();

  // Reads this month's cycle and the next day to claim from the account record.
  void UpdateCurCyc();
  // Draws the cycle again from the caches; nothing without this month's cycle.
  void Refresh();
  void HandleDailyLoginClaim(NetReader& reader);

  const std::shared_ptr<DailyLoginRewardTable::Data>& curCycData() const { return mCurCycData; }
  int32_t curDay() const { return mCurDay; }
  const std::vector<Entry>& entries() const { return mEntries; }

  bool doTooltips = true;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void BuildEntry(int32_t index, const std::shared_ptr<DailyLoginRewardTable::Data0>& day);
  void RefreshEntry(const Entry& entry);
  void OnButtonEntry(int32_t index);

  std::shared_ptr<DailyLoginRewardTable::Data> mCurCycData;
  int32_t mCurDay = 1;
  std::vector<Entry> mEntries;

  Ref<RawImage> mPortrait;
  Ref<Text> mHeroName;
  Ref<GameObject> mLayout, mTemplateNormal, mTemplateHighlight;
};
