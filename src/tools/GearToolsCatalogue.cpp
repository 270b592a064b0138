/*
 * Holds the display data and text helpers for ability types, effect types and a few other coded
 * lists. Two constant tables are turned into growable row lists on first use, and each authored
 * ability pattern is parsed once at that point into flags and parameter captions. Lookups scan
 * those lists and fall back to a generated entry when a type has no row, while Complete appends
 * the same generated entries so that listings cover unlisted types too. The formatting functions
 * then combine a parsed description with an ability's bounds, effect type and localized text to
 * produce captions.
 */
#include "tools/GearToolsCatalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Localization.h"
#include "platform/TextParse.h"
#include "tables/BattleEffectTypeNames.h"
#include "tables/GearTable.h"
#include "tools/GearToolsText.h"

namespace {
// One authored ability entry in constant form. The pointers refer to string literals, so the table
// itself needs no allocation; AbilityRows later copies the texts into parsed descriptions.
struct AuthoredRow {
  BattleAbilityType mType;
  // Display caption. It becomes the name of the parsed description, which is also what
  // AbilityCaptionString returns for an ability without localized text.
  const char* mName;
  // Small grammar read by the BattleAbilityDesc constructor: optional prefix letters s, t and p in
  // that order, then up to three comma-separated captions inside one outer pair of parentheses. A
  // leading % on a caption marks its value as a fraction shown as a percentage, and the caption
  // EFFECT marks the slot whose meaning depends on the effect type. A caption may contain
  // parentheses but no ASCII comma, because the comma splits slots regardless of nesting.
  const char* mPattern;
};

// Effect types need no pattern, so a row pairs the type with its caption and nothing is parsed.
struct EffectRow {
  BattleEffectType mType;
  const char* mName;
};

// The pattern of a type the catalogue has no authored row for: three absolute
// parameters.
constexpr std::string_view kCompletionPattern = "(parameter1,parameter2,parameter3)";

// The authored rows in catalogue order.
constexpr AuthoredRow kAuthoredRows[] = {
    {BattleAbilityType::Nothing, "空属性", "()"},
    {BattleAbilityType::PermanentBaseStat, "属性固定变化", "p(EFFECT)"},
    {BattleAbilityType::PermanentProportionalStat, "属性百分比变化", "p(%EFFECT)"},
    {BattleAbilityType::PermanentStatFromVit, "按体质变化属性", "p(EFFECT)"},
    {BattleAbilityType::PermanentStatFromStr, "按力量变化属性", "p(EFFECT)"},
    {BattleAbilityType::PermanentStatFromDex, "按敏捷变化属性", "p(EFFECT)"},
    {BattleAbilityType::PermanentStatFromWis, "按智力变化属性", "p(EFFECT)"},
    {BattleAbilityType::PermanentStatToAllAlly, "全体友方属性固定变化", "p(EFFECT)"},
    {BattleAbilityType::TemplateAbility, "模板类技能", "()"},
    {BattleAbilityType::AutoAttack, "自动普攻", "s(奥义值上升(100 = 1点),伤害倍率)"},
    {BattleAbilityType::AutoAttackRanged, "远程自动普攻", "s(奥义值上升(100 = 1点),伤害倍率)"},
    {BattleAbilityType::AutoHeal, "自动治疗", "s(奥义值上升(100 = 1点),%治疗倍率)"},
    {BattleAbilityType::PermanentBattleEffect, "永久战斗效果", "(EFFECT)"},
    {BattleAbilityType::StonePillarOnHit, "击中敌人->石柱", "(%发动概率,%攻击力倍率)"},
    {BattleAbilityType::HealWeakestAllyOnHit, "击中敌人->治疗最弱友方", "(%发动概率,%治疗倍率)"},
    {BattleAbilityType::ApplyEffectOnHitOther, "击中敌人->附加debuff(%)", "(%发动概率,%EFFECT)"},
    {BattleAbilityType::AfterUltraApplyEffectToAllAlly, "奥义后->全体友方附加效果", "(%EFFECT,持续时间(秒))"},
    {BattleAbilityType::AfterUltraApplyEffectToSelf, "奥义后->自身附加效果", "(%EFFECT,持续时间(秒))"},
    {BattleAbilityType::BoostAttackByAccuracy, "按命中提升攻击力", "(%命中转化率)"},
    {BattleAbilityType::AddPhysicalDamageByWisdom, "按智力附加物理伤害", "(%智力倍率)"},
    {BattleAbilityType::PeriodicallySelfHeal, "周期性自我治疗", "(间隔(秒),%治疗倍率)"},
    {BattleAbilityType::StockpileCriticalRate, "暴击率累积", "(%每次提升,%上限)"},
    {BattleAbilityType::GenerateBarrierWhenNotTakingDamage, "魔力护盾",
     "(需要安全时间(秒),回复所需时间(秒),%护盾生命值(智力倍率))"},
    {BattleAbilityType::ApplyEffectUnderBarrier, "护盾下附加效果", "(%EFFECT)"},
    {BattleAbilityType::UltraChargeWhenReceiveBarrier, "获得护盾->奥义值上升", "(奥义值上升(100 = 1点))"},
    {BattleAbilityType::LeechOnNthAttack, "第N次攻击吸血", "(攻击次数,%吸血比例)"},
    {BattleAbilityType::CriticalOnNthAttack, "第N次攻击必定暴击", "(攻击次数)"},
    {BattleAbilityType::UltraChargeOnNthAttack, "第N次攻击奥义值上升", "(攻击次数,奥义值上升(100 = 1点))"},
    {BattleAbilityType::ParryRiposte, "格挡反击", "(%发动概率,%攻击力倍率)"},
    {BattleAbilityType::DodgeHeal, "闪避->治疗", "(%治疗比例)"},
    {BattleAbilityType::MementoBarrier, "遗志->护盾", "(%护盾生命值)"},
    {BattleAbilityType::MementoBlast, "遗志->爆炸", "(%攻击力倍率,作用半径(米))"},
    {BattleAbilityType::MementoUltraCharge, "遗志->全体奥义值上升", "(奥义值上升(100 = 1点))"},
    {BattleAbilityType::ParryBarrier, "格挡->护盾", "(%发动概率,%护盾生命值)"},
    {BattleAbilityType::BoostAttackAgainstDebuffed, "攻击负面状态敌人加成", "(%伤害加成)"},
    {BattleAbilityType::ChargeAfterBeingDodged, "被闪避->奥义值上升", "(奥义值上升(100 = 1点))"},
    {BattleAbilityType::StockpileAttackAfterBeingDodged, "被闪避->攻击力累积", "(%每次提升,%上限)"},
    {BattleAbilityType::ChargeOnStart, "开场奥义值", "(奥义值上升(100 = 1点))"},
    {BattleAbilityType::CamouflageAfterDamageTaken, "受到伤害->隐身", "(%发动概率,持续时间(秒))"},
    {BattleAbilityType::InflictBurnAfterContactDamageTaken, "受到近战伤害->点燃对方", "()"},
    {BattleAbilityType::BoostAttackAgainstBarrier, "攻击护盾目标加成", "(%伤害加成)"},
    {BattleAbilityType::BoostAttackAgainstBurning, "攻击燃烧目标加成", "(%伤害加成)"},
    {BattleAbilityType::LeechOnHit, "击中吸血", "(%吸血比例)"},
    {BattleAbilityType::BoostAttackWhenHitpointLow, "低生命时攻击力提升", "(%生命值阈值,%攻击力提升)"},
    {BattleAbilityType::ForceDuel, "强制决斗", "(持续时间(秒))"},
    {BattleAbilityType::BoostAttackAgainstTargetingAlly, "攻击瞄准友方的敌人加成", "(%伤害加成)"},
    {BattleAbilityType::ContinuousSuperCharge, "持续奥义值上升", "(每秒奥义值上升(100 = 1点))"},
    {BattleAbilityType::AggroUp, "仇恨提升", "(%仇恨倍率)"},
    {BattleAbilityType::AggroDown, "仇恨降低", "(%仇恨倍率)"},
    {BattleAbilityType::BarrierPunisher, "护盾惩罚", "(%伤害加成)"},
    {BattleAbilityType::BuffOrDebuffOnHit, "击中->增益或减益", "(%发动概率,%EFFECT)"},
    {BattleAbilityType::ChanceOfInflictBurnAfterAttack, "攻击后几率点燃", "(%发动概率)"},
    {BattleAbilityType::BuffOrDebuffHealReceiveOnHit, "击中->受治疗效果变化", "(%发动概率,%EFFECT)"},
    {BattleAbilityType::ChanceOfDoubleAttack, "几率二连击", "(%发动概率)"},
    {BattleAbilityType::SlowlyGainAttack, "攻击力缓慢提升", "(%每秒提升,%上限)"},
    {BattleAbilityType::BeforeUltraIcePillar, "奥义前->冰柱", "(%攻击力倍率)"},
    {BattleAbilityType::AfterUltraDamageMitigation, "奥义后->减伤", "(%减伤比例,持续时间(秒))"},
    {BattleAbilityType::OpeningCritDamage, "开场暴击伤害", "(%暴击伤害加成,持续时间(秒))"},
    {BattleAbilityType::PerfectMovement, "完美走位", "(%闪避率加成)"},
    {BattleAbilityType::IsolateTime, "时间隔绝", "(持续时间(秒))"},
    {BattleAbilityType::GiantSwing, "横扫", "s(半径(米),%攻击力倍率)"},
    {BattleAbilityType::GroundPound, "大地重击", "s(半径(米),%攻击力倍率)"},
    {BattleAbilityType::Volcano, "火山", "s(半径(米),%攻击力倍率,持续时间(秒))"},
    {BattleAbilityType::Blitz, "闪击", "s(%攻击力倍率)"},
    {BattleAbilityType::SmokeScreen, "烟幕", "s(%AOE攻击力倍率, 作用半径)"},
    {BattleAbilityType::ShadowEye, "暗影之眼", "s(%攻击力倍率)"},
    {BattleAbilityType::Purge, "单体洁净", "s()"},
    {BattleAbilityType::PurgePulse, "群体洁净", "s(作用半径(米))"},
    {BattleAbilityType::Expel, "单体驱散", "s()"},
    {BattleAbilityType::ExpelPulse, "群体驱散", "s(作用半径(米))"},
    {BattleAbilityType::Recover, "恢复", "s(%治疗倍率)"},
    {BattleAbilityType::ShadowRush, "暗影突袭", "s(%攻击力倍率)"},
    {BattleAbilityType::Judgement, "审判", "s(%攻击力倍率)"},
    {BattleAbilityType::Destruct, "毁灭", "s(%攻击力倍率,作用半径(米))"},
    {BattleAbilityType::BleedOff, "放血", "s(%攻击力倍率,持续时间(秒))"},
    {BattleAbilityType::Shelter, "庇护", "s(%护盾生命值,持续时间(秒))"},
    {BattleAbilityType::ShadowCamo, "暗影伪装", "s(持续时间(秒))"},
    {BattleAbilityType::HealingWhirl, "治疗旋风", "s(%治疗倍率,作用半径(米))"},
    {BattleAbilityType::HeavyAttack1, "重击一式", "s(%攻击力倍率)"},
    {BattleAbilityType::DefenseDrive, "防御驱动", "s(%EFFECT,持续时间(秒))"},
    {BattleAbilityType::OffenseDrive, "进攻驱动", "s(%EFFECT,持续时间(秒))"},
    {BattleAbilityType::DefensePulse, "防御脉冲", "s(%EFFECT,作用半径(米))"},
    {BattleAbilityType::HeavyAttack2, "重击二式", "s(%攻击力倍率)"},
    {BattleAbilityType::AccuracyPulse, "精准脉冲", "s(%EFFECT,作用半径(米))"},
    {BattleAbilityType::ShadowWave, "暗影波", "s(%攻击力倍率)"},
    {BattleAbilityType::BellyDrum, "战鼓", "s(%EFFECT,持续时间(秒))"},
    {BattleAbilityType::HeavyAttack3, "重击三式", "s(%攻击力倍率)"},
    {BattleAbilityType::Screener, "屏障", "s(%护盾生命值)"},
    {BattleAbilityType::ChargeAll, "全体充能", "s(奥义值上升(100 = 1点))"},
    {BattleAbilityType::LightArrow, "光之箭", "s(%攻击力倍率)"},
    {BattleAbilityType::FullAoE, "全场攻击", "s(%攻击力倍率)"},
    {BattleAbilityType::PhaseBlade, "次元斩", "s(作用半径(米), %攻击力倍率, %减少敌人防御)"},
    {BattleAbilityType::Blizzard, "暴风雪", "s(%攻击力倍率,持续时间(秒))"},
    {BattleAbilityType::ShadowBurst, "暗影爆发", "s(%攻击力倍率)"},
    {BattleAbilityType::Amaterasu, "天照", "s(%攻击力倍率)"},
    {BattleAbilityType::LightOfInspiration, "鼓舞之光", "s(%治疗倍率)"},
    {BattleAbilityType::ConcentratedOrder, "集中号令", "s(%EFFECT,持续时间(秒))"},
    {BattleAbilityType::LightOfDestroyDevil, "灭魔之光", "s(%攻击力倍率)"},
    {BattleAbilityType::ViolentSlash, "狂暴斩", "s(%攻击力倍率)"},
    {BattleAbilityType::CrazyChain, "疯狂连锁", "s(%攻击力倍率,连锁次数)"},
    {BattleAbilityType::ShadowErupt, "暗影喷发", "s(%攻击力倍率)"},
    {BattleAbilityType::FastShaut, "疾风射击", "s(%攻击力倍率)"},
    {BattleAbilityType::GuardScherm, "守护屏障", "s(%护盾生命值)"},
    {BattleAbilityType::VigourBurst, "活力爆发", "s(%治疗倍率)"},
    {BattleAbilityType::MagicStorm, "魔法风暴", "s(%攻击力倍率)"},
    {BattleAbilityType::NeutralizingFire, "中和之火", "s(%攻击力倍率)"},
    {BattleAbilityType::PlaceHolderUltra, "占位奥义", "s()"},
    {BattleAbilityType::MedicamentIntensification, "药剂强化", "s(%治疗倍率)"},
    {BattleAbilityType::BramblePhantom, "荆棘幻影", "s(%攻击力倍率)"},
    {BattleAbilityType::PunishingEdge, "惩戒之刃", "s(%攻击力倍率)"},
    {BattleAbilityType::SparksArrow, "火花箭", "s(%攻击力倍率)"},
    {BattleAbilityType::IsolateBattlefield, "隔绝战场", "s(持续时间(秒))"},
    {BattleAbilityType::Finale, "终曲", "s(%攻击力倍率)"},
    {BattleAbilityType::ArcaneStorm, "奥术风暴", "s(%攻击力倍率)"},
    {BattleAbilityType::HidingEdge, "隐匿之刃", "s(%攻击力倍率)"},
    {BattleAbilityType::Condemn, "谴责", "s(%攻击力倍率)"},
    {BattleAbilityType::JudgingWill, "审判意志", "s(%攻击力倍率)"},
    {BattleAbilityType::CleftingWind, "裂风", "s(%攻击力倍率)"},
    {BattleAbilityType::HiddenBitterness, "隐恨", "s(%攻击力倍率)"},
    {BattleAbilityType::CombatFury, "战斗狂怒", "s(%EFFECT,持续时间(秒))"},
    {BattleAbilityType::LightOfSeraing, "灼热之光", "s(%攻击力倍率)"},
    {BattleAbilityType::DragonsBreath, "龙息", "s(%攻击力倍率)"},
    {BattleAbilityType::MagmaticExplosion, "熔岩爆炸", "s(%攻击力倍率,作用半径(米))"},
    {BattleAbilityType::ShadowBlast, "暗影冲击", "s(%攻击力倍率)"},
    {BattleAbilityType::ShieldOfGuard, "守护之盾", "s(%护盾生命值)"},
    {BattleAbilityType::DominatorOfBattlefield, "战场主宰", "s(%攻击力倍率)"},
    {BattleAbilityType::FlowerRain, "花雨", "s(%治疗倍率)"},
    {BattleAbilityType::Blooming, "绽放", "s(%治疗倍率)"},
    {BattleAbilityType::DarkCorrugation, "黑暗波纹", "s(%攻击力倍率)"},
    {BattleAbilityType::Resplendent, "辉煌", "s(%攻击力倍率)"},
    {BattleAbilityType::CuttingEdgeHarvesting, "锋刃收割", "s(%攻击力倍率)"},
    {BattleAbilityType::Illusion, "幻象", "s(持续时间(秒))"},
    {BattleAbilityType::LunarEclipse, "月蚀", "s(%攻击力倍率)"},
    {BattleAbilityType::Valkyrie, "女武神", "t(%攻击力buff,%防御力buff,%攻击力二阶buff)"},
    {BattleAbilityType::Overpower, "勇力", "t(%发生几率(0~1))"},
    {BattleAbilityType::Tyranny, "暴政", "t(%攻击力加成)"},
    {BattleAbilityType::RoyalServant, "王室号令", "t()"},
    {BattleAbilityType::Overcomer, "克服者", "t(%生命值阈值,%减伤比例)"},
    {BattleAbilityType::SpikyArmor, "尖刺护甲", "t(%反弹比例)"},
    {BattleAbilityType::SharpEye, "锐眼", "t(%命中加成)"},
    {BattleAbilityType::Reliant, "依靠", "t(%防御力加成)"},
    {BattleAbilityType::HolyBody, "圣体", "t(%减伤比例)"},
    {BattleAbilityType::HighCaster, "高阶施法", "t(%智力加成)"},
    {BattleAbilityType::Apostle, "使徒", "t(%治疗加成)"},
    {BattleAbilityType::RefreshPulse, "刷新脉冲", "t(间隔(秒))"},
    {BattleAbilityType::Cheerleader, "啦啦队", "t(%攻击力加成)"},
    {BattleAbilityType::Speedster, "速度狂", "t(%攻速加成)"},
    {BattleAbilityType::WallOff, "壁垒", "t(%格挡率加成)"},
    {BattleAbilityType::Cruelty, "残忍", "t(%暴击伤害加成)"},
    {BattleAbilityType::Protection, "保护", "t(%护盾生命值)"},
    {BattleAbilityType::UnbendingWill, "不屈意志", "t(%生命值阈值)"},
    {BattleAbilityType::Perfection, "完美", "t(%暴击率加成)"},
    {BattleAbilityType::ChargeSteal, "充能窃取", "t(奥义值窃取(100 = 1点))"},
    {BattleAbilityType::SafeMode, "安全模式", "t(%生命值阈值,%防御力加成)"},
    {BattleAbilityType::CriticalProtection, "暴击防护", "t(%暴击率降低)"},
    {BattleAbilityType::Synchronizer, "同步者", "t(%奥义值共享)"},
    {BattleAbilityType::ExtraLife, "额外生命", "t(%复活生命值)"},
    {BattleAbilityType::GuardianAngel, "守护天使", "t(%护盾生命值)"},
    {BattleAbilityType::PiercingBlade, "穿刺之刃", "t(%无视防御)"},
    {BattleAbilityType::EscapePortal, "逃脱之门", "t(%生命值阈值)"},
    {BattleAbilityType::Pressure, "压迫", "t(%攻击力加成)"},
    {BattleAbilityType::Duelyst, "决斗者", "t(%伤害加成)"},
    {BattleAbilityType::Disarm, "缴械", "t(%发动概率,持续时间(秒))"},
    {BattleAbilityType::RuneSmash, "符文粉碎", "t(%攻击力倍率)"},
    {BattleAbilityType::MidgardProtection, "米德加德守护", "t(%减伤比例)"},
    {BattleAbilityType::MagicAura, "魔法光环", "t(%智力加成)"},
    {BattleAbilityType::Anticaster, "反施法", "t(%魔法减伤)"},
    {BattleAbilityType::ChargedTaunt, "充能嘲讽", "t(奥义值上升(100 = 1点))"},
    {BattleAbilityType::BrambleTaunt, "荆棘嘲讽", "t(%反弹比例)"},
    {BattleAbilityType::ShadowSpace, "暗影空间", "t(持续时间(秒))"},
    {BattleAbilityType::FlamingInspire, "烈焰鼓舞", "t(%攻击力加成)"},
    {BattleAbilityType::ChaosBooster, "混沌增幅", "t(%伤害加成)"},
    {BattleAbilityType::BalanceBooster, "平衡增幅", "t(%属性加成)"},
    {BattleAbilityType::IronBooster, "钢铁增幅", "t(%防御力加成)"},
    {BattleAbilityType::PunishLight, "惩戒之光", "t(%攻击力倍率)"},
    {BattleAbilityType::CoveringFire, "掩护射击", "t(%攻击力倍率)"},
    {BattleAbilityType::CuttingEdge, "锋刃", "t(%暴击率加成)"},
    {BattleAbilityType::SeeThrough, "看破", "t(%闪避率加成)"},
    {BattleAbilityType::AmuletWitch, "女巫护符", "t(%魔法减伤)"},
    {BattleAbilityType::ExperimentStart, "实验开始", "t(%属性加成)"},
    {BattleAbilityType::SparksShield, "火花护盾", "t(%护盾生命值)"},
    {BattleAbilityType::HarvestSoul, "灵魂收割", "t(%攻击力加成)"},
    {BattleAbilityType::StrongWind, "强风", "t(%攻速加成)"},
    {BattleAbilityType::Inspire, "鼓舞", "t(%攻击力加成)"},
    {BattleAbilityType::BlessingOfWind, "风之祝福", "t(%闪避率加成)"},
    {BattleAbilityType::HitOfDestiny, "命运一击", "t(%暴击伤害加成)"},
    {BattleAbilityType::Wither, "凋零", "t(%治疗降低)"},
    {BattleAbilityType::ClawSwipe, "爪击", "t(%攻击力倍率)"},
    {BattleAbilityType::BurningFist, "燃烧之拳", "t(%攻击力倍率)"},
    {BattleAbilityType::ChainLightning, "连锁闪电", "t(%攻击力倍率,连锁次数)"},
};

// The order here is the order EffectString presents. A type left out still gets a caption from
// BattleEffectTypeName, both in EffectCaption and as a row appended by Complete, so an omission
// costs the translated text but not the entry.
constexpr EffectRow kEffectRows[] = {
    {BattleEffectType::Nothing, "无"},
    {BattleEffectType::VitalityUp, "体质增加"},
    {BattleEffectType::VitalityDown, "体质减少"},
    {BattleEffectType::StrengthUp, "力量增加"},
    {BattleEffectType::StrengthDown, "力量减少"},
    {BattleEffectType::DexterityUp, "敏捷增加"},
    {BattleEffectType::DexterityDown, "敏捷减少"},
    {BattleEffectType::WisdomUp, "智力增加"},
    {BattleEffectType::WisdomDown, "智力减少"},
    {BattleEffectType::HpUp, "生命值增加"},
    {BattleEffectType::HpDown, "生命值减少"},
    {BattleEffectType::WeaponAttackUp, "武器攻击力增加"},
    {BattleEffectType::WeaponAttackDown, "武器攻击力减少"},
    {BattleEffectType::AttackUp, "攻击力增加"},
    {BattleEffectType::AttackDown, "攻击力减少"},
    {BattleEffectType::MinAttackUp, "最小攻击力增加"},
    {BattleEffectType::MinAttackDown, "最小攻击力减少"},
    {BattleEffectType::MaxAttackUp, "最大攻击力增加"},
    {BattleEffectType::MaxAttackDown, "最大攻击力减少"},
    {BattleEffectType::MinAttackUpByPercentageOfGap, "最小攻击力按差值增加"},
    {BattleEffectType::DefenseUp, "防御力增加"},
    {BattleEffectType::DefenseDown, "防御力减少"},
    {BattleEffectType::ResistanceUp, "抗性增加"},
    {BattleEffectType::ResistanceDown, "抗性减少"},
    {BattleEffectType::AccuracyUp, "命中增加"},
    {BattleEffectType::AccuracyDown, "命中减少"},
    {BattleEffectType::EvasionUp, "闪避增加"},
    {BattleEffectType::EvasionDown, "闪避减少"},
    {BattleEffectType::CriticalRateUp, "暴击率增加"},
    {BattleEffectType::CriticalRateDown, "暴击率减少"},
    {BattleEffectType::CriticalRateFixedBonusUp, "暴击率固定加成增加"},
    {BattleEffectType::CriticalRateFixedBonusDown, "暴击率固定加成减少"},
    {BattleEffectType::CriticalDamageRateUp, "暴击伤害增加"},
    {BattleEffectType::CriticalDamageRateDown, "暴击伤害减少"},
    {BattleEffectType::AttackerCriticalRateReductionUp, "受暴击率降低增加"},
    {BattleEffectType::AttackerCriticalRateReductionDown, "受暴击率降低减少"},
    {BattleEffectType::BlockRateUp, "格挡率增加"},
    {BattleEffectType::BlockRateDown, "格挡率减少"},
    {BattleEffectType::BlockRateFixedBonusUp, "格挡率固定加成增加"},
    {BattleEffectType::BlockRateFixedBonusDown, "格挡率固定加成减少"},
    {BattleEffectType::TargetBlockRateReductionUp, "降低目标格挡率增加"},
    {BattleEffectType::TargetBlockRateReductionDown, "降低目标格挡率减少"},
    {BattleEffectType::BlockDamageRateUp, "格挡减伤增加"},
    {BattleEffectType::BlockDamageRateDown, "格挡减伤减少"},
    {BattleEffectType::UltraChargeSpeedUp, "奥义充能速度增加"},
    {BattleEffectType::UltraAmplifyUp, "奥义增幅增加"},
    {BattleEffectType::DamageMakingUp, "造成伤害增加"},
    {BattleEffectType::DamageTakingPhysicalDown, "受到物理伤害减少"},
    {BattleEffectType::DamageTakingMagicalDown, "受到魔法伤害减少"},
    {BattleEffectType::HealApplyUp, "治疗效果增加"},
    {BattleEffectType::HealReceiveUp, "受治疗效果增加"},
    {BattleEffectType::AutoAttackSpeedUp, "普攻速度增加"},
    {BattleEffectType::AutoAttackSpeedDown, "普攻速度减少"},
    {BattleEffectType::BarrierHealthUp, "护盾生命值增加"},
    {BattleEffectType::BarrierHealthDown, "护盾生命值减少"},
    {BattleEffectType::Poison, "中毒"},
    {BattleEffectType::Stun, "眩晕"},
    {BattleEffectType::Burn, "燃烧"},
    {BattleEffectType::Silence, "沉默"},
    {BattleEffectType::Barrier, "护盾"},
    {BattleEffectType::Shield, "护罩"},
    {BattleEffectType::PurgeRandom, "随机去除负面效果"},
    {BattleEffectType::ExpelRandom, "随机去除正面效果"},
    {BattleEffectType::UltraRequireDown, "奥义需求降低"},
};
}  // namespace

