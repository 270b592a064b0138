// The offline client's loading: the table texts, the localisation, and the test subjects
// with their gear and loadouts.

#include <exception>
#include <map>

#include <fmt/format.h>

#include "core/Localization.h"
#include "model/GearView.h"
#include "model/PawnLoadoutInstance.h"
#include "model/PawnView.h"
#include "net/ServerReplication.h"
#include "platform/Log.h"
#include "platform/TextParse.h"
#include "state/LocalPlayer.h"
#include "tables/GearTable.h"
#include "tables/GearType.h"
#include "tables/PawnTable.h"
#include "tables/Table.h"
#include "tables/TableReader.h"
#include "tools/ServerlessCastle.h"

namespace {

// InsertGearToLoadout uses it too, to tell the one ultra a hero may hold from the passive skills.
constexpr int32_t kUltraSubType = 0;
// Bounds the slot walk in InsertGearToLoadout, which indexes both mGears and mGearPlaces with it,
// so neither may hold fewer entries than this.
constexpr std::size_t kLoadoutSlots = 20;

// The first kind of the row's default gear that is an ultra skill; 0 when none is.
int32_t GetUltra(const PawnTable::Data& row) {
  for (int32_t kind : row.mDefaultGear) {
    // A kind the gear table does not know is passed over, so the search goes on with the next
    // default piece.
    const auto gear = GearTable::Get(kind);
    if (gear && gear->mType == GearType::Skill && gear->mSubType == kUltraSubType) return kind;
  }
  return 0;
}

// The first four pieces of a test line as numbers of their widths; false when there
// are fewer pieces or one of them is not such a number.
bool ParseSubjectLine(const std::vector<std::string_view>& pieces, int32_t& kind, int16_t& rarity, int16_t& level,
                      int16_t& limitBreak) {
  // The count is tested first, which keeps the indexing below in range. Pieces after the fourth
  // are ignored, so a line may carry trailing notes. Parsing stops at the first bad piece, so the
  // outputs are usable only when the result is true.
  return pieces.size() >= 4 && TextParse::TryParseExact(pieces[0], kind) &&
         TextParse::TryParseExact(pieces[1], rarity) && TextParse::TryParseExact(pieces[2], level) &&
         TextParse::TryParseExact(pieces[3], limitBreak);
}

// The first piece is the hero's number in the subject file, counted from 1, and not a hero kind.
// After it come the gear's kind, level and quality; further pieces are ignored.
bool ParseGearLine(const std::vector<std::string_view>& pieces, int32_t& subject, int32_t& kind, int16_t& level,
                   int16_t& quality) {
  return pieces.size() >= 4 && TextParse::TryParseExact(pieces[0], subject) &&
         TextParse::TryParseExact(pieces[1], kind) && TextParse::TryParseExact(pieces[2], level) &&
         TextParse::TryParseExact(pieces[3], quality);
}

// Calls onLine(line number from 1, pieces) for each line with at least one piece; stops
// when it returns false.
template <class F>
void ForEachTestLine(std::string_view text, F&& onLine) {
  TextParse::Lines lines(TextParse::WithoutByteOrderMark(text));
  std::string_view line;
  std::vector<std::string_view> pieces;
  int32_t number = 0;
  while (lines.Next(line)) {
    ++number;
    TableReader::SplitFields(line, pieces);
    if (pieces.empty()) continue;
    if (!onLine(number, line, pieces)) return;
  }
}

}  // namespace

