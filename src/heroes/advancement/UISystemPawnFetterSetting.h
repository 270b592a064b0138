#pragma once
// UISystemPawnFetterSetting: one fetter, the additive scene "PawnFetterSetting". Its
// member slots show the heroes placed in the account's group of the fetter (own heroes or
// heroes other players lend), each with a bubble while a better candidate exists; its
// conditions show how many members reach each needed rarity and the buff each grants; its
// portraits stand where the fetter row places them, grey until a member fills the slot.
// A tap on a member slot opens the hero picker over own and lent heroes of the slot's
// kind and asks the server to place the chosen one; a tap on a portrait shows the hero's
// handbook description in place of the conditions.
//
// The player cache redraws the open screen after every fetter notification; a placement
// the server accepts redraws it 0.2 s later, one it refuses shows the server's code. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "tables/PawnFetterTable.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class Button;
class GameObject;
class NetReader;
class RawImage;
class Text;
class UIRuntimeSpriteHolder;
namespace DataStructure {
class FetterBaseInstance;
}
namespace UIInfoFiller {
class Pawn;
class Player;
}  // namespace UIInfoFiller

class UISystemPawnFetterSetting : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  static constexpr const char* kSceneName = "PawnFetterSetting";
  static constexpr float kCloseLinger = 0.3f;
  static constexpr float kRefreshDelay = 0.2f;
  static constexpr const char* kGrayoutMaterial = "Materials/UI/M_ButtonGrayoutB6";

  // One condition of the fetter: its progress over the group and its buff lines.
  class PropertyEntry {
   public:
    PropertyEntry(GameObject* root, std::shared_ptr<PawnFetterTable::Data> data, int32_t condSlot);
    ~PropertyEntry();
    void Refresh();
    void Destroy();
    GameObject* root() const { return mRoot.Get(); }
    int32_t condSlot() const { return mCondSlot; }

   private:
    std::shared_ptr<PawnFetterTable::Data> mData;
    int32_t mCondSlot = 0;
    std::shared_ptr<Wrapper::Gear> mViewerGear;
    Ref<GameObject> mRoot, mIcon, mBuffTemplate;
    Ref<Text> mName, mCondition;
    std::vector<Ref<GameObject>> mBuffs;
  };

  // One member slot: the hero placed there and, for a placed hero, its owner's brief.
  class FodderEntry {
   public:
    FodderEntry(UISystemPawnFetterSetting& owner, GameObject* root, int16_t slot);
    ~FodderEntry();
    void Refresh(const DataStructure::FetterBaseInstance* member);
    void Destroy();
    GameObject* root() const { return mRoot.Get(); }
    int16_t slot() const { return mSlot; }
    const PawnPtr& pawn() const { return mPawn; }

   private:
    UISystemPawnFetterSetting& mOwner;
    int16_t mSlot = 0;
    PawnPtr mPawn;
    Ref<GameObject> mRoot, mNicknameBG, mBubbleRoot;
    std::unique_ptr<UIInfoFiller::Pawn> mPawnFiller;
    std::shared_ptr<UIInfoFiller::Player> mPlayerFiller;
  };

  // The portrait of a member slot's hero kind, where the fetter row places it.
  class PortraitEntry {
   public:
    PortraitEntry(UISystemPawnFetterSetting& owner, GameObject* root, std::shared_ptr<PawnFetterTable::Data> data,
                  int16_t pawnSlot, bool active);
    void Refresh();
    void Destroy();
    GameObject* root() const { return mRoot.Get(); }
    int16_t pawnSlot() const { return mPawnSlot; }
    bool mActive = false;
    const PawnPtr& pawn() const { return mPawn; }

   private:
    std::shared_ptr<PawnFetterTable::Data> mData;
    int16_t mPawnSlot = 0;
    PawnPtr mPawn;
    Ref<GameObject> mRoot;
    Ref<RawImage> mImage;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemPawnFetterSetting();
  ~UISystemPawnFetterSetting() override;

  // Opens the setting screen of the fetter kind (a kind of an existing row).
  static void Show(int32_t kind);
  static const std::shared_ptr<PawnFetterTable::Data>& selectedData() { return mSelectedData; }

  void Refresh();
  // Whether an own or lent hero could fill or raise the member slot.
  bool CheckBetter(int32_t slot) const;
  void OnTapPortrait(int16_t slot);
  void OnTapFodder(int16_t slot);
  // The hero picker's confirmation: places the first chosen hero in the selected slot.
  void PawnSelectorCallback(const std::vector<PawnPtr>& selection);
  // i16 result of a placement.
  void HandlePawnFetterOwnerUpdate(NetReader& reader);
  void HandlePawnFetterOtherUpdate(NetReader& reader);

  int16_t selectedSlot() const { return mSelectedSlot; }
  const std::vector<std::unique_ptr<PropertyEntry>>& properties() const { return mProperties; }
  const std::vector<std::unique_ptr<FodderEntry>>& fodders() const { return mFodders; }
  const std::vector<std::unique_ptr<PortraitEntry>>& portraits() const { return mPortraits; }

  // Higher rarity first, then higher level.
  static int FetterPawnComparer(const PawnPtr& a, const PawnPtr& b);

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void OnDestroy() override;

 private:
  void HandleUpdateResult(int16_t result);
  void OnButtonClose();
  void RefreshPortraits();

  static inline std::shared_ptr<PawnFetterTable::Data> mSelectedData;
  // The screen the player cache redraws; compared only, never dereferenced.
  static inline const UISystemPawnFetterSetting* mRedrawOwner = nullptr;

  int16_t mSelectedSlot = 0;
  std::vector<std::unique_ptr<PropertyEntry>> mProperties;
  std::vector<std::unique_ptr<FodderEntry>> mFodders;
  std::vector<std::unique_ptr<PortraitEntry>> mPortraits;

  Ref<Animator> mDescAnimator, mPropertyAnimator;
  Ref<Text> mTitle, mCaption, mPawnDesc;
  Ref<RawImage> mHeader;
  Ref<GameObject> mFrameInfo, mDescPanel, mPropertyPanel, mFodderArea, mPortraitFrame;
  Ref<GameObject> mPropertyTemplate, mFodderTemplate, mPortraitTemplate;
};