// Maps a type to its enumerator spelling, and anything the switch does not know to its decimal
// value. Complete relies on that difference to tell real enumeration values from gaps, so a new
// enumerator needs a case here before it can be listed there. Find uses the same result as the
// name of a type without an authored row.
std::string GearToolsCatalogue::AbilityTypeName(BattleAbilityType type) {
  // There is no default label, which lets compilers that check switches over enumerations warn
  // when an enumerator has no case.
  switch (type) {
    case BattleAbilityType::Nothing:
      return "Nothing";
    case BattleAbilityType::PermanentBaseStat:
      return "PermanentBaseStat";
    case BattleAbilityType::PermanentProportionalStat:
      return "PermanentProportionalStat";
    case BattleAbilityType::PermanentStatFromVit:
      return "PermanentStatFromVit";
    case BattleAbilityType::PermanentStatFromStr:
      return "PermanentStatFromStr";
    case BattleAbilityType::PermanentStatFromDex:
      return "PermanentStatFromDex";
    case BattleAbilityType::PermanentStatFromWis:
      return "PermanentStatFromWis";
    case BattleAbilityType::PermanentStatToAllAlly:
      return "PermanentStatToAllAlly";
    case BattleAbilityType::TemplateAbility:
      return "TemplateAbility";
    case BattleAbilityType::AutoAttack:
      return "AutoAttack";
    case BattleAbilityType::AutoAttackRanged:
      return "AutoAttackRanged";
    case BattleAbilityType::AutoHeal:
      return "AutoHeal";
    case BattleAbilityType::Recover:
      return "Recover";
    case BattleAbilityType::Deprecated_0:
      return "Deprecated_0";
    case BattleAbilityType::GiantSwing:
      return "GiantSwing";
    case BattleAbilityType::GroundPound:
      return "GroundPound";
    case BattleAbilityType::Volcano:
      return "Volcano";
    case BattleAbilityType::SingleTargetAttackAndApplyEffectToSelf:
      return "SingleTargetAttackAndApplyEffectToSelf";
    case BattleAbilityType::Blitz:
      return "Blitz";
    case BattleAbilityType::SmokeScreen:
      return "SmokeScreen";
    case BattleAbilityType::InstantAggroDrawAndApplyEffectToSelf:
      return "InstantAggroDrawAndApplyEffectToSelf";
    case BattleAbilityType::Purge:
      return "Purge";
    case BattleAbilityType::PurgePulse:
      return "PurgePulse";
    case BattleAbilityType::Expel:
      return "Expel";
    case BattleAbilityType::ExpelPulse:
      return "ExpelPulse";
    case BattleAbilityType::HealingWhirl:
      return "HealingWhirl";
    case BattleAbilityType::Destruct:
      return "Destruct";
    case BattleAbilityType::ShadowRush:
      return "ShadowRush";
    case BattleAbilityType::Judgement:
      return "Judgement";
    case BattleAbilityType::BleedOff:
      return "BleedOff";
    case BattleAbilityType::ShadowEye:
      return "ShadowEye";
    case BattleAbilityType::Shelter:
      return "Shelter";
    case BattleAbilityType::ShadowCamo:
      return "ShadowCamo";
    case BattleAbilityType::HeavyAttack1:
      return "HeavyAttack1";
    case BattleAbilityType::DefenseDrive:
      return "DefenseDrive";
    case BattleAbilityType::OffenseDrive:
      return "OffenseDrive";
    case BattleAbilityType::DefensePulse:
      return "DefensePulse";
    case BattleAbilityType::HeavyAttack2:
      return "HeavyAttack2";
    case BattleAbilityType::AccuracyPulse:
      return "AccuracyPulse";
    case BattleAbilityType::ShadowWave:
      return "ShadowWave";
    case BattleAbilityType::BellyDrum:
      return "BellyDrum";
    case BattleAbilityType::HeavyAttack3:
      return "HeavyAttack3";
    case BattleAbilityType::Screener:
      return "Screener";
    case BattleAbilityType::ChargeAll:
      return "ChargeAll";
    case BattleAbilityType::LightArrow:
      return "LightArrow";
    case BattleAbilityType::FullAoE:
      return "FullAoE";
    case BattleAbilityType::PhaseBlade:
      return "PhaseBlade";
    case BattleAbilityType::Blizzard:
      return "Blizzard";
    case BattleAbilityType::ShadowBurst:
      return "ShadowBurst";
    case BattleAbilityType::Amaterasu:
      return "Amaterasu";
    case BattleAbilityType::LightOfInspiration:
      return "LightOfInspiration";
    case BattleAbilityType::ConcentratedOrder:
      return "ConcentratedOrder";
    case BattleAbilityType::LightOfDestroyDevil:
      return "LightOfDestroyDevil";
    case BattleAbilityType::ViolentSlash:
      return "ViolentSlash";
    case BattleAbilityType::CrazyChain:
      return "CrazyChain";
    case BattleAbilityType::ShadowErupt:
      return "ShadowErupt";
    case BattleAbilityType::FastShaut:
      return "FastShaut";
    case BattleAbilityType::GuardScherm:
      return "GuardScherm";
    case BattleAbilityType::VigourBurst:
      return "VigourBurst";
    case BattleAbilityType::MagicStorm:
      return "MagicStorm";
    case BattleAbilityType::NeutralizingFire:
      return "NeutralizingFire";
    case BattleAbilityType::PlaceHolderUltra:
      return "PlaceHolderUltra";
    case BattleAbilityType::MedicamentIntensification:
      return "MedicamentIntensification";
    case BattleAbilityType::BramblePhantom:
      return "BramblePhantom";
    case BattleAbilityType::PunishingEdge:
      return "PunishingEdge";
    case BattleAbilityType::SparksArrow:
      return "SparksArrow";
    case BattleAbilityType::IsolateBattlefield:
      return "IsolateBattlefield";
    case BattleAbilityType::Finale:
      return "Finale";
    case BattleAbilityType::ArcaneStorm:
      return "ArcaneStorm";
    case BattleAbilityType::HidingEdge:
      return "HidingEdge";
    case BattleAbilityType::Condemn:
      return "Condemn";
    case BattleAbilityType::JudgingWill:
      return "JudgingWill";
    case BattleAbilityType::CleftingWind:
      return "CleftingWind";
    case BattleAbilityType::HiddenBitterness:
      return "HiddenBitterness";
    case BattleAbilityType::CombatFury:
      return "CombatFury";
    case BattleAbilityType::LightOfSeraing:
      return "LightOfSeraing";
    case BattleAbilityType::DragonsBreath:
      return "DragonsBreath";
    case BattleAbilityType::MagmaticExplosion:
      return "MagmaticExplosion";
    case BattleAbilityType::ShadowBlast:
      return "ShadowBlast";
    case BattleAbilityType::ShieldOfGuard:
      return "ShieldOfGuard";
    case BattleAbilityType::DominatorOfBattlefield:
      return "DominatorOfBattlefield";
    case BattleAbilityType::FlowerRain:
      return "FlowerRain";
    case BattleAbilityType::Blooming:
      return "Blooming";
    case BattleAbilityType::DarkCorrugation:
      return "DarkCorrugation";
    case BattleAbilityType::Resplendent:
      return "Resplendent";
    case BattleAbilityType::CuttingEdgeHarvesting:
      return "CuttingEdgeHarvesting";
    case BattleAbilityType::Illusion:
      return "Illusion";
    case BattleAbilityType::LunarEclipse:
      return "LunarEclipse";
    case BattleAbilityType::ApplyEffectOnHitSelf:
      return "ApplyEffectOnHitSelf";
    case BattleAbilityType::ApplyEffectOnHitTakenSelf:
      return "ApplyEffectOnHitTakenSelf";
    case BattleAbilityType::ApplyEffectOnDodgeSelf:
      return "ApplyEffectOnDodgeSelf";
    case BattleAbilityType::ApplyEffectOnParrySelf:
      return "ApplyEffectOnParrySelf";
    case BattleAbilityType::ApplyEffectOnCriticalSelf:
      return "ApplyEffectOnCriticalSelf";
    case BattleAbilityType::ApplyEffectOnHeal:
      return "ApplyEffectOnHeal";
    case BattleAbilityType::ApplyEffectOnHealReceive:
      return "ApplyEffectOnHealReceive";
    case BattleAbilityType::ApplyEffectWhenHealthLow:
      return "ApplyEffectWhenHealthLow";
    case BattleAbilityType::ApplyEffectWhenHealthHigh:
      return "ApplyEffectWhenHealthHigh";
    case BattleAbilityType::PermanentBattleEffect:
      return "PermanentBattleEffect";
    case BattleAbilityType::ContinuousAggro:
      return "ContinuousAggro";
    case BattleAbilityType::Memento:
      return "Memento";
    case BattleAbilityType::ClassBreaker:
      return "ClassBreaker";
    case BattleAbilityType::ApplyEffectWhenNoEnemyAround:
      return "ApplyEffectWhenNoEnemyAround";
    case BattleAbilityType::ApplyEffectAfterRepeatAutoAttack:
      return "ApplyEffectAfterRepeatAutoAttack";
    case BattleAbilityType::BoostAttackAgainstDebuffed:
      return "BoostAttackAgainstDebuffed";
    case BattleAbilityType::ContinuousSuperCharge:
      return "ContinuousSuperCharge";
    case BattleAbilityType::ApplyEffectWhenNotTakingDamage:
      return "ApplyEffectWhenNotTakingDamage";
    case BattleAbilityType::ApplyEffectOnHitOther:
      return "ApplyEffectOnHitOther";
    case BattleAbilityType::ApplyEffectOnHitTakenOther:
      return "ApplyEffectOnHitTakenOther";
    case BattleAbilityType::StonePillarOnHit:
      return "StonePillarOnHit";
    case BattleAbilityType::HealWeakestAllyOnHit:
      return "HealWeakestAllyOnHit";
    case BattleAbilityType::AfterUltraApplyEffectToAllAlly:
      return "AfterUltraApplyEffectToAllAlly";
    case BattleAbilityType::AfterUltraApplyEffectToSelf:
      return "AfterUltraApplyEffectToSelf";
    case BattleAbilityType::AfterUltraMeteor:
      return "AfterUltraMeteor";
    case BattleAbilityType::AfterUltraIcePillar:
      return "AfterUltraIcePillar";
    case BattleAbilityType::AfterUltraStonePillar:
      return "AfterUltraStonePillar";
    case BattleAbilityType::AfterUltraHealAllAlly:
      return "AfterUltraHealAllAlly";
    case BattleAbilityType::BoostAttackByAccuracy:
      return "BoostAttackByAccuracy";
    case BattleAbilityType::AddPhysicalDamageByWisdom:
      return "AddPhysicalDamageByWisdom";
    case BattleAbilityType::PeriodicallySelfHeal:
      return "PeriodicallySelfHeal";
    case BattleAbilityType::StockpileCriticalRate:
      return "StockpileCriticalRate";
    case BattleAbilityType::ApplyEffectUnderBarrier:
      return "ApplyEffectUnderBarrier";
    case BattleAbilityType::LeechOnNthAttack:
      return "LeechOnNthAttack";
    case BattleAbilityType::CriticalOnNthAttack:
      return "CriticalOnNthAttack";
    case BattleAbilityType::UltraChargeOnNthAttack:
      return "UltraChargeOnNthAttack";
    case BattleAbilityType::ParryRiposte:
      return "ParryRiposte";
    case BattleAbilityType::DodgeHeal:
      return "DodgeHeal";
    case BattleAbilityType::MementoBarrier:
      return "MementoBarrier";
    case BattleAbilityType::MementoBlast:
      return "MementoBlast";
    case BattleAbilityType::MementoUltraCharge:
      return "MementoUltraCharge";
    case BattleAbilityType::PhysicalImmuneAfterTakenBigHit:
      return "PhysicalImmuneAfterTakenBigHit";
    case BattleAbilityType::ExpelOneOnAutoAttackHitAndBoostAttack:
      return "ExpelOneOnAutoAttackHitAndBoostAttack";
    case BattleAbilityType::GenerateBarrierWhenNotTakingDamage:
      return "GenerateBarrierWhenNotTakingDamage";
    case BattleAbilityType::UltraChargeWhenReceiveBarrier:
      return "UltraChargeWhenReceiveBarrier";
    case BattleAbilityType::ParryBarrier:
      return "ParryBarrier";
    case BattleAbilityType::ConvertChargeToBarrier:
      return "ConvertChargeToBarrier";
    case BattleAbilityType::ChargeAfterBeingDodged:
      return "ChargeAfterBeingDodged";
    case BattleAbilityType::StockpileAttackAfterBeingDodged:
      return "StockpileAttackAfterBeingDodged";
    case BattleAbilityType::ChargeOnStart:
      return "ChargeOnStart";
    case BattleAbilityType::CamouflageAfterDamageTaken:
      return "CamouflageAfterDamageTaken";
    case BattleAbilityType::InflictBurnAfterContactDamageTaken:
      return "InflictBurnAfterContactDamageTaken";
    case BattleAbilityType::BoostAttackAgainstBarrier:
      return "BoostAttackAgainstBarrier";
    case BattleAbilityType::BoostAttackAgainstBurning:
      return "BoostAttackAgainstBurning";
    case BattleAbilityType::LeechOnHit:
      return "LeechOnHit";
    case BattleAbilityType::BoostAttackWhenHitpointLow:
      return "BoostAttackWhenHitpointLow";
    case BattleAbilityType::ForceDuel:
      return "ForceDuel";
    case BattleAbilityType::BoostAttackAgainstTargetingAlly:
      return "BoostAttackAgainstTargetingAlly";
    case BattleAbilityType::AggroUp:
      return "AggroUp";
    case BattleAbilityType::AggroDown:
      return "AggroDown";
    case BattleAbilityType::BarrierPunisher:
      return "BarrierPunisher";
    case BattleAbilityType::BuffOrDebuffOnHit:
      return "BuffOrDebuffOnHit";
    case BattleAbilityType::ChanceOfInflictBurnAfterAttack:
      return "ChanceOfInflictBurnAfterAttack";
    case BattleAbilityType::BuffOrDebuffHealReceiveOnHit:
      return "BuffOrDebuffHealReceiveOnHit";
    case BattleAbilityType::ChanceOfDoubleAttack:
      return "ChanceOfDoubleAttack";
    case BattleAbilityType::SlowlyGainAttack:
      return "SlowlyGainAttack";
    case BattleAbilityType::BeforeUltraIcePillar:
      return "BeforeUltraIcePillar";
    case BattleAbilityType::AfterUltraDamageMitigation:
      return "AfterUltraDamageMitigation";
    case BattleAbilityType::OpeningCritDamage:
      return "OpeningCritDamage";
    case BattleAbilityType::PerfectMovement:
      return "PerfectMovement";
    case BattleAbilityType::IsolateTime:
      return "IsolateTime";
    case BattleAbilityType::Chivalry:
      return "Chivalry";
    case BattleAbilityType::Reliant:
      return "Reliant";
    case BattleAbilityType::Rusher:
      return "Rusher";
    case BattleAbilityType::Duelyst:
      return "Duelyst";
    case BattleAbilityType::Lineage:
      return "Lineage";
    case BattleAbilityType::Berserker:
      return "Berserker";
    case BattleAbilityType::Reaper:
      return "Reaper";
    case BattleAbilityType::AceArcher:
      return "AceArcher";
    case BattleAbilityType::SafeMode:
      return "SafeMode";
    case BattleAbilityType::SharpEye:
      return "SharpEye";
    case BattleAbilityType::Attractor:
      return "Attractor";
    case BattleAbilityType::Apostle:
      return "Apostle";
    case BattleAbilityType::RefreshPulse:
      return "RefreshPulse";
    case BattleAbilityType::CalmMind:
      return "CalmMind";
    case BattleAbilityType::Trickster:
      return "Trickster";
    case BattleAbilityType::ExtraLife:
      return "ExtraLife";
    case BattleAbilityType::Sacrifice:
      return "Sacrifice";
    case BattleAbilityType::Bully:
      return "Bully";
    case BattleAbilityType::Cheerleader:
      return "Cheerleader";
    case BattleAbilityType::SpikyArmor:
      return "SpikyArmor";
    case BattleAbilityType::Amplifier:
      return "Amplifier";
    case BattleAbilityType::Flipflop:
      return "Flipflop";
    case BattleAbilityType::BarrierPulse:
      return "BarrierPulse";
    case BattleAbilityType::BarrierGenerator:
      return "BarrierGenerator";
    case BattleAbilityType::HighCaster:
      return "HighCaster";
    case BattleAbilityType::Conversion:
      return "Conversion";
    case BattleAbilityType::Valkyrie:
      return "Valkyrie";
    case BattleAbilityType::Overpower:
      return "Overpower";
    case BattleAbilityType::Tyranny:
      return "Tyranny";
    case BattleAbilityType::RoyalServant:
      return "RoyalServant";
    case BattleAbilityType::Overcomer:
      return "Overcomer";
    case BattleAbilityType::HolyBody:
      return "HolyBody";
    case BattleAbilityType::TwinXX:
      return "TwinXX";
    case BattleAbilityType::TwinXY:
      return "TwinXY";
    case BattleAbilityType::Cruelty:
      return "Cruelty";
    case BattleAbilityType::Speedster:
      return "Speedster";
    case BattleAbilityType::WallOff:
      return "WallOff";
    case BattleAbilityType::Protection:
      return "Protection";
    case BattleAbilityType::UnbendingWill:
      return "UnbendingWill";
    case BattleAbilityType::Perfection:
      return "Perfection";
    case BattleAbilityType::ChargeSteal:
      return "ChargeSteal";
    case BattleAbilityType::CriticalProtection:
      return "CriticalProtection";
    case BattleAbilityType::Synchronizer:
      return "Synchronizer";
    case BattleAbilityType::GuardianAngel:
      return "GuardianAngel";
    case BattleAbilityType::PiercingBlade:
      return "PiercingBlade";
    case BattleAbilityType::EscapePortal:
      return "EscapePortal";
    case BattleAbilityType::Pressure:
      return "Pressure";
    case BattleAbilityType::Disarm:
      return "Disarm";
    case BattleAbilityType::RuneSmash:
      return "RuneSmash";
    case BattleAbilityType::MidgardProtection:
      return "MidgardProtection";
    case BattleAbilityType::MagicAura:
      return "MagicAura";
    case BattleAbilityType::Anticaster:
      return "Anticaster";
    case BattleAbilityType::ChargedTaunt:
      return "ChargedTaunt";
    case BattleAbilityType::BrambleTaunt:
      return "BrambleTaunt";
    case BattleAbilityType::ShadowSpace:
      return "ShadowSpace";
    case BattleAbilityType::FlamingInspire:
      return "FlamingInspire";
    case BattleAbilityType::ChaosBooster:
      return "ChaosBooster";
    case BattleAbilityType::BalanceBooster:
      return "BalanceBooster";
    case BattleAbilityType::IronBooster:
      return "IronBooster";
    case BattleAbilityType::PunishLight:
      return "PunishLight";
    case BattleAbilityType::CoveringFire:
      return "CoveringFire";
    case BattleAbilityType::CuttingEdge:
      return "CuttingEdge";
    case BattleAbilityType::SeeThrough:
      return "SeeThrough";
    case BattleAbilityType::AmuletWitch:
      return "AmuletWitch";
    case BattleAbilityType::ExperimentStart:
      return "ExperimentStart";
    case BattleAbilityType::SparksShield:
      return "SparksShield";
    case BattleAbilityType::HarvestSoul:
      return "HarvestSoul";
    case BattleAbilityType::StrongWind:
      return "StrongWind";
    case BattleAbilityType::Inspire:
      return "Inspire";
    case BattleAbilityType::BlessingOfWind:
      return "BlessingOfWind";
    case BattleAbilityType::HitOfDestiny:
      return "HitOfDestiny";
    case BattleAbilityType::Wither:
      return "Wither";
    case BattleAbilityType::ClawSwipe:
      return "ClawSwipe";
    case BattleAbilityType::BurningFist:
      return "BurningFist";
    case BattleAbilityType::ChainLightning:
      return "ChainLightning";
    case BattleAbilityType::NurtureDarkness:
      return "NurtureDarkness";
    case BattleAbilityType::Last:
      return "Last";
  }
  // Reached for a value without a case. The plain decimal form is a contract with Complete, which
  // compares against std::to_string of the same number; adding a prefix or other decoration here
  // would make every gap in the numbering look like a named type.
  return std::to_string(static_cast<int32_t>(type));
}

