/*
 * Offers a list of obtainables of which the player takes one, beside a row of common rewards that
 * is only shown. Init copies the arguments and finds the hidden templates, then PostInit has Fill
 * clone one template per offer and wrap it in an entry that draws itself through an info filler. A
 * tap on an entry goes to SelectEntry, which updates mSelectIndex, and the confirm button sends
 * that entry's source index to the server. Closing by the other button sends nothing. Both ways
 * out record through SetLastSelection whether a choice was made.
 */
#include "mapmode/MapObtainablePicker.h"

#include "mapmode/MapPickerSelection.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearView.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/GearTable.h"
#include "tables/GearType.h"
#include "ui/framework/Tweeners.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

void SetLabel(GameObject& root, const char* path, const char* key) {
  if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
}

}  // namespace

// ---- Entries ---------------------------------------------------------------------------

MapObtainablePicker::ObtainableEntry::ObtainableEntry(MapObtainablePicker& owner, GameObject& root, int32_t sourceIndex)
    : mOwner(&owner),
      mRoot(root.GetComponent<RectTransform>()),
      mSelectionHighlight(root.GetComponentAt<CanvasGroup>("Highlight")),
      mSourceIndex(sourceIndex) {
  // The highlight starts fully transparent, so a fresh entry looks unselected until
  // RefreshSelection fades it in.
  if (CanvasGroup* highlight = mSelectionHighlight.Get()) highlight->SetAlpha(0.0f);
  // Capturing the bare this works because the picker holds its entries by unique_ptr: when the
  // vector grows, the pointers move but the entries stay where they are. The listener is tied to
  // the picker, not to the entry.
  if (Button* button = root.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(&owner), [this] { OnTapped(); });
}

MapObtainablePicker::ObtainableEntry::~ObtainableEntry() = default;

// The base entry draws nothing; the gear and general entries override this to fill their cards.
void MapObtainablePicker::ObtainableEntry::Refresh(const DataStructure::RealmObtainable&) {}

void MapObtainablePicker::ObtainableEntry::RefreshSelection(bool selected) {
  if (CanvasGroup* highlight = mSelectionHighlight.Get())
    Tweeners::TweenAlpha(*highlight, selected ? 1.0f : 0.0f, highlightFade, 0.0f);
}

void MapObtainablePicker::ObtainableEntry::OnTapped() { mOwner->SelectEntry(this); }

// Null once the entry's object is gone, or when it had no RectTransform to begin with.
GameObject* MapObtainablePicker::ObtainableEntry::root() const {
  RectTransform* rect = mRoot.Get();
  return rect ? &rect->gameObject() : nullptr;
}

MapObtainablePicker::ObtainableEntryGear::ObtainableEntryGear(MapObtainablePicker& owner, GameObject& root,
                                                              int32_t sourceIndex)
    : ObtainableEntry(owner, root, sourceIndex) {
  // The filler looks some parts up among its root's own children: it sits on the card.
  GameObject* card = root.Find("Card");
  mGearInfoFiller = std::make_unique<UIInfoFiller::Gear>(card ? card : &root, false);
  // Set in the constructor because Fill calls Refresh right after it, so the first drawing already
  // uses the picker's colour.
  mGearInfoFiller->SetAttributeColorOverride(owner.entryAttributeColor());
}

MapObtainablePicker::ObtainableEntryGear::~ObtainableEntryGear() = default;

void MapObtainablePicker::ObtainableEntryGear::Refresh(const DataStructure::RealmObtainable& obtainable) {
  // The view is kept in a member and rebuilt at each refresh, even when no sprite holder is there
  // to draw it with.
  mGearWrapper = mOwner->GearView(obtainable.mGearInstance);
  if (const UIRuntimeSpriteHolder* sprites = mOwner->runtimeSprites.Get())
    mGearInfoFiller->Refresh(mGearWrapper, *sprites);
}

MapObtainablePicker::ObtainableEntryGeneral::ObtainableEntryGeneral(MapObtainablePicker& owner, GameObject& root,
                                                                    int32_t sourceIndex)
    : ObtainableEntry(owner, root, sourceIndex), mAmount(root.GetComponentAt<Text>("Amount")) {
  // Without a "Thumbnail" child no filler is made, and Refresh then sets at most the amount label.
  if (GameObject* thumbnail = root.Find("Thumbnail"))
    mInfoFiller = std::make_unique<UIInfoFiller::Merchandise>(thumbnail, false);
}

