#pragma once
// UISystemMazeBarracks: the Maze roster, the additive scene "MazeBarracks", opened from the
// run's main menu. It lists every owned hero that meets the rarity floor of the current
// Maze chapter (optionally of one faction), usable heroes first, each with its remaining
// Maze health on its "Progress" slider; a dead hero stays in the list under a mark and
// takes no taps. The revive button spends a revive stone after a confirmation: the
// server decides which heroes come back and answers with 7119, on which the screen reads
// the caches again. Without a stone the button looks disabled and nothing is sent.
// Main thread only.
//
//   UISystemMazeBarracks::Show();

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class NetReader;
class RectTransform;
class Text;
class UIModulePawnListing;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;
namespace Wrapper {
class Pawn;
}

class UISystemMazeBarracks : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  static constexpr const char* kSceneName = "MazeBarracks";
  static constexpr float closeLinger = 2.0f;

  static void Show();

  // The listing's order (negative puts a first): usable first, then level, rarity and
  // limit break higher first, then the table's base class and the hero kind lower first.
  static int Comparer(const PawnPtr& a, const PawnPtr& b);

  // Keeps a hero at or above the chapter's rarity floor, of the selected faction unless
  // every faction is shown.
  bool PawnFilter(const PawnPtr& pawn) const;
  UIModulePawnListing* PawnListing() const;
  int32_t filteredFaction() const { return mFilteredFaction; }
  std::size_t invalidMarkCount() const { return mInvalids.size(); }

  // Stone count, revive button, then the list.
  void Refresh();
  void RefreshPawnListing();

  // ---- Player actions, as the scene's widgets call them
  void OnFactionFilter(int index);
  void OnButtonRevived();
  void OnButtonClose();

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemMazeBarracks();
  ~UISystemMazeBarracks() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  // The stone count and the revive button follow the account between refreshes.
  void Tick(float deltaTime) override;

 private:
  void RefreshStones();
  void RefreshSelectionHighlights();
  void RefreshIndividualEntry(const PawnPtr& pawn, RectTransform* entryRoot);
  void OnReviveDecision(bool ok);
  void HandleMazeRevivePawns(NetReader& reader);

  int32_t mFilteredFaction = 0;
  Ref<UIModulePawnListing> mPawnListing;
  Ref<UIModuleTabBar> mFactionFilter;
  Ref<GameObject> mHighlightTemplate;
  Ref<GameObject> mInvalidTemplate;
  Ref<Text> mLabelCount;
  Ref<Button> mButtonRevived;
  std::vector<Ref<GameObject>> mInvalids;
  int64_t mShownStones = -1;
};