namespace {
// Owns the one mutable ability list. It is returned by non-const reference so that Complete can
// append to it, while AbilityDesc exposes the same vector as const. Keeping it inside the function
// builds it at the first call, so code running during static initialization elsewhere does not
// depend on the order in which files are initialized.
std::vector<std::pair<BattleAbilityType, BattleAbilityDesc>>& AbilityRows() {
  // The lambda runs once, at the first call; later calls skip straight to the return and see any
  // rows appended since.
  static std::vector<std::pair<BattleAbilityType, BattleAbilityDesc>> rows = [] {
    std::vector<std::pair<BattleAbilityType, BattleAbilityDesc>> built;
    // Reserves exactly the authored count, so the loop below does not reallocate. Rows added by
    // Complete may grow the vector past this.
    built.reserve(std::size(kAuthoredRows));
    // Building the description here parses the pattern, so lookups work on ready flags and
    // captions instead of reading the pattern again. The loop keeps the authored order.
    for (const auto& row : kAuthoredRows) built.emplace_back(row.mType, BattleAbilityDesc(row.mName, row.mPattern));
    return built;
  }();
  return rows;
}

// Counterpart of AbilityRows for effect captions, with the same lazy construction and the same
// split between mutable access here and const access through EffectString.
std::vector<std::pair<BattleEffectType, std::string>>& EffectRows() {
  static std::vector<std::pair<BattleEffectType, std::string>> rows = [] {
    std::vector<std::pair<BattleEffectType, std::string>> built;
    built.reserve(std::size(kEffectRows));
    for (const auto& row : kEffectRows) built.emplace_back(row.mType, row.mName);
    return built;
  }();
  return rows;
}

bool ApproximatelyEqual(float a, float b) {
  // The second operand is a tiny positive floor. With both values zero the relative part is zero,
  // and the strict comparison below would then reject a difference of zero; the floor makes 0 and
  // 0 equal.
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::fabs(b - a) < tolerance;
}

// Replaces each occurrence in place, from left to right. The searched text must not be empty,
// since an empty needle matches at every position and the search would never run out. Neither view
// may point into the text being edited, because replacing can move or overwrite its characters.
// The callers here pass a three-character placeholder and a separately built string.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  // The search resumes after the inserted text rather than at the match. That way a replacement
  // containing the searched text is not replaced again, which would otherwise repeat without end.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}
}  // namespace

