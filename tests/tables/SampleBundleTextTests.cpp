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
#include <fstream>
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

// Every skill carries a real name and description: no ability's or skill scroll's text is
// a sample stand-in. The skills a player picks between by name (the ultras, types 2001
// and up, the passives, 3001 and up, and the template abilities, type 8) never share a
// name with a skill of another type, nor a template ability with another template.
TEST_F(SampleBundleTextTest, SkillsHaveTheirOwnNamesAndDescriptions) {
  constexpr int32_t kTemplateType = 8;
  std::vector<NamedKey> texts;
  std::vector<NamedKey> names;
  // A named skill's owner: its type, or for a template ability its own kind.
  std::map<std::string, int64_t> ownerOfName;
  for (const auto& [kind, ability] : AbilityTable::GetAll()) {
    for (const std::string* key : {&ability->mNameID, &ability->mDescID, &ability->mDescFullID})
      if (!key->empty()) texts.push_back({*key, std::to_string(kind)});
    const auto type = static_cast<int32_t>(ability->mType);
    if (ability->mNameID.empty() || (type < 2001 && type != kTemplateType)) continue;
    names.push_back({ability->mNameID, std::to_string(kind)});
    ownerOfName[ability->mNameID] = type == kTemplateType ? -static_cast<int64_t>(kind) : type;
  }
  for (const auto& [kind, gear] : GearTable::GetAll()) {
    for (const std::string* key : {&gear->mNameID, &gear->mDescID})
      if (!key->empty()) texts.push_back({*key, "gear " + std::to_string(kind)});
  }
  ASSERT_GT(names.size(), 200u);
  for (const Lang language : SampleLanguages()) {
    SCOPED_TRACE(SystemLanguageName(language));
    std::vector<std::string> errors;
    std::vector<std::string> standIns;
    for (const auto& [key, text] : TextsIn(language, texts, errors)) {
      for (const char* marker : {"sample", "Sample", "样例", "樣例", "TODO"})
        if (text.find(marker) != std::string::npos) standIns.push_back(key + "=" + text);
    }
    EXPECT_EQ(standIns, std::vector<std::string>{});
    std::map<std::string, std::set<int64_t>> ownersOfText;
    for (const auto& [key, text] : TextsIn(language, names, errors)) ownersOfText[text].insert(ownerOfName[key]);
    for (const auto& [text, owners] : ownersOfText) EXPECT_EQ(owners.size(), 1u) << text << " names several skills";
  }
}

// Common characters that only one of the two Chinese scripts writes: a simplified-only
// form in a traditional text (or the other way round) is a text left half converted.
// Characters both scripts use (准, 台, 里, 后, 于, ...) are not listed.
constexpr std::string_view kSimplifiedOnly =
    "与专业东丝丢两个为举么义乌习书买争产亲仅从仓们价众优会传伤伦体侠侦偿兑关养内册军农决净减凯击刚创别剑剧务动励劳势勋"
    "区医华"
    "协单卫却厅压参双发变叠号吗听启员响唤喷团围国图圣场块坚垒墙声处备复够头奖奥学宝实审宫对寻将尔尘尽层属岁崭币师带帮庆"
    "庐库应"
    "废开异弃张弹强归当录径怀总恒悬惫惯戏战户执扩扫扬护报拥拦择挂挡挥换捣据摇撑敌数斩断无旧时昵昼显晋晓晕暂术机杀权条来"
    "极枪标"
    "栏树样桥桦梦检横欢残毁汇没测浓涛涟渐温溃满滩灯炉点炼炽烟烧烬热独狭猎献环现画疗盏盐监盗盘矿码砺础确礼离种积称稳竞筛"
    "签类粮"
    "紧红约级线练组终绊经绑结绕绘给绝统继绪续维绸综绽绿缕编罗羁职联肤胜胫节苏荆荐荡荣获营蓝蕴虚补袭装裤见观规视览觉誉计"
    "认讨让"
    "训议记许论讽设证识词试诗话该详语误说请诺读谁谊谢谣负贡贤败账货质购贴贵费资赋赏赛赠赢赶践踪转轮轴轻辉辑输辩边辽达过"
    "运还这"
    "进远连选递逻遗邮释鉴钟钢钥钻铁铂铜铠银锁锋锐错锤键锻镇镶长门闪闭问闯间阅阔队阳阵阶险随隐难静韧页项须预领颗额风飘飞"
    "饰马驱"
    "驾验骑鸣鸥黄齐龙";
