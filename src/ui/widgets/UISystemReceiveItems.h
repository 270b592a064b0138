#pragma once
// UISystemReceiveItems: the popup listing the rewards just received, made from the
// template "Prefabs/Common/ReceiveItems" (object "ReceiveItems"). Valuable entries
// (1,000 gold or more, 55 summon scrolls or more) light their "CircleLightEffect". A
// tap anywhere, or the countdown of autoCloseInterval seconds of game time, closes it
// (linger 2) once; a second trigger is ignored. Several popups may be open at once,
// each on its own; the newest is on top.
//
//   UISystemReceiveItems::Show(rewards, 1.5f);
//
// Main thread only.

#include <vector>

#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class Image;
class RectTransform;
class UIModuleMerchandiseListing;
class UIRuntimeSpriteHolder;

class UISystemReceiveItems : public AnimatedScreen {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Common/ReceiveItems";
  // The interval every reward flow passes.
  static constexpr float kAutoCloseInterval = 1.5f;
  // The window's height beyond the list's: the header inside the window above the list,
  // and the bottom margin.
  static constexpr float kWindowMargin = 154.0f;

  // Opens the popup with the rewards (Nothing entries are not shown). Null (logged)
  // when the template cannot be built.
  static UISystemReceiveItems* Show(std::vector<MerchInfo> rewards, float autoCloseInterval);
  // Items the server hands out on their own (a message naming them) open the popup.
  static void InstallReceivedItemsPresenter();

  const std::vector<MerchInfo>& rewards() const { return mRewards; }
  Ref<UIRuntimeSpriteHolder> uIRuntimeSpriteHolder;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  Routine Countdown(float seconds);
  void OnTap();
  void Resize();

  std::vector<MerchInfo> mRewards;
  Ref<UIModuleMerchandiseListing> mUIModuleMerchandiseListing;
  Ref<Button> mInputBlocker;
  Ref<Image> mBg;
};