// Parses a pattern such as s(%EFFECT,X) into flags and slots: s sets mIsSuper, slot 0 gets the
// caption EFFECT with its percentage mark and sets mHasEffect, and slot 1 gets X without a mark.
// Slots are filled from the front without holes, which is why readers can stop at the first empty
// caption. The name is copied, so the caller's string need not outlive the object.
BattleAbilityDesc::BattleAbilityDesc(std::string_view name, std::string_view desc) : mName(name) {
  size_t at = 0;
  // The prefix tests are separate and run in the fixed order s, t, p, each consuming its letter,
  // so st( would set two flags but ts( would leave the s unread. The size check keeps an empty
  // pattern from being indexed.
  if (at < desc.size() && desc[at] == 's') {
    mIsSuper = true;
    ++at;
  }
  if (at < desc.size() && desc[at] == 't') {
    mIsTrait = true;
    ++at;
  }
  if (at < desc.size() && desc[at] == 'p') {
    mIsPermanentStatBooster = true;
    ++at;
  }
  // Between the parentheses; a pattern too short to hold them has no parameters.
  if (desc.size() < at + 2) return;
  // Drops one character at each end without checking that it is a parenthesis. For p(EFFECT) the
  // size is 9 and the position 1, so this takes 6 characters from index 2, which is EFFECT.
  // Cutting by position rather than searching for a closing parenthesis keeps captions that
  // contain their own, such as a unit. The length test above keeps the subtraction from wrapping
  // around.
  const std::string_view inner = desc.substr(at + 1, desc.size() - at - 2);
  size_t slot = 0;
  size_t start = 0;
  // The slot limit confines writes to indexes 0 to 2, and further pieces are ignored. Start may
  // equal the size, which is still a valid position for find and substr and yields an empty piece;
  // after the last piece it becomes size plus one and ends the loop.
  while (slot < 3 && start <= inner.size()) {
    size_t end = inner.find(',', start);
    // No further comma means the last piece runs to the end of the inner text.
    if (end == std::string_view::npos) end = inner.size();
    std::string_view piece = inner.substr(start, end - start);
    // Must advance before the empty test below, since continue would otherwise come back to the
    // same piece forever.
    start = end + 1;
    // An empty piece uses up no slot: (a,,b) fills slots 0 and 1, and () fills none. This is how a
    // pattern states that its type has no parameters.
    if (piece.empty()) continue;
    // The piece is known to be non-empty here, so front is valid. The mark is stripped before the
    // caption is stored, so captions do not show it.
    if (piece.front() == '%') {
      mParameterAsPercentage[slot] = true;
      piece.remove_prefix(1);
    }
    mParameterCaption[slot] = std::string(piece);
    // Compared after the mark is removed, so both EFFECT and %EFFECT count. The match is exact and
    // case-sensitive; AbilityCaptionString tests for the same word, so the two must change
    // together.
    if (piece == "EFFECT") mHasEffect = true;
    ++slot;
  }
}

