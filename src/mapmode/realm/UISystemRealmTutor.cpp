/*
 * Teaches the current zone's tutor skill to a recruited hero. PostInit looks up the skill, builds
 * the hero entries and the skill panel, and selects a first hero; selecting a hero recomputes the
 * slots, then the chosen slot, then the learn button, each step reading what the one before it
 * set. OnButtonLearn sends hero and slot, and HandleSkillLearn redraws from the LocalRealm cache
 * when the answer comes. The window stays open after a lesson, so several can follow while uses
 * remain.
 */
#include "mapmode/realm/UISystemRealmTutor.h"

#include <algorithm>
#include <string>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "model/RealmHelper.h"
#include "model/RealmLoadoutView.h"
#include "model/RealmPawnView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalRealm.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/Tweeners.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
  // An empty reference is ignored, so a scene may lack optional parts such as a lock or a mask.
  if (GameObject* o = object.Get()) o->SetActive(active);
}

void SetLabel(Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

// The highlight's image fades in or out; a highlight without an image just shows.
void FadeHighlight(const Ref<GameObject>& highlight, bool on) {
  GameObject* object = highlight.Get();
  if (!object) return;
  // The object is switched on even for a fade-out, since the fade has to be seen; afterwards it
  // stays active with an alpha of 0.
  object->SetActive(true);
  if (Image* image = object->GetComponent<Image>())
    Tweeners::TweenAlpha(*image, on ? 1.0f : 0.0f, UISystemRealmTutor::kHighlightFade, 0.0f);
  else object->SetActive(on);
}

// A highlight starts out clear, so that opening the window fades nothing out.
void ClearHighlight(const Ref<GameObject>& highlight) {
  if (Image* image = highlight ? highlight->GetComponent<Image>() : nullptr) {
    glm::vec4 color = image->color();
    // Only the alpha is cleared; the colour set in the scene is kept for the later fade-in.
    color.w = 0.0f;
    image->SetColor(color);
  }
}

// Tests one bit of the mask: for mask 6 (binary 110), index 1 gives 6 & 2 = 2 and is set, while
// index 0 gives 6 & 1 = 0 and is not. Masking the index with 31 keeps the shift within 32 bits.
bool HasBit(int32_t mask, int32_t index) { return (mask & (1 << (index & 31))) != 0; }

}  // namespace

// ---- Hero entry ------------------------------------------------------------------------

UISystemRealmTutor::PawnEntry::PawnEntry(GameObject& root, PawnPtr pawn)
    : mRoot(&root),
      mFiller(std::make_unique<UIInfoFiller::Pawn>(&root, true, false, false)),
      mHighlight(root.Find("Highlight")),
      mMask(root.Find("UnavailableMask")),
      mCannotLearn(root.Find("UnavailableMask/CannotLearn")),
      mLearned(root.Find("UnavailableMask/Learned")),
      mPawn(std::move(pawn)) {}

// Defined here, where UIInfoFiller::Pawn is a complete type, as destroying the filler requires.
UISystemRealmTutor::PawnEntry::~PawnEntry() = default;

// Decides whether the hero is masked and which reason shows on the mask. The tests run in order
// and the first match wins: a dead hero, then a class the skill does not fit, then a hero who
// already has it. Without a skill, only the first test applies.
void UISystemRealmTutor::PawnEntry::Evaluate(const GearTable::Data* skill) {
  if (!mPawn->alive()) {
    mUnavailable = true;
    // A dead hero gets the mask without either caption, as neither reason applies.
    SetActive(mCannotLearn, false);
    SetActive(mLearned, false);
  } else if (skill) {
    const auto& hero = mPawn->data();
    const int32_t baseClass = hero ? hero->mBaseClass : 0;
    // A class mask below 1 sets no limit. With mask 6, base classes 1 and 2 may learn and classes
    // 0 and 3 may not; a hero without table data is tested as class 0.
    if (skill->mApplicableClass >= 1 && !HasBit(skill->mApplicableClass, baseClass)) {
      mUnavailable = true;
      SetActive(mCannotLearn, true);
      SetActive(mLearned, false);
    } else if (mPawn->loadout() && mPawn->loadout()->ContainsGearOfKind(skill->mKind)) {
      mUnavailable = true;
      SetActive(mCannotLearn, false);
      SetActive(mLearned, true);
    }
  }
  // The flag is raised above but not lowered in this method, so an entry once masked remains so
  // through later calls.
  SetActive(mMask, mUnavailable);
}

