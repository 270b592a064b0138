#pragma once
// UISystemRealmPassport: the season passport, the additive scene "RealmPassport". A
// reward track of rows ordered by the season currency the player has gathered this
// season; each row holds up to one reward of the normal track and one of the platinum
// track, and its receive button claims what the row has made claimable. The currency
// exchange panel inside it buys season currency with gold. It always shows the Realm
// season (the RealmPeriod time-line, the Realm cache and tables), whichever map mode
// opened it. Ticks every second (the remaining time). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tables/RealmPassportTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"

class Button;
class GameObject;
class Image;
class NetReader;
class ScrollRect;
class Text;
class UIModuleRealmCurrencyExchangePopup;
class UIRuntimeSpriteHolder;
enum class RealmPassportType : int32_t;

class UISystemRealmPassport : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "RealmPassport";
  static constexpr float kCloseLinger = 2.0f;
  // Unscaled seconds after which unanswered claims no longer hold the receive buttons.
  static constexpr float kClaimTimeout = 15.0f;

  using Row = std::shared_ptr<RealmPassportTable::Data>;
  // One row of the track: its requirement and the reward of each track (null: none).
  struct EntryData {
    int32_t mRequirement = 0;
    Row mNormalReward;
    Row mPlatinumReward;
    // The row holds a reward of that kind (a missing reward matches nothing).
    bool Holds(int32_t kind) const;
  };

  // One reward cell of a row.
  class RewardItem {
   public:
    RewardItem(GameObject* root, Row data, const UIRuntimeSpriteHolder* sprites);
    void Refresh();
    const Row& data() const { return mData; }
    GameObject* root() const { return mRoot.Get(); }

   private:
    Ref<GameObject> mRoot;
    Ref<GameObject> mBGNormal;
    Ref<GameObject> mBGReceivable;
    Ref<GameObject> mReceivedMark;
    Ref<GameObject> mMask;
    Ref<GameObject> mRewardRoot;
    Row mData;
    std::unique_ptr<UIInfoFiller::Merchandise> mInfoFiller;
  };

  // One row on screen.
  class RewardEntry {
   public:
    RewardEntry(UISystemRealmPassport& owner, GameObject* root, EntryData data);
    void Refresh();
    void SetHighLighted(bool on);
    bool highLighted() const { return mIsHighLighted; }
    const EntryData& data() const { return mData; }
    GameObject* root() const { return mRoot.Get(); }

   private:
    void OnButtonReceive();

    UISystemRealmPassport& mOwner;
    Ref<GameObject> mRoot;
    Ref<GameObject> mHighLighted;
    Ref<GameObject> mCurrrencyIcon;
    Ref<GameObject> mLockIcon;
    Ref<Text> mRequirement;
    Ref<Button> mButtonReceive;
    std::unique_ptr<RewardItem> mNormalReward;
    std::unique_ptr<RewardItem> mPlatinumReward;
    EntryData mData;
    bool mIsHighLighted = false;
  };

  static void Show();
  static void Register();
  // A message box of the passport and its exchange panel: the text with an OK button only.
  static void ShowMessage(const std::string& text);

  // The two tracks merged by requirement: equal requirements share a row, a requirement
  // only one track has gives a row whose other reward is null. Each track is sorted
  // by requirement first (a stable sort: equal requirements keep their table order).
  static std::vector<EntryData> MergeTracks(std::vector<Row> normal, std::vector<Row> platinum);
  // The vertical scroll position (1 = top) that centres row index of count rows of
  // height rowHeight with spacing and paddings in a viewport; 1 when the content is
  // within 1 unit of the viewport's height.
  static float ScrollPosition(float viewport, float rowHeight, float spacing, float paddingTop, float paddingBottom,
                              int count, int index);

  void RefreshCurrency();
  void RefreshEntries();
  void RefreshPlatinumSection();

  const std::vector<std::unique_ptr<RewardEntry>>& entries() const { return mEntries; }
  // Claims sent by a receive button whose replies have not come yet.
  int pendingClaims() const { return mPendingClaims; }
  // The scroll position set last by the refresh.
  float scrollPosition() const { return mScrollPosition; }

  float tickInterval() const override { return 1.0f; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  friend class RewardEntry;
  void BuildEntries();
  void RefreshRemainingTime();
  void RefreshScroll();
  // A receive button: what the row makes claimable is sent, unless earlier claims wait.
  void Claim(const EntryData& data);
  void HandleRewardReceive(NetReader& reader);
  void OnPassportAcquired(RealmPassportType type);
  void OnButtonClose();
  void OnButtonExchange();

  Ref<Text> mRemainingTime;
  Ref<Text> mCurrencyTotal;
  Ref<Image> mPlatinumTitleFrame;
  Ref<GameObject> mPlatinumMask;
  Ref<ScrollRect> mScroll;
  Ref<GameObject> mEntryRoot;
  Ref<GameObject> mRewardEntryTemplate;
  Ref<UIModuleRealmCurrencyExchangePopup> mCurrencyExchangeView;
  std::vector<std::unique_ptr<RewardEntry>> mEntries;
  int mPendingClaims = 0;
  double mClaimSentAt = 0.0;
  float mScrollPosition = 1.0f;
};
