#pragma once
// UISystemTarotCardReward: the tarot draw's prize popup, the additive scene
// "TarotCardReward": the prizes in draw order with their amounts, faded in on the grid;
// OK runs the optional accept callback and closes. While another screen covers it, it
// moves out of the way and comes back when it regains focus. Main thread only.
//
//   UISystemTarotCardReward::Show(prizes);

#include <functional>
#include <vector>

#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "ui/framework/UISystem.h"

class Text;
class UIModuleGridAnimation;
class UIModuleMerchandiseListing;

class UISystemTarotCardReward : public UISystem {
 public:
  static constexpr const char* kSceneName = "TarotCardReward";

  // Keeps the list for the popup and loads its scene.
  static void Show(std::vector<MerchInfo> prizes);
  static const std::vector<MerchInfo>& prizes() { return mMerchList; }
  // Run once when the popup is accepted; cleared by Show.
  static inline std::function<void()> OnClickAccept;

  void OnButtonOK();
  bool outOfView() const { return mOutOfView; }

  UISystemTarotCardReward();
  ~UISystemTarotCardReward() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;
  void OutOfView() override;
  void BackToFocus(UISystem* prev) override;

 private:
  static inline std::vector<MerchInfo> mMerchList;
  Ref<Text> mTitle;
  Ref<UIModuleMerchandiseListing> mListing;
  Ref<UIModuleGridAnimation> mGridAnimation;
  bool mOutOfView = false;
};
