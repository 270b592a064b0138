#pragma once
// UISystemEventNewcomerDaily: the classic newcomer login screen (additive scene
// "EventNewcomerDaily"), opened only once the first tutorial guides are finished. The
// window's grid holds one day object "Day{0}" per reward row as its direct children, each
// with its day label, its reward (tooltips on every day) and its claimed overlay; one
// claim button below, pressable while nothing is claimed today; a highlight on the day to
// claim. The banner (next-day, or seven-day once more than one day is claimed) and its
// text are chosen once when the screen is set up and stay while it is open.
//
// The screen draws at its first frame and after each claim reply (141, the reward shown
// in the collected-loot popup). 141 has one handler at a time, the newcomer view set up
// last takes it; this screen's goes with it. The background and the close button close
// the screen. Main thread only.

#include <vector>

#include "events/NewcomerDayEntry.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class Button;
class GameObject;
class NetReader;
class Text;

class UISystemEventNewcomerDaily : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "EventNewcomerDaily";
  static constexpr float kCloseLinger = 2.0f;

  // Opens the screen, or nothing before the first guides are finished.
  static void Show();
  static void Register();

  // Redraws the days, the claim button and the highlight.
  void Refresh();
  void OnButtonClaim();
  void OnButtonClose();
  void HandleNewComerLoginClaim(NetReader& reader);

  const std::vector<NewcomerDayEntry>& entries() const { return mEntries; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void InitDayEntry();
  void InitBanner();

  std::vector<NewcomerDayEntry> mEntries;
  Ref<Button> mButtonClaim;
  Ref<Text> mButtonClaimLabel;
  Ref<GameObject> mHighlight, mBannerNext, mBannerSeven;
  Ref<Text> mBannerText;
};
