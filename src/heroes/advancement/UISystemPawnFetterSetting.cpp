/*
 * Shows one fetter: its bonus steps, its member slots and the portraits of its heroes, and lets
 * the player choose a member for a slot. Show stores the table row in mSelectedData before the
 * scene loads, and Refresh rebuilds the three entry lists from that row and the player's fetter
 * group. A tap on a slot opens the hero picker, its callback sends the own or lent hero to the
 * server, and a reply of 0 schedules another Refresh. A tap on a portrait puts the hero's
 * description in place of the bonus steps until the next Refresh.
 */
#include "heroes/advancement/UISystemPawnFetterSetting.h"

#include <algorithm>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "heroes/advancement/FetterWidgets.h"
#include "heroes/advancement/UISystemPawnFetter.h"
#include "model/AccountBrief.h"
#include "model/FetterGroupInstance.h"
#include "model/GearHelper.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "state/AccountBriefCache.h"
#include "state/LocalPawnAid.h"
#include "state/LocalPlayer.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/guidance/PersistentGuides.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemPawnSelector.h"

namespace {

// The owner of an aided hero: the low half of its aid id.
int32_t OwnerOf(int64_t aidID) { return static_cast<int32_t>(static_cast<uint32_t>(aidID & 0xFFFFFFFF)); }

// A null result stands for a fetter without a group, which PropertyEntry::Refresh counts as zero
// members.
const DataStructure::FetterGroupInstance* GroupOf(const PawnFetterTable::Data* row) {
  return row ? LocalPlayer::GetFetterGroup(row->mKind) : nullptr;
}

}  // namespace

using FetterWidgets::OnClick;
using FetterWidgets::SetActive;

// ---- PropertyEntry ------------------------------------------------------------------------

UISystemPawnFetterSetting::PropertyEntry::PropertyEntry(GameObject* root, std::shared_ptr<PawnFetterTable::Data> data,
                                                        int32_t condSlot)
    : mData(std::move(data)), mCondSlot(condSlot), mRoot(root) {
  // The step's bonus texts come from a gear's abilities, so a sample gear of the step's kind is
  // made just to read them. A slot out of range leaves mViewerGear null, and Refresh then writes
  // no bonus lines.
  if (mData && condSlot >= 0 && condSlot < static_cast<int32_t>(PawnFetterTable::kSteps)) {
    auto gear = std::make_shared<DataStructure::GearInstance>();
    gear->mKind = mData->mCondData[static_cast<size_t>(condSlot)].mGearIndex;
    gear->mQuality = 1;
    mViewerGear = std::make_shared<Wrapper::Gear>(gear);
  }
  if (!root) return;
  mName = Ref<Text>(root->GetComponentAt<Text>("BuffTitle"));
  mCondition = Ref<Text>(root->GetComponentAt<Text>("Condition"));
  mIcon = Ref<GameObject>(root->Find("Icon"));
  mBuffTemplate = Ref<GameObject>(root->Find("BuffList/Template"));
  SetActive(mBuffTemplate.Get(), false);
}

UISystemPawnFetterSetting::PropertyEntry::~PropertyEntry() = default;

