#pragma once
// UIInfoFiller::Player and UIInfoFiller::Guild: another player's public summary and a
// guild on any row (friends, guild members, rivals, leaderboards, chat, results; guild
// finder and guild rows). Built on the row's root, each finds once the children it knows
// by name (the root first, then its descendants depth first) and fills only those that
// exist. Names come from other players: they pass the censorship filter and show in
// plain-text labels, never as rich text. Plain objects owned by their screen or row;
// main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"

class GameObject;
class Image;
class Object;
class RawImage;
class Text;
class UIRuntimeSpriteHolder;
namespace DataStructure {
class AccountBrief;
class GuildInfo;
}  // namespace DataStructure

namespace UIInfoFiller {

class Player {
 public:
  // simpleStatus: the short form of the last-seen status.
  Player(GameObject* root, bool simpleStatus);

  void Refresh(const std::shared_ptr<DataStructure::AccountBrief>& brief);
  // "-" for the name and level; no avatar, milestone, arena tier, VIP or server.
  void SetEmpty();
  // The icons "ArenaTier" shows, by arena tier.
  void SetArenaTierIcons(std::vector<std::string> icons) { mArenaTierIcons = std::move(icons); }
  // A level far above the logged-in account's own (more than its next ten levels and
  // ten more, while the account is below level 60) reads as that cap and "+".
  static std::string GetCensoredLevelString(int32_t level);
  // Destroys the row's root at once.
  void Destroy();

  const std::shared_ptr<DataStructure::AccountBrief>& brief() const { return mBrief; }

 private:
  void RefreshAvatarBanner(const DataStructure::AccountBrief& brief);

  Ref<GameObject> mRoot;
  Ref<Text> mNickname;
  Ref<Text> mLevel;
  Ref<RawImage> mAvatar;
  Ref<RawImage> mAvatarBanner;
  Ref<Image> mMilestone;
  Ref<Image> mArenaTier;
  Ref<Text> mStatus;
  Ref<GameObject> mVipFrame;
  Ref<Text> mVip;
  Ref<Text> mVipLabel;
  Ref<Text> mServerName;
  std::shared_ptr<DataStructure::AccountBrief> mBrief;
  std::vector<std::string> mArenaTierIcons;
  bool mSimpleStatus = false;
  bool mTouched = false;  // refreshed with a summary once: images stay on while new ones load
};

class Guild {
 public:
  explicit Guild(GameObject* root);

  void Refresh(const std::shared_ptr<DataStructure::GuildInfo>& guild);
  // "-" for the name, every other text empty, no flag.
  void SetEmpty();
  void Destroy();

  // The sprite holder the flag comes from; set by the creator.
  UIRuntimeSpriteHolder* RuntimeSprites() const { return mRuntimeSprites.Get(); }
  void SetRuntimeSprites(UIRuntimeSpriteHolder* sprites) { mRuntimeSprites = Ref<UIRuntimeSpriteHolder>(sprites); }
  const std::shared_ptr<DataStructure::GuildInfo>& guild() const { return mGuild; }

 private:
  void Clear(const char* name);

  Ref<GameObject> mRoot;
  Ref<Text> mGuildName;
  Ref<Text> mGuildLevel;
  Ref<Text> mLevelLimitValue;
  Ref<Text> mNeedCheckValue;
  Ref<Image> mFlag;
  Ref<Text> mMemberCount;
  Ref<UIRuntimeSpriteHolder> mRuntimeSprites;
  std::shared_ptr<DataStructure::GuildInfo> mGuild;
};

// Fills the card with the player's brief from the brief cache, now and when a reply
// comes; "-" while none is at hand. The cache holds the card weakly: a card gone before
// the reply ends the binding. asWidget: the own player's brief carries the full account
// summary (a player info widget), else the fields a list row shows.
void BindBrief(const std::shared_ptr<Player>& card, int32_t player, bool asWidget);

// Empties the guild card, then fills it from the guild info cache, now or when the info
// arrives. The card is held weakly and the binding is dropped with owner (the row's
// object), so a row gone first is never written.
void BindGuild(const std::shared_ptr<Guild>& card, int32_t guild, Object* owner);

}  // namespace UIInfoFiller
