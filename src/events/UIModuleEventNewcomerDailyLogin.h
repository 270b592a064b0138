#pragma once
// UIModuleEventNewcomerDailyLogin: the newcomer login rewards as a panel (template
// Prefabs/Events/NewcomerDailyLoginPanel), for whatever template holds it: it waits
// hidden until its TransitionIn, which shows it, sets it up once and redraws it; its
// TransitionOut hides it. The layout is the classic screen's without banners: one day
// object "Day{0}" per reward row as direct children of its grid (day label, reward with
// tooltips, claimed overlay), one claim button pressable while nothing is claimed today
// and a highlight on the day to claim.
//
// It redraws at each TransitionIn and after each claim reply (141), which it answers
// with the popup box "reward_accept_complete" (the reward itself is not read). 141 has
// one handler at a time, the newcomer view set up last takes it; this panel's goes with
// it. Main thread only.

#include <vector>

#include "events/NewcomerDayEntry.h"
#include "platform/Ref.h"
#include "ui/framework/UIModule.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class Button;
class GameObject;
class NetReader;
class Text;

class UIModuleEventNewcomerDailyLogin : public UIModule {
 public:
  static void Register();

  void Init() override;
  void TransitionIn() override;
  void TransitionOut() override;
  // Redraws the days, the claim button and the highlight.
  void Refresh();
  void OnButtonClaim();
  void HandleNewComerLoginClaim(NetReader& reader);

  const std::vector<NewcomerDayEntry>& entries() const { return mEntries; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 private:
  bool mInitialized = false;
  std::vector<NewcomerDayEntry> mEntries;
  Ref<Button> mButtonClaim;
  Ref<Text> mButtonClaimLabel;
  Ref<GameObject> mHighlight;
};
