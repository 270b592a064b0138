#pragma once
// LeaderboardRankRow: one rank of a leaderboard on a row copied from a template, shared
// by the general leaderboard and the Ranging leaderboard (their RankEntry classes). The
// row shows the rank's sprite on "Caption" (the medal of ranks 1 to 3, the common sprite
// otherwise) with the rank number in the first text under it from rank 4 on, the score
// as the general leaderboard writes it for the board, and the player's card through the
// player filler (names escaped there). A row without an entry, or with no player,
// shows the common sprite, "-" and "leaderboard_not_found". Plain object owned by its
// screen; main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/LeaderboardEntry.h"
#include "platform/Ref.h"
#include "tables/LeaderboardType.h"

class GameObject;
class Image;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Player;
}

class LeaderboardRankRow {
 public:
  using Entry = DataStructure::LeaderboardEntry;

  struct Style {
    // The score label's path under the row.
    const char* scorePath = "Points/Label";
    // Whether an entry of rank 0 counts as no rank (the Ranging board lists only ranked
    // players); otherwise an unranked own entry keeps its score and the common sprite.
    bool rankedOnly = false;
  };

  LeaderboardRankRow(GameObject& root, const Ref<UIRuntimeSpriteHolder>& sprites, Style style);
  virtual ~LeaderboardRankRow();
  LeaderboardRankRow(const LeaderboardRankRow&) = delete;
  LeaderboardRankRow& operator=(const LeaderboardRankRow&) = delete;

  // Shows the entry of the board (none: the not-found row).
  void Refresh(LeaderboardType type, const std::optional<Entry>& entry);
  // Whether the entry shows as a rank: it exists, has a player and, when the style asks,
  // a rank.
  bool Shows(const std::optional<Entry>& entry) const;

  // Takes the row's object out of its list now and destroys it at the frame's end.
  void Discard();
  // Sizes a vertical list's content to its active rows, so that its scroll view reaches
  // the last of them, and lays it out.
  static void FitListHeight(GameObject* layout);

  GameObject* root() const { return mRoot.Get(); }
  const std::optional<Entry>& data() const { return mData; }
  LeaderboardType type() const { return mType; }

 protected:
  Ref<GameObject> mRoot;
  Ref<UIRuntimeSpriteHolder> mOwner;  // the screen's sprite holder
  std::optional<Entry> mData;
  LeaderboardType mType = LeaderboardType::Count_1;
  Ref<Text> mScore;
  Ref<Image> mRankImage;
  Ref<Text> mRankLabel;
  int mRankFontSize = 0;  // the label's own size, for rank numbers
  std::shared_ptr<UIInfoFiller::Player> mPlayerInfo;
  Style mStyle;
};
