#pragma once
// UISystemPawnAid: the hero aid, the additive scene "PawnAid". Four aid slots show the own
// heroes the account lends to other players for their fetters. A tap on a slot opens the
// hero picker over the own heroes not lent yet and asks the server to lend the chosen one
// in that slot; a slot's remove button, once confirmed, asks to take its hero back. The
// server keeps the lending state: the aid notification updates the player cache, and a
// reply of 0 redraws the screen 0.2 s later; another code is shown to the player. The
// close button goes back to the fetter list. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class NetReader;
class Text;
class UIRuntimeSpriteHolder;

class UISystemPawnAid : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  static constexpr const char* kSceneName = "PawnAid";
  static constexpr int32_t kSlotCount = 4;
  static constexpr float kCloseLinger = 0.3f;
  static constexpr float kRequestDelay = 0.2f;

  class AidEntry {
   public:
    AidEntry(UISystemPawnAid& owner, GameObject* root, int16_t slot, PawnPtr pawn);
    ~AidEntry();
    void Refresh();
    void Destroy();
    // Asks to confirm, then takes the slot's hero out of aid.
    void OnButtonRemove();
    GameObject* root() const { return mRoot.Get(); }
    int16_t slot() const { return mSlot; }
    const PawnPtr& pawn() const { return mPawn; }

   private:
    int16_t mSlot = 0;
    PawnPtr mPawn;
    UISystemPawnAid& mOwner;
    Ref<GameObject> mRoot, mRemove;
    Ref<Text> mName;
    std::unique_ptr<UIInfoFiller::Pawn> mFiller;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemPawnAid();
  ~UISystemPawnAid() override;

  static void Show();
  void Refresh();
  // Opens the hero picker to lend a hero in the slot.
  void OnTapped(int16_t slot);
  void PawnSelectorCallback(const std::vector<PawnPtr>& selection);
  // Whether the picker lists the hero: any own hero not already lent.
  static bool FodderFilter(const PawnPtr& pawn);
  // i16 result of a lending or a withdrawal.
  void HandlePawnAidOwnerUpdate(NetReader& reader);
  void HandlePawnAidOwnerRemove(NetReader& reader);

  int16_t selectedSlot() const { return mSelectedSlot; }
  const std::array<PawnPtr, kSlotCount>& aidPawns() const { return mAidPawn; }
  const std::vector<std::unique_ptr<AidEntry>>& entries() const { return mEntries; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void HandleResult(int16_t result);
  void OnButtonClose();

  std::array<PawnPtr, kSlotCount> mAidPawn;
  int16_t mSelectedSlot = 0;
  std::vector<std::unique_ptr<AidEntry>> mEntries;
  Ref<Text> mAidCount;
  Ref<GameObject> mList, mTemplate;
};
