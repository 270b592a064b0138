#pragma once
// UISystemExpeditionLootCollector: the popup that lists what the player has just
// received, made from the template "Prefabs/Castle/ExpeditionLootCollector" (object
// "ExpeditionLootCollector"): a title, a grid of rewards (the merchandise grid) and an
// OK button. OK, or a tap outside the window, runs the caller's callback once and
// closes the popup (linger 2); each Show makes a popup of its own.
//
//   UISystemExpeditionLootCollector::Show(title, &rewards, [] { ... }, true);
//
// The caller's merchandise list is sorted in place (type, then kind) when asked, at
// once, and copied; stacked items are shared. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class StackedItem;
class Text;
class UIModuleGridAnimation;
class UIModuleMerchandiseListing;

class UISystemExpeditionLootCollector : public AnimatedScreen {
 public:
  using CallBack = std::function<void()>;
  static constexpr const char* kTemplatePath = "Prefabs/Castle/ExpeditionLootCollector";

  // Opens the popup over the caller's list (null shows an empty grid). Null, logged,
  // when the template cannot be built.
  static UISystemExpeditionLootCollector* Show(std::string title, std::vector<MerchInfo>* itemLoot, CallBack onAccept,
                                               bool needSort);
  // The same over stacked items, each cell showing its stack count; sorted by stack key.
  static UISystemExpeditionLootCollector* Show(std::string title,
                                               const std::vector<std::shared_ptr<StackedItem>>& stackedItems,
                                               CallBack onAccept, bool needSort);

  const std::string& title() const { return mTitleString; }
  // The merchandise the grid shows, in its order.
  const std::vector<MerchInfo>& shown() const { return mShown; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;

 private:
  static UISystemExpeditionLootCollector* Create(std::string title, CallBack onAccept, bool needSort);
  void OnButtonClose();

  Ref<Text> mTitle;
  Ref<UIModuleMerchandiseListing> mMerchListing;
  Ref<UIModuleGridAnimation> mGridAnimation;
  std::string mTitleString;
  bool mShowStacked = false;
  std::vector<std::shared_ptr<StackedItem>> mStackedItems;
  std::vector<MerchInfo> mShown;
  CallBack OnClickAccept;
  bool mNeedSort = false;
};