// Loads each registered table from its own text, then the rarity scales and combat constants from
// the configuration. Problems are gathered by name and reported once at the end, so one bad table
// does not hide the others.
void ServerlessCastle::LoadTables() {
  Table::AddAll();
  std::vector<std::string> missing;
  std::vector<std::string> failed;
  for (const std::shared_ptr<Table>& table : Table::all()) {
    const std::string asset(table->assetname());
    const std::optional<std::string> text = ReadTextFile(mTablePath + asset + ".txt");
    if (!text) {
      missing.push_back(asset);
      continue;
    }
    // Caught per table, so that the remaining tables still load after one fails.
    try {
      table->Load(*text, false);
    } catch (const std::exception& e) {
      Log::Error("load table error, {0}, {1}", e.what(), asset);
      failed.push_back(asset);
    }
  }

  // Both modules are taken as local copies, changed and handed back whole, so the fields not set
  // here keep the values they had.
  ServerConfiguration::PawnModule pawn = ServerReplication::pawnModule();
  ServerConfiguration::CombatModule combat = ServerReplication::combatModule();
  // Rarities count from 1 and the array from 0: Attribute_Scale_Rarity_1 fills element 0.
  for (int n = 1; n <= ServerConfiguration::PawnModule::kRarities; ++n)
    pawn.mAttributeScalePerRarity[static_cast<std::size_t>(n - 1)] =
        ReadConfigFloat("Pawn", fmt::format("Attribute_Scale_Rarity_{0}", n));
  combat.mHitrateCalcA = ReadConfigFloat("Combat", "Hitrate_A");
  combat.mHitrateCalcB = ReadConfigFloat("Combat", "Hitrate_B");
  combat.mDamageFormulaN = ReadConfigFloat("Combat", "Damage_N");
  ServerReplication::SetOfflineModules(pawn, combat);

  auto report = [this](std::string_view title, const std::vector<std::string>& names) {
    std::string line(title);
    line.push_back('\n');
    for (const std::string& name : names) line += name + ",";
    mErrorlist.Append(line);
  };
  // A table that failed to load makes the configuration incorrect. Missing tables are listed only
  // when none failed, and they leave mConfigCorrect as it is.
  if (!failed.empty()) {
    mConfigCorrect = false;
    report("以下表格读取错误,请检查表格式或者战斗工具版本:", failed);
  } else if (!missing.empty()) {
    report("以下表格缺失:", missing);
  }
}

void ServerlessCastle::LoadLocalization() {
  Localization::LoadFromExternalPath(mDataPath, SystemLanguage::ChineseSimplified);
}