constexpr std::string_view kTraditionalOnly =
    "丟並佔來俠倉個們倫偵備傳傷僅價償優儲兇兌內兩冊凱別剋剛創劃劇劍動務勝勞勢勳勵匯區協卻參員問啟喚單嗎噴國圍圖團執堅報"
    "場塊塵"
    "壓壘夠夢奧學宮實審寶將專尋對層屬嶄師帳帶幣幫幾庫廢廬廳張強彈後徑從復恆慣慶憊應懷懸戰戲戶掃掛採揚換揮搖搗撐擁擇擊擋"
    "據擴攔"
    "敗敵數斬斷時晉晝暈暫曉書會東條棄業極榮槍樑標樣樸樹樺橋機橫檢欄權歡歲歸殘殺毀決沒淨減測準溫滿漣漸潰濃濤灘為烏無煉煙"
    "熱熾燈"
    "燒營燼爐爭爾牆狹獎獨獲獵獻現環產甦畫異當疊療癒發盜盞盡監盤眾確碼礎礦礪禦禮種稱積穩競節篩簡簽籤糧約紅級終組絆結絕給"
    "統絲綁"
    "經綜綠綢維綻緊緒線編練縷總繞繪繼續羅羈義習聖聯聲職聽脛膚與舉舊荊華蕩薦藍蘊處虛號術衛衝補裝裡製複褲襲見規視親覺覽觀"
    "計訊討"
    "訓記設許註詞試詩話該詳認語誤說誰誼請論諷諾謝謠證識議護譽讀變讓豐負貢貨貴買費貼資賞賢賦質賬購賽贈贏趕踐蹤軍軸輕輝輪"
    "輯輸轉"
    "辯農迴這連週進遊運過達遞遠選遺遼還邊邏郵醫釋鉑銀銅銳鋒鋼錄錘錯鍛鍵鎖鎧鎮鐘鐵鑑鑰鑲鑽長門閃閉開間閱闊闖關陣陽隊階隨"
    "險隱雙"
    "離難靜韌響頁項須預領頭顆額願類顯風飄飛飾養餘馬駕騎驅驗體鬚鬥鳴鷗鹽麼黃點齊龍";

// The characters of a UTF-8 text, one string each.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    out.emplace_back(text.substr(i, length));
    i += length;
  }
  return out;
}

TEST(SampleBundleScriptTest, EachChineseTextIsWrittenInItsOwnScript) {
  struct Case {
    const char* file;
    std::string_view foreign;  // the other script's own characters
  };
  for (const Case& c : {Case{"ChineseT.txt", kSimplifiedOnly}, Case{"Chinese.txt", kTraditionalOnly}}) {
    SCOPED_TRACE(c.file);
    const std::vector<std::string> foreign = Characters(c.foreign);
    std::ifstream in(std::string(GAME_SOURCE_DIR "/data/Bundles/localization/") + c.file);
    ASSERT_TRUE(in) << c.file;
    std::vector<std::string> mixed;
    for (std::string line; std::getline(in, line);) {
      std::string found;
      for (const std::string& ch : foreign)
        if (line.find(ch) != std::string::npos) found += ch;
      if (!found.empty()) mixed.push_back(found + " in " + line);
    }
    EXPECT_EQ(mixed, std::vector<std::string>{});
  }
}

// A Chinese sentence ends with the full-width marks: a half-width "?" or "!" right after
// a Chinese character or full-width punctuation is a mark left from another language.
// The traditional texts use Taiwan's words, not the mainland's, and one form of each word.
TEST(SampleBundleScriptTest, ChineseTextsUseFullWidthMarksAndTheirOwnRegionsWords) {
  const auto cjk = [](std::string_view ch) {
    if (ch.size() != 3) return false;
    const auto b = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(ch[i])); };
    const unsigned code = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    return (code >= 0x3000 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF);
  };
  struct Case {
    const char* file;
    std::vector<std::string_view> foreignWords;
  };
  const Case cases[] = {
      {"Chinese.txt", {}},
      {"ChineseT.txt", {"服務器", "消息", "賬號", "登錄", "設置", "揹包", "今晚04"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ifstream in(std::string(GAME_SOURCE_DIR "/data/Bundles/localization/") + c.file);
    ASSERT_TRUE(in) << c.file;
    std::vector<std::string> faults;
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> chars = Characters(line);
      for (size_t i = 1; i < chars.size(); ++i)
        if ((chars[i] == "?" || chars[i] == "!") && cjk(chars[i - 1])) faults.push_back("half-width mark in " + line);
      for (std::string_view word : c.foreignWords)
        if (line.find(word) != std::string::npos) faults.push_back(std::string(word) + " in " + line);
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
  }
}

}  // namespace
