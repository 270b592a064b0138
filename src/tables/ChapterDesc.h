#pragma once
// ChapterDesc: the parsed chapter description text (bundle "chapterdesc", one text per
// chapter) that says how a chapter plays and what it gives: side, objective, level,
// fixed rewards, drop pools, the expedition rules of idle-loot chapters, the enemies
// and the opening and ending dialogue. The chapter rows own one each.
//
// The text is line oriented; lines end at LF, CR or CR LF:
//   side; objective (type, and the duration when it is 2); chapter level; base
//   experience; fixed reward count N and N lines "type data0 data1"; drop pool count
//   P and P lines "id size" followed by size groups "weight type data0 data1
//   variation"; expedition flag, and when it is above 0: the money-per-hour formula,
//   expedition pool count E, E TAB lines "id" + 300 weights (levels 1 to 300), one
//   TAB line of 300 clear rewards and three skipped lines; enemy count M and M TAB
//   lines; opening count and lines; ending count and lines. The rest is ignored.
// Single-value lines are trimmed; short lines split at spaces and TABs, the long
// (TAB) lines at TABs only. A text that ends early or a field that is missing or no
// number throws a TableError naming the line.
//
// The expedition replay rolls the idle-loot drops of each elapsed minute on the
// seeded sequence of MathU, bit for bit as the server does: single precision
// throughout and a fixed number of draws per checkpoint. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tables/BattleAttributeGroup.h"
#include "tables/BattleObjectiveType.h"
#include "tables/MerchInfo.h"
#include "tables/OffensiveOrDefensive.h"

class ChapterDesc {
 public:
  static constexpr int32_t oddsBase = 10000;
  static constexpr size_t maxAccumulatedExpeditionMerch = 64;
  static constexpr float boostPerRarity = 0.03f;
  static constexpr float boostPerLevel = 0.0025f;
  static constexpr size_t enemyMaxDrops = 8;
  static constexpr size_t kExpeditionLevels = 300;
  static constexpr std::string_view Separator = " \t";
  static constexpr std::string_view SeparatorIgnoreSpace = "\t";

  struct FixedRewards {
    int32_t mBaseExp = 0;
    int32_t mNumRewards = 0;
    std::vector<std::shared_ptr<MerchInfo>> mRewards;
  };

  struct Drop {
    MerchInfo mMerch;
    int32_t mVariation = 0;  // a positive value varies a rolled amount by -v to v - 1
  };

  struct DropPool {
    int32_t mID = 0;
    int32_t mSize = 0;
    std::vector<int32_t> mWeights;  // empty for a size below 1
    std::vector<Drop> mDrops;
  };

  struct ExpeditionRewards {
    // The formula text as written (trimmed); the expedition screen evaluates it with
    // _1 = expedition level, _2 = summed crew rarity, _3 = summed crew level.
    std::string mMoneyPerHourFormula;
    int32_t mNumPools = 0;
    std::vector<int32_t> mDropPoolID;
    std::vector<std::array<int32_t, kExpeditionLevels>> mDropPoolWeight;  // out of oddsBase
    std::array<int32_t, kExpeditionLevels> mClearRewards{};

    // The weight of pool entry i at a 1-based expedition level; 0 outside 1 to 300.
    int32_t WeightAt(size_t i, int32_t level) const;
  };

  struct EnemyDesc {
    int32_t mID = 0;
    int32_t mPawnKind = 0;
    int16_t mLevel = 0;
    int16_t mIsKeyTarget = 0;
    int16_t mIsBoss = 0;
    float mModelScale = 0.0f;
    int16_t mAppearExpeditionLevelMin = 0;
    int16_t mAppearExpeditionLevelMax = 0;
    float mMaxMoveDistance = 0.0f;
    std::array<float, 3> mSpawnPostion{};
    float mSpawnOrientation = 0.0f;
    int32_t mSpawnCount = 0;
    float mFirstSpawnDelay = 0.0f;
    float mSpawnInterval = 0.0f;
    DataStructure::BattleAttributeGroup mAttributeScale;
    std::array<int32_t, enemyMaxDrops> mDropPoolID{};
    std::array<int32_t, enemyMaxDrops> mDropPoolChance{};

    // The TAB fields of one enemy line: 28 fields, then a pair count D and D pairs
    // of pool id and chance. Pairs past enemyMaxDrops are not read.
    void Read(std::span<const std::string_view> fields);
  };

  static constexpr std::string_view kBundle = "chapterdesc";

  // Parses a whole description into this object; throws TableError on bad text.
  void Load(std::string_view text);
  // The description in the named text of kBundle; null when the bundle has no such text.
  // A text that does not parse logs "load chapter desc error, " with the fault and the
  // name, and keeps what was read before the fault: its chapter row stays usable.
  static std::shared_ptr<ChapterDesc> FromBundle(const std::string& assetName);

  // What the chapter can drop at an expedition level (0: no expedition pool), copies.
  std::vector<std::shared_ptr<MerchInfo>> AllPossibleDrops(bool combine, int32_t expeditionLevel,
                                                           bool ignoreMoney0) const;

  // (rarityTotal x 0.03 + 1) x (levelTotal x 0.0025 + 1), every step in single precision.
  static float CalcuateBoostRateFromRarityAndLevel(int64_t rarityTotal, int64_t levelTotal);

  // Starts a replay: sets the level index and crew boost and seeds the sequence.
  void BeginExpeditionDrop(int16_t expeditionLevel, int64_t rarityTotal, int64_t levelTotal, int32_t seed);
  // Rolls one checkpoint (one minute) into the storage; boost is the booster's drop boost.
  void NextExpeditionDrop(std::vector<std::shared_ptr<MerchInfo>>& storage, float boost);
  // One item from a drop pool: an empty Nothing item when no pool has the id or the
  // pool has nothing to pick (no draw in either case).
  std::shared_ptr<MerchInfo> SingleExpeditionDropFromPool(int32_t poolID);
  // Adds the item's amount to the first entry of the same type and data0; heroes and
  // gear never combine.
  static bool TryCombineDrops(std::vector<std::shared_ptr<MerchInfo>>& storage, const MerchInfo& item);

  OffensiveOrDefensive mOffensiveOrDefensive = OffensiveOrDefensive::Offensive;
  BattleObjectiveType mObjective = BattleObjectiveType::Rout;
  float mObjectiveDuration = 0.0f;
  int32_t mChapterLevel = 0;
  FixedRewards mFixedRewards;
  std::vector<DropPool> mPools;
  std::optional<ExpeditionRewards> mExpeditionRewards;
  std::vector<EnemyDesc> mEnemies;
  std::vector<std::string> mOpeningSequence;
  std::vector<std::string> mEndingSequence;

  int32_t mCurLevel = 0;   // replay: expedition level - 1
  float mCurBoost = 1.0f;  // replay: crew boost factor

 private:
  const DropPool* FindPool(int32_t poolID) const;
};
