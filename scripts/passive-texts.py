#!/usr/bin/env python3
"""Writes the names and descriptions of the sample's passive skills, of its ultra skills
and of its template abilities into the three sample localisation texts (English,
simplified and traditional Chinese). The ultras' and template abilities' texts are in
scripts/ultra_template_texts.py.

Each passive is a row of data/Bundles/tables/AbilityData.txt whose type has a text below;
its values come from the row's parameters, mapped to names by the type's parameter text
data/Bundles/abilities/ability_TYPE.txt ("odds p1": the row's first parameter), or from
that text's own constants. The keys written are the row's name and description keys and
those of the gear of the same kind (the passive's scroll). The traditional texts are the
simplified ones converted by OpenCC (Debian package "opencc", configuration s2twp).

Usage: scripts/passive-texts.py  (then rebuild the packed bundles with bundlepack)
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ultra_template_texts import TEMPLATES, ULTRAS  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BUNDLES = os.path.join(ROOT, "data", "Bundles")

# type: (English name, Chinese name, English description, Chinese description).
# In a description "{p:key}" is the value of the parameter key as a percentage,
# "{n:key}" as a plain number.
TEXTS = {
    3003: ("Evasive Surge", "闪避蓄能", "Each dodged hit grants {n:value} ultra charge.", "每次闪避攻击时获得{n:value}点必杀充能。"),
    3008: ("Last Stand", "背水一战", "Attack +{p:value} while hit points are below {p:threshold}.", "生命低于{p:threshold}时，攻击力提升{p:value}。"),
    3009: ("Steady Heart", "沉稳之心", "Keeps a calm heart while in good health.", "生命充沛时保持沉稳。"),
    3010: ("Battle Resolve", "战斗意志", "Attack +{p:value} for the whole battle.", "整场战斗中攻击力提升{p:value}。"),
    3011: ("Provoking Presence", "挑衅气场", "Draws the attention of nearby enemies.", "持续吸引附近敌人的仇恨。"),
    3012: ("Parting Blast", "临终爆裂", "On death, deals damage by level to nearby enemies.", "阵亡时依等级对附近敌人造成伤害。"),
    3013: ("Knight Breaker", "破骑之术", "Deals {p:damage_out} more damage to Knights and takes {p:damage_in} less from them.", "对骑士造成的伤害提高{p:damage_out}，受到骑士的伤害降低{p:damage_in}。"),
    3014: ("Lone Wolf", "孤狼", "Attack +{p:value} while no enemy is within {n:range} metres.", "{n:range}米内没有敌人时，攻击力提升{p:value}。"),
    3015: ("Rhythm Strike", "节奏打击", "Every {n:repeat}rd auto attack deals {p:value} more damage.", "每第{n:repeat}次普通攻击，伤害提高{p:value}。"),
    3016: ("Exploit Weakness", "趁虚而入", "Auto attacks and heals gain {p:value} per debuff on the target.", "目标每有一个减益效果，普通攻击和治疗提高{p:value}。"),
    3018: ("Patient Blade", "静待时机", "Attack +{p:value} after a moment without taking a hit.", "一段时间未受到攻击后，攻击力提升{p:value}。"),
    3019: ("Armour Crack", "碎甲", "{p:rate} chance to lower the defence of the unit hit.", "攻击时有{p:rate}几率降低目标防御力。"),
    3020: ("Thorned Guard", "荆棘护卫", "{p:rates} chance to lower the defence of the attacker.", "受到攻击时有{p:rates}几率降低攻击者防御力。"),
    3021: ("Stone Spike", "岩刺", "{p:rates} chance to raise a stone pillar under the target ({p:atk} attack).", "攻击时有{p:rates}几率在目标脚下召唤岩柱，造成攻击力{p:atk}的伤害。"),
    3022: ("Mending Orb", "愈合之珠", "{p:rates} chance that a hit sends a healing orb to the weakest ally.", "攻击时有{p:rates}几率向生命最低的队友发射治疗之珠。"),
    3023: ("Shared Ward", "共享守护", "After an ultra, every ally gains a barrier.", "释放奥义后，全体队友获得护盾。"),
    3024: ("Afterglow", "余晖", "After an ultra, attack +{p:value}.", "释放奥义后，攻击力提升{p:value}。"),
    3025: ("Meteor Call", "陨星召唤", "After an ultra, a meteor strikes the enemies around the target ({p:atk} attack).", "释放奥义后，陨星落向目标周围的敌人，造成攻击力{p:atk}的伤害。"),
    3026: ("Frost Pillar", "霜柱", "After an ultra, an ice pillar strikes a random enemy ({p:atk} attack).", "释放奥义后，冰柱攻击一名随机敌人，造成攻击力{p:atk}的伤害。"),
    3027: ("Stone Rain", "落石阵", "After an ultra, {n:number} stone pillars strike random enemies.", "释放奥义后，{n:number}根岩柱攻击随机敌人。"),
    3029: ("Keen Aim", "精准瞄准", "Gains attack equal to {p:rate} of accuracy.", "获得相当于命中{p:rate}的攻击力。"),
    3030: ("Arcane Echo", "奥术回响", "Each auto hit is followed by a magic hit of {p:rate} attack.", "每次普通攻击命中后，追加{p:rate}攻击力的魔法伤害。"),
    3032: ("Gathering Focus", "凝神", "Critical rate grows every {n:interval} s until the next critical hit.", "每{n:interval}秒提升暴击率，直到下一次暴击。"),
    3033: ("Shielded Fury", "盾护之怒", "Attack +{p:value} while holding a barrier.", "拥有护盾时，攻击力提升{p:value}。"),
    3034: ("Draining Rhythm", "汲取节奏", "Every {n:number}rd auto hit heals for {p:rate} of its amount.", "每第{n:number}次普通攻击恢复其数值{p:rate}的生命。"),
    3035: ("Third Strike", "三连破", "Every {n:number}rd auto hit is critical.", "每第{n:number}次普通攻击必定暴击。"),
    3036: ("Charging Rhythm", "蓄能节奏", "Every {n:number}rd auto hit grants {n:increment} ultra charge.", "每第{n:number}次普通攻击获得{n:increment}点必杀充能。"),
    3037: ("Riposte", "反击", "A blocked hit is struck back for {p:damage_rate} of its damage.", "格挡攻击后，以其伤害的{p:damage_rate}反击攻击者。"),
    3038: ("Nimble Recovery", "灵巧恢复", "A dodge starts healing over time; more dodges heal faster.", "闪避后持续恢复生命，闪避越多恢复越快。"),
    3039: ("Last Blessing", "最后的祝福", "On death, allies gain a barrier and are healed.", "阵亡时，队友获得护盾并恢复生命。"),
    3040: ("Final Burst", "终焉爆发", "On death, {p:atk} of maximum hit points is dealt to enemies.", "阵亡时，对敌人造成最大生命{p:atk}的伤害。"),
    3041: ("Rallying Spirit", "激励之魂", "On death, allies gain {n:charge} ultra charge and enemies charge slower.", "阵亡时，队友获得{n:charge}点必杀充能，敌人能量积攒变慢。"),
    3042: ("Iron Skin", "铁肤", "A heavy hit grants {n:duration} s of immunity to physical damage.", "受到重击后，{n:duration}秒内免疫物理伤害。"),
    3043: ("Dispelling Blow", "驱散打击", "Auto hits on a buffed target deal {p:atk} more and strip one buff.", "普通攻击命中有增益的目标时伤害提高{p:atk}，并驱散一个增益。"),
    3044: ("Quiet Ward", "静谧护盾", "A barrier regrows while no damage is taken.", "未受到伤害时，护盾逐渐恢复。"),
    3045: ("Shield Charge", "盾能", "Gains {n:charge} ultra charge when the first barrier arrives.", "获得第一个护盾时，获得{n:charge}点必杀充能。"),
    3046: ("Guarding Block", "守护格挡", "A blocked hit gives an ally a barrier of {p:barrier_health_ratio} of the blocked damage.", "格挡攻击后，为一名队友提供相当于格挡伤害{p:barrier_health_ratio}的护盾。"),
    3047: ("Charge Shell", "能量外壳", "Ultra charge hardens into a protective shell.", "必杀充能凝成护体外壳。"),
    3048: ("Missed Momentum", "落空蓄势", "Gains {n:charge} ultra charge when a hit is dodged.", "攻击被闪避时，获得{n:charge}点必杀充能。"),
    3049: ("Mounting Anger", "怒意积累", "Each dodged auto hit adds {p:atk} attack, up to {n:stockpile} times.", "普通攻击每被闪避一次，攻击力提升{p:atk}，最多叠加{n:stockpile}层。"),
    3050: ("Head Start", "先发制人", "Starts with {n:charge} ultra charge but charges {p:slow} slower.", "开场获得{n:charge}点必杀充能，但能量积攒减慢{p:slow}。"),
    3051: ("Fading Shadow", "隐匿之影", "Hides for {n:duration} s each time damage taken adds up.", "累计受到一定伤害后，隐身{n:duration}秒。"),
    3052: ("Burning Hide", "灼烧之躯", "Melee attackers are set burning.", "近战攻击者会被点燃。"),
    3053: ("Shield Breaker", "破盾", "Deals {p:atk} more damage to targets with a barrier.", "对拥有护盾的目标伤害提高{p:atk}。"),
    3054: ("Fan the Flames", "煽风点火", "Deals {p:atk} more damage to burning targets.", "对燃烧中的目标伤害提高{p:atk}。"),
    3055: ("Life Leech", "生命汲取", "Auto hits and heals restore {p:rate} of their amount.", "普通攻击和治疗恢复其数值{p:rate}的生命。"),
    3056: ("Desperation", "绝境", "Deals {p:atk} more damage while hit points are at or below {p:threshold}.", "生命不高于{p:threshold}时，伤害提高{p:atk}。"),
    3057: ("Challenge", "决斗邀请", "Forces the target of its auto attacks to fight it.", "迫使普通攻击的目标与其交战。"),
    3058: ("Flank Attack", "侧袭", "Deals {p:atk} more damage to targets not attacking it.", "对未攻击自己的目标伤害提高{p:atk}。"),
    3059: ("Taunting Roar", "挑衅怒吼", "Draws more enemy attention for the whole battle.", "整场战斗中更易吸引敌人仇恨。"),
    3060: ("Low Profile", "低调行事", "Draws less enemy attention for the whole battle.", "整场战斗中更不易吸引敌人仇恨。"),
    3061: ("Barrier Punisher", "惩戒护盾", "Deals {p:value} more damage to barriers.", "对护盾造成的伤害提高{p:value}。"),
    3062: ("Sunder and Shield", "破守与护持", "{p:rates} chance to lower a hit target's defence or raise a healed ally's.", "有{p:rates}几率降低命中目标的防御，或提升治疗目标的防御。"),
    3063: ("Kindling", "引燃", "{p:odds} chance to set the target burning.", "攻击时有{p:odds}几率点燃目标。"),
    3064: ("Wound and Mend", "创伤与愈合", "{p:rates} chance to lower a hit target's healing received or raise a healed ally's.", "有{p:rates}几率降低命中目标的受治疗效果，或提升治疗目标的受治疗效果。"),
    3065: ("Double Strike", "连击", "{p:odds} chance of a second auto attack or heal.", "有{p:odds}几率追加一次普通攻击或治疗。"),
    3066: ("Slow Burn", "渐入佳境", "After {n:start} s, attack grows steadily.", "{n:start}秒后，攻击力逐渐提升。"),
    3067: ("Frost Herald", "霜寒先兆", "An ultra first strikes an enemy with an ice pillar ({p:atk} attack).", "释放奥义时，先以冰柱攻击一名敌人，造成攻击力{p:atk}的伤害。"),
    3068: ("Steel Recovery", "钢铁恢复", "Takes {p:mitigation} less damage for {n:duration} s after each ultra.", "每次释放奥义后{n:duration}秒内，受到的伤害降低{p:mitigation}。"),
    3069: ("Opening Gambit", "开局猛攻", "Starts with bonus critical damage that fades over time.", "开场获得暴击伤害加成，随时间逐渐消退。"),
    3070: ("Perfect Flow", "行云流水", "{p:odds} chance that an ultra kill returns {n:ultra_charge} ultra charge.", "奥义击杀时有{p:odds}几率返还{n:ultra_charge}点必杀充能。"),
    3071: ("Frozen Moment", "凝滞时光", "Time seems to stand still around it.", "周身时光仿佛凝滞。"),
    4001: ("Chivalry", "骑士精神", "Enemies that strike nearby allies are marked; hits on them deal {p:attack_up} more.", "攻击附近队友的敌人会被标记，对其伤害提高{p:attack_up}。"),
    4002: ("Reliant", "相依", "Buffs from allies raise attack by {p:atk_up}; debuffs lower it.", "来自他人的增益使攻击力提升{p:atk_up}，减益则使其降低。"),
    4003: ("Rusher", "猛攻者", "Attacks faster the longer it fights one target.", "持续攻击同一目标时，攻击速度逐渐加快。"),
    4004: ("Duelist", "决斗者", "Charges the first foe and locks each new target in a duel.", "冲向首个敌人，并与每个新目标展开决斗。"),
    4006: ("Berserker", "狂战士", "Attack and critical rate rise as hit points fall.", "生命越低，攻击力和暴击率越高。"),
    4007: ("Reaper", "收割者", "Deals {p:increment} more damage per enemy death, up to {n:limit} times.", "每有一名敌人阵亡，伤害提高{p:increment}，最多{n:limit}次。"),
    4009: ("Safe Mode", "安全模式", "Stronger barriers, and attack +{p:atk} while holding one.", "护盾效果增强，拥有护盾时攻击力提升{p:atk}。"),
    4010: ("Sharp Eye", "锐眼", "Accuracy rises with every auto hit.", "每次普通攻击命中都会提升命中。"),
    4011: ("Charmer", "魅惑者", "Evasion +{p:eva} against attackers of the other gender.", "面对异性攻击者时，闪避提升{p:eva}。"),
    4012: ("Apostle", "使徒", "After each ultra, heals the whole team.", "每次释放奥义后，治疗全体队友。"),
    4013: ("Refreshing Pulse", "净化脉冲", "With enough ultra charge, purges the team and expels enemy buffs.", "积攒足够必杀充能时，净化全队并驱散敌人增益。"),
    4014: ("Calm Mind", "心如止水", "Immune to every effect, good or bad.", "免疫一切增益与减益效果。"),
    4016: ("Extra Life", "再生", "Returns to life once with full hit points.", "阵亡后以满生命复活一次。"),
    4017: ("Sacrifice", "牺牲", "On death, allies are healed to full and purged.", "阵亡时，队友恢复全部生命并被净化。"),
    4018: ("Bully", "恃强凌弱", "Deals {p:damage_making} more and takes {p:damage_taking} less damage against weaker foes.", "对主属性较弱的敌人伤害提高{p:damage_making}，受到其伤害降低{p:damage_taking}。"),
    4019: ("Cheerleader", "啦啦队长", "Every ally gains defence and resistance per living ally.", "每有一名存活队友，全体队友的防御和抗性提升。"),
    4020: ("Spiked Armour", "尖刺铠甲", "Takes less physical damage and strikes melee attackers back.", "受到的物理伤害降低，并反击近战攻击者。"),
    4021: ("Amplifier", "增幅器", "Its effects are {p:amplifier} stronger.", "施加的效果增强{p:amplifier}。"),
    4022: ("Turnabout", "反转", "{p:odds} chance to send a harmful effect back to its caster.", "有{p:odds}几率将有害效果反弹给施放者。"),
    4023: ("Barrier Pulse", "护盾脉冲", "Gives the weakest ally a barrier.", "为生命最低的队友提供护盾。"),
    4024: ("Barrier Generator", "护盾发生器", "Gains a barrier after a while without being hit.", "一段时间未受攻击后获得护盾。"),
    4025: ("High Caster", "高阶施法者", "{p:odds} chance that an ultra returns all of its charge.", "释放奥义后有{p:odds}几率返还全部能量。"),
    4027: ("Valkyrie", "女武神", "Defensive in good health, fiercer when wounded.", "生命充沛时更坚固，受伤后更凶猛。"),
    4028: ("Overpower", "压制", "Auto hits may stun; stunned targets take more damage.", "普通攻击可能眩晕目标，对眩晕目标伤害提高。"),
    4029: ("Tyranny", "暴政", "Shares half of each hit with allies; attack grows per living ally.", "将所受伤害的一半分摊给队友，每名存活队友提升攻击力。"),
    4030: ("Royal Servants", "皇家侍从", "Two servants fight at its side and heal it.", "两名侍从在身旁作战并为其治疗。"),
    4031: ("Overcomer", "克难者", "Defence and resistance rise per enemy in reach.", "攻击范围内每有一名敌人，防御和抗性提升。"),
    4032: ("Holy Body", "圣体", "Now and then turns a harmful effect into a helpful one.", "不时将有害效果转化为有益效果。"),
    4033: ("Twin Bond", "双生之绊", "Wisdom +{p:value1} per twin at its side.", "每有一名双生同伴在场，智慧提升{p:value1}。"),
    4034: ("Twin Pact", "双生之约", "Wisdom +{p:value1} per twin at its side, and more defence.", "每有一名双生同伴在场，智慧提升{p:value1}，防御亦提升。"),
    4035: ("Executioner", "处刑者", "Hits on targets below {p:threshold} hit points are critical.", "对生命低于{p:threshold}的目标必定暴击。"),
    4036: ("Speedster", "疾行者", "Dexterity rises per gem of its faction worn by the team.", "队伍每装备一颗同阵营宝石，敏捷提升。"),
    4037: ("Wall Off", "铜墙", "Auto attacks may heal it for part of their amount.", "普通攻击或治疗可能为自身恢复生命。"),
    4038: ("Protector", "守护者", "Takes part of the damage dealt to allies.", "替队友承受部分伤害。"),
    4039: ("Unbending Will", "不屈意志", "Survives a killing blow, becomes invincible briefly and heals.", "受到致命一击时保留生命，短暂无敌并恢复生命。"),
    4040: ("Perfection", "完美", "At full health, more attack and less damage taken.", "满生命时攻击力提升，受到的伤害降低。"),
    4041: ("Charge Thief", "能量窃取", "Auto hits steal ultra charge from the target.", "普通攻击窃取目标的必杀充能。"),
    4042: ("Critical Guard", "暴击防护", "Cannot be hit critically.", "不会受到暴击。"),
    4043: ("Synchronizer", "同步者", "Now and then echoes a harmful effect back to its caster.", "不时将有害效果回敬给施放者。"),
    4044: ("Guardian Angel", "守护天使", "Critical hits on the team lose {p:reduction} of their bonus.", "队伍受到的暴击伤害加成降低{p:reduction}。"),
    4045: ("Piercing Blade", "穿刺之刃", "Auto attacks pass through barriers.", "普通攻击无视护盾。"),
    4046: ("Escape Portal", "逃生之门", "After heavy losses, gains evasion and hides briefly.", "损失大量生命后，获得闪避并短暂隐身。"),
    4047: ("Pressure", "施压", "Its target loses defence, resistance and healing received.", "目标的防御、抗性和受治疗效果降低。"),
    4048: ("Disarm", "缴械", "Blocked hits lower the attacker's block rate.", "格挡攻击后降低攻击者的格挡率。"),
    4049: ("Rune Smash", "符文粉碎", "Auto hits may smash the enemies around the target.", "普通攻击可能粉碎目标周围的敌人。"),
    4050: ("Midgard Ward", "中庭守护", "Takes {p:reduction} less damage from ultras.", "受到奥义的伤害降低{p:reduction}。"),
    4051: ("Magic Aura", "魔法光环", "Enemies lose defence and resistance as it gathers charge.", "积攒能量时，敌人的防御和抗性降低。"),
    4052: ("Anticaster", "反施法", "Critical hits silence the target for a moment.", "暴击时使目标短暂沉默。"),
    4053: ("Charged Taunt", "蓄能嘲讽", "Gathering ultra charge taunts nearby enemies.", "积攒必杀充能时嘲讽附近敌人。"),
    4054: ("Bramble Taunt", "荆棘嘲讽", "Every {n:cooldown} s taunts a random enemy and reflects its hits.", "每{n:cooldown}秒嘲讽一名随机敌人并反弹其伤害。"),
    4055: ("Shadow Space", "暗影空间", "Every {n:cooldown} s silences two enemies and punishes their tricks.", "每{n:cooldown}秒沉默两名敌人，并惩戒其暴击、闪避与格挡。"),
    4056: ("Flaming Inspiration", "烈焰鼓舞", "Every few auto attacks, the team gains critical power.", "每进行数次普通攻击，全队暴击能力提升。"),
    4057: ("Chaos Booster", "混沌增幅", "Ember allies gain +{p:base_atk} attack.", "余烬阵营的队友攻击力提升{p:base_atk}。"),
    4058: ("Balance Booster", "平衡增幅", "Grove allies gain +{p:base_atk} attack.", "翠林阵营的队友攻击力提升{p:base_atk}。"),
    4059: ("Iron Booster", "钢铁增幅", "Tide allies gain +{p:base_atk} attack.", "潮汐阵营的队友攻击力提升{p:base_atk}。"),
    4060: ("Punishing Light", "惩戒之光", "Every few seconds strikes every nearby enemy ({p:atk_ratio} attack).", "每隔数秒攻击附近所有敌人，造成攻击力{p:atk_ratio}的伤害。"),
    4061: ("Covering Fire", "火力掩护", "Allies' hits may call a supporting shot ({p:atk_ratio} attack).", "队友攻击时可能引发支援射击，造成攻击力{p:atk_ratio}的伤害。"),
    4062: ("Cutting Edge", "锋芒", "Parries an auto attack now and then and strikes the weakest enemy.", "不时化解一次普通攻击，并攻击生命最低的敌人。"),
    4063: ("See Through", "识破", "Now and then cancels a debuff and gains a barrier instead.", "不时抵消一个减益效果，并转为获得护盾。"),
    4064: ("Amulet Witch", "护符魔女", "Three amulets charge the team, drain enemies and raise attack.", "三枚护符依次为全队充能、削弱敌人能量并提升攻击力。"),
    4065: ("Experiment", "实验开始", "Every few seconds the team gains attack, defence or healing.", "每隔数秒，全队获得攻击、防御或治疗效果。"),
    4066: ("Spark Shield", "火花之盾", "{p:odds} chance to burn melee attackers.", "有{p:odds}几率点燃近战攻击者。"),
    4067: ("Soul Harvest", "灵魂收割", "Each debuff on the field gives ultra charge and a heal.", "场上出现减益效果时，获得必杀充能并恢复生命。"),
    4068: ("Strong Wind", "劲风", "Auto attacks may raise attack and resistance for a while.", "普通攻击可能暂时提升攻击力和抗性。"),
    4069: ("Inspire", "鼓舞", "Every few auto hits, the team gains life steal.", "每进行数次普通攻击，全队获得吸血效果。"),
    4070: ("Blessing of Wind", "风之祝福", "Every few auto hits, the team attacks faster and evades more.", "每进行数次普通攻击，全队攻速与闪避提升。"),
    4071: ("Hit of Destiny", "命运一击", "Hunts enemy Sages first.", "优先攻击敌方贤者。"),
    4072: ("Wither", "凋零", "Auto attacks may drain the ultra charge of two enemies.", "普通攻击可能削减两名敌人的必杀充能。"),
    4073: ("Claw Swipe", "利爪横扫", "Now and then its auto attacks grow stronger and burn.", "普通攻击不时强化并附带燃烧。"),
    4074: ("Burning Fist", "燃烧之拳", "Every few auto attacks strikes and slows every enemy.", "每进行数次普通攻击，攻击并减速所有敌人。"),
    4075: ("Chain Lightning", "连锁闪电", "Every few seconds lightning strikes every enemy.", "每隔数秒以闪电攻击所有敌人。"),
    4076: ("Nurture Darkness", "孕育黑暗", "Attack grows with ultras nearby, defence with deaths.", "周围释放奥义时攻击力提升，有单位阵亡时防御提升。"),
}


def read_params(ability_type, row):
    """The parameter values of a row by name: "pN" in the type's text is the row's
    N-th lower bound; other values are the text's own constants."""
    path = os.path.join(BUNDLES, "abilities", "ability_%d.txt" % ability_type)
    params = {}
    if not os.path.exists(path):
        return params
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("//"):
            continue
        key, _, value = line.partition(" ")
        match = re.fullmatch(r"p(\d)", value.strip())
        if match:
            index = 4 + 2 * (int(match.group(1)) - 1)
            value = row[index] if index < len(row) else "0"
        try:
            params[key] = float(value.split(",")[0])
        except ValueError:
            pass
    return params


