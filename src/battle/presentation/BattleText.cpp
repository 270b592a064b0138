/*
 * Shows the floating numbers and words over battle pawns for damage, heals, charge and effects
 * over time. Each event handler chooses the colour, scale and animator trigger, then either calls
 * ShowNumber, which may add the number to a text already on screen, or takes a text of its own
 * from AddTextAtPawn. Texts live in the pool mEntries: Update and the battle's end retire them,
 * and TakeEntry hands them out again. Once mBattleDecided is set no new text appears until a state
 * before EndCountdown arrives.
 */
#include "battle/presentation/BattleText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/BattlePawnView.h"
#include "battle/BattleState.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/UISystemBossTag.h"
#include "core/EnumFlags.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/VisualRandom.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/CanvasScaler.h"
#include "platform/Color32.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/TextParse.h"
#include "platform/Time.h"
#include "ui/framework/UIStatics.h"

namespace {

// One set of queries serves all BattleText components, built on first use. The handlers test each
// query before calling it, so an unset one only turns its feature off.
BattleText::AbilityQueries& Queries() {
  static BattleText::AbilityQueries queries;
  return queries;
}

// A number as the battle shows it: the fraction dropped, towards zero; NaN as 0 and
// the ends of the range held.
int64_t Whole(float value) {
  // Only NaN differs from itself. Both range tests below are false for it, so without this line it
  // would reach the cast, which is undefined for NaN.
  if (!(value == value)) return 0;
  // Converting a float outside the int64 range is undefined. The limit sits just under 2^63, about
  // 9.22e18, so whatever passes both tests fits.
  if (value >= 9.2e18f) return std::numeric_limits<int64_t>::max();
  if (value <= -9.2e18f) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

std::string Caption(std::string_view word, const std::string& number) {
  return TextFormat::Format(BattleText::TextEntry::captionFormat, std::string(word), number);
}

// "#TL,#TR,#BL,#BR": four colours; false (gradient unchanged) unless all four read.
bool ParseGradient(const std::string& text, BattleText::Gradient& out) {
  // The colours collect in a local array first, so a bad third colour cannot leave the caller's
  // gradient half changed.
  std::array<glm::vec4, 4> corners;
  size_t begin = 0;
  for (size_t i = 0; i < 4; ++i) {
    size_t end = text.find(',', begin);
    if (end == std::string::npos) end = text.size();
    const std::string_view part = std::string_view(text).substr(begin, end - begin);
    uint8_t rgba[4];
    if (part.size() < 2 || part[0] != '#' || !TextParse::TryParseHexColor(part.substr(1), rgba)) return false;
    corners[i] = Color32{rgba[0], rgba[1], rgba[2], rgba[3]}.ToVec4();
    // The text ended before the fourth colour. Going on would set begin one past the end, and the
    // next substr would throw.
    if (end == text.size() && i < 3) return false;
    begin = end + 1;
  }
  out = {corners[0], corners[1], corners[2], corners[3]};
  return true;
}

// Writes the corners in the order ParseGradient reads them, with the alpha present even when it is
// full: an opaque white corner becomes #FFFFFFFF.
std::string GradientText(const BattleText::Gradient& g) {
  std::string out;
  for (const glm::vec4& c : {g.topLeft, g.topRight, g.bottomLeft, g.bottomRight}) {
    if (!out.empty()) out += ',';
    const Color32 v = Color32::From(c);
    out += fmt::format("#{:02X}{:02X}{:02X}{:02X}", v.r, v.g, v.b, v.a);
  }
  return out;
}

// The gradient member is a template argument, so the lambdas reach it without capturing it. The
// setter does capture name as a bare pointer, so the string must outlive the registration; the
// callers pass literals.
template <BattleText::Gradient BattleText::*Member>
void GradientProperty(ComponentRegistration<BattleText>& r, const char* name) {
  r.Property<std::string>(
      name,
      [name](BattleText& t, const std::string& v) {
        if (!ParseGradient(v, t.*Member)) Log::Warning("BattleText: {0} expects four colours, not \"{1}\"", name, v);
      },
      [](const BattleText& t) { return GradientText(t.*Member); });
}

}  // namespace

void BattleText::SetAbilityQueries(AbilityQueries queries) { Queries() = std::move(queries); }

void BattleText::Register() {
  auto r = ComponentRegistry::Register<BattleText>("BattleText");
  r.Property<std::string>("textTemplate", &BattleText::SetTemplatePath, &BattleText::templatePath);
  GradientProperty<&BattleText::playerDamageColor>(r, "playerDamageColor");
  GradientProperty<&BattleText::playerCriticalDamageColor>(r, "playerCriticalDamageColor");
  GradientProperty<&BattleText::minionDamageColor>(r, "minionDamageColor");
  GradientProperty<&BattleText::bossDamageColor>(r, "bossDamageColor");
  GradientProperty<&BattleText::healColor>(r, "healColor");
  GradientProperty<&BattleText::chargeColor>(r, "chargeColor");
  GradientProperty<&BattleText::poisonColor>(r, "poisonColor");
  GradientProperty<&BattleText::burnColor>(r, "burnColor");
}

// The template loads as soon as the property is set, and an empty path clears it without a
// warning. Texts already in the pool keep the look of the template they were made from, since only
// MakeEntry reads textTemplate.
void BattleText::SetTemplatePath(const std::string& path) {
  mTemplatePath = path;
  textTemplate = path.empty() ? nullptr : Resources::Load(path);
  if (!path.empty() && !textTemplate) Log::Warning("BattleText: no text template at {0}", path);
}

void BattleText::Start() {
  Events::Subscribe(EventEnum::Damage, this, &BattleText::OnDamage);
  Events::Subscribe(EventEnum::BattleEffect, this, &BattleText::OnBattleEffect);
  Events::Subscribe(EventEnum::BattleEffectOverTime, this, &BattleText::OnBattleEffectOverTime);
  Events::Subscribe(EventEnum::BattleStateChange, this, &BattleText::OnBattleStateChange);
}

void BattleText::OnBattleStateChange(BattleState state) {
  // States are compared by their enum order, so the position of EndCountdown in BattleState
  // matters here: an earlier state allows texts again, while EndCountdown and later ones also
  // remove those still showing.
  if (state < BattleState::EndCountdown) {
    mBattleDecided = false;
    return;
  }
  mBattleDecided = true;
  for (auto& entry : mEntries)
    if (entry->mActive) entry->Retire();
}

void BattleText::Update() {
  const float now = Time::time();
  for (auto& entry : mEntries)
    if (entry->mActive && now > entry->mLifeEndTime) entry->Retire();
}

// ---- Entries

bool BattleText::TextEntry::critPlateShown() const {
  GameObject* plate = mCritPlateRoot.Get();
  return plate && plate->activeSelf();
}

// The object stays alive for reuse and only its label is switched off. Clearing mActive takes the
// entry out of expiry, stacking and merging, which all test it first.
void BattleText::TextEntry::Retire() {
  mActive = false;
  if (Text* text = mText.Get()) text->SetEnabled(false);
}

// Clears what the last use left behind, above all the merge target, so a recycled text cannot
// collect numbers for its former pawn. The entry stays inactive until AddTextAtPawn claims it.
void BattleText::TextEntry::Reset() {
  if (Text* text = mText.Get()) text->SetEnabled(true);
  mActive = false;
  mLifeEndTime = 0.0f;
  mMergeTarget = Ref<GameObject>();
  mMergeKind = 0;
  mMergeSum = 0;
  if (GameObject* plate = mCritPlateRoot.Get()) plate->SetActive(false);
}

void BattleText::TextEntry::SetScale(float scale) {
  if (GameObject* root = mRoot.Get()) root->transform().SetLocalScale(glm::vec3(scale));
}

void BattleText::TextEntry::Show(const std::string& text, const Gradient& gradient, const char* trigger) {
  if (Text* label = mText.Get()) {
    label->SetText(text);
    label->SetEnableVertexGradient(true);
    label->SetColorGradient(gradient);
  }
  mLastTrigger = trigger;
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger(trigger);
}

// Returns null without a template, and the handlers then show nothing. The pool holds unique
// pointers, so the returned address stays valid when the vector grows. A template without a
// "Number" text still yields an entry, which animates but has no label to fill.
BattleText::TextEntry* BattleText::MakeEntry() {
  if (!textTemplate) return nullptr;
  GameObject* root = Instantiate(textTemplate, &gameObject(), false);
  if (!root) return nullptr;
  auto entry = std::make_unique<TextEntry>();
  entry->mOwner = this;
  entry->mRoot = root;
  if (GameObject* number = root->FindDeep("Number")) entry->mText = number->GetComponent<Text>();
  entry->mAnimator = root->GetComponent<Animator>();
  entry->mCritPlateRoot = root->Find("CritEffect");
  if (!entry->mText) Log::Warning("BattleText: the text template {0} has no text \"Number\"", mTemplatePath);
  mEntries.push_back(std::move(entry));
  return mEntries.back().get();
}

BattleText::TextEntry* BattleText::TakeEntry() {
  for (auto& entry : mEntries) {
    // An entry whose root object is gone is passed over, as there is nothing left to place. The
    // pool grows only when no idle entry with a live root remains.
    if (entry->mActive || !entry->mRoot) continue;
    entry->Reset();
    return entry.get();
  }
  return MakeEntry();
}

namespace {

// For a RectTransform the anchored position can differ from the local position, so this function
// and SetLocalPosition must choose the same one. AddTextAtPawn compares values read here with
// values it will write there.
glm::vec2 LocalPosition(GameObject& o) {
  if (auto* rect = o.GetComponent<RectTransform>()) return rect->anchoredPosition();
  return glm::vec2(o.transform().localPosition());
}

void SetLocalPosition(GameObject& o, glm::vec2 p) {
  if (auto* rect = o.GetComponent<RectTransform>()) rect->SetAnchoredPosition(p);
  else o.transform().SetLocalPosition(glm::vec3(p, 0.0f));
}

}  // namespace

glm::vec3 BattleText::CanvasPosition(BattlePawnView& pawn) const {
  glm::vec3 world = pawn.position();
  // The rig's overhead socket is preferred so that the text starts above the model; a pawn without
  // a rig or socket falls back to its own position.
  if (auto* component = dynamic_cast<Component*>(&pawn)) {
    if (auto* layout = component->gameObject().GetComponentInChildren<PawnModelLayout>(true))
      if (GameObject* socket = layout->overheadSocket()) world = socket->transform().position();
  }
  // The main canvas's size when there is one, else this layer's own reference size.
  if (UIStatics::canvasWidth() > 0.0f && UIStatics::canvasHeight() > 0.0f) return UIStatics::WorldToUIPosition(world);
  Camera* camera = Camera::main();
  const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
  if (!camera || !scaler) return glm::vec3(0.0f);
  const glm::vec3 v = camera->WorldToViewportPoint(world);
  // Viewport coordinates run from 0 to 1, so subtracting 0.5 moves the origin to the centre of the
  // canvas. With a width of 1000, v.x = 0.75 gives 250.
  const glm::vec2 size = scaler->referenceResolution();
  return {(v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y, 0.0f};
}

float BattleText::TopLimit() const {
  float height = UIStatics::canvasHeight();
  if (height <= 0.0f)
    if (const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>())
      height = scaler->referenceResolution().y;
  const UISystemBossTag* bossTag = UISystemBossTag::Instance();
  const float margin = bossTag && bossTag->revealed() ? kBossTagTopMargin : kTopMargin;
  // The limit is measured from the canvas centre, hence half the height. With no height known the
  // largest float is returned, so the minimum taken in AddTextAtPawn keeps the pawn's own height.
  return height > 0.0f ? height * 0.5f - margin : std::numeric_limits<float>::max();
}

// Returns a text that is active and placed but not yet filled, so the caller must call Show on it.
// It also resets the scale to normal, which is why callers set another scale afterwards. Null
// means that the battle is decided or no text could be made.
BattleText::TextEntry* BattleText::AddTextAtPawn(BattlePawnView& pawn, const glm::vec3& offset) {
  if (mBattleDecided) return nullptr;
  TextEntry* entry = TakeEntry();
  if (!entry) return nullptr;
  entry->mActive = true;
  glm::vec3 base = CanvasPosition(pawn) + offset;
  // The sideways shift comes before the search for a free level, so the overlap test uses the
  // final x.
  base.x += VisualRandom::Range(-pawnTextDeviationX, pawnTextDeviationX);
  // The pawn's column: kMaxStack places one step apart, the highest still below the top
  // band of the screen (the battle menu's counters and countdown, a boss tag's bar).
  const float start = std::min(base.y, TopLimit() - static_cast<float>(kMaxStack - 1) * kStackStep);
  // The live text (not this one) whose box overlaps a text placed at that point.
  const auto blocker = [this, entry](glm::vec2 at) -> TextEntry* {
    for (const auto& other : mEntries) {
      GameObject* root = other->mRoot.Get();
      if (other.get() == entry || !other->mActive || !root) continue;
      const glm::vec2 p = LocalPosition(*root);
      // A text exactly one step away must not count as overlapping. The tolerance keeps float
      // rounding from turning such a neighbour into a blocker.
      if (std::fabs(p.x - at.x) < kTextWidth && std::fabs(p.y - at.y) < kStackStep - kStackTolerance)
        return other.get();
    }
    return nullptr;
  };
  bool placed = false;
  // Tries the levels from the bottom up. If kMaxStack were 4, kStackStep 50 and the top limit 600,
  // start would be at most 450 and the levels 450, 500, 550 and 600.
  for (int level = 0; level < kMaxStack && !placed; ++level) {
    const glm::vec2 at(base.x, start + static_cast<float>(level) * kStackStep);
    if (!blocker(at)) {
      base.y = at.y;
      placed = true;
    }
  }
  if (!placed) {
    // A full column: the oldest text in it makes way, and the new one takes its place.
    TextEntry* oldest = nullptr;
    // Texts all live for kLifetime from their placement, so the smallest end time marks the
    // oldest. The new text takes over its height but keeps its own x.
    for (int level = 0; level < kMaxStack; ++level)
      if (TextEntry* other = blocker({base.x, start + static_cast<float>(level) * kStackStep}))
        if (!oldest || other->mLifeEndTime < oldest->mLifeEndTime) oldest = other;
    base.y = start;
    if (oldest) {
      base.y = LocalPosition(*oldest->mRoot.Get()).y;
      oldest->Retire();
    }
  }
  GameObject& root = *entry->mRoot.Get();
  SetLocalPosition(root, glm::vec2(base));
  // In a canvas later siblings draw over earlier ones, so a recycled text has to move to the end
  // to appear on top.
  root.SetAsLastSibling();
  entry->mLifeEndTime = Time::time() + kLifetime;
  entry->SetScale(TextEntry::normalScale);
  return entry;
}

// ---- Merging plain numbers

std::string BattleText::MergedText(MergeKind kind, int64_t number) {
  // The label is rebuilt from the full sum because shortened digits cannot be added up: 90000 and
  // 20000 show as 110K, which the texts of the two parts would not give.
  const std::string digits = ToCapitalStr(number);
  switch (kind) {
    case MergeKind::ChargeLoss:
      return "- " + digits;
    case MergeKind::Poison:
      return TextFormat::Format(Localization::Get("battle_damage_poison"), digits);
    case MergeKind::Burn:
      return TextFormat::Format(Localization::Get("battle_damage_burn"), digits);
    default:
      return digits;
  }
}

// Adds the number to a live text of the same pawn, kind, scale and gradient, or opens a new one.
// The merge window runs from the first number, and merging extends neither it nor the text's
// lifetime, nor does it fire the trigger again. With a window of 0.5 s, hits of 120 at 0 s and 80
// at 0.4 s show 200, and a hit at 0.6 s gets its own text.
BattleText::TextEntry* BattleText::ShowNumber(BattlePawnView& pawn, MergeKind kind, int64_t number,
                                              const Gradient& gradient, float scale, const char* trigger) {
  if (mBattleDecided) return nullptr;
  auto* component = dynamic_cast<Component*>(&pawn);
  // A pawn view that is not a component has no object to recognise it by, so its numbers are not
  // merged.
  GameObject* target = component ? &component->gameObject() : nullptr;
  const float now = Time::time();
  if (target)
    for (auto& entry : mEntries) {
      // The gradient is compared with the one the label shows now, so damage in an ability's
      // special colour stays apart from ordinary damage.
      Text* label = entry->mText.Get();
      if (!entry->mActive || !label || entry->mMergeKind != static_cast<int>(kind) ||
          entry->mMergeTarget.Get() != target || now > entry->mMergeUntil || entry->mMergeScale != scale ||
          !(label->colorGradient() == gradient))
        continue;
      // The room left is worked out before adding, so the sum stops at the int64 maximum. Whole
      // can already return that maximum, in which case the room is 0 and a further positive number
      // changes nothing.
      const int64_t room = std::numeric_limits<int64_t>::max() - entry->mMergeSum;
      entry->mMergeSum = number > 0 && number > room ? std::numeric_limits<int64_t>::max() : entry->mMergeSum + number;
      label->SetText(MergedText(kind, entry->mMergeSum));
      return entry.get();
    }
  TextEntry* entry = AddTextAtPawn(pawn, pawnTextPixelOffset);
  if (!entry) return nullptr;
  entry->Show(MergedText(kind, number), gradient, trigger);
  entry->SetScale(scale);
  // The merge fields are set after AddTextAtPawn, because taking a recycled entry clears them.
  // Texts opened by the handlers directly keep an empty target, so no number is ever added to a
  // critical, blocked or dodged text.
  entry->mMergeTarget = Ref<GameObject>(target);
  entry->mMergeKind = static_cast<int>(kind);
  entry->mMergeSum = number;
  entry->mMergeScale = scale;
  entry->mMergeUntil = now + kMergeWindow;
  return entry;
}

// ---- Handlers

void BattleText::OnDamage(DataStructure::BattleDamage* damage) {
  if (!damage) return;
  BattlePawnView* target = BattleStatics::FindView(damage->mTarget);
  if (!target) return;
  // The instigator may be missing, unlike the target. Both flags are then false and the damage
  // takes the minion colour.
  const BattlePawnView* instigator = BattleStatics::FindView(damage->mInstigator);
  const bool fromPlayer = instigator && instigator->battleInfo().mTeam == 1;
  const bool fromBoss = instigator && instigator->proxyDesc() && instigator->proxyDesc()->mIsBoss;
  const auto& special = Queries().specialDamageNumberColor;
  // The query both answers and writes the colour into mOverrideGradient, so that member counts
  // only while specialColour is true.
  const bool specialColour = damage->mAbility && special && special(*damage->mAbility, mOverrideGradient);
  const DamageFlag flag = damage->mDamageFlag;
  if (!HasFlag(flag, DamageFlag::Immune) && !HasFlag(flag, DamageFlag::Dodged) && !HasFlag(flag, DamageFlag::Blocked) &&
      !HasFlag(flag, DamageFlag::Critical)) {
    ShowNumber(*target, MergeKind::Damage, Whole(damage->mNumberWithOverflow),
               specialColour ? mOverrideGradient : DamageGradient(fromPlayer, fromBoss), TextEntry::normalScale,
               "Damage");
    return;
  }
  TextEntry* entry = AddTextAtPawn(*target, pawnTextPixelOffset);
  if (!entry) return;
  FillDamage(*entry, *damage, fromPlayer, fromBoss);
  // This has to follow FillDamage, since Show sets the label's gradient itself.
  if (specialColour)
    if (Text* text = entry->mText.Get()) text->SetColorGradient(mOverrideGradient);
}

// The first matching flag wins, in the order immune, dodged, blocked, critical. A blocked critical
// therefore reads as parried, with only its trigger showing the difference and no larger scale.
// Plain damage has no branch here, because OnDamage sends it to ShowNumber.
void BattleText::FillDamage(TextEntry& entry, const DataStructure::BattleDamage& damage, bool fromPlayer,
                            bool fromBoss) {
  const Gradient& label = DamageGradient(fromPlayer, fromBoss);
  const DamageFlag flag = damage.mDamageFlag;
  const std::string number = ToCapitalStr(Whole(damage.mNumberWithOverflow));
  const bool critical = HasFlag(flag, DamageFlag::Critical);
  if (HasFlag(flag, DamageFlag::Immune)) {
    entry.Show(Localization::Get("battle_damage_immune"), label, "DamageParry");
  } else if (HasFlag(flag, DamageFlag::Dodged)) {
    entry.Show(Localization::Get("battle_damage_dodged"), label, fromPlayer ? "DodgeEnemy" : "DodgePlayer");
  } else if (HasFlag(flag, DamageFlag::Blocked)) {
    entry.Show(Caption(Localization::Get("battle_damage_parried"), number), label,
               critical ? "DamageCritParry" : "DamageParry");
  } else if (critical) {
    // A critical from the player's side shows the bare number on the crit plate, while one from
    // any other source carries the word in its caption.
    if (fromPlayer) {
      entry.Show(number, playerCriticalDamageColor, "DamageCrit");
      if (GameObject* plate = entry.mCritPlateRoot.Get()) plate->SetActive(true);
    } else {
      entry.Show(Caption(Localization::Get("battle_damage_critical"), number), label, "DamageCrit");
    }
    entry.SetScale(TextEntry::critScale);
  }
}

const BattleText::Gradient& BattleText::DamageGradient(bool fromPlayer, bool fromBoss) const {
  return fromPlayer ? playerDamageColor : fromBoss ? bossDamageColor : minionDamageColor;
}

void BattleText::FillCriticalHeal(TextEntry& entry, int64_t number) {
  entry.Show(Caption(Localization::Get("battle_damage_critical"), ToCapitalStr(number)), healColor, "HealCrit");
}

void BattleText::OnBattleEffect(DataStructure::BattleEffect* effect) {
  if (!effect) return;
  const BattleEffectType type = effect->mType;
  if (type != BattleEffectType::Heal && type != BattleEffectType::UltraCharge &&
      type != BattleEffectType::UltraChargeDecrease)
    return;
  BattlePawnView* target = BattleStatics::FindView(effect->mTarget);
  if (!target) return;
  if (type == BattleEffectType::UltraCharge) {
    ShowNumber(*target, MergeKind::Charge, Whole(effect->mInputValue), chargeColor, TextEntry::normalScale, "Heal");
    return;
  }
  // A loss has a merge kind of its own, so it is never summed with a gain in the same colour;
  // MergedText puts the minus sign in front.
  if (type == BattleEffectType::UltraChargeDecrease) {
    ShowNumber(*target, MergeKind::ChargeLoss, Whole(effect->mEffectDataWithOverflow), chargeColor,
               TextEntry::normalScale, "Heal");
    return;
  }
  const auto& isAuto = Queries().isAuto;
  // Without an ability or a query the heal counts as not automatic and takes the larger scale.
  const bool automatic = effect->mAbility && isAuto && isAuto(*effect->mAbility);
  const float scale = automatic ? TextEntry::normalScale : TextEntry::critScale;
  if (!effect->mCritical) {
    ShowNumber(*target, MergeKind::Heal, Whole(effect->mEffectDataWithOverflow), healColor, scale, "Heal");
    return;
  }
  TextEntry* entry = AddTextAtPawn(*target, pawnTextPixelOffset);
  if (!entry) return;
  FillCriticalHeal(*entry, Whole(effect->mEffectDataWithOverflow));
  entry->SetScale(scale);
}

void BattleText::OnBattleEffectOverTime(DataStructure::BattleEffect* effect) {
  if (!effect) return;
  const BattleEffectType type = effect->mType;
  const bool known = type == BattleEffectType::Poison || type == BattleEffectType::Burn ||
                     type == BattleEffectType::HealOverTime || type == BattleEffectType::ReversePoison ||
                     type == BattleEffectType::ReverseBurn || type == BattleEffectType::UltraChargeOverTime;
  if (!known) return;
  BattlePawnView* target = BattleStatics::FindView(effect->mTarget);
  if (!target) return;
  const int64_t number = Whole(effect->mEffectDataWithOverflow);
  constexpr float small = TextEntry::smallScale;
  switch (type) {
    case BattleEffectType::Poison:
      ShowNumber(*target, MergeKind::Poison, number, poisonColor, small, "Poison");
      return;
    case BattleEffectType::Burn:
      ShowNumber(*target, MergeKind::Burn, number, burnColor, small, "Burn");
      return;
    case BattleEffectType::UltraChargeOverTime:
      ShowNumber(*target, MergeKind::Charge, number, chargeColor, small, "Heal");
      return;
    // Heals over time and the two reversed effects arrive here, as the check above let no other
    // type through. A critical one leaves the switch and gets a text of its own, so it is not
    // merged.
    default:
      if (!effect->mCritical) {
        ShowNumber(*target, MergeKind::Heal, number, healColor, small, "Heal");
        return;
      }
      break;
  }
  TextEntry* entry = AddTextAtPawn(*target, pawnTextPixelOffset);
  if (!entry) return;
  FillCriticalHeal(*entry, number);
  entry->SetScale(small);
}

// Integer division drops the remainder: 99999 is written in full, 100000 becomes 100K, 1234567
// becomes 1234K and 10000000 becomes 10M. The first digit keeps its full size, so 1234K is a large
// 1 followed by a smaller 234K.
std::string BattleText::ToCapitalStr(int64_t number) {
  std::string digits;
  if (number < 100000) digits = std::to_string(number);
  else if (number < 10000000) digits = std::to_string(number / 1000) + "K";
  else digits = std::to_string(number / 1000000) + "M";
  // Digits without the suffix: two or more put the rest, suffix included, at 80%.
  const bool suffixed = digits.back() == 'K' || digits.back() == 'M';
  const size_t bare = digits.size() - (suffixed ? 1 : 0);
  // Only the numbers 0 to 9 return here, since a suffixed number has at least two digits before
  // its letter.
  if (bare < 2) return digits;
  return TextFormat::Format("{0}<size=80%>{1}</size>", digits.substr(0, 1), digits.substr(1));
}
