#pragma once
// UISystemRealmReviveAlly: the revive spring's window, the additive scene
// "RealmReviveAlly". It lists the run's fallen recruited heroes; the player picks up to
// the server's brigade size of them, one per hero kind, each picked one marked by a
// highlight, and the cost line follows: the run level's price per hero times the count.
// OK asks the server to revive them (1042) and closes; with nobody picked it just
// closes, and when the run currency falls short the shortage popup shows and the window
// stays. The spring handles the server's answer. The Maze and Explore open it too; it
// always works on the Realm run. Main thread only.
//
//   UISystemRealmReviveAlly::Show();

#include <cstdint>

#include "platform/Ref.h"
#include "ui/widgets/HeroPickerPopup.h"

class Text;

class UISystemRealmReviveAlly : public HeroPickerPopup {
 public:
  static constexpr const char* kSceneName = "RealmReviveAlly";
  static constexpr const char* kPriceKey = "realm_revive_ally_price";

  static void Show();

  void OnTapPawn(const PawnPtr& pawn);
  void OnButtonConfirm();
  void OnButtonClose();

  int32_t maxSelection() const { return mMaxSelection; }
  // The price of the picked heroes.
  int32_t price() const { return mPrice; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void RefreshPrice();

  int32_t mPrice = 0;
  Ref<Text> mCostDesc;
  Ref<Text> mCostLabel;
};
