#pragma once
// UISystemDailyLogin: the classic daily login screen (additive scene "DailyLogin"),
// opened by its type name from the resource panel's daily login button. It lists one
// entry per DailyLoginRewardTable row, in table order, captioned with its day and showing
// the row's first reward with its amount.
//
// The screen shows the account's newcomer login state: claimed today when the day of
// service of the last newcomer claim is today's or later. The highlight always stands on
// the first entry, in front of the entries, and so does the acquired mask once today's
// claim is made; the accept button shows while it is not, the accepted marker once it
// is. The accept button sends the newcomer login claim (141, input blocked until the
// reply); the reply says "reward_accept_complete" in a popup box and redraws. While the
// screen is open it hears 141 in front of whatever handler had it, which is back once the
// screen goes. Main thread only.

#include <cstdint>
#include <vector>

#include "net/TcpServerProxy.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class GameObject;
class NetReader;

class UISystemDailyLogin : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "DailyLogin";
  static constexpr float kCloseLinger = 2.0f;

  static void Show();
  static void Register();

  // Destroys the masks, lays the entries out again and shows the claimed state.
  void Refresh();
  void OnButtonAccept();
  void HandleNewComerLoginClaim(NetReader& reader);

  // Today's newcomer claim is made.
  static bool ClaimedToday();
  const std::vector<Ref<GameObject>>& entries() const { return mEntries; }
  const std::vector<Ref<GameObject>>& masks() const { return mMasks; }

  bool doTooltips = true;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  void Init() override;
  void PostInit() override;
  void OnDestroy() override;

 private:
  void OnButtonClose();

  std::vector<Ref<GameObject>> mEntries;
  std::vector<Ref<GameObject>> mMasks;
  Ref<GameObject> mEntryLayout, mEntryTemplate, mMaskLayout, mMaskTemplate, mHighlight, mButtonAccept, mAccepted;
  TcpServerProxy::Override mClaimOverride;
};
