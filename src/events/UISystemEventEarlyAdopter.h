#pragma once
// UISystemEventEarlyAdopter: the classic early-adopter event screen (additive scene
// "EventEarlyAdopter") for accounts made before the early-stage quest event began. It
// shows the event's first quest and tier set through EarlyAdopterQuestsView: the
// groups of "Window/Groups" (never locked), every quest of the selected group with its
// claimed mask and claimable glow, the three chests (closed, open or locked) along the
// point slider, and the time left in "Window/Countdown", redrawn every 0.32 s.
//
// A tap on a claimable quest claims it (146); a chest opens its preview, whose accept
// claims the tier (147). Once the event window has closed both answer
// "daily_quest_outdated" and send nothing. The replies show "reward_accept_complete" and
// redraw the entries in place and the tiers. 146 and 147 are the screen's while it is
// their latest subscriber and open. The background and the close button close it.
// Main thread only.

#include <memory>

#include "events/EarlyAdopterQuestsView.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class NetReader;
class Text;

class UISystemEventEarlyAdopter : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "EventEarlyAdopter";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kTickInterval = 0.32f;

  static void Show();
  static void Register();

  void OnButtonClose();
  void HandleEventEarlyAdopterAcceptQuestReward(NetReader& reader);
  void HandleEventEarlyAdopterAcceptTierReward(NetReader& reader);

  const EarlyAdopterQuestsView& view() const { return *mView; }
  EarlyAdopterQuestsView& view() { return *mView; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  float tickInterval() const override { return kTickInterval; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void RefreshCountdown();

  std::unique_ptr<EarlyAdopterQuestsView> mView;
  Ref<Text> mCountdown;
};
