#pragma once
// UIModuleMonthCard: the month card tab of the recharge offers hub (template
// "Prefabs/Recharge/MonthCardPanel"), the normal card (id 1) and the special card (id 2)
// side by side under "Cards/Normal" and "Cards/Special". Each cell shows the card's days
// (left while active, else the days it runs), the points it needs, its daily and total
// reward, the points gathered against those needed, and the receive button: an inactive
// card's button opens the gold purchase popup, an active card's receives today's reward
// (6022, input blocked until the reply) once per service day.
//
// The cells draw from LocalPlayer::monthCard() and MonthCardTable; a card missing from
// either leaves its cell as the template drew it. The panel draws when it first shows,
// after each receive reply (the granted reward goes to the collected-loot popup) and
// whenever the hub passes on a month card update. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class Button;
class GameObject;
class NetReader;
class Slider;
class Text;
namespace DataStructure {
class MonthCardData;
}

class UIModuleMonthCard : public UIModule {
 public:
  static constexpr int32_t kNormalCard = 1;
  static constexpr int32_t kSpecialCard = 2;

  // One card's cell: its labels, its progress bar and its receive button.
  class CardCell {
   public:
    CardCell(GameObject* root, int32_t cardId);
    void Refresh();
    void OnButtonReceived();
    int32_t cardId() const { return mCardId; }

    Ref<Text> mDays, mCondition, mDailyReward, mTotalReward, mProgressValue, mButtonLabel;
    Ref<Slider> mProgress;
    Ref<Button> mButton;
    Ref<GameObject> mBubble;

   private:
    int32_t mCardId = 0;
  };

  // Redraws both cells from the caches.
  void Refresh();
  // The account's card of the id (the first of the list), or null.
  static const DataStructure::MonthCardData* GetCardData(int32_t cardId);
  // The cell of the card id, or null.
  CardCell* cell(int32_t cardId);

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void HandleMonthCardReceive(NetReader& reader);

  Ref<GameObject> mNormalRoot, mSpecialRoot;
  std::vector<CardCell> mCells;
};
