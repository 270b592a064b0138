#pragma once
// UIModuleBountyRefresh: the bounty board's refresh confirmation ("RefreshModule"). It
// shows the price of replacing every slot still waiting for heroes, 50 of the premium
// currency (Money1) per slot, and on OK sends BountyTaskRefresh (6063) when the balance
// covers it; a short balance opens the popup box whose OK leads to the premium-currency
// purchase. The price is computed on each refresh of the panel. Main thread only.

#include <cstdint>
#include <memory>

#include "hub/BountyPanel.h"
#include "platform/Ref.h"

class Text;
class UISystemBountyTask;
namespace UIInfoFiller {
class Merchandise;
}

class UIModuleBountyRefresh : public BountyPanel {
 public:
  void SetOwner(UISystemBountyTask* board);
  void Refresh() override;
  void OnButtonRefresh();
  void OnButtonClose() { TransitionOut(); }

  int32_t refreshPrice() const { return mRefreshPrice; }

  UIModuleBountyRefresh();
  ~UIModuleBountyRefresh() override;
  static void Register();

 protected:
  void Init() override;

 private:
  Ref<UISystemBountyTask> mOwner;
  Ref<Text> mLabelPrice;
  std::unique_ptr<UIInfoFiller::Merchandise> mInfoFiller;
  int32_t mRefreshPrice = 0;
  bool mInitialized = false;
};
