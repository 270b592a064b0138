#pragma once
// UISystemGotoGuide: the where-to-get screen, the additive scene "GotoGuide". The hero
// shard detail opens it when the player holds too few summon shards to exchange: it
// lists the places that yield shards of the merchandise type and kind given to Show
// (the UIHelperData rows of the shard-helper type), each with a go-to button or, while
// the place is locked, the text saying what unlocks it. The entries are built once when
// the screen starts. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tables/UIHelperTable.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class Text;

class UISystemGotoGuide : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "GotoGuide";
  static constexpr float kCloseLinger = 2.0f;
  // The shards one exchange takes, named in the tips text.
  static constexpr int32_t kExchangeAmount = 50;

  // One listed place: its row and the parts of its instantiated template.
  struct GotoEntry {
    Ref<GameObject> mRoot;
    Ref<UISystemGotoGuide> mOwner;
    std::shared_ptr<UIHelperTable::Data> mData;
    Ref<Text> mTitle;
    Ref<Text> mLockedCondition;
    Ref<Button> mButtonGoto;

    // Whether the row's unlock condition holds for the account now.
    bool Unlocked() const;
    void Refresh();
    void OnButtonGoto();
  };

  // Stores the merchandise type and kind and loads the scene.
  static void Show(int32_t merchType, int32_t merchData);
  static int32_t merchType() { return mMerchType; }
  static int32_t merchData() { return mMerchData; }

  const std::vector<std::unique_ptr<GotoEntry>>& entries() const { return mEntries; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void Refresh();
  // "<shard name>: you hold N, an exchange takes 50", or the plain tips without a name.
  static std::string TipsText();
  void OnButtonClose();

  static inline int32_t mMerchType = 0;
  static inline int32_t mMerchData = 0;

  std::vector<std::unique_ptr<GotoEntry>> mEntries;
  Ref<Text> mTips;
  Ref<GameObject> mLayout;
  Ref<GameObject> mTemplate;
};