// Works in a fixed order: clear the old state, create the heroes with their default ultras, add
// the gear of the gear file, and hand the finished loadouts to LocalPlayer. Gear needs its hero to
// exist already, so the subject file has to be read first.
void ServerlessCastle::LoadTestSubjects() {
  LocalPlayer::Clear();
  mPawnInstances.clear();
  mGearInstances.clear();
  mTeam1.fill(nullptr);
  mTeam2.fill(nullptr);
  // Keyed by the hero's number. Loadouts are gathered here and given to LocalPlayer only in the
  // last loop, after both files have been read. References into a std::map stay valid while other
  // entries are added.
  std::map<int32_t, DataStructure::PawnLoadoutInstance> loadouts;
  auto loadoutOf = [&loadouts](int32_t heroID) -> DataStructure::PawnLoadoutInstance& {
    auto [it, added] = loadouts.try_emplace(heroID);
    if (added) it->second.mPawnID = heroID;
    return it->second;
  };

  const std::optional<std::string> subjects = ReadTextFile(mTestSubjectPath);
  if (!subjects) {
    mErrorlist.Append("缺少 TestSubject.txt");
    mConfigCorrect = false;
    return;
  }

  std::vector<int32_t> invalidKinds;
  bool malformed = false;
  ForEachTestLine(*subjects, [&](int32_t lineNumber, std::string_view line, const std::vector<std::string_view>& p) {
    DataStructure::PawnInstance record;
    if (!ParseSubjectLine(p, record.mKind, record.mRarity, record.mLevel, record.mLimitBreakCount)) {
      mErrorlist.Append(fmt::format("TestSubject.txt 第{0}行格式错误: {1}", lineNumber, line));
      malformed = true;
      return false;
    }
    // The id is the hero's position among the lines that are not empty, from 1. The gear file
    // refers to heroes by this number.
    const auto n = static_cast<int32_t>(mPawnInstances.size()) + 1;
    record.mID = n;
    mPawnInstances.push_back(record);
    // A kind of 0 or less marks an empty place: it uses up a number, so the heroes after it keep
    // theirs, but no pawn is created.
    if (record.mKind <= 0) return true;
    const auto row = PawnTable::Get(record.mKind);
    if (!row) {
      // Collected rather than ending the read, so that one message can name all the unknown kinds.
      invalidKinds.push_back(record.mKind);
      return true;
    }
    PawnPtr pawn = LocalPlayer::AddPawn(record);
    // Heroes 1 to 4 fill mTeam1 and the next ones mTeam2: hero 6 goes to mTeam2[1]. Numbers above
    // kSubjectCount join neither team, and the count check below then refuses the file.
    if (n <= 4) mTeam1[static_cast<std::size_t>(n - 1)] = pawn;
    else if (n <= kSubjectCount) mTeam2[static_cast<std::size_t>(n - 5)] = pawn;
    // The default ultra goes in before the gear file is read, so an ultra listed there for the
    // same hero is reported as a second one.
    if (const int32_t ultra = GetUltra(*row); ultra > 0) {
      DataStructure::GearInstance gear;
      gear.mKind = ultra;
      gear.mQuality = 1;
      gear.mLevel = 1;
      InsertGearToLoadout(loadoutOf(n), gear);
    }
    return true;
  });
  if (malformed) {
    mConfigCorrect = false;
    return;
  }
  if (!invalidKinds.empty()) {
    std::string line = "非法英雄kind:";
    for (int32_t kind : invalidKinds) line += std::to_string(kind) + ",";
    mErrorlist.Append(line);
    mConfigCorrect = false;
    return;
  }
  // Empty places count towards the number needed, empty lines do not.
  if (mPawnInstances.size() != static_cast<std::size_t>(kSubjectCount)) {
    mErrorlist.Append(fmt::format("TestSubject 数量不匹配, 需求 = {0}", kSubjectCount));
    mConfigCorrect = false;
    return;
  }

  // A missing gear file only adds a message. The heroes then keep just their default ultras, and
  // mConfigCorrect is not changed.
  if (const std::optional<std::string> gears = ReadTextFile(mTestGearPath)) {
    ForEachTestLine(*gears, [&](int32_t lineNumber, std::string_view line, const std::vector<std::string_view>& p) {
      int32_t subject = 0;
      DataStructure::GearInstance gear;
      if (!ParseGearLine(p, subject, gear.mKind, gear.mLevel, gear.mQuality)) {
        mErrorlist.Append(fmt::format("TestSubjectGear.txt 第{0}行格式错误: {1}", lineNumber, line));
        malformed = true;
        return false;
      }
      // A number without a hero gets an entry in the map too, but InsertGearToLoadout attaches
      // nothing to it and the last loop does not reach it.
      InsertGearToLoadout(loadoutOf(subject), gear);
      return true;
    });
    // The load still goes on: gear from the lines before the bad one stays in the loadouts.
    if (malformed) mConfigCorrect = false;
  } else {
    mErrorlist.Append("缺少 TestSubjectGear.txt");
  }

  // Each hero with a pawn gets a loadout, an empty one when no gear was gathered for it; empty
  // places are skipped.
  for (const DataStructure::PawnInstance& record : mPawnInstances) {
    if (!LocalPlayer::GetPawn(record.mID)) continue;
    auto found = loadouts.find(record.mID);
    DataStructure::PawnLoadoutInstance loadout;
    loadout.mPawnID = record.mID;
    // Numbered and attached to its hero, where it becomes the main loadout.
    (void)LocalPlayer::AddLoadout(found != loadouts.end() ? found->second : loadout);
  }
}

