/*
 * Places card prefabs on the screen, wraps each in a filler and refreshes it from a sample record
 * made on the spot. The fillers are kept as members, so they live as long as the screen does.
 * Bundles come first, then the runtime sprite holder, which the gear, shard, guild and hero
 * fillers draw on. Once all cards are filled, a routine waits and opens the loot popup over them.
 */
#include "ui/widgets/FillerCardShowcase.h"

#include <string>

#include "core/Localization.h"
#include "model/AccountBrief.h"
#include "model/GuildInfo.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/ShardInstance.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/ShowcaseSetup.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIInfoFillerShard.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

// Each step is held long enough for a screenshot run to see it settle.
constexpr float kShowcaseHold = 3.0f;

// Makes a shard record that belongs to the caller alone and is not added to the player's inventory
// here.
std::shared_ptr<DataStructure::ShardInstance> ShowcaseShard(MerchType type, int32_t kind, int32_t amount) {
  auto shard = std::make_shared<DataStructure::ShardInstance>();
  shard->mType = type;
  shard->mKind = kind;
  shard->mAmount = amount;
  return shard;
}

}  // namespace

// The constructor and destructor are defined here because the header only forward-declares the
// fillers, and a unique_ptr needs the complete type to delete what it holds.
FillerCardShowcase::FillerCardShowcase() = default;
FillerCardShowcase::~FillerCardShowcase() = default;

void FillerCardShowcase::Register() {
  auto r = ComponentRegistry::Register<FillerCardShowcase>("FillerCardShowcase");
  UISystem::AddProperties(r);
}

void FillerCardShowcase::PostInit() {
  // The scene is loaded first, in place of the entrance (its managers beside it): the
  // screen opens the bundles and the art as the entrance does.
  ShowcaseSetup::OpenBundles(true);
  GameObject& root = gameObject();
  GameObject* holderObject = ShowcaseSetup::Place("Prefabs/Widgets/RuntimeSprites", root, 0, 0);
  UIRuntimeSpriteHolder* sprites = holderObject ? holderObject->GetComponent<UIRuntimeSpriteHolder>() : nullptr;
  // The fillers take the holder by reference, so without it the screen stops here: no card is
  // placed and the loot popup is not opened either.
  if (!sprites) return;

  mGear =
      std::make_unique<UIInfoFiller::Gear>(ShowcaseSetup::Place("Prefabs/Widgets/GearInfoCard", root, -560, 0), true);
  mGear->Refresh(ShowcaseSetup::AddSampleGear(40402, 20, 3), *sprites);

  const std::shared_ptr<DataStructure::ShardInstance> shards[] = {
      ShowcaseShard(MerchType::PawnShard, 101, 20), ShowcaseShard(MerchType::GearShard, 40101, 15),
      ShowcaseShard(MerchType::PawnGachaFactionShard3, 3, 2), ShowcaseShard(MerchType::SkinShard, 101011, 5)};
  // The shard cards stand in one row, 170 apart: x is -180, -10, 160 and 330 for the four.
  float x = -180;
  for (const auto& shard : shards) {
    auto filler =
        std::make_unique<UIInfoFiller::Shard>(ShowcaseSetup::Place("Prefabs/Widgets/ItemIconCard", root, x, 230));
    filler->Refresh(shard, *sprites);
    mShards.push_back(std::move(filler));
    x += 170;
  }

  auto brief = std::make_shared<DataStructure::AccountBrief>();
  brief->mServerID = 7;
  brief->mNickname = "瑞雅";
  brief->mLevel = 42;
  brief->mAvatar = 101;
  brief->mMilestone = 1;
  brief->mSex = 2;
  brief->mVip = 3;
  // The login is later than the logout, as for an account that has not logged out since.
  brief->mLastLoginTime = 2;
  brief->mLastLogoutTime = 1;
  mPlayer =
      std::make_unique<UIInfoFiller::Player>(ShowcaseSetup::Place("Prefabs/Widgets/PlayerInfoRow", root, 70, 20), true);
  mPlayer->Refresh(brief);

  auto guild = std::make_shared<DataStructure::GuildInfo>();
  guild->mID = 3;
  guild->mName = "餘燼守衛";
  guild->mLevel = 2;
  guild->mNumber = 14;
  guild->mLimit = 40;
  guild->mNeedCheck = true;
  mGuild = std::make_unique<UIInfoFiller::Guild>(ShowcaseSetup::Place("Prefabs/Widgets/GuildInfoRow", root, 70, -120));
  // This filler gets the sprites through a setter and not as an argument of Refresh, so they are
  // set before the Refresh.
  mGuild->SetRuntimeSprites(sprites);
  mGuild->Refresh(guild);

  // A hero in an animated skin: its half portrait is the skin's model, drawn live.
  DataStructure::PawnInstance pi;
  // The ID is taken from LocalPlayer because the hero joins the player's own roster, unlike the
  // brief and the guild, which are handed to their fillers only.
  pi.mID = LocalPlayer::NextPawnID();
  pi.mKind = 101;
  pi.mRarity = 7;
  pi.mLevel = 60;
  const auto hero = LocalPlayer::AddPawn(pi);
  // The skin is chosen before the card is refreshed, so that the Refresh below already finds it.
  hero->SetDisplaySkinKind(101011);
  mHero = std::make_unique<UIInfoFiller::Pawn>(ShowcaseSetup::Place("Prefabs/Widgets/PawnDetailHeader", root, 650, -20),
                                               false, false, false);
  mHero->Refresh(hero, *sprites);
  StartRoutine(Sequence());
}

Routine FillerCardShowcase::Sequence() {
  // PostInit has finished by the time this wait ends, so the filled cards can be seen alone for
  // kShowcaseHold seconds before the popup covers them.
  co_await WaitSeconds(kShowcaseHold);
  std::vector<MerchInfo> loot = {
      MerchInfo::Of(MerchType::Pawn, 101, 5),       MerchInfo::Of(MerchType::Money1, 0, 1500),
      MerchInfo::Of(MerchType::Summon, 0, 3),       MerchInfo::Of(MerchType::Money0, 0, 20000),
      MerchInfo::Of(MerchType::FriendPoint, 0, 30), MerchInfo::Of(MerchType::AccountExp, 0, 250000)};
  UISystemExpeditionLootCollector::Show(Localization::Get("result_rewards"), &loot, nullptr, true);
}