void UISystemRealmTutor::PawnEntry::Highlight(bool on) const { FadeHighlight(mHighlight, on); }

// ---- Skill slot ------------------------------------------------------------------------

UISystemRealmTutor::SkillEntry::SkillEntry() = default;
UISystemRealmTutor::SkillEntry::~SkillEntry() = default;

void UISystemRealmTutor::SkillEntry::Highlight(bool on) const { FadeHighlight(mHighlight, on); }

// ---- Screen ----------------------------------------------------------------------------

UISystemRealmTutor::UISystemRealmTutor() = default;
UISystemRealmTutor::~UISystemRealmTutor() = default;

void UISystemRealmTutor::Register() {
  using S = UISystemRealmTutor;
  auto r = ComponentRegistry::Register<S>("UISystemRealmTutor");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  RegisteredScreen::RegisterShow("UISystemRealmTutor", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRealmTutor::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemRealmTutor::Init() {
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::RealmSkillLearn, this,
                                                   &UISystemRealmTutor::HandleSkillLearn);
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* close = root.GetComponentAt<Button>(path))
      close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  mButtonLearn = Ref<Button>(root.GetComponentAt<Button>("Window/Skill/ButtonLearn"));
  if (Button* learn = mButtonLearn.Get()) learn->onClick().AddListener(Ref<Object>(this), [this] { OnButtonLearn(); });
  SetLabel(root.GetComponentAt<Text>("Window/Skill/ButtonLearn/Label"), Localization::Get("realm_tutor_learn"));
  SetLabel(root.GetComponentAt<Text>("Window/Header/Title"), Localization::Get("realm_tutor_title"));
  SetLabel(root.GetComponentAt<Text>("Window/PawnCaption"), Localization::Get("realm_tutor_pick_hero"));
  mPawnTemplate = Ref<GameObject>(root.Find("Window/PawnScroll/Viewport/Layout/Template"));
  SetActive(mPawnTemplate, false);

  mSlotGroup = Ref<GameObject>(root.Find("Window/PawnSkill"));
  const auto bindSlot = [this, &root](SkillEntry& slot, const std::string& name, int16_t index, SkillType type) {
    // Index and type are set before the scene lookup, so a slot missing from the scene still
    // identifies itself correctly while its widgets stay empty.
    slot.mIndex = index;
    slot.mType = type;
    GameObject* object = root.Find("Window/PawnSkill/Group/" + name);
    if (!object) {
      Log::Error("UISystemRealmTutor: the scene has no skill slot {0}", name);
      return;
    }
    slot.mRoot = Ref<GameObject>(object);
    slot.mFiller = std::make_unique<UIInfoFiller::Gear>(object, false);
    slot.mLock = Ref<GameObject>(object->Find("Lock"));
    slot.mNameBg = Ref<GameObject>(object->Find("NameBg"));
    slot.mName = Ref<Text>(object->GetComponentAt<Text>("NameBg/Name"));
    slot.mHighlight = Ref<GameObject>(object->Find("Highlight"));
    ClearHighlight(slot.mHighlight);
    slot.mButton = Ref<Button>(object->GetComponent<Button>());
    SetLabel(object->GetComponentAt<Text>("Caption"),
             Localization::Get(type == SkillType::Ultra ? "gear_type_0_0" : "gear_type_0_1"));
    // The listener keeps a reference to the slot, which works because the slots passed in are
    // members of this window and do not move.
    if (Button* button = slot.mButton.Get())
      button->onClick().AddListener(Ref<Object>(this), [this, &slot] { OnTapSlot(slot); });
  };
  for (int16_t k = 0; k < 2; ++k) bindSlot(mSkillEntries[k], TextFormat::Format("Slot{0}", k), k, SkillType::Passive);
  // The ultra shares index 0 with the first passive; mType is what tells the two apart.
  bindSlot(mUltra, "Ultra", 0, SkillType::Ultra);
}

