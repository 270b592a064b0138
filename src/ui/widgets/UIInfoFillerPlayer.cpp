/*
 * Writes account and guild data into the labels and images that the constructors looked up by
 * child name. BindBrief and BindGuild connect a card to a cache: the callback holds the card
 * weakly, copies the cached record and passes the copy to Refresh, or empties the player's card
 * when there is no brief. Null data and SetEmpty both leave a card without a record, but the two
 * look different. Player also remembers in mTouched whether a brief has been shown, which decides
 * if pictures are hidden before new ones are set up.
 */
#include "ui/widgets/UIInfoFillerPlayer.h"

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountBrief.h"
#include "model/AccountInfo.h"
#include "model/GuildInfo.h"
#include "net/StringHelper.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "state/AccountBriefCache.h"
#include "state/GuildInfoCache.h"
#include "state/LocalPlayer.h"
#include "tables/AvatarTable.h"
#include "tables/CensorshipTable.h"
#include "tables/GuildLevelTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/PlayerText.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace UIInfoFiller {

namespace {

// A child missing under root leaves an empty Ref, which is why later uses go through Get() and
// test the pointer.
template <class T>
Ref<T> FindRowPart(GameObject* root, std::string_view name) {
  return Ref<T>(ExtensionFunctions::FindInHierarchy<T>(root, name));
}

void RowText(const Ref<Text>& label, std::string value) {
  if (Text* t = label.Get()) t->SetText(std::move(value));
}
// Switches the component alone, while RowActivate switches the whole object with its children. A
// widget hidden one way has to be shown again the same way, or it stays hidden.
template <class G>
void RowEnable(const Ref<G>& widget, bool on) {
  if (G* w = widget.Get()) w->SetEnabled(on);
}
template <class G>
void RowActivate(const Ref<G>& widget, bool on) {
  if (G* w = widget.Get()) w->gameObject().SetActive(on);
}
// Overload resolution prefers this non-template for a Ref<GameObject>, so the object itself is
// switched rather than the owner of a component.
void RowActivate(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

Player::Player(GameObject* root, bool simpleStatus) : mRoot(root), mSimpleStatus(simpleStatus) {
  mNickname = FindRowPart<Text>(root, "Nickname");
  mLevel = FindRowPart<Text>(root, "Level");
  mAvatar = FindRowPart<RawImage>(root, "Avatar");
  mAvatarBanner = FindRowPart<RawImage>(root, "AvatarBanner");
  mMilestone = FindRowPart<Image>(root, "Milestone");
  mArenaTier = FindRowPart<Image>(root, "ArenaTier");
  mStatus = FindRowPart<Text>(root, "Status");
  mVipFrame = Ref<GameObject>(ExtensionFunctions::FindInHierarchy(root, "VipFrame"));
  mVip = FindRowPart<Text>(root, "VIP");
  mVipLabel = FindRowPart<Text>(root, "VIPLabel");
  mServerName = FindRowPart<Text>(root, "ServerName");
}

// The cap is the start of the viewer's own ten-level band plus 20. An own level of 37 gives 37 /
// 10 * 10 + 20 = 50, so level 50 reads "50" and level 51 reads "50+". Without an account the own
// level counts as 0 and the cap is 20.
std::string Player::GetCensoredLevelString(int32_t level) {
  const int16_t shown = static_cast<int16_t>(level);
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int16_t own = account ? account->mLevel : int16_t{0};
  if (own <= 59) {
    const int cap = own / 10 * 10 + 20;
    if (shown > cap) return TextFormat::Format("{0}+", cap);
  }
  return TextFormat::Format("{0}", shown);
}

void Player::Refresh(const std::shared_ptr<DataStructure::AccountBrief>& brief) {
  mBrief = brief;
  // The labels are disabled rather than blanked, so the normal path below has to enable them again
  // before it writes. mTouched keeps its value here.
  if (!brief) {
    RowEnable(mNickname, false);
    RowEnable(mLevel, false);
    RowEnable(mAvatar, false);
    RowEnable(mAvatarBanner, false);
    RowEnable(mMilestone, false);
    RowEnable(mArenaTier, false);
    RowEnable(mStatus, false);
    if (mVip) RowActivate(mVipFrame, false);
    RowActivate(mServerName, false);
    return;
  }
  const DataStructure::AccountBrief& b = *brief;
  if (Text* name = mNickname.Get()) {
    name->SetEnabled(true);
    name->SetText(PlayerText::Name(CensorshipTable::Filter(b.mNickname)));
  }
  if (Text* level = mLevel.Get()) {
    level->SetEnabled(true);
    level->SetText(TextFormat::Format(Localization::Get("level_expression_abbrev"), GetCensoredLevelString(b.mLevel)));
  }
  if (RawImage* avatar = mAvatar.Get()) {
    // Until the first brief the image still holds whatever the layout came with, so it is hidden
    // before the avatar is set up. On later briefs the image is left on.
    if (!mTouched) avatar->SetEnabled(false);
    UIHelper::SetupAvatarIcon(b.mMilestone, b.mSex, b.mAvatar, avatar);
  }
  if (GameObject* frame = mVipFrame.Get(); frame && mVip) {
    // The hide flag wins over the level: mHideVip 1 with mVip 5 hides the frame, and so does mVip
    // 0 without the flag.
    const bool shown = b.mHideVip <= 0 && b.mVip >= 1;
    frame->SetActive(shown);
    if (shown) {
      RowText(mVipLabel, Localization::Get("player_vip_label"));
      RowText(mVip, TextFormat::Format("{0}", b.mVip));
    }
  }
  RefreshAvatarBanner(b);
  if (Image* milestone = mMilestone.Get()) {
    if (!mTouched) milestone->SetEnabled(false);
    // Headless binding names the sprite and shows it at once.
    milestone->SetSprite(TextFormat::Format("icons/milestone/T_Milestone_{0}", b.mMilestone));
    milestone->SetEnabled(true);
  }
  if (Image* tier = mArenaTier.Get()) {
    // The sign is tested before the cast, because a negative tier would become a huge index. While
    // no icon list has been set, its size is 0, so no tier is known and the image is off.
    const bool known = b.mArenaTier >= 0 && static_cast<std::size_t>(b.mArenaTier) < mArenaTierIcons.size();
    tier->SetEnabled(known);
    if (known) tier->SetSprite(mArenaTierIcons[static_cast<std::size_t>(b.mArenaTier)]);
  }
  if (Text* status = mStatus.Get()) {
    status->SetEnabled(true);
    status->SetText(StringHelper::StatusString(b.mLastLoginTime, b.mLastLogoutTime, mSimpleStatus));
  }
  // A bot belongs to no server: its card shows none rather than empty brackets.
  if (Text* server = mServerName.Get(); server && b.mServerID < 1) {
    server->gameObject().SetActive(false);
  } else if (server) {
    server->gameObject().SetActive(true);
    // Two lookups are nested: server 12 first resolves "server_name_12", and that text is then
    // placed into the "server_name_display" pattern.
    server->SetText(TextFormat::Format(Localization::Get("server_name_display"),
                                       Localization::Get(TextFormat::Format("server_name_{0}", b.mServerID))));
  }
  // Set last, so the avatar, banner and milestone steps of the first refresh all still see false.
  mTouched = true;
}

// The banner is found through a chain: the avatar's table row names a hero, the hero's icon asset
// leads to its portrait info, and the portrait id gives the texture name. A missing link returns
// before anything is bound.
void Player::RefreshAvatarBanner(const DataStructure::AccountBrief& b) {
  RawImage* banner = mAvatarBanner.Get();
  if (!banner) return;
  if (!mTouched) banner->SetEnabled(false);
  const auto avatar = AvatarTable::Get(b.mAvatar);
  const auto hero = avatar ? PawnTable::Get(avatar->mReferencePawn) : nullptr;
  if (!hero) return;
  const auto info = UIHelper::LoadPortraitInfo(hero->mIconBundleName, hero->mIconBundleAssetName);
  if (!info) return;
  // With portrait id 12, skin kind 0 gives "T_Banner_12" and skin kind 3 gives "T_Banner_12_3".
  const std::string name = avatar->mSKinKind < 1
                               ? TextFormat::Format("T_Banner_{0}", info->portraitID)
                               : TextFormat::Format("T_Banner_{0}_{1}", info->portraitID, avatar->mSKinKind);
  UIHelper::BindTexture(banner, "portraits/banner", name);
}

void Player::SetEmpty() {
  mBrief = nullptr;
  RowText(mNickname, "-");
  // The dash goes through the level pattern in place of a number, so the label keeps its usual
  // wording.
  RowText(mLevel, TextFormat::Format(Localization::Get("level_expression"), "-"));
  RowEnable(mAvatar, false);
  // Their sprites belong to a brief: without one they would show as blank squares.
  RowEnable(mMilestone, false);
  RowEnable(mArenaTier, false);
  RowActivate(mVipFrame, false);
  RowActivate(mServerName, false);
}

void Player::Destroy() {
  if (GameObject* root = mRoot.Get()) Object::DestroyImmediate(root);
}

Guild::Guild(GameObject* root) : mRoot(root) {
  mGuildName = FindRowPart<Text>(root, "GuildName");
  mGuildLevel = FindRowPart<Text>(root, "GuildLevel");
  mLevelLimitValue = FindRowPart<Text>(root, "LevelLimitValue");
  mNeedCheckValue = FindRowPart<Text>(root, "NeedCheckValue");
  mFlag = FindRowPart<Image>(root, "Flag");
  mMemberCount = FindRowPart<Text>(root, "MemberCount");
}

void Guild::Refresh(const std::shared_ptr<DataStructure::GuildInfo>& guild) {
  mGuild = guild;
  if (!guild) return Clear("");
  const DataStructure::GuildInfo& g = *guild;
  RowText(mGuildName, PlayerText::Name(CensorshipTable::Filter(g.mName)));
  RowText(mGuildLevel, TextFormat::Format(Localization::Get("guild_level"), g.mLevel));
  if (Image* flag = mFlag.Get()) {
    // Clear switches off the flag's object, so it is switched on here; the image's own enabled
    // state then decides whether a flag is drawn. Without a sprite holder there is no sprite and
    // the image is disabled.
    flag->gameObject().SetActive(true);
    const UIRuntimeSpriteHolder* sprites = mRuntimeSprites.Get();
    const auto sprite = sprites ? sprites->GetGuildFlag(g.mIcon) : std::nullopt;
    // A flag the holder does not have is not drawn (an image without a sprite would be
    // a plain rectangle).
    flag->SetSprite(sprite.value_or(std::string()));
    flag->SetEnabled(sprite.has_value());
  }
  RowText(mLevelLimitValue, TextFormat::Format("{0}", g.mLimit));
  RowText(mNeedCheckValue, Localization::Get(g.mNeedCheck ? "guildguide_check_join" : "guildguide_free_join"));
  // The member limit comes from the table row of the guild's level, so the count is written only
  // when that row exists.
  if (const auto level = GuildLevelTable::Get(g.mLevel))
    RowText(mMemberCount, TextFormat::Format(Localization::Get("guild_member_count"), g.mNumber, level->count));
}

void Guild::SetEmpty() {
  mGuild = nullptr;
  Clear("-");
}

// Shared by a null Refresh, which passes an empty name, and SetEmpty, which passes a dash. It
// changes widgets only; both callers set mGuild themselves.
void Guild::Clear(const char* name) {
  RowText(mGuildName, name);
  for (const Ref<Text>* label : {&mGuildLevel, &mLevelLimitValue, &mNeedCheckValue, &mMemberCount}) RowText(*label, "");
  RowActivate(mFlag, false);
}

void Guild::Destroy() {
  if (GameObject* root = mRoot.Get()) Object::DestroyImmediate(root);
}

void BindBrief(const std::shared_ptr<Player>& card, int32_t player, bool asWidget) {
  // A strong pointer in the callback would keep the card alive for as long as the cache holds the
  // callback.
  std::weak_ptr<Player> weak = card;
  AccountBriefCache::Callback fill = [weak](const DataStructure::AccountBrief* brief) {
    const auto held = weak.lock();
    if (!held) return false;
    // The callback receives a plain pointer, so the card gets its own copy and does not depend on
    // how long the cache keeps the brief.
    if (brief) held->Refresh(std::make_shared<DataStructure::AccountBrief>(*brief));
    else held->SetEmpty();
    return true;
  };
  if (asWidget) AccountBriefCache::BindWidget(player, std::move(fill));
  else AccountBriefCache::Bind(player, std::move(fill));
}

void BindGuild(const std::shared_ptr<Guild>& card, int32_t guild, Object* owner) {
  if (!card) return;
  // Emptying has to come before Bind: the callback may run at once when the info is at hand, and a
  // later SetEmpty would wipe what it filled in.
  card->SetEmpty();
  const std::weak_ptr<Guild> weak = card;
  GuildInfoCache::Bind(guild, owner, [weak, guild](const DataStructure::GuildInfo&) {
    const auto shown = weak.lock();
    // The info is looked up again by guild id instead of being taken from the argument, and
    // nothing is written if the cache has none.
    const DataStructure::GuildInfo* info = GuildInfoCache::GetInfo(guild);
    if (!shown || !info) return;
    shown->Refresh(std::make_shared<DataStructure::GuildInfo>(*info));
  });
}

}  // namespace UIInfoFiller