def number(value):
    text = ("%.2f" % value).rstrip("0").rstrip(".")
    return text


def fill(template, params, kind):
    def one(match):
        form, key = match.group(1), match.group(2)
        if key not in params:
            sys.exit("passive %d: its text names %s, which its parameters lack" % (kind, key))
        value = params[key]
        return number(value * 100) + "%" if form == "p" else number(value)

    return re.sub(r"\{([pn]):(\w+)\}", one, template)


def traditional(texts):
    joined = "\n".join(texts)
    result = subprocess.run(["opencc", "-c", "s2twp"], input=joined, capture_output=True, text=True, check=True)
    # Taiwan writes the rock of a stone pillar as 岩.
    converted = result.stdout.rstrip("\n").replace("巖", "岩").split("\n")
    if len(converted) != len(texts):
        sys.exit("opencc changed the number of lines")
    return converted


def main():
    rows = []
    for line in open(os.path.join(BUNDLES, "tables", "AbilityData.txt"), encoding="utf-8"):
        fields = line.split("#")[0].split()
        if fields and not line.startswith("#"):
            rows.append(fields)
    entries = {"English": {}, "Chinese": {}}
    for row in rows:
        kind, ability_type = int(row[0]), int(row[1])
        if not row[12].startswith("ability_name_"):
            continue
        # A passive's or an ultra's text is its type's, a template ability's its own; only
        # a passive or an ultra has a scroll (gear) of its kind.
        if ability_type in TEXTS or ability_type in ULTRAS:
            texts, prefixes = {**TEXTS, **ULTRAS}[ability_type], ("ability", "gear")
        elif kind in TEMPLATES:
            texts, prefixes = TEMPLATES[kind], ("ability",)
        else:
            continue
        name_en, name_zh, desc_en, desc_zh = texts
        params = read_params(ability_type, row)
        desc_en, desc_zh = fill(desc_en, params, kind), fill(desc_zh, params, kind)
        for prefix in prefixes:
            entries["English"]["%s_name_%d" % (prefix, kind)] = name_en
            entries["English"]["%s_desc_%d" % (prefix, kind)] = desc_en
            entries["Chinese"]["%s_name_%d" % (prefix, kind)] = name_zh
            entries["Chinese"]["%s_desc_%d" % (prefix, kind)] = desc_zh
    keys = list(entries["Chinese"])
    entries["ChineseT"] = dict(zip(keys, traditional([entries["Chinese"][k] for k in keys])))

    for language, texts in entries.items():
        path = os.path.join(BUNDLES, "localization", language + ".txt")
        lines = open(path, encoding="utf-8").read().split("\n")
        written = set()
        for i, line in enumerate(lines):
            key = line.split("=", 1)[0]
            if key in texts:
                lines[i] = key + "=" + texts[key]
                written.add(key)
        missing = [k for k in texts if k not in written]
        if missing:
            sys.exit("%s lacks the keys %s" % (path, ", ".join(missing[:5])))
        open(path, "w", encoding="utf-8").write("\n".join(lines))
    print("wrote %d skill texts in %d languages" % (len(keys), len(entries)))


if __name__ == "__main__":
    main()
