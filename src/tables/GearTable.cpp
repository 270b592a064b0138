/*
 * Parses gear rows, files them in the skill and skin indexes and answers questions about skins.
 * ReadRow only builds the row; Added then does the filing and passes complete skins on to
 * PawnTable. The indexes hold pointers to the same row objects, so a change to a row shows through
 * each of them. The skin checks look kinds up among all rows rather than in the skin index.
 */
#include "tables/GearTable.h"

#include "platform/Log.h"
#include "tables/PawnTable.h"

// All three maps share ownership of the rows, so a row left in an index would outlive the table's
// own copy of the pointer.
void GearTable::Clear() {
  storage().Clear();
  mSkillList.Clear();
  mSkinList.Clear();
}

std::shared_ptr<GearTable::Data> GearTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mRarity = row.ReadInt32();
  data->mType = row.ReadEnum<GearType>();
  data->mSubType = row.ReadInt32();
  uint32_t classes = 0;
  for (const int32_t id : row.ReadGroup<int32_t>(kClassRule, &TableReader::ReadInt32)) {
    // Ids 1 and 3 give 2 + 8 = 10. The mask keeps the shift below 32, so id 33 sets the same bit
    // as id 1, and the unsigned type keeps bit 31 well defined.
    classes |= 1u << (static_cast<uint32_t>(id) & 31u);
  }
  data->mApplicableClass = static_cast<int32_t>(classes);
  data->mRequiredWeapon = row.ReadInt32();
  data->mMinRange = row.ReadFloat();
  data->mMaxRange = row.ReadFloat();
  data->mPreferredRange = row.ReadFloat();
  data->mDealMagicDamage = row.ReadFlag();
  data->mFaction = row.ReadInt32();
  data->mFactionBoost = row.ReadInt32();
  // Kinds and requirements alternate in the columns, so each pair is read together; reading one
  // array after the other would mix them up.
  for (size_t i = 0; i < data->mHarmonicKind.size(); ++i) {
    data->mHarmonicKind[i] = row.ReadInt32();
    data->mHarmonicRequirement[i] = row.ReadInt32();
  }
  data->mAbilityKind = row.ReadFixed<int32_t, 5>(&TableReader::ReadInt32);
  data->mAbilityGroup = row.ReadInt32();
  data->mNumRolledAbilitiesForGearRefine = row.ReadInt32();
  data->mNumRolledAbilitiesForGearDropWeight = row.ReadFixed<int32_t, 4>(&TableReader::ReadInt32);
  data->mNameID = row.ReadNullString();
  data->mDescID = row.ReadNullString();
  data->mIconBundleName = row.ReadNullString();
  data->mIconBundleAssetName = row.ReadNullString();
  data->mModelBundleName = row.ReadNullString();
  data->mModelBundleAssetName = row.ReadNullString();
  // The column behind the model asset is a comment marker and never read; the order
  // number follows it, else the kind stands for it; then the state words.
  data->mMeta.mOrder = data->mKind;
  if (row.HasMeta()) {
    row.Skip();
    // Asked again because a line may end right after the marker, in which case the order stays the
    // kind.
    if (row.HasMeta()) data->mMeta.mOrder = row.ReadInt32();
    // The last word of a sort wins: "obsolete" followed by "active" leaves the row active, and
    // each other word replaces the comment before it.
    while (row.HasMeta()) {
      const std::string_view word = row.Next();
      if (word == "obsolete") {
        data->mMeta.mObsolete = true;
      } else if (word == "active") {
        data->mMeta.mObsolete = false;
      } else {
        data->mMeta.mComment = std::string(word);
      }
    }
  }
  return data;
}

void GearTable::Added(const std::shared_ptr<Data>& data) {
  const int32_t kind = data->mKind;
  if (data->mType == GearType::Skill) mSkillList.AddOrUpdate(kind, data);
  // A complete skin also joins its hero's skin list (the subtype is the hero kind);
  // the hero table loads first and ignores a skin it already lists or a missing hero.
  if (data->mType == GearType::Skin && data->mRarity != kIncompleteSkinRarity) {
    mSkinList.AddOrUpdate(kind, data);
    PawnTable::RegisterSkin(data->mSubType, kind);
  }
}

std::vector<std::shared_ptr<GearTable::Data>> GearTable::GetPassiveSkills() {
  std::vector<std::shared_ptr<Data>> passives;
  for (const auto& [kind, row] : mSkillList) {
    if (row->mType == GearType::Skill && row->mSubType == 1) passives.push_back(row);
  }
  return passives;
}

bool GearTable::IsIncompleteSkin(const Data& row) {
  // Rarity 5 alone does not decide it, since gear of another type may carry that rarity too.
  return row.mType == GearType::Skin && row.mRarity == kIncompleteSkinRarity;
}

bool GearTable::IsValidSkinKind(int32_t skinKind) {
  // Kind 0 stands for no skin and is refused before any lookup.
  if (skinKind == 0) return false;
  const auto row = Get(skinKind);
  // Rarity is not tested, so an incomplete skin passes as well; IsIncompleteSkin tells the two
  // apart.
  return row && row->mType == GearType::Skin;
}

bool GearTable::IsValidSkinKindForPawn(int32_t skinKind, int32_t pawnKind) {
  if (skinKind == 0) return false;
  const auto row = Get(skinKind);
  return row && row->mType == GearType::Skin && row->mSubType == pawnKind;
}
