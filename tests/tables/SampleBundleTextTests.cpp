// The localisation texts of the sample game against its tables: every text key a
// loaded row names (hero names, aliases and stories, faction and class names, gear and
// ability names and descriptions, talents, bonds, merges, quests, synergies, summon
// pools, the festival, the shop bundles, gear variant words, side stories, Ranging
// bosses) has a text in each language the sample ships, loaded from the packed bundle
// "localization" the way the client loads a language, and the languages agree on the
// values a text takes.
// The content is described in docs/sample-game.md.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Defines.h"
#include "core/Localization.h"
#include "platform/Log.h"
#include "support/PackedSampleBundle.h"
#include "tables/AbilityTable.h"
#include "tables/BattleAbilityType.h"
#include "tables/ClassTable.h"
#include "tables/FactionTable.h"
#include "tables/FestivalEventBundleTable.h"
#include "tables/FestivalSeasonTable.h"
#include "tables/GearTable.h"
#include "tables/GearVariantTable.h"
#include "tables/MonthFundTypeTable.h"
#include "tables/MonthlyBundleTable.h"
#include "tables/ParalogueTable.h"
#include "tables/PawnFetterTable.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnMergeTable.h"
#include "tables/PawnTable.h"
#include "tables/PeriodicalBundleTable.h"
#include "tables/PopupBundleTable.h"
#include "tables/QuestTable.h"
#include "tables/RangingTable.h"
#include "tables/SummonPoolTable.h"
#include "tables/TalentTable.h"
#include "tables/TeamSynergyTable.h"

namespace {

using Lang = SystemLanguage;

// A text key and the row that names it (for the failure message).
struct NamedKey {
  std::string mKey;
  std::string mWhere;
};

// The placeholders ("{0}", "{1}", ...) a text holds.
std::set<std::string> Placeholders(std::string_view text) {
  std::set<std::string> out;
  for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) break;
    out.insert(std::string(text.substr(open, close - open + 1)));
  }
  return out;
}

bool HasNonAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

class SampleBundleTextTest : public PackedSampleTextsFixture {
 protected:
  void SetUp() override {
    PackedSampleTextsFixture::SetUp();
    Defines::BuildForCompany = Company::Tarnvel;  // a build that offers every language
  }

  // Every text key the loaded sample rows name; integer keys as decimal text.
  static std::vector<NamedKey> KeysNamedByTables() {
    std::vector<NamedKey> keys;
    const auto add = [&keys](const std::string& key, const std::string& where) {
      if (!key.empty()) keys.push_back({key, where});
    };
    for (const auto& [kind, hero] : PawnTable::GetAll()) {
      const std::string where = "hero " + std::to_string(kind);
      add(hero->mNameID, where);
      add(std::to_string(hero->mAlias), where + " alias");
    }
    for (const auto& entry : PawnHandbookTable::GetOrder()) {
      if (entry->mHasDesc) add(entry->mDescLangId, "handbook hero " + std::to_string(entry->mPawnKind));
    }
    for (const auto& [kind, faction] : FactionTable::AllData())
      add(faction->mNameKey, "faction " + std::to_string(kind));
    for (const auto& [kind, row] : ClassTable::GetAll()) add(row->mNameID, "class " + std::to_string(kind));
    for (const auto& [kind, gear] : GearTable::GetAll()) {
      add(gear->mNameID, "gear " + std::to_string(kind));
      add(gear->mDescID, "gear " + std::to_string(kind));
    }
    for (const auto& [kind, ability] : AbilityTable::GetAll()) {
      add(ability->mNameID, "ability " + std::to_string(kind));
      add(ability->mDescID, "ability " + std::to_string(kind));
      add(ability->mDescFullID, "ability " + std::to_string(kind));
    }
    // The full name of a variant piece joins its root's name and the variant word.
    for (const auto& [root, pool] : GearVariantTable::GetAll()) {
      for (const int32_t variant : pool->mVariantKind) {
        if (variant > 0) add("gear_variant_" + std::to_string(variant), "variant root " + std::to_string(root));
      }
    }
    for (const auto& [kind, talent] : TalentTable::GetAll()) {
      add(talent->mNameKey, "talent " + std::to_string(kind));
      add(talent->mDescKey, "talent " + std::to_string(kind));
    }
    for (const auto& bond : PawnFetterTable::GetAll())
      add(std::to_string(bond->mNameKey), "bond " + std::to_string(bond->mKind));
    for (const auto& [kind, merges] : PawnMergeTable::GetAll()) {
      for (const auto& merge : *merges) {
        add(merge->mDesc, "merge of hero " + std::to_string(kind) + " at rarity " + std::to_string(merge->mRarity));
      }
    }
    for (const auto& [kind, quest] : QuestTable::GetAll()) {
      add(quest->mNameKey, "quest " + std::to_string(kind));
      add(quest->mDescKey, "quest " + std::to_string(kind));
    }
    for (const auto& synergy : TeamSynergyTable::GetAll())
      add(synergy->mDescKey, "synergy " + std::to_string(synergy->mKind));
    for (const auto& [kind, pool] : SummonPoolTable::GetAll())
      add(std::to_string(pool->mNameKey), "summon pool " + std::to_string(kind));
    for (const auto& season : FestivalSeasonTable::GetFestivalEventList()) {
      add(std::to_string(season->mTitleName), "festival season " + std::to_string(season->mSeasonID));
    }
    for (const auto& [id, bundle] : PeriodicalBundleTable::GetAll())
      add(bundle->mNameKey, "periodical bundle " + std::to_string(id));
    for (const auto& bundle : PopupBundleTable::GetAll()) {
      add(bundle->mNameKey, "popup bundle " + std::to_string(bundle->mKind));
      add(bundle->mDescKey, "popup bundle " + std::to_string(bundle->mKind));
    }
    for (const auto& bundle : FestivalEventBundleTable::GetFestivalBundleList()) {
      add(bundle->mNameKey, "festival bundle " + std::to_string(bundle->mKind));
    }
    for (const auto& [kind, bundle] : MonthlyBundleTable::GetAll())
      add(bundle->mNameKey, "monthly bundle " + std::to_string(kind));
    for (const auto& fund : MonthFundTypeTable::AllData())
      add(fund->mNameKey, "month fund " + std::to_string(fund->mKeyId));
    for (const auto& [chapter, row] : ParalogueTable::GetAll()) {
      const std::string where = "side story " + std::to_string(chapter);
      add(row->mOrderKey, where);
      add(row->mNameKey, where);
      add(row->mDescKey, where);
    }
    for (const auto& [chapter, row] : RangingTable::GetAll())
      add(row->mNameKey, "Ranging boss " + std::to_string(chapter));
    return keys;
  }