void UISystemRealmTutor::PostInit() {
  const DataStructure::RealmZoneInstance* zone = LocalRealm::currentZone();
  // Outside a zone the kind falls back to 0, and the lookups below decide whether there is
  // anything to teach.
  const int32_t skillKind = zone ? zone->mTutorSkillKind : 0;
  mSkillData = GearTable::Get(skillKind);
  mSkillTutorData = RealmTutorTable::Get(skillKind);
  if (!mSkillData || !mSkillTutorData)
    Log::Error("UISystemRealmTutor: the current zone's tutor skill {0} has no gear or tutor row; nothing is taught",
               skillKind);
  // The first ability kind that has a table row becomes the main one: if the first kind has no row
  // and the second has, the second is taken.
  if (mSkillData)
    for (const int32_t kind : mSkillData->mAbilityKind)
      if (auto ability = AbilityTable::Get(kind)) {
        mMainAbilityData = std::move(ability);
        break;
      }
  // The order matters: the entries are judged against mSkillData, the panel reads the main ability
  // found above, and the selection comes last because it needs the finished entries.
  BuildPawnEntries();
  BuildSkillPanel();
  RefreshPrice();
  // The first hero who can learn, else the first; none without recruited heroes.
  const auto first =
      std::find_if(mPawnEntries.begin(), mPawnEntries.end(), [](const auto& e) { return e->canLearn(); });
  if (first != mPawnEntries.end()) SelectPawn(**first);
  else if (!mPawnEntries.empty()) SelectPawn(*mPawnEntries.front());
  else RefreshLearnButton();
}

void UISystemRealmTutor::BuildPawnEntries() {
  GameObject* templ = mPawnTemplate.Get();
  if (!templ) {
    Log::Error("UISystemRealmTutor: the scene has no hero template at Window/PawnScroll/Viewport/Layout/Template");
    return;
  }
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  for (const LocalRealm::PawnPtr& pawn : LocalRealm::recruitedPawns()) {
    if (!pawn) continue;
    // Copies are placed beside the template under the same parent, so the scene's layout arranges
    // them.
    GameObject* object = Instantiate(*templ, templ->parent());
    object->SetName(TextFormat::Format("Pawn{0}", mPawnEntries.size()));  // a path per entry
    object->SetActive(true);
    auto entry = std::make_unique<PawnEntry>(*object, pawn);
    if (sprites) entry->mFiller->Refresh(pawn, *sprites);
    entry->Evaluate(mSkillData.get());
    ClearHighlight(entry->mHighlight);
    // The listener keeps a plain pointer to the entry. It stays valid when the entry is moved into
    // mPawnEntries, since only the unique_ptr moves and not the object.
    if (Button* button = object->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this, e = entry.get()] { SelectPawn(*e); });
    mPawnEntries.push_back(std::move(entry));
  }
}

void UISystemRealmTutor::BuildSkillPanel() {
  GameObject& root = gameObject();
  GearPtr skill;
  if (mSkillData) {
    // The skill on offer belongs to nobody yet, so a temporary level 1 gear is built for the
    // filler and the description helper, which work on gear objects rather than table rows.
    auto instance = std::make_shared<DataStructure::GearInstance>();
    instance->mKind = mSkillData->mKind;
    instance->mLevel = 1;
    skill = std::make_shared<Wrapper::Gear>(std::move(instance));
  }
  // The filler is needed for this one drawing only and is discarded, as the offered skill stays
  // the same while the window is open.
  if (GameObject* thumbnail = root.Find("Window/Skill/Thumbnail"); thumbnail && runtimeSprites)
    UIInfoFiller::Gear(thumbnail, false).Refresh(skill, *runtimeSprites.Get());
  SetLabel(root.GetComponentAt<Text>("Window/Skill/Name"), skill ? skill->name() : std::string());
  SetLabel(root.GetComponentAt<Text>("Window/Skill/Desc"), skill ? PawnHelper::GetSkillDesc(skill) : std::string());
  // An ultra's charge line; a passive, or an ultra without an ability row, shows none.
  std::string charge;
  if (mSkillData && !passiveSkill() && mMainAbilityData)
    charge = TextFormat::Format("{0}: {1}", Localization::Get("ult_charge"),
                                TextFormat::Format("{0:N0}", mMainAbilityData->mSuperChargeRequirement));
  SetLabel(root.GetComponentAt<Text>("Window/Skill/Charge"), charge);
}

// Any subtype other than 0 counts as passive, while RefreshSlots accepts just subtype 1 for the
// passive slots. False also covers having no skill, so callers that mean an ultra must test
// mSkillData too.
bool UISystemRealmTutor::passiveSkill() const { return mSkillData && mSkillData->mSubType != 0; }

int16_t UISystemRealmTutor::TutorUse() {
  const DataStructure::RealmZoneInstance* zone = LocalRealm::currentZone();
  return zone ? zone->mTutorUse : 0;
}