// Gives out the live list, not a copy. Before Complete it holds the authored rows alone;
// afterwards the same reference also shows the appended ones. Iterators and element references
// taken earlier may be invalidated by that growth.
const std::vector<std::pair<BattleAbilityType, BattleAbilityDesc>>& GearToolsCatalogue::AbilityDesc() {
  return AbilityRows();
}

// Linear search that returns a copy, so the result stays valid whatever happens to the list. It
// does not depend on Complete having run: an unlisted type gets a description built from the same
// name and pattern that Complete would store.
BattleAbilityDesc GearToolsCatalogue::Find(BattleAbilityType type) {
  for (const auto& [code, desc] : AbilityRows()) {
    if (code == type) return desc;
  }
  // For a value outside the enumeration the name is its decimal number, so the caller still
  // receives a usable description with three plain parameters and no flags.
  return BattleAbilityDesc(AbilityTypeName(type), kCompletionPattern);
}

// Exposes the live effect list under the same conditions as AbilityDesc: Complete may extend it
// and thereby invalidate iterators into it.
const std::vector<std::pair<BattleEffectType, std::string>>& GearToolsCatalogue::EffectString() { return EffectRows(); }

// Returns the authored caption if there is one, otherwise the name from the effect name table.
// Complete stores that same name for unlisted types, so the answer is the same before and after it
// runs.
std::string GearToolsCatalogue::EffectCaption(BattleEffectType type) {
  for (const auto& [code, name] : EffectRows()) {
    if (code == type) return name;
  }
  return BattleEffectTypeName(type);
}

