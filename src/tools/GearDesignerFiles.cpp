/*
 * Turns the rows of the static gear, ability and suit map tables into TAB-separated text files and
 * loads such files back. A row goes through its line function into a LineWriter, a table's lines
 * are joined into one text, and Export writes that text in a single call. Import runs as one
 * transaction: it snapshots the tables, loads the texts, renews the ability owners, reads the
 * localisation last, and puts the snapshots back when a step fails. The column order in the line
 * functions is the file format, so moving a column here changes what is written for the tables to
 * read.
 */
#include "tools/GearDesignerFiles.h"

#include <fmt/format.h>

#include <functional>
#include <string_view>

#include "core/Localization.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "tables/Table.h"
#include "tools/GearToolsText.h"

namespace {
// The class bits a gear line lists: classes 1 to 3.
constexpr int32_t kFirstClass = 1;
constexpr int32_t kLastClass = 3;

// Appends one value and the TAB that follows every value.
class LineWriter {
 public:
  // Text is passed as an explicit std::string_view: a bare literal such as "//" would convert to
  // bool in preference to a view, pick the bool overload and be written as 1.
  LineWriter& operator<<(std::string_view value) {
    mLine.append(value);
    mLine.push_back('\t');
    return *this;
  }
  LineWriter& operator<<(int32_t value) { return *this << std::string_view(std::to_string(value)); }
  LineWriter& operator<<(float value) { return *this << std::string_view(GearToolsText::Float(value)); }
  LineWriter& operator<<(bool value) { return *this << std::string_view(value ? "1" : "0"); }
  // The last value, without a TAB after it.
  void Last(std::string_view value) { mLine.append(value); }
  std::string Take() { return std::move(mLine); }

 private:
  std::string mLine;
};

// The reader cuts fields at blanks and TABs and a line break would start a new row, so
// a comment keeps only its other characters (the comment editor removes them too).
std::string CommentField(const std::string& comment) {
  std::string kept;
  kept.reserve(comment.size());
  for (const char c : comment) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') kept.push_back(c);
  }
  return kept;
}

std::string GearText() {
  std::string text;
  // The rows come from the static table, not from the Table objects Export receives; those merely
  // select which files are written.
  for (const auto& [kind, gear] : GearTable::GetAll()) text += GearDesignerFiles::GearLine(*gear) + "\n";
  return text;
}

std::string AbilityText() {
  std::string text;
  for (const auto& [kind, ability] : AbilityTable::GetAll()) text += GearDesignerFiles::AbilityLine(*ability) + "\n";
  return text;
}

std::string SuitText() {
  std::string text;
  for (const auto& suit : SuitMapTable::GetAll()) {
    const std::string line = GearDesignerFiles::SuitLine(*suit);
    // Suit rows that are not to be written come back empty and are skipped, so they leave no blank
    // line in the file.
    if (!line.empty()) text += line + "\n";
  }
  return text;
}

std::string FileOf(const std::string& folder, std::string_view asset) {
  return Files::Join(folder, fmt::format("{0}.txt", asset));
}
}  // namespace

std::string GearDesignerFiles::GearLine(const GearTable::Data& gear) {
  LineWriter line;
  line << gear.mKind << gear.mRarity << static_cast<int32_t>(gear.mType) << gear.mSubType;
  std::string classes;
  int32_t count = 0;
  for (int32_t c = kFirstClass; c <= kLastClass; ++c) {
    // Bit c stands for class c, so a mask of 10 (bits 1 and 3) gives the count 2 and the list "1
    // 3". With none of these bits set, the fields are 0 and "0", which keeps both columns filled.
    if ((static_cast<uint32_t>(gear.mApplicableClass) & (1u << c)) == 0) continue;
    if (count > 0) classes.push_back(' ');
    classes += std::to_string(c);
    ++count;
  }
  line << count << std::string_view(count == 0 ? std::string("0") : classes);
  line << gear.mRequiredWeapon << gear.mMinRange << gear.mMaxRange << gear.mPreferredRange << gear.mDealMagicDamage;
  line << gear.mFaction << gear.mFactionBoost;
  // Kinds and requirements alternate: kind 0, requirement 0, kind 1, requirement 1 and so on. A
  // slot is written whatever its value, so the later columns do not shift when one is unused.
  for (size_t i = 0; i < gear.mHarmonicKind.size(); ++i) line << gear.mHarmonicKind[i] << gear.mHarmonicRequirement[i];
  for (const int32_t ability : gear.mAbilityKind) line << ability;
  line << gear.mAbilityGroup << gear.mNumRolledAbilitiesForGearRefine;
  for (const int32_t weight : gear.mNumRolledAbilitiesForGearDropWeight) line << weight;
  line << std::string_view(CheckLocalizeString(gear.mNameID)) << std::string_view(CheckLocalizeString(gear.mDescID));
  line << std::string_view(CheckNullString(gear.mIconBundleName))
       << std::string_view(CheckNullString(gear.mIconBundleAssetName));
  line << std::string_view(CheckNullString(gear.mModelBundleName))
       << std::string_view(CheckNullString(gear.mModelBundleAssetName));
  line << std::string_view("//") << gear.mMeta.mOrder << std::string_view(gear.mMeta.mObsolete ? "obsolete" : "active");
  line.Last(CommentField(gear.mMeta.mComment));
  return line.Take();
}

