#pragma once
// UISystemPawnStory: the story popup of a hero, the additive scene "PawnStory". It shows
// the hero's name, portrait and the story text of its handbook row in a scroll view
// fitted to the text, and, while the account's handbook record of the kind is unclaimed,
// a button that claims the handbook reward (request 5006). The reply opens the
// received-items popup for 1.5 s; the account's records change only through the
// handbook messages, so the popup never edits them. Main thread only.

#include <memory>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "tables/PawnHandbookTable.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class NetReader;
class RawImage;
class RectTransform;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Merchandise;
}

class UISystemPawnStory : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "PawnStory";
  static constexpr float kCloseLinger = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemPawnStory();
  ~UISystemPawnStory() override;

  // Stores the hero and loads the scene; a null hero is refused with a log.
  static void Show(std::shared_ptr<Wrapper::Pawn> pawn);
  static const std::shared_ptr<Wrapper::Pawn>& pawn() { return mPawn; }

  // Reply 5006: one handbook record; its kind's reward is shown for 1.5 s.
  void HandlePawnHandbookGetReward(NetReader& reader);

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void OnButtonClose();
  void OnButtonGetReward();
  void FitStoryContent();

  static inline std::shared_ptr<Wrapper::Pawn> mPawn;

  std::shared_ptr<const PawnHandbookTable::Data> mHandBookData;
  std::unique_ptr<UIInfoFiller::Merchandise> mMerchFiller;
  Ref<Button> mButtonGetReward;
  Ref<GameObject> mBubbleRoot;
  Ref<Text> mPawnName;
  Ref<Text> mStoryText;
  Ref<RectTransform> mStoryContent;
  Ref<RawImage> mPortrait;
};
