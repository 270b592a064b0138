#pragma once
// NewcomerDaysPanel: the newcomer login panels that give each day its own claim button
// (the events hub's panel and the classic panel). One day object "Day{0}" per reward row,
// searched anywhere below the panel, each with its reward, its claimed overlay and its
// claim button, shown on the one day that can be claimed today; the next-day banner
// ("BannerNext") until more than one day is claimed, the seven-day banner ("BannerSeven")
// after, each with its invitation in "Caption".
//
// The panel subscribes the claim's reply (141) when it is set up and draws at its first
// frame and after each reply, never on its own. 141 has one handler at a time: the
// newcomer view set up last takes it. What a reply shows is the panel's own. Main thread
// only.

#include <vector>

#include "events/NewcomerDayEntry.h"
#include "platform/Ref.h"
#include "ui/framework/UIModule.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class GameObject;
class NetReader;

class NewcomerDaysPanel : public UIModule {
 public:
  // Binds one day entry per reward row, in row order.
  void InitDayEntry();
  // Redraws the days and the banners from the account's counters.
  void Refresh();
  // Shows the seven-day banner once more than one day is claimed, else the next-day one.
  void InitBanner();
  // Sends the claim; the server claims the next day.
  void OnButtonReceived();
  // The claim's reply: the panel's answer to it, then a redraw.
  void HandleNewComerLoginClaim(NetReader& reader);

  const std::vector<NewcomerDayEntry>& entries() const { return mEntries; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  // `name` names the panel in the log; `lastDayTooltip`: whether the last day's reward
  // shows a tooltip too.
  NewcomerDaysPanel(const char* name, bool lastDayTooltip) : mName(name), mLastDayTooltip(lastDayTooltip) {}

  void Init() override;
  void PostInit() override;
  virtual void AnswerClaim(NetReader& reader) = 0;

 private:
  const char* mName;
  bool mLastDayTooltip;
  Ref<GameObject> mBannerNext, mBannerSeven;
  std::vector<NewcomerDayEntry> mEntries;
};
