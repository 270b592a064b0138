#pragma once
// UISystemItemDetailResource: the additive scene "ItemDetailResource", the detail of one
// held merchandise (a currency, material, ticket, box or loot crate): its icon with the
// amount held, its name and description. The kinds that can be used are used from here,
// one at a time or a chosen number at once (at most 99): loot crates (with their keys
// when the crate kind needs some), battle tickets, VIP tickets (one per press),
// acceleration tickets and passive-skill boxes. Other kinds offer a go-to button to
// where they are earned or spent, or the reason that place is still locked.
//
// Each use sends one request and waits for its reply; the received loot is shown in the
// collected-loot popup. The screen closes when nothing of the merchandise is left.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "gear/GearScreen.h"
#include "platform/Ref.h"
#include "tables/MerchInfo.h"

class Button;
class GameObject;
class NetReader;
class RectTransform;
class Slider;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Merchandise;
}

class UISystemItemDetailResource : public GearScreen {
 public:
  static constexpr const char* kSceneName = "ItemDetailResource";
  static constexpr int32_t kMaxBatch = 99;
  static constexpr float windowHeightNormal = 296.0f;
  static constexpr float windowHeightLootcrate = 420.0f;
  static constexpr float kCloseLinger = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Shows the merchandise; a loot crate reads the player's stack of its kind.
  static void Show(const MerchInfo& info);

  UISystemItemDetailResource();
  ~UISystemItemDetailResource() override;
  static void Register();

  // Read back by tests.
  static const MerchInfo& info() { return mInfo; }
  static const std::optional<MerchInfo>& keyInfo() { return mKeyInfo; }
  int32_t lastProgress() const { return mLastProgress; }
  int32_t progressMax() const;
  float windowHeight() const;

  void OnButtonOpen();
  void OnButtonBatch();
  void OnButtonGoto();
  void OnButtonMinus();
  void OnButtonPlus();
  void OnProgressValueChanged(float value);

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void OnButtonClose();
  void HandleLootcrateOpen(NetReader& reader);
  void HandleUseAccelerationTicket(NetReader& reader);
  void HandleUsePassiveSkillRandBox(NetReader& reader);
  void HandleVipTicketUse(NetReader& reader);
  void HandleBattleTicketOpen(NetReader& reader);
  // Shows the loot of a reply (i16 count, then the merchandise); false on a bad body.
  bool ShowLoot(NetReader& reader);

  void InitLootcrate();
  void InitLootcrateKey();
  void InitButtonLayout();
  void Refresh();
  void RefreshProgress();
  void RefreshLootcrateKey();
  void SetProgress(int32_t min, int32_t max);
  void SetSelectedAmount(int32_t n);
  bool IsAmountEmpty() const;
  int32_t GetLootcrateKeyCount() const;
  int32_t LootcrateAmount() const;
  void SetUsable(bool open, bool batch);

  static inline MerchInfo mInfo;
  // The crate kind whose stack is read (looked up anew each time: the player's stacks
  // move when they change); none for other merchandise.
  static inline std::optional<int32_t> mLootcrate;
  static inline std::optional<MerchInfo> mKeyInfo;

  int32_t mLastProgress = 1;
  int32_t mDefaultOpenAmount = 1;
  int32_t mProgressMax = 0;
  std::unique_ptr<UIInfoFiller::Merchandise> mThumbnail;
  std::unique_ptr<UIInfoFiller::Merchandise> mKeyIcon;
  Ref<RectTransform> mWindow;
  Ref<Text> mTitle;
  Ref<Text> mTips;
  Ref<Text> mTipsObsolete;
  Ref<Button> mButtonOpen;
  Ref<Button> mButtonBatch;
  Ref<Button> mButtonGoto;
  Ref<GameObject> mSubContent;
  Ref<Slider> mProgress;
  Ref<Text> mExpandTimes;
  Ref<GameObject> mKey;
  Ref<Text> mKeyCount;
};