int32_t UISystemRealmTutor::remainingUse() const {
  // A server count past the zone's allowance shows none left, never a negative count.
  return std::max(0, (mSkillTutorData ? mSkillTutorData->mMaxUse : 0) - TutorUse());
}

void UISystemRealmTutor::RefreshPrice() {
  const DataStructure::RealmZoneInstance* zone = LocalRealm::currentZone();
  // The price depends on the uses so far, so it has to be computed again after each lesson.
  // Missing rows fall back to a base price of 0 and a missing zone to level 1.
  mPrice = RealmHelper::CalculateSkillPurchasePrice(mSkillTutorData ? mSkillTutorData->mInitialPrice : 0,
                                                    zone ? zone->mZoneLevel : 1, TutorUse());
  GameObject& root = gameObject();
  // A lesson the run's currency does not cover shows its price in the shortage colour.
  const std::string price = RealmHelper::CurrencyString(mPrice);
  SetLabel(root.GetComponentAt<Text>("Window/Skill/Price"),
           LocalRealm::CheckCurrency(mPrice, false)
               ? price
               : StringHelper::ColorString(price, UIHelper::fontColorInsufficientCurrencyHashcodeB));
  SetLabel(root.GetComponentAt<Text>("Window/Skill/Remaining"),
           TextFormat::Format(Localization::Get(kRemainingKey), remainingUse()));
}

void UISystemRealmTutor::RefreshLearnButton() {
  // A passive needs an open slot that takes it: a hero whose passive slots are all
  // locked has none, and a lesson for a locked slot would be refused.
  const bool slotOpen =
      !passiveSkill() || (mSelectSlot >= 0 && mSelectSlot < 2 && !mSkillEntries[mSelectSlot].mLocked &&
                          mSkillEntries[mSelectSlot].mCanEquipOnSlot);
  // The price is left out of these conditions on purpose of the flow: a tap without enough
  // currency still reaches OnButtonLearn, whose check can then tell the player.
  const bool open =
      mSkillData && mSkillTutorData && remainingUse() > 0 && mSelectPawn && mSelectPawn->canLearn() && slotOpen;
  ExtensionFunctions::SetInteractable(mButtonLearn.Get(), open);
}

void UISystemRealmTutor::SelectPawn(PawnEntry& entry) {
  if (closing()) return;
  // The selection is stored first because the steps below read mSelectPawn. Heroes who cannot
  // learn may be selected as well; their slots are shown, but none accepts the skill.
  mSelectPawn = &entry;
  for (const auto& e : mPawnEntries) e->Highlight(e.get() == &entry);
  RefreshSlots();
  if (GameObject* group = mSlotGroup.Get())
    if (Animator* animator = group->GetComponent<Animator>()) animator->SetTrigger("Refresh");
  ChooseSlot();
  HighlightSlots();
  RefreshLearnButton();
}

void UISystemRealmTutor::RefreshSlots() {
  const PawnPtr pawn = mSelectPawn ? mSelectPawn->pawn() : nullptr;
  const auto& loadout = pawn ? pawn->loadout() : nullptr;
  const bool available = mSelectPawn && mSelectPawn->canLearn();
  // With no skill the subtype is -1, which matches neither the passive nor the ultra test below.
  const int32_t subType = mSkillData ? mSkillData->mSubType : -1;

  // The place of a passive that shares the skill's ability type: the skill can only
  // replace that one (the last such passive found).
  int16_t sameTypePlace = -1;
  if (loadout && mMainAbilityData)
    for (int16_t k = 0; k < 2; ++k)
      if (const GearPtr& passive = loadout->passives()[k])
        for (const auto& ability : passive->abilities())
          if (ability && ability->mType == mMainAbilityData->mType) sameTypePlace = k;

  const int32_t skillLoad = pawn ? pawn->skillLoad() : 0;
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  const auto fill = [&](SkillEntry& slot, GearPtr gear) {
    // The gear is stored even when it is empty, because ChooseSlot reads mGear to find a free
    // slot.
    slot.mGear = std::move(gear);
    if (sprites && slot.mFiller) slot.mFiller->Refresh(slot.mGear, *sprites);
    SetActive(slot.mLock, slot.mLocked);
    SetActive(slot.mNameBg, !slot.mLocked);
    // Written after the filler has run, so that the empty caption is what remains in the name
    // label.
    if (!slot.mLocked && !slot.mGear) SetLabel(slot.mName.Get(), Localization::Get("skill_empty_caption"));
  };
  for (int16_t k = 0; k < 2; ++k) {
    SkillEntry& slot = mSkillEntries[k];
    // The hero's skillLoad is the number of open passive places: a load of 1 opens place 0 and
    // locks place 1.
    slot.mLocked = k >= skillLoad;
    // If the passive in place 1 shares the skill's ability type, place 0 refuses the skill and
    // place 1 accepts it; without such a passive both accept it. The lock is not considered here,
    // so users of this flag have to test mLocked as well.
    slot.mCanEquipOnSlot = subType == 1 && available && (sameTypePlace == -1 || sameTypePlace == k);
    fill(slot, loadout ? loadout->passives()[k] : nullptr);
  }
  mUltra.mLocked = false;
  mUltra.mCanEquipOnSlot = available && subType == 0;
  fill(mUltra, loadout ? loadout->ultra() : nullptr);
}

