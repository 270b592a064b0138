/*
 * Keeps one tag on the battle screen for each hero of team 1, showing hit points, ultra charge,
 * status icons and a cast prompt. Battle state changes drive it: Countdown starts the ticking
 * while the group is still transparent, InProgress shows it, EndPending fades it and Ended
 * destroys the tags. The screen's Tick updates the existing tags, then builds a tag from the
 * layout's template for a pawn that has none. A tag polls its pawn through a handle and eases its
 * gauges towards what it reads. Taps travel the other way, from the tag's button to a manual ultra
 * request on the pawn.
 */
#include <glm/vec4.hpp>

#include "battle/presentation/UISystemPartyTag.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "battle/BattleEffect.h"
#include "battle/BattleHelper.h"
#include "battle/BattleModeBase.h"
#include "battle/BattlePawnUltraControl.h"
#include "battle/BattlePawnView.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleState.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/BattlePawnVisualDirector.h"
#include "battle/presentation/BattlePawnVisualSubject.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/PawnPortraitInfo.h"
#include "battle/presentation/SynergyGenerator.h"
#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TooltipsType.h"
#include "model/AccountInfo.h"
#include "model/BattleMode.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnView.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "tables/PawnTable.h"
#include "tables/TeamSynergyTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/TweenerExtension.h"
#include "ui/widgets/UIModuleGridAnimation.h"