// Counts the members that reach the step's rarity, then rewrites the name, the bonus lines and the
// progress. With members of rarity 3, 5 and 5 and a step that needs 2 heroes of rarity 4, the
// count is 2, the label reads "2/2" and the icon shows.
void UISystemPawnFetterSetting::PropertyEntry::Refresh() {
  if (!mData || mCondSlot < 0 || mCondSlot > 2) return;
  const PawnFetterTable::CondData& cond = mData->mCondData[static_cast<size_t>(mCondSlot)];
  int32_t count = 0;
  if (const auto* group = GroupOf(mData.get()))
    for (const auto& member : group->mPawn)
      if (member.mPawnRarity >= cond.mNeedRarity) ++count;
  // The text keys number the steps from 1, so slot 0 reads "pawnfetter_cond1_name".
  if (Text* name = mName.Get())
    name->SetText(Localization::Get(TextFormat::Format("pawnfetter_cond{0}_name", mCondSlot + 1)));
  // The lines are added anew below, so the old ones must go first or each refresh would repeat
  // them.
  for (const Ref<GameObject>& buff : mBuffs)
    if (GameObject* object = buff.Get()) Object::Destroy(object);
  mBuffs.clear();
  GameObject* source = mBuffTemplate.Get();
  if (mViewerGear && source) {
    for (int32_t i = 0; i < Wrapper::Gear::kTableAbilities; ++i) {
      // Abilities that are absent or have no text get no line, so the list can be shorter than
      // kTableAbilities.
      if (!mViewerGear->abilities()[static_cast<size_t>(i)]) continue;
      const auto text = GearHelper::GetAbilityDescString(*mViewerGear, i, false);
      if (!text || text->empty()) continue;
      // The copies go under the template's own parent, next to it.
      Transform* list = source->transform().parent();
      GameObject* line = FetterWidgets::CopyEntry(source, list ? &list->gameObject() : nullptr, "Buff");
      if (!line) continue;
      if (Text* label = line->GetComponentAt<Text>("Label")) label->SetText(*text);
      mBuffs.emplace_back(line);
    }
  }
  if (Text* condition = mCondition.Get()) condition->SetText(TextFormat::Format("{0}/{1}", count, cond.mNeedPawnCount));
  SetActive(mIcon.Get(), count >= cond.mNeedPawnCount);
}

// Removes the scene object, which freeing the entry alone would leave in the panel. Dropping the
// reference makes a second call harmless.
void UISystemPawnFetterSetting::PropertyEntry::Destroy() {
  if (GameObject* root = mRoot.Get()) Object::Destroy(root);
  mRoot = Ref<GameObject>();
}

// ---- FodderEntry --------------------------------------------------------------------------

UISystemPawnFetterSetting::FodderEntry::FodderEntry(UISystemPawnFetterSetting& owner, GameObject* root, int16_t slot)
    : mOwner(owner), mSlot(slot), mRoot(root) {
  // Without a root the fillers stay null, and Refresh checks for that before it uses them.
  if (!root) return;
  mNicknameBG = Ref<GameObject>(root->Find("NicknameBG"));
  mBubbleRoot = Ref<GameObject>(root->Find("BubbleRoot"));
  mPawnFiller = std::make_unique<UIInfoFiller::Pawn>(root, false, false, false);
  // The owner's nickname and level sit on their own plate, apart from the hero's level.
  if (GameObject* plate = mNicknameBG.Get()) mPlayerFiller = std::make_shared<UIInfoFiller::Player>(plate, true);
  // The callbacks hold the screen by reference and look it up when they run, so they do nothing
  // once it is gone. They capture the slot number and not the entry, which a Refresh of the screen
  // replaces.
  Ref<UISystemPawnFetterSetting> screen(&owner);
  if (GameObject* bubble = mBubbleRoot.Get())
    UIStateBubble::AddBubble(bubble, {[screen, slot] {
                               const UISystemPawnFetterSetting* self = screen.Get();
                               return self && self->CheckBetter(slot);
                             }});
  // The hero card catches the taps over it: both the slot and its card choose a member.
  for (GameObject* target : {root, root->Find("Card")})
    OnClick(target, root, [screen, slot] {
      if (UISystemPawnFetterSetting* self = screen.Get()) self->OnTapFodder(slot);
    });
}

UISystemPawnFetterSetting::FodderEntry::~FodderEntry() = default;

