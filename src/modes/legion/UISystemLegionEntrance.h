#pragma once
// UISystemLegionEntrance: the Legion season's front page, the additive scene
// "LegionEntrance": the catalog's banner, the countdown to the season's start or end, the
// player's Legion coins, the catalog's buffs and debuffs by hero class, and the shop,
// battle and guide buttons. Its battle button leads a participant to the season map
// (UISystemLegionMain) and has anyone else enlist heroes first through the multi-hero
// selector; the enlisting's reply (2200) assembles the default active team and opens
// the map.
//
// Before it shows, a schedule that has ended or a mode that is closed is asked for again
// behind the input blocker; a server that stays silent ends the wait with a notice and
// the screen goes. A mode still closed after the answer shows "legion_closed", whose OK
// returns to the mode selection; a season that ends while the page is open does the same
// at once. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "model/LegionSchedule.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class NetReader;
class Text;
namespace Wrapper {
class Pawn;
}

class UISystemLegionEntrance : public AnimatedScreen {
 public:
  static constexpr const char* kTypeName = "UISystemLegionEntrance";
  static constexpr const char* kSceneName = "LegionEntrance";
  static constexpr const char* kBannerBundle = "banner";
  static constexpr const char* kBannerAsset = "Legion_Banner_{0}";
  static constexpr float kTickInterval = 0.5f;
  // A gap above this many seconds reads in days and hours, one at or below it in colons.
  static constexpr int64_t kColonFormLimit = 86399;

  // What the time section shows at a moment of the season.
  struct TimeView {
    std::string noticeKey;  // "" once the season has ended
    int64_t countdown = 0;  // seconds; meaningless once ended
    bool battleEnabled = false;
    bool ended = false;
  };
  // Up to the start (start included) the start countdown with the battle refused; up to
  // the end (end included) the end countdown with the battle open; after it nothing.
  static TimeView TimeAt(int64_t now, const DataStructure::LegionSchedule& schedule);
  // TimeSpanString above kColonFormLimit seconds, TimeSpanStringColon at or below.
  static std::string CountdownText(int64_t span);

  static void Show();

  void OnButtonBattle();
  void OnButtonShop();
  void OnButtonGuide();
  void OnButtonClose();

  // ---- Read back by tests
  bool prepared() const { return mPrepared; }
  const std::vector<Ref<GameObject>>& buffEntries() const { return mBuffEntries; }

  static void Register();

 protected:
  float tickInterval() const override { return kTickInterval; }
  Routine Preparation() override;
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void BackToFocus(UISystem* prev) override;

 private:
  void RefreshBanner();
  void RefreshTime();
  void RefreshCoins();
  void RefreshBuffSection();
  void SetBattleInteractable(bool on);
  void OnPawnSelected(const std::vector<std::shared_ptr<Wrapper::Pawn>>& pawns);
  void HandleLegionParticipate(NetReader& reader);
  // The tray's Adventure action: back to the mode selection, once.
  void ReturnToModeSelection();

  bool mPrepared = false;
  bool mReturned = false;
  bool mClosedNotice = false;  // "legion_closed" is up: its OK returns
  int mBattleState = -1;       // the battle button's applied interactable flag; -1 before the first
  Ref<GameObject> mBannerRoot;
  Ref<GameObject> mBanner;
  Ref<Text> mNotice;
  Ref<Text> mCountdown;
  Ref<Text> mCoins;
  Ref<Button> mButtonBattle;
  Ref<GameObject> mBuffTemplate;
  Ref<GameObject> mDebuffTemplate;
  std::vector<Ref<GameObject>> mBuffEntries;
};
