#pragma once
// UISystemMazeBarracks: the Maze roster, the additive scene "MazeBarracks", opened from the
// run's main menu: MapBarracks over the rarity floor of the current Maze chapter and the
// Maze health of LocalMaze, each entry with its remaining Maze health on its "Progress"
// slider. The revive button spends a revive stone after a confirmation: the server
// decides which heroes come back and answers with 7119, on which the screen reads the
// caches again. Without a stone the button looks disabled and nothing is sent.
// Main thread only.
//
//   UISystemMazeBarracks::Show();

#include <cstdint>

#include "mapmode/MapBarracks.h"

class Button;
class NetReader;
class Text;

class UISystemMazeBarracks : public MapBarracks {
 public:
  static constexpr const char* kTypeName = "UISystemMazeBarracks";
  static constexpr const char* kSceneName = "MazeBarracks";

  static void Show() { ShowScene(kSceneName); }
  static void Register() { RegisterScreen<UISystemMazeBarracks>(); }

  // The listing's order under the Maze's usability (see MapBarracks::Compare).
  static int Comparer(const PawnPtr& a, const PawnPtr& b);

  // Stone count, revive button, then the list.
  void Refresh();

  void OnButtonRevived();

  UISystemMazeBarracks();
  ~UISystemMazeBarracks() override;

 protected:
  int32_t MinPawnRarity() const override;
  UsableRule usableRule() const override;
  const char* logOwner() const override { return kTypeName; }
  // The mark, then the hero's Maze health on the entry's slider.
  void RefreshIndividualEntry(const PawnPtr& pawn, RectTransform* entryRoot) override;

  void Init() override;
  void PostInit() override;
  // The stone count and the revive button follow the account between refreshes.
  void Tick(float deltaTime) override;

 private:
  void RefreshStones();
  void OnReviveDecision(bool ok);
  void HandleMazeRevivePawns(NetReader& reader);

  Ref<Text> mLabelCount;
  Ref<Button> mButtonRevived;
  int64_t mShownStones = -1;
};