// Finds the hero behind a member record and fills the card. A null record or a hero kind of 0
// means an empty slot: mPawn stays null and the nickname plate is hidden.
void UISystemPawnFetterSetting::FodderEntry::Refresh(const DataStructure::FetterBaseInstance* member) {
  mPawn = nullptr;
  const bool filled = member && member->mPawnKind > 0;
  if (filled) {
    // The owner decides which store to search and by which id. An aid id of 0x100000007 has the
    // low half 7: player 7 finds the hero among his own by mPawnID, another player among the lent
    // ones by mPawnAidID.
    const int32_t owner = OwnerOf(member->mPawnAidID);
    mPawn = owner == LocalPlayer::guid() ? LocalPlayer::GetPawn(member->mPawnID)
                                         : LocalPawnAid::GetPawn(member->mPawnAidID);
    if (mPlayerFiller) {
      // Blanks the plate first, so that it shows no other owner's data if the brief is not at hand
      // yet.
      mPlayerFiller->SetEmpty();
      // The brief may arrive after this entry has been replaced. The weak pointer keeps the
      // callback from holding the filler alive, and the callback answers false once the filler is
      // gone.
      std::weak_ptr<UIInfoFiller::Player> weak = mPlayerFiller;
      AccountBriefCache::Bind(owner, [weak](const DataStructure::AccountBrief* brief) {
        const auto filler = weak.lock();
        if (!filler) return false;
        // The filler takes a shared pointer while the callback gets a plain one it does not own,
        // so the brief is copied.
        if (brief) filler->Refresh(std::make_shared<DataStructure::AccountBrief>(*brief));
        return true;
      });
    }
  }
  SetActive(mNicknameBG.Get(), filled);
  // The null hero of an empty slot is passed on too, so the card is refreshed in both cases.
  if (mPawnFiller && mOwner.runtimeSprites.Get()) mPawnFiller->Refresh(mPawn, *mOwner.runtimeSprites.Get());
  if (GameObject* root = mRoot.Get()) FetterWidgets::HideCardExtras(root->Find("Card"));
}

void UISystemPawnFetterSetting::FodderEntry::Destroy() {
  if (GameObject* root = mRoot.Get()) Object::Destroy(root);
  mRoot = Ref<GameObject>();
}

// ---- PortraitEntry ------------------------------------------------------------------------

UISystemPawnFetterSetting::PortraitEntry::PortraitEntry(UISystemPawnFetterSetting& owner, GameObject* root,
                                                        std::shared_ptr<PawnFetterTable::Data> data, int16_t pawnSlot,
                                                        bool active)
    : mActive(active), mData(std::move(data)), mPawnSlot(pawnSlot), mRoot(root) {
  // Without a root or table row the entry has no image and no hero, and Refresh then does nothing.
  if (!root || !mData) return;
  mImage = Ref<RawImage>(root->GetComponentAt<RawImage>("Portrait"));
  // The slot is used as an index without a check here, so the caller must keep it within the
  // member slots, as the loop in Refresh does.
  const PawnFetterTable::Position& at = mData->mPos[static_cast<size_t>(pawnSlot)];
  // A widget stands at its anchored position; its depth stays as the template has it.
  if (RectTransform* rect = root->GetComponent<RectTransform>()) {
    rect->SetAnchoredPosition(glm::vec2(at.mX, at.mY));
  } else {
    Transform& transform = root->transform();
    transform.SetLocalPosition(glm::vec3(at.mX, at.mY, transform.localPosition().z));
  }
  // A sample hero of the slot's kind at level 1 and rarity 1, not one the player holds. It
  // supplies the portrait's art and the kind that OnTapPortrait looks up, so an empty slot has
  // both as well.
  auto record = std::make_shared<DataStructure::PawnInstance>();
  record->mKind = mData->mPawnKind[static_cast<size_t>(pawnSlot)];
  record->mLevel = 1;
  record->mRarity = 1;
  mPawn = std::make_shared<Wrapper::Pawn>(record);
  Ref<UISystemPawnFetterSetting> screen(&owner);
  OnClick(root, root, [screen, pawnSlot] {
    if (UISystemPawnFetterSetting* self = screen.Get()) self->OnTapPortrait(pawnSlot);
  });
}

