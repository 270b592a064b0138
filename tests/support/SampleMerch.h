#pragma once
// Checks of the merchandise the sample game hands out (rewards, prices, stock, drops)
// against the loaded tables: a type the sample uses, a positive amount, and a kind that
// names an existing row (hero, gear, crate, key, Xeno event) or a valid slot of an
// account array.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tables/GearTable.h"
#include "tables/LootcrateKeyTable.h"
#include "tables/LootcrateTable.h"
#include "tables/MerchInfo.h"
#include "tables/PawnTable.h"
#include "tables/XenoTable.h"

inline std::string DescribeMerch(const MerchInfo& merch) {
  return "merchandise " + std::to_string(static_cast<int32_t>(merch.mType)) + " " + std::to_string(merch.mData0) + " " +
         std::to_string(merch.mData1);
}

inline void ExpectValidMerch(const MerchInfo& merch, const std::string& where) {
  SCOPED_TRACE(where + ": " + DescribeMerch(merch));
  EXPECT_GT(merch.mData1, 0);
  switch (merch.mType) {
    case MerchType::Money0:
    case MerchType::Money1:
    case MerchType::AccountExp:
    case MerchType::PawnExp:
    case MerchType::TarotCard:
    case MerchType::ArenaMedal:
    case MerchType::FestivalPoint:
    case MerchType::XarenaHonor:
    case MerchType::LegionCoin:
    case MerchType::GuildPoint:
    case MerchType::RealmCredit:
    case MerchType::MazeReviveStone:
      EXPECT_EQ(merch.mData0, 0);
      break;
    case MerchType::Summon:
      EXPECT_TRUE(merch.mData0 == 0 || merch.mData0 == 1);
      break;
    case MerchType::ExpScroll:
    case MerchType::Badge:
      EXPECT_TRUE(0 <= merch.mData0 && merch.mData0 <= 2);
      break;
    case MerchType::XenoMoney:
      EXPECT_NE(XenoTable::Get(merch.mData0), nullptr) << "the currency of no Xeno event";
      break;
    case MerchType::Pawn: {
      const auto hero = PawnTable::Get(merch.mData0);
      ASSERT_NE(hero, nullptr);
      EXPECT_TRUE(hero->mPullRarityMin <= merch.mData1 && merch.mData1 <= hero->mMaxRarity);
      break;
    }
    case MerchType::PawnShard:
      EXPECT_NE(PawnTable::Get(merch.mData0), nullptr);
      break;
    case MerchType::Gear:
      EXPECT_NE(GearTable::Get(merch.mData0), nullptr);
      break;
    case MerchType::Lootcrate:
      EXPECT_NE(LootcrateTable::Get(merch.mData0), nullptr);
      break;
    case MerchType::LootcrateKey: {
      bool known = false;
      for (const auto& [crate, key] : LootcrateKeyTable::GetAll()) known = known || key->mLootKeyKind == merch.mData0;
      EXPECT_TRUE(known) << "no crate opens with key kind " << merch.mData0;
      break;
    }
    default:
      ADD_FAILURE() << "a merchandise type the sample does not hand out";
  }
}

inline void ExpectValidMerch(const std::shared_ptr<MerchInfo>& merch, const std::string& where) {
  ASSERT_NE(merch, nullptr) << where;
  ExpectValidMerch(*merch, where);
}

// A merchandise slot that may stay empty (type Nothing), else a valid merchandise.
inline void ExpectEmptyOrValidMerch(const std::shared_ptr<MerchInfo>& merch, const std::string& where) {
  ASSERT_NE(merch, nullptr) << where;
  if (merch->mType != MerchType::Nothing) ExpectValidMerch(*merch, where);
}