MapObtainablePicker::ObtainableEntryGeneral::~ObtainableEntryGeneral() = default;

void MapObtainablePicker::ObtainableEntryGeneral::Refresh(const DataStructure::RealmObtainable& obtainable) {
  bool showsAmount = false;
  mMerch = MerchOf(obtainable, showsAmount);
  // When no amount applies, the label keeps whatever text the template gave it.
  if (showsAmount)
    if (Text* amount = mAmount.Get()) amount->SetText(TextFormat::Format("x {0:N0}", obtainable.mAmount));
  const UIRuntimeSpriteHolder* sprites = mOwner->runtimeSprites.Get();
  if (mInfoFiller && sprites) mInfoFiller->Refresh(mMerch, false, *sprites);
}

// Turns an obtainable into the merchandise the filler can draw. Currency, credit and energy are
// wrapped with kind 0 and their amount, while Other passes on its own merchandise record; its
// label still reads the obtainable's mAmount, not that record. Any remaining type becomes Nothing
// and asks for no amount.
MerchInfo MapObtainablePicker::MerchOf(const DataStructure::RealmObtainable& obtainable, bool& showsAmount) {
  showsAmount = true;
  switch (obtainable.mType) {
    case RealmObtainableType::Currency:
      return MerchInfo::Of(MerchType::RealmCurrency, 0, obtainable.mAmount);
    case RealmObtainableType::Credit:
      return MerchInfo::Of(MerchType::RealmCredit, 0, obtainable.mAmount);
    case RealmObtainableType::Energy:
      return MerchInfo::Of(MerchType::RealmEnergy, 0, obtainable.mAmount);
    case RealmObtainableType::Other:
      return obtainable.mMerchInfo;
    default:
      showsAmount = false;
      return MerchInfo::Of(MerchType::Nothing, 0, obtainable.mAmount);
  }
}

// ---- Screen ----------------------------------------------------------------------------

MapObtainablePicker::Templates MapObtainablePicker::FindTemplates(GameObject* layout) {
  Templates found;
  // A missing layout gives empty references, which Fill takes as nothing to do.
  if (!layout) return found;
  found.layout = Ref<RectTransform>(layout->GetComponent<RectTransform>());
  found.gear = Ref<GameObject>(layout->Find("TemplateGear"));
  found.gem = Ref<GameObject>(layout->Find("TemplateGem"));
  found.general = Ref<GameObject>(layout->Find("TemplateGeneral"));
  // The templates are hidden so that only their copies appear in the layout; Fill switches each
  // copy on itself.
  for (const Ref<GameObject>* hidden : {&found.gear, &found.gem, &found.general})
    if (GameObject* object = hidden->Get()) object->SetActive(false);
  return found;
}

void MapObtainablePicker::Init() {
  GameObject& root = gameObject();
  // A later chest's Show replaces the statics: this picker shows and claims its own.
  const Arguments given = arguments();
  mEncounterId = given.encounterId;
  // A null list leaves the member empty, so PostInit then makes no entries for it.
  if (given.obtainables) mObtainables = *given.obtainables;
  if (given.commonRewards) mCommonRewards = *given.commonRewards;
  SetLabel(root, "Window/Header/Title", "realm_obtainable_title");
  SetLabel(root, "Window/Hint", "realm_obtainable_hint");
  SetLabel(root, "Window/CommonCaption", "realm_obtainable_common");
  SetLabel(root, "Window/ButtonLayout/ButtonOK/Label", "ok");
  mLayout = FindTemplates(root.Find("Window/Layout"));
  mCommonRewardLayout = FindTemplates(root.Find("Window/CommonReward"));
  mButtonConfirm = Ref<Button>(root.GetComponentAt<Button>("Window/ButtonLayout/ButtonOK"));
  if (Button* confirm = mButtonConfirm.Get()) {
    // The button stays disabled until something is picked, matching the -1 set below, which stands
    // for no choice.
    ExtensionFunctions::SetInteractable(confirm, false);
    confirm->onClick().AddListener(Ref<Object>(this), [this] { OnButtonConfirm(); });
  }
  mSelectIndex = -1;
}