// An active portrait drops the special material and moves to the end of its siblings, which draws
// it over the others. An inactive one is greyed and keeps its place.
void UISystemPawnFetterSetting::PortraitEntry::Refresh() {
  RawImage* image = mImage.Get();
  if (!image) return;
  if (mActive) {
    image->SetMaterial(nullptr);
    if (GameObject* root = mRoot.Get()) root->SetAsLastSibling();
  } else {
    image->SetMaterial(Material::Load(kGrayoutMaterial));
  }
  // The sample art draws each hero kind as a half-length picture.
  if (mPawn) UIHelper::SetupHalfPortrait(*mPawn, image, nullptr);
}

void UISystemPawnFetterSetting::PortraitEntry::Destroy() {
  if (GameObject* root = mRoot.Get()) Object::Destroy(root);
  mRoot = Ref<GameObject>();
}

// ---- The screen ---------------------------------------------------------------------------

UISystemPawnFetterSetting::UISystemPawnFetterSetting() = default;
UISystemPawnFetterSetting::~UISystemPawnFetterSetting() = default;

void UISystemPawnFetterSetting::Register() {
  using S = UISystemPawnFetterSetting;
  auto r = ComponentRegistry::Register<S>("UISystemPawnFetterSetting");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // The registered way in passes the fetter kind as its first value.
  RegisteredScreen::RegisterShow("UISystemPawnFetterSetting",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

// The row is stored before the scene loads because PostInit builds the screen from it. An unknown
// kind logs a warning and loads no scene.
void UISystemPawnFetterSetting::Show(int32_t kind) {
  mSelectedData = PawnFetterTable::Get(kind);
  if (!mSelectedData) {
    Log::Warning("UISystemPawnFetterSetting: no fetter {0}", kind);
    return;
  }
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemPawnFetterSetting::Init() {
  GameObject& root = gameObject();
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Content/Top/Title/Label"));
  mHeader = Ref<RawImage>(root.GetComponentAt<RawImage>("Content/bgFrame"));
  mFrameInfo = Ref<GameObject>(root.Find("Content/FrameInfo"));
  mCaption = Ref<Text>(root.GetComponentAt<Text>("Content/FrameInfo/FetterDesc/Caption/Desc"));
  mPawnDesc = Ref<Text>(root.GetComponentAt<Text>("Content/FrameInfo/FetterDesc/PawnDesc/Viewport/Layout/Label"));
  mDescPanel = Ref<GameObject>(root.Find("Content/FrameInfo/FetterDesc/PawnDesc"));
  mPropertyPanel = Ref<GameObject>(root.Find("Content/FrameInfo/FetterDesc/Property"));
  mDescAnimator = Ref<Animator>(mDescPanel ? mDescPanel->GetComponent<Animator>() : nullptr);
  mPropertyAnimator = Ref<Animator>(mPropertyPanel ? mPropertyPanel->GetComponent<Animator>() : nullptr);
  mFodderArea = Ref<GameObject>(root.Find("Content/FrameInfo/FetterPawn"));
  mPortraitFrame = Ref<GameObject>(root.Find("Content/PortraitFrame"));
  mPropertyTemplate = Ref<GameObject>(root.Find("Content/FrameInfo/FetterDesc/Property/Template"));
  mFodderTemplate = Ref<GameObject>(root.Find("Content/FrameInfo/FetterPawn/Template"));
  mPortraitTemplate = Ref<GameObject>(root.Find("Content/PortraitFrame/Template"));
  // The templates serve just as sources for CopyEntry and must not show beside their copies.
  for (const auto& source : {mPropertyTemplate, mFodderTemplate, mPortraitTemplate}) SetActive(source.Get(), false);
  OnClick(root.Find("Content/Top/ButtonClose"), this, [this] { OnButtonClose(); });
  OnClick(root.Find("Content/Top/ButtonGuide"), this,
          [] { PersistentGuides::ManuallyOpenGuide(GuideType::PawnFetter); });

  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  // The own and the lent update have separate replies, and both end in HandleUpdateResult.
  world.Subscribe(PlayerMessage::PawnFetterOwnerUpdate, this, &UISystemPawnFetterSetting::HandlePawnFetterOwnerUpdate);
  world.Subscribe(PlayerMessage::PawnFetterOtherUpdate, this, &UISystemPawnFetterSetting::HandlePawnFetterOtherUpdate);
  Ref<UISystemPawnFetterSetting> self(this);
  // Records which screen set the redraw hook last, so that OnDestroy clears the hook only if it is
  // still this screen's.
  mRedrawOwner = this;
  LocalPlayer::SetFetterScreenRedraw([self] {
    // The hook can fire while the screen closes or after it is gone, and both cases are skipped.
    if (UISystemPawnFetterSetting* screen = self.Get(); screen && !screen->closing()) screen->Refresh();
  });
}

void UISystemPawnFetterSetting::PostInit() { Refresh(); }

// Rebuilds the whole screen and returns it to the bonus view, which undoes the caption,
// description and greying that OnTapPortrait leaves behind. Without a selected row just the
// caption is set.
void UISystemPawnFetterSetting::Refresh() {
  // Holds the row for the whole rebuild, whatever Show stores in mSelectedData later.
  const std::shared_ptr<PawnFetterTable::Data> fetter = mSelectedData;
  if (Text* caption = mCaption.Get()) caption->SetText(Localization::Get("pawnfetter_info_label"));
  if (!fetter) return;
  if (Text* title = mTitle.Get()) title->SetText(Localization::Get(std::to_string(fetter->mNameKey)));
  if (Text* desc = mPawnDesc.Get()) desc->gameObject().SetActive(false);
  SetActive(mDescPanel.Get(), false);
  UIHelper::BindTexture(mHeader.Get(), FetterWidgets::kBannerBundle, fetter->mSetBannerName);

  // The scene objects must be destroyed while the entries still refer to them, so the lists are
  // cleared afterwards.
  for (const auto& entry : mProperties) entry->Destroy();
  for (const auto& entry : mFodders) entry->Destroy();
  for (const auto& entry : mPortraits) entry->Destroy();
  mProperties.clear();
  mFodders.clear();
  mPortraits.clear();

  GameObject* propertySource = mPropertyTemplate.Get();
  for (int32_t c = 0; c < static_cast<int32_t>(PawnFetterTable::kSteps); ++c) {
    // A step that needs fewer than one hero is unused and gets no entry. The others keep their
    // table index c, which picks their data and their name.
    if (fetter->mCondData[static_cast<size_t>(c)].mNeedPawnCount < 1) continue;
    GameObject* object =
        FetterWidgets::CopyEntry(propertySource, mPropertyPanel.Get(), "Property-" + std::to_string(c));
    if (!object) break;
    mProperties.push_back(std::make_unique<PropertyEntry>(object, fetter, c));
  }

  const auto* group = LocalPlayer::GetFetterGroup(fetter->mKind);
  for (int16_t i = 0; i < static_cast<int16_t>(PawnFetterTable::kMembers); ++i) {
    // Slots without a hero kind are skipped, so an entry's place in the list can differ from its
    // slot. Entries are therefore matched by slot() and not by index.
    if (fetter->mPawnKind[static_cast<size_t>(i)] < 1) continue;
    // Without a group the member is null, which the slot entry shows as empty.
    const DataStructure::FetterBaseInstance* member = group ? &group->mPawn[static_cast<size_t>(i)] : nullptr;
    const bool filled = member && member->mPawnKind > 0;
    if (GameObject* object =
            FetterWidgets::CopyEntry(mFodderTemplate.Get(), mFodderArea.Get(), "Slot-" + std::to_string(i))) {
      mFodders.push_back(std::make_unique<FodderEntry>(*this, object, i));
      // The slot is filled here because its member record is at hand. The steps and portraits read
      // what they need themselves and are refreshed after the loop.
      mFodders.back()->Refresh(member);
    }
    if (GameObject* object = FetterWidgets::CopyEntry(mPortraitTemplate.Get(), mPortraitFrame.Get(),
                                                      "Portrait-Slot" + std::to_string(i))) {
      // The portraits of filled slots start in colour, those of empty slots grey.
      mPortraits.push_back(std::make_unique<PortraitEntry>(*this, object, fetter, i, filled));
    }
  }

  // A tap on a portrait switches this panel off, so it has to be switched on again.
  SetActive(mPropertyPanel.Get(), true);
  SetActive(mFodderArea.Get(), true);
  for (const auto& entry : mProperties) entry->Refresh();
  // Each active portrait moves to the front in turn, so the last one ends on top: with slots 0 and
  // 2 filled, slot 2 lies over slot 0.
  RefreshPortraits();
  SetActive(mFrameInfo.Get(), true);
}

void UISystemPawnFetterSetting::RefreshPortraits() {
  for (const auto& entry : mPortraits) entry->Refresh();
}

// The slot bubbles ask this. It compares own heroes first and lent ones second with the slot's
// present member, and a slot outside 0 to 2 gives false.
bool UISystemPawnFetterSetting::CheckBetter(int32_t slot) const {
  if (slot < 0 || slot > 2 || !mSelectedData) return false;
  const auto* group = GroupOf(mSelectedData.get());
  return LocalPlayer::HasBetterFetterPawn(mSelectedData.get(), slot, group) ||
         LocalPawnAid::HasBetterFetterPawn(mSelectedData.get(), slot, group);
}

// Makes the tapped portrait the only coloured one, filled slot or not, and shows that hero's name
// and description in place of the bonus steps.
void UISystemPawnFetterSetting::OnTapPortrait(int16_t slot) {
  const PortraitEntry* tapped = nullptr;
  for (const auto& entry : mPortraits) {
    entry->mActive = entry->pawnSlot() == slot;
    if (entry->mActive) tapped = entry.get();
  }
  RefreshPortraits();
  if (!tapped || !tapped->pawn()) return;
  const int32_t kind = tapped->pawn()->kind();
  const auto row = PawnTable::Get(kind);
  // A hero missing from the table clears the caption, so the name of the one tapped before does
  // not stay. The description below works the same way.
  if (Text* caption = mCaption.Get()) caption->SetText(row ? Localization::Get(row->mNameID) : std::string());
  const auto handbook = PawnHandbookTable::Get(kind);
  if (Text* desc = mPawnDesc.Get()) {
    desc->SetText(handbook ? Localization::Get(handbook->mDescLangId) : std::string());
    desc->gameObject().SetActive(true);
  }
  SetActive(mDescPanel.Get(), true);
  // The trigger comes after the panel has been switched on, since an animator on an inactive
  // object does not play.
  if (Animator* animator = mDescAnimator.Get()) animator->SetTrigger("TransitionIn");
  // Just the first tap finds the bonus panel open. Later taps change the text and skip this step.
  if (GameObject* panel = mPropertyPanel.Get(); panel && panel->activeSelf()) {
    if (Animator* animator = mPropertyAnimator.Get()) animator->SetTrigger("TransitionOut");
    panel->SetActive(false);
  }
}

// Orders the picker's list: a negative result puts a first. Higher rarity leads, then higher
// level, so rarity 5 at level 10 comes before rarity 4 at level 60. Null heroes go last, and two
// nulls are equal.
int UISystemPawnFetterSetting::FetterPawnComparer(const PawnPtr& a, const PawnPtr& b) {
  if (!a || !b) return a ? -1 : (b ? 1 : 0);
  if (a->rarity() != b->rarity()) return a->rarity() > b->rarity() ? -1 : 1;
  if (a->level() != b->level()) return a->level() > b->level() ? -1 : 1;
  return 0;
}

void UISystemPawnFetterSetting::OnTapFodder(int16_t slot) {
  if (closing() || slot < 0 || slot > 2 || !mSelectedData) return;
  // The picker's callback receives just the chosen heroes, so the slot is kept here for the
  // request.
  mSelectedSlot = slot;
  // Holds the slot's present member, so that the picker opens with it chosen, or stays empty for
  // an empty slot.
  std::vector<PawnPtr> preselected;
  for (const auto& entry : mFodders)
    if (entry->slot() == slot && entry->pawn()) preselected.push_back(entry->pawn());
  // A slot takes one hero kind, and the filter below offers no other.
  const int32_t kind = mSelectedData->mPawnKind[static_cast<size_t>(slot)];
  Ref<UISystemPawnFetterSetting> self(this);
  UISystemPawnSelector* picker = UISystemPawnSelector::Show(
      PawnSelectMode::AidPawn,
      [self](const std::vector<PawnPtr>& picked) {
        if (UISystemPawnFetterSetting* screen = self.Get()) screen->PawnSelectorCallback(picked);
      },
      [kind](const PawnPtr& pawn) { return pawn && pawn->data() && pawn->data()->mKind == kind; }, 1, preselected);
  if (!picker) return;
  // Accepts each choice without a reason text, since the filter has already narrowed the list to
  // the right kind.
  picker->SetValidationFunction([](const auto&, const auto&, std::string& reason) {
    reason.clear();
    return true;
  });
  picker->SetComparerFunction(&UISystemPawnFetterSetting::FetterPawnComparer);
}

// The aid id's low half tells a lent hero from an own one; the server checks the choice.
void UISystemPawnFetterSetting::PawnSelectorCallback(const std::vector<PawnPtr>& selection) {
  // An empty choice sends nothing, so the slot keeps its member.
  if (closing() || selection.empty() || !selection.front() || !mSelectedData) return;
  const PawnPtr& hero = selection.front();
  const int64_t aidID = hero->aidID();
  // For player 7 an aid id of 0x100000009 has owner 9 and goes out as a lent hero by aid id. An
  // aid id of 0, or one whose low half is 7, goes out as an own hero by hero id.
  if (aidID != 0 && OwnerOf(aidID) != LocalPlayer::guid())
    ServerRequest::PawnFetterOtherUpdate(mSelectedData->mKind, mSelectedSlot, aidID);
  else ServerRequest::PawnFetterOwnerUpdate(mSelectedData->mKind, mSelectedSlot, hero->id());
}

void UISystemPawnFetterSetting::HandlePawnFetterOwnerUpdate(NetReader& reader) { HandleUpdateResult(reader.ReadI16()); }
void UISystemPawnFetterSetting::HandlePawnFetterOtherUpdate(NetReader& reader) { HandleUpdateResult(reader.ReadI16()); }

// A result of 0 means the change was accepted, and the rebuild follows after kRefreshDelay.
// Another value is shown as a refusal, and the screen stays as it was.
void UISystemPawnFetterSetting::HandleUpdateResult(int16_t result) {
  if (result == 0) {
    TimerEvents::Add(kRefreshDelay, TimerEvents::Callback(this, &UISystemPawnFetterSetting::Refresh), false);
    return;
  }
  FetterWidgets::ShowRefusal(result);
}

void UISystemPawnFetterSetting::OnButtonClose() {
  // Keeps a second tap during the linger from loading the list screen twice.
  if (closing()) return;
  UISystemPawnFetter::Show();
  Close(kCloseLinger);
}

void UISystemPawnFetterSetting::OnDestroy() {
  // A setting screen reopened while this one still lingered holds the hook by now.
  if (mRedrawOwner == this) {
    // Clears the hook so that LocalPlayer does not keep a callback for a screen that is gone.
    LocalPlayer::SetFetterScreenRedraw(nullptr);
    mRedrawOwner = nullptr;
  }
  // The base class's own teardown runs whether or not this screen held the hook.
  UISystem::OnDestroy();
}