namespace {

// IconOf returns a reference, so its answer for a type without an icon needs storage that outlives
// the call.
const std::string kTagNoIcon;
constexpr const char* kPartyPortraitBundle = "portraits/party";
constexpr glm::vec4 kFallenPortraitColor{0.45f, 0.45f, 0.45f, 1.0f};
constexpr const char* kSynergyViewer = "UISystemTeamSynergyViewer";
constexpr const char* kSynergyViewerScene = "TeamSynergyViewer";

// Gives an empty Ref both when the path is not in the layout and when the object there has no such
// component, so a layout may leave parts out.
template <class T>
Ref<T> TagPart(GameObject& root, const char* path) {
  GameObject* object = root.Find(path);
  return Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

void TagActivate(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

void TagFill(const Ref<Image>& image, float amount) {
  if (Image* i = image.Get()) i->SetFillAmount(amount);
}

// Approximate equality at the scale of the values (a float's precision, at least).
bool TagApproximately(float a, float b) {
  // The second term is a floor of about 9.5e-7 for values near zero, where the relative part
  // shrinks to nothing. At 1000 against 1000.0005 the relative tolerance is 0.001, so the two
  // count as equal.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
}

// Reads 0 while there is no account info, which callers see as the earliest chapter.
int32_t TagCurrentChapter() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mCurrentChapter : 0;
}

// Null for a null pawn and for a pawn class without ultra control, so one test of the result
// covers both.
BattlePawnUltraControl* TagUltraOf(BattlePawnView* pawn) { return dynamic_cast<BattlePawnUltraControl*>(pawn); }

// Halves to even, as every integer the client shows from a float.
int TagRoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// ---- StatusEntry

UISystemPartyTag::StatusEntry::StatusEntry(GameObject& object, BattleEffectType type)
    : mGO(&object), mImage(object.GetComponent<Image>()), mType(type) {}

// Owns the icon object: erasing the entry from its tag's list is what takes the icon off the
// screen.
UISystemPartyTag::StatusEntry::~StatusEntry() {
  // The tooltip's content reads this entry: it goes before the entry does.
  if (Image* image = mImage.Get()) ExtensionFunctions::UnRegisterTooltips(image, TooltipsType::OneLiner);
  if (GameObject* o = mGO.Get()) Object::Destroy(o);
}

// Captures this, so it must be called once the entry sits at its final address. The tag holds
// entries by unique_ptr, and growth of its vector does not move them.
void UISystemPartyTag::StatusEntry::Setup() {
  TooltipsTrigger* trigger = ExtensionFunctions::RegisterTooltips(mImage.Get(), TooltipsType::OneLiner);
  if (!trigger) return;
  // The entry lives as long as its icon, which owns the trigger.
  trigger->SetContentProvider([this] { return TooltipContent(); });
  trigger->SetAutoHide(true);
}

// Adds one effect to the total of its type for the current tick. The old total is cleared here, by
// the first effect of a new tick, and not in Refresh, because the tooltip reads the value between
// ticks.
void UISystemPartyTag::StatusEntry::Accumulate(const DataStructure::BattleEffect& effect) {
  if (mNewTick) {
    mEffectValue = 0.0f;
    mEffectValueInt = 0;
    mNewTick = false;
  }
  mEffective = true;
  switch (effect.mType) {
    // An override names a pawn and cannot be summed, so the last one in the pawn's list wins.
    case BattleEffectType::AggroOverride:
      mEffectValueInt = effect.mInputValueInt;
      break;
    case BattleEffectType::Barrier:
      mEffectValue += effect.mEffectData;
      break;
    // Shields are counted, not summed: three shield effects give 3 whatever their input values
    // are.
    case BattleEffectType::Shield:
      mEffectValue += 1.0f;
      break;
    default:
      mEffectValue += effect.mInputValue;
      break;
  }
}

// Closes a tick: true if at least one effect of this type was accumulated since the last call,
// false if the entry should go. Call it once per tick, after the accumulation, since it also arms
// the reset of the total.
bool UISystemPartyTag::StatusEntry::Refresh() {
  if (!mEffective) return false;
  mEffective = false;
  mNewTick = true;
  return true;
}

std::string UISystemPartyTag::StatusEntry::TooltipContent() const {
  using T = BattleEffectType;
  // The text is looked up by the number of the type, so renumbering the enum would pair effects
  // with the wrong strings.
  const std::string f = Localization::Get(TextFormat::Format("status_l_{0}", static_cast<int32_t>(mType)));
  const float v = mEffectValue;
  switch (mType) {
    // These types have a text without a value, so the accumulated total is not shown.
    case T::Invincible:
    case T::IgnoreNegative:
    case T::Silence:
    case T::Hemophagia:
    case T::Poison:
    case T::Stun:
      return f;
    // Absolute amounts, shown as whole numbers; a total of 2.5 reads 2 because halves go to even.
    case T::UltraChargeOverTime:
    case T::HealOverTime:
    case T::DefenseUpByValue:
    case T::AccuracyUpByValue:
    case T::AttackUpByValue:
    case T::Barrier:
    case T::Shield:
    case T::ReversePoison:
    case T::ReverseBurn:
      return TextFormat::Format(f, TagRoundToInt(v));
    // Rates that stop at one: two effects of 0.7 add up to 1.4 and are shown as 1.0.
    case T::TargetBlockRateReductionUp:
    case T::BlockRateFixedBonusUp:
    case T::AttackerCriticalRateReductionUp:
    case T::CriticalRateFixedBonusUp:
    case T::CriticalRateUp:
    case T::BlockRateUp:
      return TextFormat::Format(f, StringHelper::PercentageString(std::min(1.0f, v)));
    // The integer is a pawn's id. When that pawn or its hero data cannot be found, the text is
    // shown unformatted.
    case T::AggroOverride: {
      const BattlePawnView* target = BattleStatics::GetPawn(mEffectValueInt);
      const auto hero = target ? target->heroView() : nullptr;
      return hero ? TextFormat::Format(f, hero->name()) : f;
    }
    // Other types are shown as an uncapped percentage, so a total of 1.4 stays 1.4.
    default:
      return TextFormat::Format(f, StringHelper::PercentageString(v));
  }
}

// ---- PawnTag

UISystemPartyTag::PawnTag::PawnTag(UISystemPartyTag& owner, GameObject& root) : mOwner(&owner), mRoot(&root) {
  // Inactive children are included, so parts hidden at this moment also turn grey on death. The
  // two vectors run in parallel by index; a null material marks a graphic without one of its own
  // and is handed back as such on revival. Status icons are created later and are not in the list.
  for (Graphic* graphic : root.GetComponentsInChildren<Graphic>(true)) {
    mGraphicCollection.emplace_back(graphic);
    mGraphicOrigMaterial.push_back(graphic->hasCustomMaterial() ? graphic->material() : nullptr);
  }
  mIcon = TagPart<RawImage>(root, "Icon");
  mAvatarAnimator = Ref<Animator>(root.GetComponent<Animator>());
  mHpRect = TagPart<RectTransform>(root, "HPSlider");
  mHpSlider = TagPart<Slider>(root, "HPSlider");
  mHpLabel = TagPart<Text>(root, "HPSlider/Number");
  mHpCap = TagPart<Text>(root, "HPSlider/Label");
  mHpHat = TagPart<RectTransform>(root, "HPSlider/Hat");
  mUltraRoot = Ref<GameObject>(root.Find("Ultra"));
  mUltraFill = TagPart<Image>(root, "Ultra/Fill");
  mUltraIcon = TagPart<Image>(root, "Ultra/Icon");
  mUltraIconGray = TagPart<Image>(root, "Ultra/IconGray");
  mUltraIconGlow = TagPart<Image>(root, "Ultra/IconGlow");
  mUltraAnimator = TagPart<Animator>(root, "Ultra");
  mUltraEffectRoot = Ref<GameObject>(root.Find("EffectBlink"));
  mStatusLayout = Ref<GameObject>(root.Find("StatusGrid"));
  mStatusTemplate = Ref<GameObject>(root.Find("StatusGrid/Template"));
  mUltraTrigger = TagPart<Button>(root, "UltraTrigger");
  mCastNotice = Ref<GameObject>(root.Find("CastNotice"));

  // The gauge's caption, in the player's language.
  if (Text* cap = mHpCap.Get()) cap->SetText(Localization::Get("party_tag_hp"));
  TagActivate(mUltraRoot, false);
  TagActivate(mUltraEffectRoot, false);
  TagActivate(mStatusTemplate, false);
  TagActivate(mCastNotice, false);
  mUltraCharged = false;
  // Whether manual casting is allowed is read once, here. Hiding the button stops taps only:
  // ChargedUltraRelease calls the handler directly.
  if (Button* trigger = mUltraTrigger.Get()) {
    if (BattlePersistentInfo::allowManualUltraControll())
      trigger->onClick().AddListener(Ref<Object>(&owner), [this] { OnUltraTriggerClicked(); });
    else trigger->gameObject().SetActive(false);
  }
}

// The entries go first, because their icons are children of the root and their tooltips must be
// unregistered while those icons still exist.
UISystemPartyTag::PawnTag::~PawnTag() {
  mStatusEntries.clear();
  if (GameObject* o = mRoot.Get()) Object::Destroy(o);
}

// The image is enabled only if the texture is found, so a missing portrait shows nothing instead
// of a blank picture.
void UISystemPartyTag::PawnTag::BindIcon(const Ref<RawImage>& image, const std::string& bundle,
                                         const std::string& asset) {
  RawImage* raw = image.Get();
  if (!raw) return;
  const std::string name = bundle + "/" + asset;
  raw->SetTexture(name);
  raw->SetEnabled(SpriteAtlas::FindTexture(name) != nullptr);
}

// Binds the tag to its pawn and shows the starting values without easing. Call it after the
// constructor has found the parts.
void UISystemPartyTag::PawnTag::Setup(BattlePawnView& pawn) {
  mPawn = BattlePawnHandle(&pawn);
  BattlePawnUltraControl* ultra = TagUltraOf(&pawn);

  // Hidden first, so that a pawn without hero data or portrait info does not keep the template's
  // picture.
  if (RawImage* icon = mIcon.Get()) icon->SetEnabled(false);
  if (const PawnTable::Data* row = pawn.heroData()) {
    const auto info = ABM::TryLoad<PawnPortraitInfo>(row->mIconBundleName, row->mIconBundleAssetName + "_Info");
    if (info) {
      // Skin 0 is the plain portrait. Portrait 12 gives T_Party_12, and with skin 3 it gives
      // T_Party_12_3.
      const int32_t skin = ultra ? ultra->wornSkinKind() : 0;
      const std::string asset = skin != 0 ? TextFormat::Format("T_Party_{0}_{1}", info->portraitID, skin)
                                          : TextFormat::Format("T_Party_{0}", info->portraitID);
      BindIcon(mIcon, kPartyPortraitBundle, asset);
    }
  }

  // Assumed alive on purpose of the comparison in Tick: a pawn that is already dead differs from
  // this on the first tick and goes through the full death branch.
  mCurAlive = true;
  mCurHp = pawn.hitpoints();
  SetHitpoint(mCurHp, pawn.hitpointProportion());

  // Without an ultra the gauge stays hidden and the requirement is not set; Tick makes the same
  // test before it reads either.
  if (!ultra || !ultra->carriesUltra()) {
    TagActivate(mUltraRoot, false);
    return;
  }
  TagActivate(mUltraRoot, true);
  TagFill(mUltraFill, 0.0f);
  mUltraRequirement = ultra->ultraChargeRequirement();
  // The three icons share one sprite, the gear's icon name with _Mini added. If the atlas lacks
  // it, all three are disabled together.
  if (const GearTable::Data* gear = ultra->ultraGearRow()) {
    const std::string sprite = gear->mIconBundleName + "/" + gear->mIconBundleAssetName + "_Mini";
    const bool found = SpriteAtlas::Find(sprite) != nullptr;
    for (const Ref<Image>* image : {&mUltraIcon, &mUltraIconGray, &mUltraIconGlow}) {
      if (Image* i = image->Get()) {
        if (found) i->SetSprite(sprite);
        i->SetEnabled(found);
      }
    }
  }
  // Starts empty even if the pawn already holds charge; the following ticks ease the fill up to
  // the real value.
  mCurCharge = 0.0f;
  mUltraCharged = false;
  TagFill(mUltraFill, 0.0f);
  TagFill(mUltraIcon, 0.0f);
}

// Moves the displayed values a share k of the way to the pawn's each frame. At 60 frames a second
// k is 8/60, about 0.133, so a drop from 1000 to 400 shows 920 after one frame.
void UISystemPartyTag::PawnTag::Tick(float deltaTime) {
  BattlePawnView* pawn = mPawn.Get();
  // Once the pawn is gone the tag keeps its last picture until RemoveAll.
  if (!pawn) return;
  const float k = 8.0f * deltaTime;
  float target = pawn->hitpoints();
  bool deathFrame = false;
  // Acts only on the frame where life changes, so captions, colours and materials are not set
  // again on each tick.
  if (pawn->alive() != mCurAlive) {
    mCurAlive = pawn->alive();
    // A fallen hero's tag says so in its gauge's caption, its number gone.
    if (Text* cap = mHpCap.Get()) cap->SetText(Localization::Get(mCurAlive ? "party_tag_hp" : "party_tag_fallen"));
    if (Text* number = mHpLabel.Get()) number->SetEnabled(mCurAlive);
    // The portrait dims as well, whether or not the grey material takes on the picture.
    if (RawImage* icon = mIcon.Get()) icon->SetColor(mCurAlive ? glm::vec4(1.0f) : kFallenPortraitColor);
    if (mCurAlive) {
      for (std::size_t i = 0; i < mGraphicCollection.size(); ++i)
        if (Graphic* g = mGraphicCollection[i].Get()) g->SetMaterial(mGraphicOrigMaterial[i]);
    } else {
      for (const Ref<Graphic>& graphic : mGraphicCollection)
        if (Graphic* g = graphic.Get()) g->SetMaterial(mOwner->deathIconMaterial);
      target = pawn->hitpoints();
      // TickStatus runs only for a living pawn, so nothing else would remove the icons of a fallen
      // one.
      mStatusEntries.clear();
      deathFrame = true;
    }
  }
  if (mCurAlive) {
    target = pawn->hitpoints();
    BattlePawnUltraControl* ultra = TagUltraOf(pawn);
    if (ultra && ultra->carriesUltra()) {
      const float charge = ultra->currentUltraCharge();
      // Once the display has caught up, the fills are left alone.
      if (!TagApproximately(charge, mCurCharge)) {
        mCurCharge = glm::mix(mCurCharge, charge, k);
        // A requirement of zero counts as full and avoids a division by zero.
        const float rate = mUltraRequirement > 0.0f ? mCurCharge / mUltraRequirement : 1.0f;
        TagFill(mUltraFill, rate);
        TagFill(mUltraIcon, rate);
      }
      // Judged by the pawn's real charge, not the eased one, so the state may change before the
      // fill looks complete. With a requirement of 100, 99.9 is enough. The animation plays on the
      // change to charged, not on the loss of charge.
      const bool charged = charge >= mUltraRequirement - 0.1f;
      if (charged != mUltraCharged) {
        mUltraCharged = charged;
        if (charged)
          if (Animator* a = mUltraAnimator.Get()) a->SetTrigger("Refresh");
      }
    }
    TickStatus(*pawn);
  } else if (!deathFrame) {
    // After the frame of death the gauge runs down to zero whatever hit points the pawn reports.
    target = 0.0f;
  }
  mCurHp = glm::mix(mCurHp, target, k);
  // The rate comes from the eased number, which keeps the bar and the figure in step.
  const float maximum = pawn->currentAttributes().mMaxHitpoints;
  SetHitpoint(mCurHp, maximum > 0.0f ? mCurHp / maximum : 0.0f);
  // Called for the fallen too, as this is what turns their cast prompt off.
  TickCastNotice();
}

// Draws one state of the gauge; number is the figure shown and rate the filled share from 0 to 1.
// It does not touch mCurHp.
void UISystemPartyTag::PawnTag::SetHitpoint(float number, float rate) {
  // Set without notification, so that the display does not fire the slider's change listeners.
  if (Slider* slider = mHpSlider.Get()) slider->SetValueWithoutNotify(rate);
  if (RectTransform* hat = mHpHat.Get()) {
    const float height = mHpRect.Get() ? mHpRect.Get()->rect().height : effectiveSliderHeight;
    const glm::vec2 at = hat->anchoredPosition();
    // The usable span is centred in the slider. With a slider 120 high and a span of 100, a rate
    // of 0.5 puts the hat at 50 + 10 = 60. Without a rect the height equals the span and the
    // offset is zero.
    hat->SetAnchoredPosition({at.x, rate * effectiveSliderHeight + (height - effectiveSliderHeight) * 0.5f});
    // The width is a triangle over the rate: zero at both ends and hatWidthMax at one half. Rates
    // of 0.25 and 0.75 both give half the maximum.
    const float width = glm::clamp(rate < 0.5f ? 2.0f * rate : 1.0f - 2.0f * (rate - 0.5f), 0.0f, 1.0f) * hatWidthMax;
    hat->SetSizeDelta({width, hat->sizeDelta().y});
  }
  const float alpha = rate > 0.000001f ? 1.0f : 0.5f;
  if (Text* label = mHpLabel.Get()) {
    // The cast drops the fraction, so 0.9 left of an easing gauge reads 0.
    label->SetText(std::to_string(static_cast<int64_t>(number)));
    label->SetColor({1.0f, 1.0f, 1.0f, alpha});
  }
  if (Text* cap = mHpCap.Get()) cap->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

// Rebuilds the totals from the pawn's current effects. Effects of one type share one icon, created
// when the type first appears.
void UISystemPartyTag::PawnTag::TickStatus(BattlePawnView& pawn) {
  const std::size_t count = pawn.battleEffectCount();
  for (std::size_t i = 0; i < count; ++i) {
    const DataStructure::BattleEffect& effect = pawn.battleEffect(i);
    if (effect.mIgnored) continue;
    // An input value of about zero means nothing to show, except for the types that IsFixedValue
    // names.
    if (!BattleHelper::Effect::IsFixedValue(effect.mType) && TagApproximately(effect.mInputValue, 0.0f)) continue;
    StatusEntry* entry = nullptr;
    for (const auto& e : mStatusEntries)
      if (e->type() == effect.mType) entry = e.get();
    if (!entry) {
      const std::string& icon = mOwner->IconOf(effect.mType);
      GameObject* source = mStatusTemplate.Get();
      // A type without a configured icon gets no entry, and its effects are passed over on each
      // tick.
      if (icon.empty() || !source) continue;
      GameObject* copy = Instantiate(*source, mStatusLayout.Get(), false);
      copy->SetActive(true);
      if (Image* image = copy->GetComponent<Image>()) image->SetSprite(icon);
      mStatusEntries.push_back(std::make_unique<StatusEntry>(*copy, effect.mType));
      entry = mStatusEntries.back().get();
      entry->Setup();
    }
    entry->Accumulate(effect);
  }
  // Must follow the loop: an entry that no effect reached in this pass is erased, and its icon
  // with it.
  std::erase_if(mStatusEntries, [](const std::unique_ptr<StatusEntry>& e) { return !e->Refresh(); });
}

// The single condition for a manual cast. It decides both whether the prompt is visible and
// whether a tap is accepted, so the two cannot disagree.
bool UISystemPartyTag::PawnTag::ShouldNoticeCast() const {
  BattlePawnView* pawn = mPawn.Get();
  if (!pawn || !pawn->alive()) return false;
  const BattleModeBase* mode = BattleStatics::battleMode();
  if (!mode || !mode->ultraTriggerManually() || mode->state() != BattleState::InProgress) return false;
  const BattlePawnUltraControl* ultra = TagUltraOf(pawn);
  return ultra && !ultra->cannotMove() && ultra->ultraTaskReady();
}

void UISystemPartyTag::PawnTag::TickCastNotice() {
  const bool notice = ShouldNoticeCast();
  if (notice == mShouldNoticeCast) return;
  mShouldNoticeCast = notice;
  TagActivate(mCastNotice, notice);
}

// Entry point for the button and for ChargedUltraRelease. The condition is checked again here
// because the prompt's state dates from the last tick.
void UISystemPartyTag::PawnTag::OnUltraTriggerClicked() {
  if (!ShouldNoticeCast()) return;
  BattlePawnView* pawn = mPawn.Get();
  BattlePawnUltraControl* ultra = TagUltraOf(pawn);
  // While a request is pending a second tap does nothing, so slow motion and blinks are not
  // started twice.
  if (!ultra || ultra->manualUltraRequested()) return;
  ultra->RequestManualUltra();
  BattleSlowMotion::Begin(0.8f, 0.75f);
  AvatarBlink();
  if (auto* subject = dynamic_cast<BattlePawnVisualSubject*>(pawn))
    if (BattlePawnVisualDirector* director = subject->visualDirector()) director->UltraBlink();
}

void UISystemPartyTag::PawnTag::AvatarBlink() {
  if (Animator* a = mAvatarAnimator.Get()) a->SetTrigger("Refresh");
  if (GameObject* blink = mUltraEffectRoot.Get()) {
    // Switched off first because the object stays active after a blink; switching it on alone
    // would change nothing the second time.
    blink->SetActive(false);
    blink->SetActive(true);
  }
}

// ---- Screen

void UISystemPartyTag::Register() {
  using P = UISystemPartyTag;
  auto registration = ComponentRegistry::Register<P>("UISystemPartyTag");
  UISystem::AddProperties(registration);
  registration
      .template Property<nlohmann::ordered_json>(
          "statusIcons", [](P& p, const nlohmann::ordered_json& list) { p.statusIcons = ReadBattleStatusIcons(list); },
          [](const P& p) { return WriteBattleStatusIcons(p.statusIcons); })
      .template Property<std::string>(
          "deathIconMaterial",
          [](P& p, const std::string& path) {
            // The path is kept beside the loaded material so that the property can be written back
            // out.
            p.deathIconMaterialPath = path;
            p.deathIconMaterial = path.empty() ? nullptr : Material::Load(path);
          },
          [](const P& p) { return p.deathIconMaterialPath; });
}

// The first pair in statusIcons wins if a type is listed twice.
const std::string& UISystemPartyTag::IconOf(BattleEffectType type) const {
  for (const StatusIcon& pair : statusIcons)
    if (pair.effect == type) return pair.icon;
  return kTagNoIcon;
}

// Finds the parts and leaves the screen transparent and idle; ticking waits for the Countdown
// state.
void UISystemPartyTag::Init() {
  mStarted = false;
  GameObject& root = gameObject();
  mTemplate = Ref<GameObject>(root.Find("Layout/Template"));
  TagActivate(mTemplate, false);
  mGridAnimation = TagPart<UIModuleGridAnimation>(root, "Layout");
  mCanvasGroup = Ref<CanvasGroup>(root.GetComponent<CanvasGroup>());
  if (CanvasGroup* group = mCanvasGroup.Get()) group->SetAlpha(0.0f);
  mTeamSynergyIcon = Ref<GameObject>(root.Find("SynergyIcon"));
  mTeamSynergyButton = TagPart<Button>(root, "SynergyIcon");
  if (Button* b = mTeamSynergyButton.Get()) b->onClick().AddListener(Ref<Object>(this), [this] { OnButtonSynergy(); });
  (void)AddEvent(EventEnum::BattleStateChange, &UISystemPartyTag::OnBattleStateChange);
  RefreshSynergy();
}

void UISystemPartyTag::PostInit() {
  // Without account info the chapter reads 0, so the synergy icon is hidden then too.
  if (TagCurrentChapter() <= 1004) TagActivate(mTeamSynergyIcon, false);
}

// Passes one faction per team slot. An empty slot or unknown hero is sent as 0 and not dropped, so
// the list keeps the team's length and order.
void UISystemPartyTag::RefreshSynergy() {
  const BattlePersistentInfo::Team* team = BattlePersistentInfo::playerTeam();
  if (!team) return;
  std::vector<int32_t> factions;
  factions.reserve(team->size());
  for (const BattlePersistentInfo::Member& member : *team) {
    const auto row = member ? PawnTable::Get(member->mPawnInstance.mKind) : nullptr;
    factions.push_back(row ? static_cast<int32_t>(row->mFaction) : 0);
  }
  if (GameObject* icon = mTeamSynergyIcon.Get())
    if (SynergyGenerator* generator = icon->GetComponent<SynergyGenerator>()) generator->Generator(factions);
}

void UISystemPartyTag::OnButtonSynergy() {
  const BattlePersistentInfo::Team* team = BattlePersistentInfo::playerTeam();
  std::vector<int32_t> kinds;
  if (team)
    for (const BattlePersistentInfo::Member& member : *team) kinds.push_back(member ? member->mPawnInstance.mKind : 0);
  const auto active = TeamSynergyTable::GetActiveSynergyOfPawnKinds(kinds);
  // The viewer takes the kinds of the active synergies, at most three, by position.
  RegisteredScreen::ShowArguments arguments;
  // A null entry leaves its slot at the default and does not shift the later ones; of five active
  // synergies only the first three are considered.
  int32_t* slots[3] = {&arguments.value0, &arguments.value1, &arguments.value2};
  for (std::size_t i = 0; i < active.size() && i < 3; ++i)
    if (active[i]) *slots[i] = active[i]->mKind;
  (void)RegisteredScreen::OpenScene(kSynergyViewer, kSynergyViewerScene, arguments);
}

void UISystemPartyTag::OnBattleStateChange(BattleState state) {
  switch (state) {
    // In these two modes the icon drawn in Init is drawn again from the team as it stands now.
    case BattleState::Loading: {
      const BattleMode mode = BattlePersistentInfo::mode();
      if (mode == BattleMode::Explore || mode == BattleMode::Maze) RefreshSynergy();
      break;
    }
    case BattleState::Countdown:
      // Ticking starts before the group is visible, so tags can be built during the countdown.
      mStarted = true;
      if (CanvasGroup* group = mCanvasGroup.Get()) group->SetAlpha(0.0f);
      break;
    case BattleState::InProgress:
      if (CanvasGroup* group = mCanvasGroup.Get()) group->SetAlpha(1.0f);
      if (UIModuleGridAnimation* grid = mGridAnimation.Get())
        grid->PlayTransitionIn(UIModuleGridAnimation::Style::AlphaSlideFromBottom, true);
      break;
    case BattleState::EndPending:
      if (CanvasGroup* group = mCanvasGroup.Get()) {
        // The callbacks hold a Ref instead of the raw pointer, so a group destroyed during the
        // fade is skipped.
        Ref<CanvasGroup> held(group);
        (void)TweenerExtension::Begin(
            gameObject(), [held] { return held ? held->alpha() : 0.0f; },
            [held](float v) {
              if (CanvasGroup* g = held.Get()) g->SetAlpha(v);
            },
            0.0f, 0.3f);
      }
      break;
    case BattleState::Ended:
      RemoveAll();
      break;
    default:
      break;
  }
}

void UISystemPartyTag::RemoveAll() {
  mTags.clear();
  // Has to go with the clearing: otherwise the next Tick would build new tags for the pawns still
  // listed.
  mStarted = false;
}

UISystemPartyTag* UISystemPartyTag::Instance() { return UISystem::Get<UISystemPartyTag>(); }

// In manual mode the tap has already made the avatar blink, so only automatic casts are answered
// here.
void UISystemPartyTag::OnUltraActivate(const BattlePawnView& pawn) {
  const BattleModeBase* mode = BattleStatics::battleMode();
  if (mode && mode->ultraTriggerManually()) return;
  for (const auto& tag : mTags) {
    if (tag->pawn() == &pawn) {
      tag->AvatarBlink();
      return;
    }
  }
}

void UISystemPartyTag::Tick(float) {
  if (!mStarted) return;
  // Unscaled time replaces the parameter, so gauges ease at the same speed when the game's time
  // scale changes.
  const float dt = Time::unscaledDeltaTime();
  for (std::size_t i = 0; i < mTags.size(); ++i) mTags[i]->Tick(dt);
  // Adds at most one tag a frame, so a team of five is complete after five ticks. Pawns of other
  // teams and those with a proxyDesc get none.
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    BattlePawnView* pawn = handle.Get();
    if (!pawn || pawn->battleInfo().mTeam != 1 || pawn->proxyDesc()) continue;
    const bool tagged =
        std::any_of(mTags.begin(), mTags.end(), [pawn](const auto& tag) { return tag->pawn() == pawn; });
    if (tagged) continue;
    AddPawn(*pawn);
    break;
  }
}

// The copy joins the template's own parent, so it lands in the same layout.
void UISystemPartyTag::AddPawn(BattlePawnView& pawn) {
  GameObject* source = mTemplate.Get();
  if (!source) return;
  GameObject* copy = Instantiate(*source, source->parent(), false);
  // Named by place, so that scripted taps can tell the tags apart.
  copy->SetName("Tag" + std::to_string(mTags.size()));
  copy->SetActive(true);
  auto tag = std::make_unique<PawnTag>(*this, *copy);
  tag->Setup(pawn);
  mTags.push_back(std::move(tag));
}

// Kind 0 asks for the first charged tag of any hero, a positive kind for that hero's; a negative
// kind finds nothing.
GameObject* UISystemPartyTag::GetChargedUltra(int32_t kind) const {
  if (kind < 0) return nullptr;
  for (const auto& tag : mTags) {
    if (!tag->UltraCharged()) continue;
    if (kind == 0) return tag->root();
    const BattlePawnView* pawn = tag->pawn();
    const PawnTable::Data* row = pawn ? pawn->heroData() : nullptr;
    if (row && row->mKind == kind) return tag->root();
  }
  return nullptr;
}

// Kind 0 taps every charged tag, a positive kind only the first match, and a negative kind none.
// The tap goes through the button's handler, so a charged hero who may not cast at the moment is
// left alone.
void UISystemPartyTag::ChargedUltraRelease(int32_t kind) {
  for (const auto& tag : mTags) {
    if (!tag->UltraCharged()) continue;
    if (kind > 0) {
      const BattlePawnView* pawn = tag->pawn();
      const PawnTable::Data* row = pawn ? pawn->heroData() : nullptr;
      if (!row || row->mKind != kind) continue;
      tag->OnUltraTriggerClicked();
      return;
    }
    if (kind == 0) tag->OnUltraTriggerClicked();
  }
}