void UISystemRealmTutor::ChooseSlot() {
  // An ultra has a single place, so 0 is sent and there is nothing to choose.
  if (!passiveSkill()) {
    mSelectSlot = 0;
    return;
  }
  // An empty slot that can take the skill, else any that can, else the first.
  const auto pick = [this](bool emptyOnly) -> int16_t {
    for (const SkillEntry& slot : mSkillEntries)
      if (!slot.mLocked && slot.mCanEquipOnSlot && (!emptyOnly || !slot.mGear)) return slot.mIndex;
    return -1;
  };
  // Preferring a free slot avoids replacing a passive by default. With place 0 filled and place 1
  // open and empty, place 1 is chosen; with both filled, place 0 is.
  int16_t chosen = pick(true);
  if (chosen < 0) chosen = pick(false);
  // Falling back to 0 keeps the index valid for the highlight; RefreshLearnButton tests the slot
  // again and keeps the button closed.
  mSelectSlot = chosen < 0 ? 0 : chosen;
}

void UISystemRealmTutor::HighlightSlots() const {
  const bool passive = passiveSkill();
  for (const SkillEntry& slot : mSkillEntries) slot.Highlight(passive && slot.mIndex == mSelectSlot);
  // The skill test is needed because passiveSkill is also false when there is no skill at all.
  mUltra.Highlight(mSkillData && !passive);
}

void UISystemRealmTutor::OnTapSlot(SkillEntry& slot) {
  if (closing() || !slot.mCanEquipOnSlot) return;
  // Only an open passive slot can be picked. The ultra slot has no alternative, and its index 0
  // would otherwise be mistaken for the first passive.
  if (!passiveSkill() || mSkillData->mSubType != 1 || slot.mLocked || slot.mType == SkillType::Ultra) return;
  mSelectSlot = slot.mIndex;
  HighlightSlots();
  RefreshLearnButton();
}

void UISystemRealmTutor::OnButtonLearn() {
  if (closing() || !mSelectPawn) return;
  Button* learn = mButtonLearn.Get();
  // The button's state carries the conditions of RefreshLearnButton, so a closed button ends the
  // call before any currency popup.
  if (learn && !learn->interactable()) return;
  if (!LocalRealm::CheckCurrency(mPrice, true)) return;
  // Nothing is changed locally at this point; the window is redrawn when HandleSkillLearn receives
  // the answer.
  ServerRequest::RealmSkillLearn(mSelectPawn->pawn()->id(), mSelectSlot);
}

void UISystemRealmTutor::HandleSkillLearn(NetReader& reader) {
  (void)reader;  // the answer carries nothing the window reads: the caches hold the lesson
  // The loadout is marked before the entries are judged, so that the search for the skill sees the
  // gear just learned and not an older view.
  if (mSelectPawn)
    if (const auto& loadout = mSelectPawn->pawn()->loadout()) loadout->SetGearDirty();
  for (const auto& entry : mPawnEntries) entry->Evaluate(mSkillData.get());
  // ChooseSlot is not run again, so the slot the player used stays selected. Price and remaining
  // uses are refreshed before the button, which depends on the uses left.
  RefreshSlots();
  HighlightSlots();
  RefreshPrice();
  RefreshLearnButton();
}

void UISystemRealmTutor::OnButtonClose() {
  // A tap during the closing is ignored, so the linger time is not started anew.
  if (!closing()) Close(kCloseLinger);
}