std::string GearDesignerFiles::AbilityLine(const AbilityTable::Data& ability) {
  LineWriter line;
  line << ability.mKind << static_cast<int32_t>(ability.mType) << ability.mTypeVariant
       << static_cast<int32_t>(ability.mEffectType);
  for (const auto& bounds : ability.mParameterBounds) line << bounds[0] << bounds[1];
  line << std::string_view(CheckNullString(ability.mBehaviorModule)) << ability.mRollGroup;
  line << std::string_view(CheckNullString(ability.mNameID)) << std::string_view(CheckNullString(ability.mDescID))
       << std::string_view(CheckNullString(ability.mDescFullID));
  line << ability.mSuperChargeRequirement << ability.mAnimClipDuration;
  line << ability.mRequiredFaction << ability.mGrowthGroup << ability.mUltraPolicyGroup
       << ability.mUnlockLevelWithStarStone;
  // The owner is the last value and still gets its TAB, as it does not go through Last.
  line << std::string_view("//") << ability.mMeta.mGearKind;
  return line.Take();
}

std::string GearDesignerFiles::SuitLine(const SuitMapTable::Data& suit) {
  if (suit.mGearKind == 0 || suit.mSuitKind == 0) return {};
  LineWriter line;
  line << suit.mGearKind << suit.mSuitKind;
  return line.Take();
}

std::string GearDesignerFiles::CheckLocalizeString(const std::string& text) { return text.empty() ? "0" : text; }

std::string GearDesignerFiles::CheckNullString(const std::string& text) { return text.empty() ? "null" : text; }

bool GearDesignerFiles::Export(const std::string& folder, const std::vector<std::shared_ptr<Table>>& tables) {
  // Looks no further than the first three places, so the caller has to keep the tables to be
  // written there.
  for (size_t i = 0; i < tables.size() && i < 3; ++i) {
    if (!tables[i]) continue;
    const std::string_view asset = tables[i]->assetname();
    std::string text;
    if (asset == GearTable::kAsset) {
      text = GearText();
    } else if (asset == AbilityTable::kAsset) {
      text = AbilityText();
    } else if (asset == SuitMapTable::kAsset) {
      text = SuitText();
    } else {
      continue;  // the editor writes only its own three tables
    }
    const std::string path = FileOf(folder, asset);
    if (!Files::WriteText(path, text)) {
      Log::Error("export failed, cannot write {0}", path);
      return false;
    }
  }
  return true;
}

bool GearDesignerFiles::Import(const std::string& folder, const std::vector<std::shared_ptr<Table>>& tables) {
  // Every table's rows as they stand, put back when any text fails: the tables hold
  // either the whole import or what they held before it.
  std::vector<std::function<void()>> restorers;
  restorers.reserve(tables.size());
  // Taken before the first Load; a null table gives an empty function, which restore passes over.
  for (const auto& table : tables) restorers.push_back(table ? table->SnapshotRows() : nullptr);
  const auto restore = [&restorers] {
    for (const auto& restorer : restorers) {
      if (restorer) restorer();
    }
  };

  for (const auto& table : tables) {
    if (!table) continue;
    const std::string path = FileOf(folder, table->assetname());
    if (!Files::Exists(path)) continue;
    std::string text;
    if (!Files::ReadText(path, text)) {
      Log::Error("import failed, cannot read {0}", path);
      restore();
      return false;
    }
    try {
      // A refused text arrives as an exception. Tables loaded earlier in this loop hold new rows
      // by then, so the restore covers the whole list and not just this table.
      table->Load(text, false);
    } catch (const std::exception& e) {
      Log::Error("load table error, {0}, {1}", e.what(), table->assetname());
      restore();
      return false;
    }
  }
  ResetAbilityMeta();

  const std::string localization = Files::Join(folder, kLocalizationFile);
  // LoadLocalization counts a missing file as a failure, but an import may do without it, so its
  // presence is tested first. It comes last because no snapshot of the texts is taken that a later
  // failure could put back.
  if (Files::Exists(localization) && !LoadLocalization(folder)) {
    restore();
    return false;
  }
  return true;
}

void GearDesignerFiles::ResetAbilityMeta() {
  for (const auto& [kind, gear] : GearTable::GetAll()) {
    for (const int32_t abilityKind : gear->mAbilityKind) {
      if (abilityKind == 0) continue;
      // The rows are the table's own; the owner is the designer bookkeeping column.
      const auto ability = AbilityTable::Get(abilityKind);
      // If gears 3 and 9 both list ability 20, it keeps the one visited last as owner; a listed
      // kind without a row is passed over.
      if (ability) std::const_pointer_cast<AbilityTable::Data>(ability)->mMeta.mGearKind = gear->mKind;
    }
  }
}

bool GearDesignerFiles::LoadLocalization(const std::string& folder) {
  const std::string path = Files::Join(folder, kLocalizationFile);
  std::string text;
  if (!Files::Exists(path) || !Files::ReadText(path, text)) {
    Log::Error("cannot read the localisation texts {0}", path);
    return false;
  }
  // Reached with the text already read, so a failed read leaves the current texts in use.
  Localization::Load(text);
  return true;
}