// Extends both lists to cover types without an authored row. Authored rows keep their place and
// additions go to the end, so the hand-made order stays first in any listing. Call it before
// taking iterators or element references from AbilityDesc or EffectString, since appending can
// reallocate the vectors.
void GearToolsCatalogue::Complete() {
  // Makes repeated calls harmless: the second and later calls return before rebuilding the lookup
  // or scanning the lists.
  static bool completed = false;
  if (completed) return;
  completed = true;
  auto& abilities = AbilityRows();
  std::vector<BattleAbilityType> present;
  // Collects the authored types in a separate list. It can be sorted for searching without
  // disturbing the catalogue order, and it stays unaffected by the rows appended below. Each
  // number is visited once, so appended types need not be added to it.
  present.reserve(abilities.size());
  for (const auto& [code, desc] : abilities) present.push_back(code);
  // The binary search in the loop is valid only on sorted data.
  std::sort(present.begin(), present.end());
  // Every enumeration value in ascending order (the name switch knows them all).
  for (int32_t value = 0; value <= static_cast<int32_t>(BattleAbilityType::Last); ++value) {
    const auto type = static_cast<BattleAbilityType>(value);
    const std::string name = AbilityTypeName(type);
    // AbilityTypeName returns the bare number for a value without a case, so equality means a gap
    // in the numbering. If 50 had no enumerator, both sides would be "50" and no row would be
    // made; a named value such as AutoHeal differs and goes on.
    if (name == std::to_string(value)) continue;  // not a value of the enumeration
    // Skips types with an authored row, which keeps its own caption and pattern and is not
    // duplicated.
    if (std::binary_search(present.begin(), present.end(), type)) continue;
    // Uses the same name and pattern as the fallback in Find, so looking up one of these types
    // gives an equal description whether it comes from the list or is built on demand.
    abilities.emplace_back(type, BattleAbilityDesc(name, kCompletionPattern));
  }
  auto& effects = EffectRows();
  // Walks the enumeration's own value list, so unlike the ability loop there are no gaps to filter
  // out.
  for (const BattleEffectType type : EnumTraits<BattleEffectType>::values) {
    // Searches the list as it grows, so a type appended earlier in this loop is also recognized
    // and would not be added twice.
    const bool listed =
        std::any_of(effects.begin(), effects.end(), [type](const auto& row) { return row.first == type; });
    if (!listed) effects.emplace_back(type, BattleEffectTypeName(type));
  }
}

