#pragma once
// UIModuleTarotCardRatioViewer: the tarot screen's odds panel. One entry per card of the
// tarot table in table order (of the hero cards only the wished one), each with the
// prize's name and amount, its picture (a hero card, else the merchandise without
// amount) and its odds: the fixed hero-card and special-card odds, a normal card's
// weight over the normal cards' weights summed. Entries are copies of the layout's
// "RewardRatio" entry template; the list's height follows the entries so that its scroll
// view reaches the last one. The panel's "ButtonClose" hides it. Main thread only.

#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class GameObject;
class Text;
class UIRuntimeSpriteHolder;

class UIModuleTarotCardRatioViewer : public UIModule {
 public:
  struct RewardRatioEntry {
    Ref<GameObject> mRoot;
    Ref<Text> mRewardLabel;
    Ref<Text> mRatioLabel;
    int32_t mKeyId = 0;
    std::unique_ptr<UIInfoFiller::Pawn> mPawnFiller;
    std::unique_ptr<UIInfoFiller::Merchandise> mMerchFiller;
    ~RewardRatioEntry();
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  void Init() override;
  // Activates the panel and rebuilds its entries for the account's wish.
  void TransitionIn() override;
  // Deactivates the panel half a second later.
  void TransitionOut() override;
  bool shown() const { return mShown; }
  const std::vector<std::unique_ptr<RewardRatioEntry>>& entries() const { return mEntries; }

  UIModuleTarotCardRatioViewer();
  ~UIModuleTarotCardRatioViewer() override;
  static void Register();

 private:
  void Rebuild();
  void ClearEntries();

  Ref<GameObject> mTemplate;
  Ref<GameObject> mLayout;
  Ref<Animator> mAnimator;
  std::vector<std::unique_ptr<RewardRatioEntry>> mEntries;
  bool mInitialized = false;
  bool mShown = false;
};