// Puts the piece into the first free slot. On the way there it compares the piece with those
// already held, to report conflicts and to work out its place among its kind. Conflicts are only
// reported: the piece is still added.
void ServerlessCastle::InsertGearToLoadout(DataStructure::PawnLoadoutInstance& loadout,
                                           DataStructure::GearInstance gear) {
  // Recorded before the checks, so a piece whose hero or table row does not exist still appears in
  // mGearInstances, as it was read.
  mGearInstances.push_back(gear);
  const std::size_t recordIndex = mGearInstances.size() - 1;
  const PawnPtr pawn = LocalPlayer::GetPawn(loadout.mPawnID);
  if (!pawn) return;
  const auto row = GearTable::Get(gear.mKind);
  if (!row) {
    Notice("Gear不存在,kind:" + std::to_string(gear.mKind));
    return;
  }
  const int32_t heroID = loadout.mPawnID;
  auto report = [&](std::string_view format) {
    mErrorlist.Append(fmt::format(fmt::runtime(format), heroID, gear.mKind));
  };
  // Ties the skill to this hero. It has to be set before AddGear receives the piece.
  if (row->mType == GearType::Skill) gear.mExclusivePawnID = heroID;
  // The class is tested as one bit of a mask: base class 3 is bit 3, value 8, so a mask of 10
  // (bits 1 and 3) admits it and a mask of 6 does not. A mask of 0 or less skips the check, and
  // the modulo keeps the shift below 32.
  if (row->mApplicableClass > 0 && pawn->data() &&
      (row->mApplicableClass & (1 << (static_cast<uint32_t>(pawn->data()->mBaseClass) % 32u))) == 0)
    report("装备与英雄职业不匹配 英雄序号={0}, Gear编号={1}");

  int16_t place = 0;
  // Ends at the first free slot, so only pieces in the slots before it are compared. When all
  // slots are held, the piece is not attached and stays only as its record.
  for (std::size_t slot = 0; slot < kLoadoutSlots; ++slot) {
    const auto held = LocalPlayer::GetGear(loadout.mGears[slot]);
    if (!held) {
      const auto added = LocalPlayer::AddGear(gear);
      loadout.mGears[slot] = added->id();
      loadout.mGearPlaces[slot] = place;
      // The record now takes the instance LocalPlayer made, with its id, which is what
      // GetGearInstance searches by.
      mGearInstances[recordIndex] = added->Instance();
      return;
    }
    if (held->type() != row->mType) continue;
    switch (row->mType) {
      case GearType::Skill:
        // Leaves the switch only; the walk goes on with the next slot.
        if (held->subType() != row->mSubType) break;
        if (row->mSubType == kUltraSubType) {
          report("同一英雄不可装备超过一个奥义技能 英雄序号={0}, Gear编号={1}");
        } else if (++place >= 3) {
          // The first three passives get places 0, 1 and 2. A fourth meets three held ones, place
          // reaches 3 and the overflow is reported.
          report("被动技能数量溢出 英雄序号={0}, Gear编号={1}");
        }
        break;
      case GearType::Weapon:
        report("同一英雄不可装备超过一件武器 英雄序号={0}, Gear编号={1}");
        break;
      case GearType::Armor:
        // Armor pieces conflict only within one sub type, so a hero can wear several of different
        // sub types.
        if (held->subType() == row->mSubType) report("同一英雄不可装备超过一件同类型装备 英雄序号={0}, Gear编号={1}");
        break;
      case GearType::Gem:
        // A gem's place is the number of gems held before it; no limit is checked here.
        ++place;
        break;
      default:
        break;
    }
  }
}

// The pointer goes into mGearInstances, so it holds only until a piece is added or the subjects
// are loaded again.
const DataStructure::GearInstance* ServerlessCastle::GetGearInstance(int32_t gearID) const {
  for (const DataStructure::GearInstance& gear : mGearInstances)
    if (gear.mID == gearID) return &gear;
  return nullptr;
}