// Reports whether an effect type belongs to a fixed set of four codes: 0 and the run 3003 to 3005.
// So 3004 gives true, while 3002 and 3006 give false.
bool GearToolsCatalogue::IsNoParameterEffect(BattleEffectType type) {
  const int32_t value = static_cast<int32_t>(type);
  // The codes are compared as numbers, not as enumerators, so renumbering BattleEffectType would
  // change the meaning of this test without a compile error.
  return value == 0 || value == 3003 || value == 3004 || value == 3005;
}

// Returns one shared list that is built at the first call and lives until the program ends, so
// callers may keep the reference. The entries carry no explicit keys; the order below is the order
// callers see.
const std::vector<std::string>& GearToolsCatalogue::AIModuleString() {
  static const std::vector<std::string> names = {
      "null",
      "AIModuleAutoAttack",
      "AIModuleAutoHeal",
      "AIModuleUseWhenReady",
      "AIModuleUseWhenTargeted",
      "AIModuleHealingSupport",
      "AIModulePurgingSupport",
      "AIModuleExpelingSupport",
      "AIModuleAggroDraw",
  };
  return names;
}

// Unlike the module and faction lists, each caption carries an explicit key. PolicyString searches
// by that key, so rows can be reordered without changing what a number means.
const std::vector<std::pair<int32_t, std::string>>& GearToolsCatalogue::PolicyGroupString() {
  static const std::vector<std::pair<int32_t, std::string>> captions = {
      {0, "默认"},     {1, "攻击"},     {2, "治疗"},         {3, "增益/减益"},    {4, "团控"},
      {5, "躲避仇恨"}, {6, "吸引仇恨"}, {7, "去除正面效果"}, {8, "去除负面效果"},
  };
  return captions;
}

