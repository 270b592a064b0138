/*
 * Turns the offered talents into a row of tappable cards and sends the position of the chosen one
 * to the server. Init binds the scene's objects and has to run before PostInit, which clones the
 * cards from the template and layout that Init found. A tap goes from the card's button through
 * OnTapped to SelectEntry, which stores the result in mSelectIndex; the confirm button later reads
 * that index. Since the index is a position in mEntries, the order of the cards matters and must
 * not change once they are built.
 */
#include "mapmode/MapTalentPicker.h"

#include "mapmode/MapPickerSelection.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearHelper.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/TalentTable.h"
#include "ui/framework/Tweeners.h"

namespace {

void SetTalentLabel(GameObject& root, const char* path, const char* key) {
  if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
}

}  // namespace

// Parts are looked up by path once and kept as Refs; each later use tests for null, so a card
// lacking one of them still works with the rest.
MapTalentPicker::TalentEntry::TalentEntry(MapTalentPicker& owner, GameObject& root)
    : mOwner(&owner),
      mRoot(root.GetComponent<RectTransform>()),
      mCap(root.GetComponentAt<Text>("Cap/Caption")),
      mDesc(root.GetComponentAt<Text>("Desc")),
      mSelectionHighlight(root.GetComponentAt<Graphic>("Toggle")) {
  // Starts fully transparent, so no card looks chosen before the first tap.
  if (Graphic* highlight = mSelectionHighlight.Get()) highlight->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  // The listener captures this, so an entry must keep its address. mEntries holds unique_ptrs for
  // that reason: growing the vector moves the pointers, not the entries.
  if (Button* button = root.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(&owner), [this] { OnTapped(); });
}

GameObject* MapTalentPicker::TalentEntry::root() const {
  RectTransform* rect = mRoot.Get();
  return rect ? &rect->gameObject() : nullptr;
}

// A talent kind without a table row leaves both texts empty instead of keeping the template's.
void MapTalentPicker::TalentEntry::Refresh(const DataStructure::TalentInstance& talent) {
  const auto row = TalentTable::Get(talent.mKind);
  if (Text* cap = mCap.Get()) cap->SetText(row ? ClassCaption(row->mClass) : std::string());
  if (Text* desc = mDesc.Get()) desc->SetText(Description(talent));
}

void MapTalentPicker::TalentEntry::RefreshSelection(bool selected) {
  if (Graphic* highlight = mSelectionHighlight.Get())
    Tweeners::TweenAlpha(*highlight, selected ? 1.0f : 0.0f, highlightFade, 0.0f);
}

void MapTalentPicker::TalentEntry::OnTapped() { mOwner->SelectEntry(this); }

// Class 2, for example, looks up the key "realm_talent_class_2".
std::string MapTalentPicker::ClassCaption(int32_t talentClass) {
  return Localization::Get(TextFormat::Format("realm_talent_class_{0}", talentClass));
}

// The value is not stored in the talent: a temporary gear of the row's gear kind, at the talent's
// level, is built so that GearHelper can work out the number.
std::string MapTalentPicker::Description(const DataStructure::TalentInstance& talent) {
  const auto row = TalentTable::Get(talent.mKind);
  if (!row) return std::string();
  auto instance = std::make_shared<DataStructure::GearInstance>();
  instance->mKind = row->mGearKind;
  instance->mLevel = talent.mLevel;
  const Wrapper::Gear gear(instance);
  // A talent whose gear has no ability shows an empty value in its tag.
  const std::string value = StringHelper::ColorString(GearHelper::GetTalentNumberString(gear), kValueColor);
  return Localization::Get(row->mDescKey) + TextFormat::Format("    <size=110%>{0}</size>", value);
}

void MapTalentPicker::Init() {
  GameObject& root = gameObject();
  SetTalentLabel(root, "Window/Header/Title", "realm_talent_picker_title");
  SetTalentLabel(root, "Window/Hint", "realm_talent_picker_hint");
  SetTalentLabel(root, "Window/ButtonLayout/ButtonOK/Label", "ok");
  mLayout = Ref<RectTransform>(root.GetComponentAt<RectTransform>("Window/Layout"));
  if (GameObject* layout = root.Find("Window/Layout")) mTemplate = Ref<GameObject>(layout->Find("Template"));
  // The template is hidden here, before PostInit copies it, so it never shows as a card of its
  // own.
  if (GameObject* card = mTemplate.Get()) card->SetActive(false);
  mButtonConfirm = Ref<Button>(root.GetComponentAt<Button>("Window/ButtonLayout/ButtonOK"));
  if (Button* confirm = mButtonConfirm.Get()) {
    // Nothing is selected yet, so confirming starts disabled; SelectEntry passes this button on to
    // the shared selection helper.
    ExtensionFunctions::SetInteractable(confirm, false);
    confirm->onClick().AddListener(Ref<Object>(this), [this] { OnButtonConfirm(); });
  }
  mSelectIndex = -1;
}

void MapTalentPicker::PostInit() {
  GameObject* card = mTemplate.Get();
  RectTransform* layout = mLayout.Get();
  if (!card || !layout) return;
  for (const DataStructure::TalentInstance& talent : options()) {
    GameObject* copy = Instantiate(*card, &layout->gameObject());
    if (!copy) continue;
    // Each card has its own path: "Talent0", "Talent1", ...
    copy->SetName(TextFormat::Format("Talent{0}", mEntries.size()));
    // The template was deactivated in Init, so the copy has to be switched on.
    copy->SetActive(true);
    auto entry = std::make_unique<TalentEntry>(*this, *copy);
    entry->Refresh(talent);
    mEntries.push_back(std::move(entry));
  }
}

void MapTalentPicker::TransitionIn() {
  AnimatedScreen::TransitionIn();
  ResetOpenedTalentUIFlag();
}

// The helper receives the old index along with the tapped entry, and what it returns becomes the
// new selection.
void MapTalentPicker::SelectEntry(const TalentEntry* entry) {
  mSelectIndex = SelectPickerEntry(mEntries, entry, mSelectIndex, mButtonConfirm.Get());
}

// The guard stops a tap without a selection, and one made while the screen is already closing,
// from sending a request.
void MapTalentPicker::OnButtonConfirm() {
  if (closing() || mSelectIndex < 0) return;
  ServerRequest::RealmTalentUnlock(static_cast<int16_t>(mSelectIndex));
  Close(closeLinger);
}