  // The texts of the keys in one language, loaded from the packed bundle; a key without
  // a text maps to the empty text. A key the texts give twice is logged as an error
  // (a missing optional second text is only a warning).
  static std::map<std::string, std::string> TextsIn(Lang language, const std::vector<NamedKey>& keys,
                                                    std::vector<std::string>& errors) {
    LogCapture log;
    Localization::SetLanguage(language);
    std::map<std::string, std::string> texts;
    for (const auto& key : keys) texts[key.mKey] = Localization::Get(key.mKey);
    for (const auto& entry : log.Entries()) {
      if (entry.level >= LogLevel::Error) errors.push_back(entry.message);
    }
    return texts;
  }
};

TEST_F(SampleBundleTextTest, EveryKeyTheTablesNameHasATextInEveryLanguage) {
  ASSERT_EQ(mProblems, std::vector<std::string>{});
  const auto keys = KeysNamedByTables();
  ASSERT_FALSE(keys.empty());
  for (const Lang language : SampleLanguages()) {
    SCOPED_TRACE(SystemLanguageName(language));
    std::vector<std::string> errors;
    const auto texts = TextsIn(language, keys, errors);
    EXPECT_EQ(errors, std::vector<std::string>{});  // no duplicated key
    std::vector<std::string> missing;
    for (const auto& key : keys) {
      if (texts.at(key.mKey).empty()) missing.push_back(key.mKey + " (" + key.mWhere + ")");
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
  }
}

TEST_F(SampleBundleTextTest, LanguagesAgreeOnTheValuesATextTakes) {
  const auto keys = KeysNamedByTables();
  std::map<Lang, std::map<std::string, std::string>> texts;
  for (const Lang language : SampleLanguages()) {
    std::vector<std::string> errors;
    texts[language] = TextsIn(language, keys, errors);
  }
  for (const auto& key : keys) {
    SCOPED_TRACE(key.mKey + " (" + key.mWhere + ")");
    const std::string& english = texts[Lang::English][key.mKey];
    if (english.empty()) continue;  // reported by the test above
    for (const Lang language : SampleLanguages()) {
      const std::string& text = texts[language][key.mKey];
      if (text.empty()) continue;
      // A text filled with a value in one language and not in another shows the value
      // to some players only.
      EXPECT_EQ(Placeholders(text), Placeholders(english)) << SystemLanguageName(language) << ": " << text;
      if (language != Lang::English) {
        EXPECT_TRUE(HasNonAscii(text)) << SystemLanguageName(language) << " text left untranslated: " << text;
      }
    }
  }
  // The gear screens fill a permanent stat's description with its value: it has to
  // hold the place for it.
  for (const auto& [kind, ability] : AbilityTable::GetAll()) {
    if (ability->mDescID.empty()) continue;
    if (ability->mType != BattleAbilityType::PermanentBaseStat &&
        ability->mType != BattleAbilityType::PermanentProportionalStat) {
      continue;
    }
    for (const Lang language : SampleLanguages()) {
      const std::string& text = texts[language][ability->mDescID];
      EXPECT_EQ(Placeholders(text), std::set<std::string>{"{0}"})
          << "ability " << kind << " in " << SystemLanguageName(language) << ": " << text;
    }
  }
}

// The barracks files heroes under the title of their weapon class (the hero row's lock
// weapon type); that title's text names the hero's class (its class row), so that no
// knight stands under a title that reads as a ranger's. The class's weapon mask allows
// the weapon too.
TEST_F(SampleBundleTextTest, EveryHeroStandsUnderAWeaponClassOfItsOwnClass) {
  const auto lower = [](std::string text) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
  };
  ASSERT_FALSE(PawnTable::GetAll().empty());
  for (const Lang language : SampleLanguages()) {
    SCOPED_TRACE(SystemLanguageName(language));
    Localization::SetLanguage(language);
    for (const auto& [kind, hero] : PawnTable::GetAll()) {
      SCOPED_TRACE(kind);
      const auto row = ClassTable::Get(hero->mBaseClass);
      ASSERT_NE(row, nullptr);
      ASSERT_GE(hero->mLockWeaponType, 1);
      EXPECT_NE(row->mApplicableWeaponType & (1 << (hero->mLockWeaponType - 1)), 0);
      const std::string className = lower(Localization::Get(row->mNameID));
      const std::string describe =
          lower(Localization::Get("pawnclass_describe_" + std::to_string(hero->mLockWeaponType)));
      ASSERT_FALSE(className.empty());
      EXPECT_NE(describe.find(className), std::string::npos) << describe << " / " << className;
    }
  }
}

}  // namespace
