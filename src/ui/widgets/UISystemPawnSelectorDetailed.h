#pragma once
// UISystemPawnSelectorDetailed: the popup that offers a replacement for one hero, made
// from the template "Prefabs/Castle/PawnSelectorDetailed". The current hero is shown on
// top with an undo button that removes it; every other roster hero is listed below as a
// detailed card with a swap button, sorted by rarity, level or class and filtered by
// class. A swap answers the card's hero, undo answers none; both close the popup (linger
// 2 s). The background and the close button close it without an answer.
//
//   UISystemPawnSelectorDetailed::Show([](const auto& hero) { ... }, slotHero);
//
// The popup lists its cards itself (one card per hero, in a scroll view) and holds
// references to the heroes without changing them. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class ScrollRect;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Pawn;
}
namespace Wrapper {
class Pawn;
}

class UISystemPawnSelectorDetailed : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  // Takes the chosen hero, or null for undo.
  using CallbackFunction = std::function<void(const PawnPtr&)>;

  enum class SortOrder : int32_t { Rarity = 0, Level = 1, Class = 2, Count = 3 };

  // One card of the list: its object, the hero filler on it and the hero it shows; the
  // card's "ButtonSwap" chooses the hero.
  class PawnEntry {
   public:
    PawnEntry(GameObject& root, UISystemPawnSelectorDetailed& owner, PawnPtr pawn);
    ~PawnEntry();
    PawnEntry(const PawnEntry&) = delete;
    PawnEntry& operator=(const PawnEntry&) = delete;

    Ref<GameObject> mRoot;
    std::unique_ptr<UIInfoFiller::Pawn> mInfoFiller;
    Ref<UISystemPawnSelectorDetailed> mOwner;
    PawnPtr mPawn;
  };

  static constexpr const char* kTemplatePath = "Prefabs/Castle/PawnSelectorDetailed";

  // Null, logged, when the template cannot be built.
  static UISystemPawnSelectorDetailed* Show(CallbackFunction callback, PawnPtr currentPawn);

  // Whether a is listed before b under the order: the order's own key first, then
  // higher rarity, higher level, and ascending kind within a base class or ascending
  // base class across classes.
  static bool Precedes(const Wrapper::Pawn& a, const Wrapper::Pawn& b, SortOrder order);

  SortOrder order() const { return mOrder; }
  int32_t filter() const { return mFilter; }
  const PawnPtr& currentPawn() const { return mCurrentPawn; }
  const std::vector<std::unique_ptr<PawnEntry>>& entries() const { return mEntries; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  static void Register();

  UISystemPawnSelectorDetailed();
  ~UISystemPawnSelectorDetailed() override;

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void RefreshList();
  void RefreshOrderLabel();
  void RefreshFilterLabel();
  // Grows the layout to hold its cards so that the scroll view can reach the last.
  void FitLayout();
  void OnButtonOrder();
  void OnButtonFilter();
  void OnButtonUndo();
  void OnButtonClose();
  void OnSwap(const PawnPtr& pawn);
  void Answer(const PawnPtr& pawn);

  std::unique_ptr<UIInfoFiller::Pawn> mCurrentPawnInfo;
  PawnPtr mCurrentPawn;
  CallbackFunction mCallback;

  Ref<Button> mButtonUndo;
  Ref<ScrollRect> mScroll;
  Ref<GameObject> mLayout;
  Ref<GameObject> mTemplate;
  Ref<Button> mButtonOrder;
  Ref<Text> mButtonOrderLabel;
  Ref<Button> mButtonFilter;
  Ref<Text> mButtonFilterLabel;

  std::vector<std::unique_ptr<PawnEntry>> mEntries;
  SortOrder mOrder = SortOrder::Rarity;
  int32_t mFilter = 0;
};
