#pragma once
// UISystemPawnLimitBreakPointAllocator: spends a hero's earned limit-break points on its
// four primary attributes (vitality, strength, dexterity, wisdom) and, for the server's
// price, takes every allocated point back. The additive scene
// "PawnLimitBreakPointAllocator". Points chosen here stay pending on the screen until
// the confirm button sends them (request 58, whose reply closes the screen); a reset
// (request 59) refreshes the values the hero view then holds, pending points kept. The
// hero's allocated points change only through the account cache's hero updates.
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class NetReader;
class Text;

class UISystemPawnLimitBreakPointAllocator : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "PawnLimitBreakPointAllocator";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int kAttributeCount = 4;

  UISystemPawnLimitBreakPointAllocator();
  ~UISystemPawnLimitBreakPointAllocator() override;

  // Stores the hero id and loads the scene.
  static void Show(int32_t pawnID);
  static int32_t pawnID() { return mPawnID; }

  int32_t remainingPoints() const { return mRemainingPoints; }
  int32_t pendingPoints(int index) const;

  // Steps of an entry's increment and decrement buttons (index 0 to 3).
  void Increase(int index);
  void Decrease(int index);

  // Reply 58: the allocation was taken; the screen closes.
  void HandlePawnLimitBreakAllocate(NetReader& reader);
  // Reply 59: the points were taken back; the values are read again.
  void HandlePawnLimitBreakReallocate(NetReader& reader);

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  struct AttributeEntry {
    int index = 0;
    int32_t mAllocatedNumber = 0;
    Ref<Text> number;
    Ref<Text> pending;
  };

  void RefreshCurrentValues();
  void RefreshRemainingPoints();
  void OnButtonConfirm();
  void OnButtonReset();
  void OnButtonClose();

  static inline int32_t mPawnID = 0;

  std::shared_ptr<Wrapper::Pawn> mPawn;
  int32_t mRemainingPoints = 0;
  std::array<AttributeEntry, kAttributeCount> mAttributeEntries{};
  std::string mResetPriceText;
  Ref<Text> mRemainLabel;
  Ref<Text> mResetPrice;
};