// FactionString uses a faction number directly as an index into this list. The order is therefore
// part of the data, and the number written inside each caption has to match its position.
const std::vector<std::string>& GearToolsCatalogue::FactionTypeString() {
  static const std::vector<std::string> captions = {"全部(0)", "红(1)", "绿(2)", "蓝(3)", "黄(4)", "紫(5)"};
  return captions;
}

// Builds one line of a selection list: the numeric code, then the caption, wrapped in a colour tag
// according to the flags from the pattern prefix. The description is passed in rather than looked
// up, so a caller iterating AbilityDesc avoids a search per row.
std::string GearToolsCatalogue::AbilityTypeOptionText(BattleAbilityType type, const BattleAbilityDesc& desc) {
  std::string caption = desc.mName;
  // The first matching flag decides the colour, with mIsSuper ahead of mIsTrait and
  // mIsPermanentStatBooster last. A description with none of the three keeps its caption without a
  // tag.
  if (desc.mIsSuper) {
    caption = fmt::format("<color=#803020>{0}</color>", caption);
  } else if (desc.mIsTrait) {
    caption = fmt::format("<color=#203F80>{0}</color>", caption);
  } else if (desc.mIsPermanentStatBooster) {
    caption = fmt::format("<color=#208030>{0}</color>", caption);
  }
  // Pads the code on the right to five characters, so 12 is followed by three spaces and captions
  // line up in a fixed-width font. Without the explicit left alignment, numbers would be padded on
  // the left. A code of five or more digits is not cut, but leaves no gap.
  return fmt::format("{0:<5}{1}", static_cast<int32_t>(type), caption);
}

// Fills the numbered placeholders of an ability's localized text with its parameter bounds. The
// description found for the type says how many slots there are and which are percentages.
// Placeholders are replaced as plain text instead of using the sentence as a format string, so one
// without a matching slot simply stays in the result.
std::string GearToolsCatalogue::AbilityCaptionString(const AbilityTable::Data& ability) {
  std::string text = Localization::Get(ability.mDescID);
  const BattleAbilityDesc desc = Find(ability.mType);
  // Without localized text there is nothing to fill in, and the type's own name stands in for it.
  // That is why the description is looked up before this test.
  if (text.empty()) return desc.mName;
  const auto& bounds = ability.mParameterBounds;
  // Both helpers take the slot index when called, not when defined. This matters below, where the
  // index moves within a single pass of the loop.
  const auto range = [&](size_t i) { return RangeString(bounds[i][0], bounds[i][1]); };
  const auto percentage = [&](size_t i) { return RangePercentageString(bounds[i][0], bounds[i][1]); };
  // Doubled braces are literal braces in fmt, so index 1 produces an opening brace, the digit 1
  // and a closing brace, which is the form searched for in the text.
  const auto placeholder = [](size_t i) { return fmt::format("{{{0}}}", i); };
  // The constructor fills slots from the front, so the first empty caption marks the end of the
  // parameters.
  for (size_t i = 0; i < 3 && !desc.mParameterCaption[i].empty(); ++i) {
    std::string value;
    if (desc.mParameterCaption[i] == "EFFECT") {
      const int32_t effect = static_cast<int32_t>(ability.mEffectType);
      // The percentage mark is tested before the effect code. A %EFFECT slot therefore uses one
      // pair of bounds whatever the effect is, and the two-parameter handling below applies to a
      // plain EFFECT slot.
      if (desc.mParameterAsPercentage[i]) {
        value = percentage(i);
      } else if (effect == 11 || effect == 12) {
        // A weapon attack change carries its magnitude in two parameters: the first
        // placeholder takes this one, the next placeholder the one after it.
        ReplaceAll(text, placeholder(i), range(i));
        // Moves on to the second magnitude without consulting its caption, since the pattern names
        // a single EFFECT slot for both. With p(EFFECT), effect 11 and bounds 10 to 12 and 20 to
        // 24, placeholder 0 receives the first range and placeholder 1 the second; the loop then
        // continues at slot 2, finds it empty and stops.
        ++i;
        // If EFFECT sits in the last slot there is no further pair of bounds to read. The first
        // magnitude has already been written, so leaving here loses nothing.
        if (i >= 3) break;
        value = range(i);
      } else {
        value = range(i);
      }
    } else {
      // Ordinary slots depend on their mark alone; the effect type plays no part in them.
      value = desc.mParameterAsPercentage[i] ? percentage(i) : range(i);
    }
    // Uses the current index, which in the two-parameter case is already the second placeholder.
    ReplaceAll(text, placeholder(i), value);
  }
  return text;
}

// Prints a fixed parameter as one number and a variable one as a bracketed pair. The bounds are
// shown in the order given and are not sorted.
std::string GearToolsCatalogue::RangeString(float lower, float upper) {
  if (ApproximatelyEqual(lower, upper)) return GearToolsText::Float(lower);
  return fmt::format("[{0},{1}]", GearToolsText::Float(lower), GearToolsText::Float(upper));
}

// Percentage form of RangeString. The bounds are compared as stored fractions, before scaling and
// rounding: 0.15 and 0.15 give 15.0%, and 0.1 with 0.25 gives [10.0%,25.0%]. Bounds that differ
// but round to the same tenth still print as a pair.
std::string GearToolsCatalogue::RangePercentageString(float lower, float upper) {
  if (ApproximatelyEqual(lower, upper)) return PercentageString(lower);
  return fmt::format("[{0},{1}]", PercentageString(lower), PercentageString(upper));
}

// Expects a fraction, not a value that is already in percent: 0.125 becomes 12.5% and 1 becomes
// 100.0%. One decimal is always printed, and negative values keep their sign.
std::string GearToolsCatalogue::PercentageString(float value) {
  return fmt::format("{0:.1f}%", static_cast<double>(value * 100.0f));
}

// Turns a faction number into its caption and accepts any integer, so unexpected data still yields
// readable text.
std::string GearToolsCatalogue::FactionString(int32_t faction) {
  const auto& captions = FactionTypeString();
  // The lower bound is checked before the cast to an unsigned index, where a negative number would
  // become a huge one. The size is cast to a signed type so that both comparisons are signed.
  if (faction >= 0 && faction < static_cast<int32_t>(captions.size())) return captions[static_cast<size_t>(faction)];
  // Keeps the original number visible, so 6 and -1 remain distinguishable in the output instead of
  // collapsing into one text.
  return fmt::format("未知({0})", faction);
}

// Finds the caption by key, for example 4 gives 团控. The list is short enough that a linear scan
// does.
std::string GearToolsCatalogue::PolicyString(int32_t group) {
  for (const auto& [key, caption] : PolicyGroupString()) {
    if (key == group) return caption;
  }
  // Returned for a number without a row. It differs from the caption of key 0, so an unlisted
  // group can be told apart from an explicit 0.
  return "默认策略";
}

// Turns a textual gear number into the display name of a harmonic gear. It tries the localized
// name, then the comment stored with the gear, then a generated label containing the number. A key
// that does not parse, a number without a gear and a gear of another type all give an empty
// string, so an empty result means the key did not name a harmonic gear.
std::string GearToolsCatalogue::GemHarmonicStringReplacer(const std::string& key) {
  const auto kind = GearToolsText::ParseInt(key);
  if (!kind) return {};
  const auto gear = GearTable::Get(*kind);
  // The existence test comes first and short-circuits, so the type is read only from a gear that
  // was found.
  if (!gear || gear->mType != GearType::Harmonic) return {};
  // Both come from designer files and are shown as they are written, never as tags.
  const std::string name = Localization::Get(gear->mNameID);
  if (!name.empty()) return TextParse::EscapeRichText(name);
  // Second choice when the localized name is empty. It is escaped like the name, so characters
  // that would form tags are displayed as text.
  if (!gear->mMeta.mComment.empty()) return TextParse::EscapeRichText(gear->mMeta.mComment);
  // Last resort, so a harmonic gear never yields an empty string merely for lack of a name and
  // comment. It consists of a literal and an integer, which leaves nothing to escape.
  return fmt::format("共鸣{0}", *kind);
}
