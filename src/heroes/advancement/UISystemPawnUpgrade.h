#pragma once
// UISystemPawnUpgrade: the awakening screen, the additive scene "PawnUpgrade". It raises
// one owned hero's awakening tier by one, which lifts its soft level cap to the tier's
// maximum level. The panel under "AwakeningRoot" shows the next tier, the old and new
// level caps, the limit-break and rarity conditions (struck through in red while unmet)
// and up to two item costs with what the account holds. The awaken button sends
// PawnAwaken (3029) once the hero's level, limit breaks and rarity reach the tier's and
// the items are held; while the VIP privilege allows it, the express button buys the
// tier for gold instead of the items, confirmed first, the conditions still applying.
// The reply for this hero plays a short effect and refreshes the panel from the roster,
// which the account cache has updated by then. A reply withheld for
// BoundedReply::kTimeout seconds frees the screen with the "awakening_timeout" popup.
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "heroes/advancement/HeroAdvancementScreen.h"
#include "platform/Routine.h"
#include "tables/MerchInfo.h"

class GameObject;
class NetReader;
namespace DataStructure {
class PawnInstance;
}
namespace UIInfoFiller {
class Merchandise;
}

class UISystemPawnUpgrade : public HeroAdvancementScreen {
 public:
  static constexpr const char* kSceneName = "PawnUpgrade";
  static constexpr float kEffectFirstPause = 0.3f;
  static constexpr float kEffectSecondPause = 1.5f;
  // Met and unmet condition colours.
  static constexpr std::array<std::string_view, 2> conditionColors{"2B740FFF", "ff0000ff"};

  // One item cost: a child of "AwakeningRoot/ItemLayout".
  struct AwakenItemEntry {
    Ref<GameObject> object;
    std::unique_ptr<UIInfoFiller::Merchandise> filler;
    Ref<Text> requireNumber;
    MerchInfo mData;
  };

  UISystemPawnUpgrade();
  ~UISystemPawnUpgrade() override;

  // Stores the hero id and loads the scene.
  static void Show(int32_t pawnID);
  static int32_t pawnID() { return mPawnID; }

  // ---- Controls -----------------------------------------------------------------------
  void OnButtonAwaken();
  void OnButtonExpress();

  // ---- State read by tests ------------------------------------------------------------
  const PawnPtr& fakePawn() const { return mFakePawn; }
  bool canAwaken() const { return mCanAwaken; }

  void HandlePawnAwaken(NetReader& reader);

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void RefreshAwakeningPanel();
  void RefreshItemEntry(AwakenItemEntry& entry, const MerchInfo& cost);
  void SetInteractable(bool awaken, bool express);
  Routine SuccessSequence();

  static inline int32_t mPawnID = 0;

  std::shared_ptr<DataStructure::PawnInstance> mFakePawnInstance;
  PawnPtr mFakePawn;
  bool mCanAwaken = false;
  std::array<AwakenItemEntry, 2> mAwakenItemEntries;
  Ref<GameObject> mAwakeningRoot;
  Ref<Text> mTier;
  Ref<Text> mLevelOriginal;
  Ref<Text> mLevelTarget;
  Ref<Text> mRequireLimitBreak;
  Ref<Text> mRequireRarity;
  Ref<Button> mButtonAwaken;
  Ref<Button> mButtonExpress;
};
