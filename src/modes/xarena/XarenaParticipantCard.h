#pragma once
// XarenaParticipantCard: how an Xarena ladder row shows the participant holding a rank:
// the rank badge and frame (medals for 1 to 3, the number otherwise, "not ranked" below
// 1), and the holder's card: a player's brief, the player's own brief for rank 0, or a
// bot's name, avatar, level and milestone from the bot table. The challenge's rival rows
// and the entrance's ladder rows each hold one over their own child paths. Plain object owned by its row; main
// thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "model/XarenaParticipant.h"
#include "platform/Ref.h"

class GameObject;
class Image;
class RawImage;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Player;
}

class XarenaParticipantCard {
 public:
  // Child paths of the row's parts; a part the row lacks is skipped.
  struct Paths {
    const char* rankFrame = "RankFrame";
    const char* rank = "RankFrame/Rank";
    const char* nickname = "Nickname";
    const char* milestone = "Nickname/Milestone";
    const char* level = "LevelBG/Level";
    const char* avatar = "AvatarFrame/Avatar";
    const char* rating = "RatingBg/Rating";
  };

  XarenaParticipantCard(GameObject& root, const Paths& paths, Ref<UIRuntimeSpriteHolder> sprites);
  ~XarenaParticipantCard();
  XarenaParticipantCard(const XarenaParticipantCard&) = delete;
  XarenaParticipantCard& operator=(const XarenaParticipantCard&) = delete;

  // A player (id 1 or more): the brief and the sum of the three powers. Rank below 1:
  // the own brief and an empty rating. Otherwise the bot of the rank; without a bot
  // row the error is logged and false returned, the card as it was.
  bool Show(const DataStructure::XarenaParticipant& participant);
  // The player's brief and the sum of the record's three powers, followed by suffix.
  void ShowPlayer(const DataStructure::XarenaParticipant& participant, const std::string& suffix = {});
  // The player's own brief with the rating given.
  void ShowOwn(const std::string& rating);
  // The badge and frame alone.
  void ShowRank(int32_t rank);
  // The bot holding the rank; false (logged) without a bot row.
  bool ShowBot(int32_t rank);

  // Sum of three powers in 64 bits (the server's i32 values can sum past 2^31).
  static int64_t PowerSum(const int32_t* powers, int count = 3);
  const std::shared_ptr<UIInfoFiller::Player>& filler() const { return mFiller; }
  GameObject* root() const { return mRoot.Get(); }

 private:
  Ref<GameObject> mRoot;
  Ref<Image> mRankFrame;
  Ref<Text> mRank;
  int mRankFontSize = 0;  // the label's own size, for rank numbers
  Ref<Text> mNickname;
  Ref<Image> mMilestone;
  Ref<Text> mLevel;
  Ref<RawImage> mAvatar;
  Ref<Text> mRating;
  Ref<UIRuntimeSpriteHolder> mSprites;
  std::shared_ptr<UIInfoFiller::Player> mFiller;
};
