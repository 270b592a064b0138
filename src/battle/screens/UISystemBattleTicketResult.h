#pragma once
// UISystemBattleTicketResult: the popup that shows the outcome of a battle settled with a
// battle ticket instead of being fought: the player's nickname, the account section
// rolled up by the experience gained, and the rewards in a merchandise grid. Show stores
// the gain and the list and loads the additive scene "BattleTicketResult". The popup stays
// until "ButtonOK", "ButtonClose" or "Background" closes it; "ButtonAgain" does nothing.
// Main thread only.

#include <cstdint>
#include <vector>

#include "battle/screens/AccountLevelRoll.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/MerchInfo.h"
#include "ui/framework/UISystem.h"

class Animator;
class NetReader;
class Button;
class Text;
class GameObject;
class UIModuleMerchandiseListing;

class UISystemBattleTicketResult : public UISystem {
 public:
  static constexpr const char* kScene = "BattleTicketResult";
  static constexpr const char* kLevelUpScreen = AccountSection::kLevelUpScreen;
  static constexpr const char* kLevelUpScene = AccountSection::kLevelUpScene;
  static constexpr float kCloseLinger = 2.0f;

  // Stores the account experience gained and the rewards and loads the scene.
  static void Show(int32_t growthExp, std::vector<MerchInfo> merchList);
  // The rewards of a ticket use's reply (BattleUseTicket: an i16 count, then that many
  // rewards), those of one type and kind added together (heroes and gear stay apart).
  // A count beyond the bytes left throws NetReadPastEnd, as every reader does.
  static std::vector<MerchInfo> ReadTicketLoot(NetReader& reader);
  static void Register();

  void OnButtonClose();
  void OnButtonAgain() {}

  // Rolls the account section by the gain, then opens the account level-up screen when
  // the account's level is above its level before the battle, and waits for it to close.
  Routine AccountGrowth(int32_t gain);
  // Draws the account section at the previous level and experience plus the rounded share
  // t (0 to 1) of the gain, carried over the level table's rows; returns the level shown.
  int32_t RefreshAccountSection(int32_t gain, float t);

  void TransitionIn() override;
  void TransitionOut() override;

  bool growthFinished() const { return mGrowthFinished; }
  UIModuleMerchandiseListing* grid() const;

 protected:
  void Init() override;
  void PostInit() override;

 private:
  static inline int32_t mGrowthExp = 0;
  static inline std::vector<MerchInfo> mMerchList;

  bool mGrowthFinished = false;
  Ref<UIModuleMerchandiseListing> mScroll;
  Ref<Text> mName;
  AccountSection mAccount;
  Ref<Animator> mAnimator;
};