// Runs on what Init prepared: the copied lists and both template sets. The two rows go into
// separate vectors, and only mEntries can be chosen from and confirmed.
void MapObtainablePicker::PostInit() {
  Fill(mLayout, &mObtainables, "Choice", mEntries);
  Fill(mCommonRewardLayout, &mCommonRewards, "Common", mCommonEntries);
}

// Makes one entry per offer that has a usable template and appends it to the given vector. An
// offer that is skipped leaves no gap there, so an entry's position can differ from its place in
// the source list. With offers gem, unknown gear, currency, the entries are Choice0 with source
// index 0 and Choice1 with source index 2.
void MapObtainablePicker::Fill(const Templates& templates,
                               const std::vector<DataStructure::RealmObtainable>* obtainables, std::string_view name,
                               std::vector<std::unique_ptr<ObtainableEntry>>& into) {
  RectTransform* layout = templates.layout.Get();
  if (!obtainables || !layout) return;
  for (std::size_t i = 0; i < obtainables->size(); ++i) {
    const DataStructure::RealmObtainable& obtainable = (*obtainables)[i];
    enum class Kind { None, Gear, Gem, General } kind = Kind::General;
    if (obtainable.mType == RealmObtainableType::Gear) {
      const auto row = GearTable::Get(obtainable.mGearInstance.mInstance.mKind);
      // A gear kind without a table row counts as undefined, so it ends as None and is logged and
      // skipped like any other unsupported gear type.
      const GearType type = row ? row->mType : GearType::Undefined_0;
      kind = type == GearType::Weapon || type == GearType::Armor ? Kind::Gear
             : type == GearType::Gem                             ? Kind::Gem
                                                                 : Kind::None;
      if (kind == Kind::None)
        Log::Warning("MapObtainablePicker: gear kind {0} is no weapon, armour or gem; it is not offered.",
                     obtainable.mGearInstance.mInstance.mKind);
    }
    // None maps to a null source, as does a template the scene lacks; both end at the continue
    // below.
    GameObject* source = kind == Kind::Gear      ? templates.gear.Get()
                         : kind == Kind::Gem     ? templates.gem.Get()
                         : kind == Kind::General ? templates.general.Get()
                                                 : nullptr;
    GameObject* copy = source ? Instantiate(*source, &layout->gameObject()) : nullptr;
    if (!copy) continue;
    // Each entry has its own path: "Choice0", "Choice1", ... by entry, not by source.
    copy->SetName(TextFormat::Format("{0}{1}", name, into.size()));
    copy->SetActive(true);
    // The place in the source list, not in the entries, because this is the number sent to the
    // server on confirm.
    const auto index = static_cast<int32_t>(i);
    std::unique_ptr<ObtainableEntry> entry;
    if (kind == Kind::Gear) entry = std::make_unique<ObtainableEntryGear>(*this, *copy, index);
    else if (kind == Kind::Gem) entry = std::make_unique<ObtainableEntryGem>(*this, *copy, index);
    else entry = std::make_unique<ObtainableEntryGeneral>(*this, *copy, index);
    entry->Refresh(obtainable);
    into.push_back(std::move(entry));
  }
}

void MapObtainablePicker::SelectEntry(const ObtainableEntry* entry) {
  // A common reward is no choice: the current one stays.
  mSelectIndex = SelectPickerEntry(mEntries, entry, mSelectIndex, mButtonConfirm.Get());
}

void MapObtainablePicker::OnButtonConfirm() {
  // Turns away a tap while the screen is already closing, so the request is not sent again, and
  // one without a valid choice: -1 or an index past the last entry.
  if (closing() || mSelectIndex < 0 || mSelectIndex >= static_cast<int32_t>(mEntries.size())) return;
  // The talent picker is tried only when engaged with a boss; if it does not open, the opened flag
  // is reset.
  if (EngagedWithBoss() && !OpenTalentPicker()) ResetOpenedTalentUIFlag();
  // mSelectIndex counts entries, so it is translated first: in the example at Fill, choosing
  // Choice1 sends 2, not 1.
  ServerRequest::RealmObtainableObtain(mEncounterId, mEntries[static_cast<std::size_t>(mSelectIndex)]->sourceIndex());
  SetLastSelection(true);
  Close(closeLinger);
}

// Leaves without a server request; the false recorded here is what tells this exit from a
// confirmed one.
void MapObtainablePicker::OnButtonClose() {
  if (closing()) return;
  SetLastSelection(false);
  Close(closeLinger);
}
