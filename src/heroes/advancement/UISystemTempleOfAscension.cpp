/*
 * Runs the screen on which the player picks a primary hero, fills its slots with fodder heroes and
 * asks for a merge or, from kOverLimitRarity up, an over-limit step. RefreshPawnList builds the
 * grid from the local roster; a tap goes through PawnEntry::OnTapped to OnPawnTapped, which
 * changes the primary or mFodders, and RefreshPawnStatus then derives marks and buttons from that
 * state. mFodders, mFodderFilters and mFodderEntrys are matched by slot index, with mFodderNumber
 * as the number of places in use. The step buttons just open the confirm panel; the server's
 * replies end in HandleStepReply, which shows the result.
 */
#include "heroes/advancement/UISystemTempleOfAscension.h"

#include <algorithm>

#include "battle/presentation/PedestalModel.h"
#include "core/ABM.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/PawnFilterTabs.h"
#include "heroes/advancement/AdvancementLabels.h"
#include "heroes/advancement/UIModuleMergeConfirm.h"
#include "heroes/advancement/UIModuleMergeResult.h"
#include "heroes/advancement/UISystemPawnBatchMergeConfirm.h"
#include "model/LoadoutView.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/StackedItemHelper.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GameObjectLayers.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/RenderTexture.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/MerchInfo.h"
#include "tables/MerchType.h"
#include "tables/OverLimitTable.h"
#include "tables/PawnFilter.h"
#include "tables/PawnMergeTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/NavigationTray.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIRenderTextureView.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

constexpr const char* kShortFormat = "N0";
constexpr const char* kMarkTemplates[3] = {"MergeableTemplate", "SelectedTemplate", "InvalidTemplate"};

// The callers here ask for Money0 and Money1, so the second lookup argument, which
// OnButtonOverLimit fills from a cost's mData0, is fixed at 0.
int64_t Held(MerchType type) { return UIHelper::GetResourceInStockNumber(type, 0); }

// With moneyIndex 1 the piece is the sprite tag money_1, then the held amount, a slash and the
// price. MarkShortfall gets the raw numbers as well, because the shortened text can't be compared.
std::string CostPiece(int32_t moneyIndex, int64_t held, int64_t price) {
  const std::string have =
      AdvancementLabels::MarkShortfall(StringHelper::ShortHandDigit(held, kShortFormat), held, price);
  return TextFormat::Format("<sprite name=\"money_{0}\"> {1}/{2}", moneyIndex, have,
                            StringHelper::ShortHandDigit(price, kShortFormat));
}

}  // namespace

// ---- Grid entry -------------------------------------------------------------------------

UISystemTempleOfAscension::PawnEntry::PawnEntry(UISystemTempleOfAscension& owner, GameObject& object)
    : mOwner(&owner), mObject(&object), mFiller(std::make_unique<UIInfoFiller::Pawn>(&object, true, true, false)) {
  // The tap finds its entry through the screen, so a tap that lands after the entry was
  // dropped (its object is destroyed at the end of the frame) finds none.
  if (Button* button = object.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(&owner), [owner = &owner, target = Ref<GameObject>(&object)] {
      // The null test comes first because a missing entry object and a missing target would
      // otherwise compare equal, and the tap would go to the wrong entry.
      for (const auto& entry : owner->mPawnEntrys)
        if (entry->object() && entry->object() == target.Get()) return entry->OnTapped();
    });
}

// Defined here, where UIInfoFiller::Pawn is a complete type, as destroying the unique_ptr mFiller
// requires.
UISystemTempleOfAscension::PawnEntry::~PawnEntry() = default;

UIModuleMergeConfirm* UISystemTempleOfAscension::mergeConfirm() const { return mMergeConfirm.Get(); }
UIModuleMergeResult* UISystemTempleOfAscension::mergeResult() const { return mMergeResult.Get(); }
const UIRuntimeSpriteHolder* UISystemTempleOfAscension::sprites() const { return runtimeSprites.Get(); }

// Entries are reused from one roster refresh to the next, so this may replace a different hero.
// Without a sprite holder the hero is still stored, but the picture is not redrawn.
void UISystemTempleOfAscension::PawnEntry::SetPawn(const PawnPtr& pawn) {
  mPawn = pawn;
  if (const UIRuntimeSpriteHolder* sprites = mOwner->sprites()) mFiller->Refresh(pawn, *sprites);
}

// The index is a place in kMarkTemplates and mMarks alike: 0 mergeable, 1 selected, 2 invalid.
// Switching off a mark that was never made does nothing, so SetState can set all three without
// creating objects.
void UISystemTempleOfAscension::PawnEntry::ShowMark(int index, bool on) {
  GameObject* mark = mMarks[index].Get();
  if (!mark && on) {
    // Each mark is made the first time a state needs it, from the grid's template.
    GameObject* content = mOwner->mContent.Get();
    GameObject* source = content ? content->Find(kMarkTemplates[index]) : nullptr;
    GameObject* object = mObject.Get();
    if (!source || !object) return;
    mark = Instantiate(*source, object);
    if (!mark) return;
    mark->SetName(kMarkTemplates[index]);
    if (RectTransform* rect = mark->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
    mMarks[index] = Ref<GameObject>(mark);
  }
  if (mark) mark->SetActive(on);
}

// The marks exclude one another because they are all derived from one state. InvalideFodder shows
// the invalid mark just when banInvalid is set, which RefreshPawnStatus does once a primary is
// chosen; before that such a hero stays unmarked.
void UISystemTempleOfAscension::PawnEntry::SetState(PawnState state, bool banInvalid) {
  State = state;
  BanInvalid = banInvalid;
  ShowMark(0, state == PawnState::Valide || state == PawnState::Mergeable);
  ShowMark(1, state == PawnState::Selected);
  ShowMark(2, state == PawnState::CantMergeAnyMore || (state == PawnState::InvalideFodder && banInvalid));
}

void UISystemTempleOfAscension::PawnEntry::OnTapped() {
  // With banInvalid false the same state lets the tap through: a hero that has a next step but
  // can't take it yet may still be picked as primary to see what it needs.
  if (State == PawnState::InvalideFodder && BanInvalid) return;
  // RefreshPawnStatus gives this state just while no primary is chosen, so the message answers an
  // attempt to pick a finished hero as primary.
  if (State == PawnState::CantMergeAnyMore) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("temple_ascension_reach_max")))
      box->SetButtonLayout(1);
    return;
  }
  mOwner->OnPawnTapped(*this);
}

// ---- Fodder slot ------------------------------------------------------------------------

UISystemTempleOfAscension::FodderEntry::FodderEntry(UISystemTempleOfAscension& owner, GameObject& object)
    : mOwner(&owner), mObject(&object), mFiller(std::make_unique<UIInfoFiller::Pawn>(&object, true, false, false)) {
  // Finds the slot by its object at tap time, as the grid entries do, because SetPrimaryPawn can
  // remove slots after their listeners were added.
  if (Button* button = object.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(&owner), [owner = &owner, target = Ref<GameObject>(&object)] {
      for (const auto& slot : owner->mFodderEntrys)
        if (slot->object() && slot->object() == target.Get()) return owner->OnFodderClick(*slot);
    });
}

UISystemTempleOfAscension::FodderEntry::~FodderEntry() = default;

// Changes the slot's view alone; the caller must keep the matching place in mFodders in step. A
// null hero draws the slot empty.
void UISystemTempleOfAscension::FodderEntry::Show(const PawnPtr& pawn) {
  Pawn = pawn;
  if (const UIRuntimeSpriteHolder* sprites = mOwner->sprites()) mFiller->Refresh(pawn, *sprites);
}

// Drops the hero this view remembers and draws what the filter asks for instead. The place in
// mFodders is not touched, so callers reset it themselves.
void UISystemTempleOfAscension::FodderEntry::ShowRequirement(const PawnFilter* filter) {
  Pawn.reset();
  if (const UIRuntimeSpriteHolder* sprites = mOwner->sprites()) mFiller->RefreshRequirement(filter, *sprites);
}

void UISystemTempleOfAscension::FodderEntry::Clear() { Show(nullptr); }

// ---- Registration and opening -----------------------------------------------------------

UISystemTempleOfAscension::UISystemTempleOfAscension() = default;

UISystemTempleOfAscension::~UISystemTempleOfAscension() = default;

// The screen takes no input from its opener: the registered show function ignores its arguments
// and loads the scene.
void UISystemTempleOfAscension::Register() {
  auto r = ComponentRegistry::Register<UISystemTempleOfAscension>("UISystemTempleOfAscension");
  UISystem::AddProperties(r).Property("runtimeSprites", &UISystemTempleOfAscension::runtimeSprites);
  RegisteredScreen::RegisterShow("UISystemTempleOfAscension", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemTempleOfAscension::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// ---- Rules ------------------------------------------------------------------------------

bool UISystemTempleOfAscension::HasNextStep(const Wrapper::Pawn& pawn) {
  // Below kOverLimitRarity the step is the merge row for the hero's kind and current rarity. From
  // there on it is the over-limit row one above the current level: a hero at level 2 looks for row
  // 3, and a missing row means it is finished. Fodder and funds play no part.
  if (pawn.rarity() >= kOverLimitRarity) return OverLimitTable::Get(pawn.kind(), pawn.limitBreakLevel() + 1) != nullptr;
  return PawnMergeTable::Get(pawn.kind(), pawn.rarity()) != nullptr;
}

// Orders mergeable heroes first, then by level, rarity and kind, each descending. It reads
// mMergeablePawns, which must be filled before the sort. Heroes equal in all of these compare
// false both ways, so stable_sort keeps their roster order.
bool UISystemTempleOfAscension::Comparer(const PawnPtr& x, const PawnPtr& y) const {
  const bool mx = mMergeablePawns.contains(x->id()), my = mMergeablePawns.contains(y->id());
  if (mx != my) return mx;
  if (x->level() != y->level()) return x->level() > y->level();
  if (x->rarity() != y->rarity()) return x->rarity() > y->rarity();
  const int32_t kx = x->data() ? x->data()->mKind : 0, ky = y->data() ? y->data()->mKind : 0;
  return kx > ky;
}

// A filter value of 0 lets all heroes through. A hero without a table row counts as weapon 0 and
// faction 0, so it shows only while both filters are at 0.
bool UISystemTempleOfAscension::PawnFilterCheck(const Wrapper::Pawn& pawn) const {
  const auto& row = pawn.data();
  const int32_t weapon = row ? row->mLockWeaponType : 0;
  const int32_t faction = row ? static_cast<int32_t>(row->mFaction) : 0;
  return (mFilterWeapon == 0 || mFilterWeapon == weapon) && (mFilterFaction == 0 || mFilterFaction == faction);
}

// Returns a pointer into mFodderFilters, or null when the index is out of range. SetPrimaryPawn
// reassigns that vector, so the pointer must not be kept past the current use.
const std::shared_ptr<PawnFilter>* UISystemTempleOfAscension::FilterAt(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= mFodderFilters.size()) return nullptr;
  return &mFodderFilters[static_cast<size_t>(index)];
}

// A slot passes when it holds a hero that its filter accepts; a missing filter accepts any.
bool UISystemTempleOfAscension::SlotPasses(int32_t index) const {
  // An index beyond mFodders fails instead of being skipped, so a step that needs more places than
  // exist can't count as filled.
  if (index < 0 || static_cast<size_t>(index) >= mFodders.size()) return false;
  const PawnPtr& fodder = mFodders[static_cast<size_t>(index)];
  if (!fodder) return false;
  const std::shared_ptr<PawnFilter>* filter = FilterAt(index);
  return PawnHelper::FilterCheck(fodder.get(), filter ? filter->get() : nullptr);
}

// ---- Creation ---------------------------------------------------------------------------

Button* UISystemTempleOfAscension::Bind(const char* path, void (UISystemTempleOfAscension::*handler)()) {
  return ButtonBinding::Bind(*this, &gameObject(), path, handler, "UISystemTempleOfAscension");
}

// Adds a slot view and an empty place in mFodders together. The early returns add neither, which
// keeps the two lists the same length.
void UISystemTempleOfAscension::AddFodderSlot() {
  GameObject* source = mSlotTemplate.Get();
  GameObject* layout = mCombine.Get();
  if (!source || !layout) return;
  GameObject* object = Instantiate(*source, layout);
  if (!object) return;
  object->SetName(TextFormat::Format("Slot{0}", mFodderEntrys.size()));
  object->SetActive(true);
  mFodderEntrys.push_back(std::make_unique<FodderEntry>(*this, *object));
  // Taken after the push, so the third slot gets index 2. This index, not the object's name, ties
  // the view to its place in mFodders.
  mFodderEntrys.back()->Index = static_cast<int32_t>(mFodderEntrys.size() - 1);
  mFodderEntrys.back()->Clear();
  mFodders.emplace_back();
}

void UISystemTempleOfAscension::Init() {
  GameObject& root = gameObject();
  mContent = Ref<GameObject>(root.Find("Content/Scroll/Viewport/Content"));
  mEntryTemplate = Ref<GameObject>(mContent ? mContent->Find("Template") : nullptr);
  // The template sits in the same content object as the entries, so it is switched off to keep it
  // from showing as a hero.
  if (GameObject* entry = mEntryTemplate.Get()) entry->SetActive(false);
  for (const char* name : kMarkTemplates)
    if (GameObject* mark = mContent ? mContent->Find(name) : nullptr) mark->SetActive(false);
  if (!mEntryTemplate) Log::Error("UISystemTempleOfAscension: no entry template");

  mCombine = Ref<GameObject>(root.Find("Combine"));
  mSlotTemplate = Ref<GameObject>(root.Find("Combine/Template"));
  if (GameObject* slot = mSlotTemplate.Get()) slot->SetActive(false);
  if (GameObject* primary = root.Find("Combine/Primary")) {
    mPrimaryFiller = std::make_unique<UIInfoFiller::Pawn>(primary, true, false, false);
    if (Button* button = primary->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonPrimary(); });
  }
  mPrimaryFillableObject = Ref<GameObject>(root.Find("PrimaryFillable"));
  if (GameObject* fillable = mPrimaryFillableObject.Get())
    mPrimaryFillable = std::make_unique<UIInfoFiller::Pawn>(fillable, false, false, false);
  if (mPrimaryFiller) mPrimaryFiller->Refresh(nullptr, *runtimeSprites.Get());
  // The default slots exist before any hero is picked; SetPrimaryPawn later adds or removes slots
  // to match the step's own count.
  for (int32_t i = 0; i < mDefaultFodderNum; ++i) AddFodderSlot();

  mCost = Ref<GameObject>(root.Find("Cost"));
  mCostValue = Ref<Text>(root.GetComponentAt<Text>("Cost/Value"));
  if (GameObject* cost = mCost.Get()) cost->SetActive(false);

  (void)Bind("ButtonBack", &UISystemTempleOfAscension::OnButtonBack);
  (void)Bind("ButtonExplain", &UISystemTempleOfAscension::OnButtonExplain);
  // The step, batch and preview buttons are kept because later refreshes switch their visibility
  // or interactability; back and explain are just bound.
  mButtonMerge = Bind("ButtonMerge", &UISystemTempleOfAscension::OnButtonMerge);
  mButtonOverLimit = Bind("ButtonOverLimit", &UISystemTempleOfAscension::OnButtonOverLimit);
  mButtonBatchMerge = Bind("ButtonBatchMerge", &UISystemTempleOfAscension::OnButtonBatchMerge);
  mButtonPreview = Bind("ButtonPawnMergePreview", &UISystemTempleOfAscension::OnButtonPawnMergePreview);
  if (Button* preview = mButtonPreview.Get()) preview->gameObject().SetActive(false);

  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Header/Title", "temple_ascension_title");
  label("ButtonMerge/Label", "temple_ascension_button_merge");
  label("ButtonOverLimit/Label", "temple_ascension_button_overlimit");
  label("ButtonBatchMerge/Label", "temple_ascension_button_batch");
  label("ButtonPawnMergePreview/Label", "temple_ascension_button_preview");
  label("Combine/Hint", "temple_ascension_fodder_hint");
  label("Background/Panel/Placeholder", "temple_ascension_pick_hero");
  mPlaceholder = Ref<GameObject>(root.Find("Background/Panel/Placeholder"));

  // The tab index is used directly as the weapon type. A negative index becomes 0, which
  // PawnFilterCheck takes as no filter. Changing a tab only shows or hides entries: the chosen
  // primary and fodder stay, even when their entries are hidden.
  mWeaponFilter = PawnFilterTabs::BindClassFilter(root, "Content/WeaponFilter", *this, [this](int index) {
    mFilterWeapon = std::max(index, 0);
    ApplyFilter();
  });
  mFactionFilter = PawnFilterTabs::BindFactionFilter(root, "Content/FactionFilter", *this, [this](int index) {
    mFilterFaction = std::max(index, 0);
    ApplyFilter();
  });

  mMergeConfirm = Ref<UIModuleMergeConfirm>(root.GetComponentAt<UIModuleMergeConfirm>("MergeConfirm"));
  mMergeResult = Ref<UIModuleMergeResult>(root.GetComponentAt<UIModuleMergeResult>("MergeSuccess"));
  if (UIModuleMergeConfirm* confirm = mMergeConfirm.Get()) confirm->gameObject().SetActive(false);
  if (UIModuleMergeResult* result = mMergeResult.Get()) result->gameObject().SetActive(false);
  mPortraitsViewer = Ref<RawImage>(root.GetComponentAt<RawImage>("Background/PortraitsViewer"));

  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::PawnMerge, this, &UISystemTempleOfAscension::HandlePawnMerge);
  world.Subscribe(PlayerMessage::PawnOverLimit, this, &UISystemTempleOfAscension::HandlePawnOverLimit);
}

void UISystemTempleOfAscension::PostInit() {
  if (std::shared_ptr<const Template> rig = Resources::Load(kPortraitsResource)) {
    if (GameObject* portraits = Instantiate(rig)) {
      portraits->SetActive(true);
      mPortraitsRoot = Ref<GameObject>(portraits);
      RawImage* viewer = mPortraitsViewer.Get();
      Camera* camera = portraits->GetComponentInChildren<Camera>(true);
      // Attached when both the rig's camera and the screen's image are found; otherwise the screen
      // works on without the portrait view.
      if (viewer && camera) mRenderTarget = UIRenderTextureView::Attach(*camera, *viewer, 16, "TemplePortraits");
    }
  } else {
    Log::Warning("UISystemTempleOfAscension: no portraits rig {0}", kPortraitsResource);
  }
  if (UIModuleTabBar* tabs = mWeaponFilter.Get()) tabs->SetTab(mFilterWeapon);
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) tabs->SetTab(mFilterFaction);
  RefreshPawnList();
  // The slots and the primary's panel stay hidden until SetPrimaryPawn receives a hero and
  // switches them on.
  if (GameObject* combine = mCombine.Get()) combine->SetActive(false);
  if (GameObject* fillable = mPrimaryFillableObject.Get()) fillable->SetActive(false);
}

// The hero model is instantiated under the rig's pedestal, so it goes with the rig and needs no
// destroy of its own; its reference is just dropped.
void UISystemTempleOfAscension::Clear() {
  mPawnModel = Ref<GameObject>();
  if (GameObject* portraits = mPortraitsRoot.Get()) Object::Destroy(portraits);
  mPortraitsRoot = Ref<GameObject>();
}

// ---- Grid -------------------------------------------------------------------------------

void UISystemTempleOfAscension::RefreshPawnList() {
  // The order of steps matters: the roster copy feeds the mergeable set, the set feeds the sort,
  // and the sorted list is then handed to the entries before filter and marks are applied. The
  // local copy is sorted, so the player's own list keeps its order.
  mPawnList.clear();
  for (const PawnPtr& pawn : LocalPlayer::pawns())
    if (pawn) mPawnList.push_back(pawn);
  mMergeablePawns.clear();
  // Either kind of step puts a hero in the set, so the grid lists merge and over-limit candidates
  // together at the top.
  for (const PawnPtr& pawn : mPawnList)
    if (PawnHelper::IsMergeable(pawn.get()) || PawnHelper::CanOverLimit(pawn.get())) mMergeablePawns.insert(pawn->id());
  std::stable_sort(mPawnList.begin(), mPawnList.end(),
                   [this](const PawnPtr& x, const PawnPtr& y) { return Comparer(x, y); });

  GameObject* source = mEntryTemplate.Get();
  GameObject* content = mContent.Get();
  // Entries are reused, and just the difference is created: 30 entries for 32 heroes makes two
  // more. A failed Instantiate ends the loop, leaving fewer entries than heroes.
  while (source && content && mPawnEntrys.size() < mPawnList.size()) {
    GameObject* object = Instantiate(*source, content);
    if (!object) break;
    object->SetName(TextFormat::Format("Entry{0}", mPawnEntrys.size()));
    object->SetActive(true);
    mPawnEntrys.push_back(std::make_unique<PawnEntry>(*this, *object));
  }
  // Surplus entries go from the front.
  while (mPawnEntrys.size() > mPawnList.size()) {
    if (GameObject* object = mPawnEntrys.front()->object()) Object::Destroy(object);
    mPawnEntrys.erase(mPawnEntrys.begin());
  }
  // The smaller size guards against entries that could not be made. Each remaining entry receives
  // its hero anew, so it doesn't matter which entries were removed above.
  const size_t shown = std::min(mPawnEntrys.size(), mPawnList.size());
  for (size_t i = 0; i < shown; ++i) mPawnEntrys[i]->SetPawn(mPawnList[i]);

  // The batch proposals depend on the roster, so they are recomputed with it; OnButtonBatchMerge
  // later passes on this stored list.
  mCombines = PawnHelper::GetBatchMergeList();
  if (Button* batch = mButtonBatchMerge.Get()) batch->SetInteractable(!mCombines.empty());
  ApplyFilter();
  RefreshPawnStatus();
}

// Visibility is the filter's alone, while marks belong to RefreshPawnStatus, so either can run
// without disturbing the other. An entry without a hero is hidden.
void UISystemTempleOfAscension::ApplyFilter() {
  for (const auto& entry : mPawnEntrys)
    if (GameObject* object = entry->object()) object->SetActive(entry->pawn() && PawnFilterCheck(*entry->pawn()));
}

// Recomputes each entry's state from mPrimaryPawn, mFodders and the filters, then the buttons.
// OnPawnTapped trusts the stored state, so changes to the primary or the fodder must be followed
// by this call.
void UISystemTempleOfAscension::RefreshPawnStatus() {
  const Wrapper::Pawn* primary = mPrimaryPawn.get();
  for (const auto& entry : mPawnEntrys) {
    const PawnPtr& h = entry->pawn();
    if (!h) continue;
    if (!primary) {
      // Without a primary, a hero that can step now is Mergeable, one that has a next row but
      // can't take it yet is InvalideFodder, and one with no further row is CantMergeAnyMore.
      const PawnState state = mMergeablePawns.contains(h->id()) ? PawnState::Mergeable
                              : HasNextStep(*h)                 ? PawnState::InvalideFodder
                                                                : PawnState::CantMergeAnyMore;
      entry->SetState(state, false);
      continue;
    }
    // This default also covers the primary itself and a step without fodder. With banInvalid set
    // below, such heroes are marked and their taps ignored.
    PawnState state = PawnState::InvalideFodder;
    if (h->id() != primary->id() && mFodderNumber >= 1) {
      // Tested before the free slots, because a chosen hero may also suit another empty slot and
      // must still read as Selected so that a tap takes it back.
      const bool selected = std::ranges::any_of(mFodders, [&](const PawnPtr& f) { return f && f->id() == h->id(); });
      if (selected) {
        state = PawnState::Selected;
      } else {
        for (int32_t i = 0; i < mFodderNumber && static_cast<size_t>(i) < mFodders.size(); ++i) {
          const std::shared_ptr<PawnFilter>* filter = FilterAt(i);
          // One free slot that accepts the hero is enough. With slot 0 filled and slot 1 empty, a
          // hero suited to slot 1 is Valide, while one suited only to slot 0 is InvalideFodder
          // until that slot is freed.
          if (!mFodders[static_cast<size_t>(i)] && PawnHelper::FilterCheck(h.get(), filter ? filter->get() : nullptr)) {
            state = PawnState::Valide;
            break;
          }
        }
      }
    }
    entry->SetState(state, true);
  }
  RefreshButtons();
}

void UISystemTempleOfAscension::RefreshButtons() {
  mMergeable = mPrimaryPawn != nullptr;
  // Stops at the first slot that fails. A step with no fodder leaves the flag true, so funds alone
  // then decide.
  for (int32_t i = 0; mMergeable && i < mFodderNumber; ++i) mMergeable = SlotPasses(i);

  bool shortOfFunds = false;
  // Only the two money types disable the button here; OnButtonOverLimit tests the full cost list
  // on the press. Holding exactly the price is enough: 800 held against 800 passes, 799 does not.
  if (mPrimaryPawn && mIsOverLimit) {
    for (const std::shared_ptr<MerchInfo>& cost : mOverLimitCosts)
      if (cost && (cost->mType == MerchType::Money0 || cost->mType == MerchType::Money1) &&
          cost->mData1 > Held(cost->mType))
        shortOfFunds = true;
  } else if (mPrimaryPawn) {
    shortOfFunds = Held(MerchType::Money0) < mMoneyPrice;
  }
  const bool ready = mMergeable && !shortOfFunds;
  // One of the two step buttons is visible at a time. With no primary mIsOverLimit is false, so
  // the merge button shows, disabled.
  if (Button* over = mButtonOverLimit.Get()) {
    over->gameObject().SetActive(mIsOverLimit);
    over->SetInteractable(ready);
  }
  if (Button* merge = mButtonMerge.Get()) {
    merge->gameObject().SetActive(!mIsOverLimit);
    merge->SetInteractable(ready);
  }
}

// ---- Taps -------------------------------------------------------------------------------

void UISystemTempleOfAscension::OnPawnTapped(PawnEntry& entry) {
  const PawnPtr pawn = entry.pawn();
  if (!pawn) return;
  // The first hero tapped becomes the primary. After that the entry's state decides: a selected
  // hero is taken back out, an acceptable one goes into a slot.
  if (!mPrimaryPawn) {
    SetPrimaryPawn(pawn);
  } else if (entry.State == PawnState::InvalideFodder) {
    return;
  } else if (entry.State == PawnState::Selected) {
    for (const auto& slot : mFodderEntrys) {
      if (slot->Index < 0 || static_cast<size_t>(slot->Index) >= mFodders.size()) continue;
      PawnPtr& held = mFodders[static_cast<size_t>(slot->Index)];
      // Matched by id, so the hero is found even if the slot holds another object for it. The slot
      // returns to showing its requirement, and its place in mFodders is freed with it.
      if (held && held->id() == pawn->id()) {
        const std::shared_ptr<PawnFilter>* filter = FilterAt(slot->Index);
        slot->ShowRequirement(filter ? filter->get() : nullptr);
        held.reset();
        break;
      }
    }
  } else {
    // Takes the first free slot whose filter accepts the hero, not simply the first free one. If
    // slot 0 is free but rejects it and slot 1 accepts, the hero goes to slot 1.
    for (int32_t i = 0; i < mFodderNumber && static_cast<size_t>(i) < mFodders.size(); ++i) {
      const std::shared_ptr<PawnFilter>* filter = FilterAt(i);
      if (mFodders[static_cast<size_t>(i)] || !PawnHelper::FilterCheck(pawn.get(), filter ? filter->get() : nullptr))
        continue;
      mFodders[static_cast<size_t>(i)] = pawn;
      if (static_cast<size_t>(i) < mFodderEntrys.size()) mFodderEntrys[static_cast<size_t>(i)]->Show(pawn);
      break;
    }
  }
  RefreshPawnStatus();
}

void UISystemTempleOfAscension::OnFodderClick(FodderEntry& slot) {
  if (slot.Index < 0 || static_cast<size_t>(slot.Index) >= mFodders.size()) return;
  PawnPtr& held = mFodders[static_cast<size_t>(slot.Index)];
  if (!held) return;
  held.reset();
  const std::shared_ptr<PawnFilter>* filter = FilterAt(slot.Index);
  // A step with filters shows what the slot needs again; without filters there is nothing to show,
  // so the slot is drawn empty.
  if (mHasFilters) slot.ShowRequirement(filter ? filter->get() : nullptr);
  else slot.Clear();
  RefreshPawnStatus();
}

void UISystemTempleOfAscension::OnButtonPrimary() {
  // Tapping the primary gives up the whole choice, fodder included, because the slots belong to
  // that hero's step.
  if (mPrimaryPawn) SetPrimaryPawn(nullptr);
  RefreshPawnStatus();
}

// Switches the screen to the hero's next step, or back to the empty state for null. It sets up
// slots, cost and model but not the marks or buttons, so callers follow it with RefreshPawnStatus.
void UISystemTempleOfAscension::SetPrimaryPawn(const PawnPtr& pawn) {
  mPrimaryPawn = pawn;
  mIsOverLimit = false;
  if (GameObject* placeholder = mPlaceholder.Get()) placeholder->SetActive(!pawn);
  if (!pawn) {
    if (GameObject* combine = mCombine.Get()) combine->SetActive(false);
    if (GameObject* fillable = mPrimaryFillableObject.Get()) fillable->SetActive(false);
    if (mPrimaryFiller && runtimeSprites) mPrimaryFiller->Refresh(nullptr, *runtimeSprites.Get());
    // Empties views and places but leaves mFodderNumber and mFodderFilters as they are;
    // RefreshPawnStatus and RefreshButtons don't use them while there is no primary.
    for (size_t i = 0; i < mFodderEntrys.size(); ++i) {
      mFodderEntrys[i]->Clear();
      if (i < mFodders.size()) mFodders[i].reset();
    }
    if (GameObject* cost = mCost.Get()) cost->SetActive(false);
    if (Button* preview = mButtonPreview.Get()) preview->gameObject().SetActive(false);
    mStepRow.reset();
    mOverLimitCosts.clear();
    mMoneyPrice = 0;
    // Besides removing the shown model, this raises the request serial, so a model still loading
    // for the old primary is dropped when it arrives.
    ShowPawnModel(nullptr);
    return;
  }
  if (GameObject* combine = mCombine.Get()) combine->SetActive(true);
  if (GameObject* fillable = mPrimaryFillableObject.Get()) fillable->SetActive(true);
  if (runtimeSprites) {
    if (mPrimaryFiller) mPrimaryFiller->Refresh(pawn, *runtimeSprites.Get());
    if (mPrimaryFillable) mPrimaryFillable->Refresh(pawn, *runtimeSprites.Get());
  }

  mHasFilters = false;
  mOverLimitCosts.clear();
  mMoneyPrice = 0;
  if (pawn->rarity() >= kOverLimitRarity) {
    mIsOverLimit = true;
    // Over-limit rows are keyed by the level to be reached: a hero at level 0 uses row 1.
    const std::shared_ptr<OverLimitTable::Data> row = OverLimitTable::Get(pawn->kind(), pawn->limitBreakLevel() + 1);
    mStepRow = row;
    if (row) {
      mOverLimitCosts = row->mMerches;
      // A row without fodder has no filter array and leaves the slots as they were.
      if (!row->mFilters.empty()) {
        mHasFilters = true;
        mFodderFilters = row->mFilters;
        // Limited to the filters present: a row asking for 3 fodder with 2 filters uses 2 slots.
        mFodderNumber = std::min<int32_t>(row->mFodderNumber, static_cast<int32_t>(row->mFilters.size()));
      } else {
        // With no places to fill, no hero can be chosen as fodder and the slot check passes at
        // once, leaving the cost as the sole condition.
        mFodderNumber = 0;
      }
    }
  } else {
    const std::shared_ptr<PawnMergeTable::Data> row = PawnMergeTable::Get(pawn->kind(), pawn->rarity());
    mStepRow = row;
    if (row) {
      mHasFilters = true;
      mFodderFilters.assign(row->mFoddersFilters.begin(), row->mFoddersFilters.end());
      // The count is read as written; only the filter places there are can hold fodder.
      mFodderNumber = std::clamp<int32_t>(row->mFoddersNum, 0, static_cast<int32_t>(row->mFoddersFilters.size()));
      mMoneyPrice = row->mMoneyPrice;
    }
  }

  if (mHasFilters) {
    while (static_cast<int32_t>(mFodderEntrys.size()) < mFodderNumber) AddFodderSlot();
    // Removes a view and its place in mFodders together from the same end, so the two lists stay
    // aligned.
    while (static_cast<int32_t>(mFodderEntrys.size()) > mFodderNumber) {
      if (GameObject* object = mFodderEntrys.front()->object()) Object::Destroy(object);
      mFodderEntrys.erase(mFodderEntrys.begin());
      if (!mFodders.empty()) mFodders.erase(mFodders.begin());
    }
    // Slots left after a removal from the front carry old indices: of 0, 1 and 2, the slots 1 and
    // 2 remain and must become 0 and 1. Taps find their place in mFodders by this index. The
    // places are emptied as well, since the filters have changed.
    for (int32_t i = 0; i < mFodderNumber; ++i) {
      FodderEntry& slot = *mFodderEntrys[static_cast<size_t>(i)];
      slot.Index = i;
      const std::shared_ptr<PawnFilter>* filter = FilterAt(i);
      slot.ShowRequirement(filter ? filter->get() : nullptr);
      mFodders[static_cast<size_t>(i)].reset();
    }
  }
  // Must follow the assignments above, because CostText reads mIsOverLimit, the over-limit costs
  // and the money price.
  RefreshCost();
  if (Button* preview = mButtonPreview.Get()) preview->gameObject().SetActive(pawn->rarity() < kOverLimitRarity);
  ShowPawnModel(pawn);
}

// An over-limit step costing both money types gives two pieces parted by a tab; costs of other
// types are left out of the text. A merge priced at 0 gives an empty string, which makes
// RefreshCost hide the cost panel. The confirm panel shows the same text.
std::string UISystemTempleOfAscension::CostText() const {
  std::string text;
  if (mIsOverLimit) {
    for (const std::shared_ptr<MerchInfo>& cost : mOverLimitCosts) {
      if (!cost || (cost->mType != MerchType::Money0 && cost->mType != MerchType::Money1)) continue;
      if (!text.empty()) text += '\t';
      text += CostPiece(cost->mType == MerchType::Money0 ? 0 : 1, Held(cost->mType), cost->mData1);
    }
  } else if (mMoneyPrice > 0) {
    text = CostPiece(0, Held(MerchType::Money0), mMoneyPrice);
  }
  return text;
}

void UISystemTempleOfAscension::RefreshCost() {
  const std::string text = CostText();
  if (Text* label = mCostValue.Get()) label->SetText(text);
  if (GameObject* cost = mCost.Get()) cost->SetActive(!text.empty());
}

void UISystemTempleOfAscension::OnButtonMerge() {
  if (!mPrimaryPawn || mIsOverLimit) return;
  // Checks the step afresh from the table instead of relying on the button's state, because stock
  // may have changed since the last refresh. An unmet condition ends the press silently.
  const auto row = PawnMergeTable::Get(mPrimaryPawn->kind(), mPrimaryPawn->rarity());
  if (!row) return;
  // The same clamp as in SetPrimaryPawn: with 3 filters, a count of 5 becomes 3 and a count of -1
  // becomes 0.
  const int32_t needed = std::clamp<int32_t>(row->mFoddersNum, 0, static_cast<int32_t>(row->mFoddersFilters.size()));
  for (int32_t i = 0; i < needed; ++i)
    if (!SlotPasses(i)) return;
  if (Held(MerchType::Money0) < row->mMoneyPrice) return;
  if (UIModuleMergeConfirm* confirm = mMergeConfirm.Get()) {
    confirm->TransitionIn();
    confirm->SetCombine(mPrimaryPawn, mFodders, false);
    confirm->SetCost(CostText());
  }
}

void UISystemTempleOfAscension::OnButtonOverLimit() {
  if (!mPrimaryPawn || !mIsOverLimit) return;
  const auto row = OverLimitTable::Get(mPrimaryPawn->kind(), mPrimaryPawn->limitBreakLevel() + 1);
  if (!row) return;
  const int32_t needed = std::min<int32_t>(row->mFodderNumber, static_cast<int32_t>(row->mFilters.size()));
  for (int32_t i = 0; i < needed; ++i)
    if (!SlotPasses(i)) return;
  // All cost types are tested here, with mData0 passed to the stock lookup to tell apart items of
  // one type. A null cost is passed over.
  for (const std::shared_ptr<MerchInfo>& cost : row->mMerches)
    if (cost && UIHelper::GetResourceInStockNumber(cost->mType, cost->mData0) < cost->mData1) return;
  if (UIModuleMergeConfirm* confirm = mMergeConfirm.Get()) {
    confirm->TransitionIn();
    confirm->SetCombine(mPrimaryPawn, mFodders, true);
    confirm->SetCost(CostText());
  }
}

void UISystemTempleOfAscension::OnButtonBatchMerge() {
  // The button is interactable only when the roster allows some merge.
  if (mCombines.empty()) return;
  UISystemPawnBatchMergeConfirm::Show(mCombines);
}

void UISystemTempleOfAscension::OnButtonPawnMergePreview() {
  if (!mPrimaryPawn) return;
  (void)RegisteredScreen::OpenScene("UISystemPawnMergePreview", "PawnMergePreview", {mPrimaryPawn->id(), 1, 0});
}

void UISystemTempleOfAscension::OnButtonBack() {
  // The screen lingers for kCloseLinger after Close, so the particles are removed separately
  // instead of staying until it is gone.
  if (GameObject* particles = gameObject().Find("Background/ParticleGroup")) Object::Destroy(particles);
  // A second press during the linger must not start another close; the tray is still asked to open
  // the barracks.
  if (!closing()) Close(kCloseLinger);
  if (NavigationTray* tray = NavigationTray::Get()) tray->OpenBarracks(0, 0);
}

void UISystemTempleOfAscension::OnButtonExplain() {
  (void)RegisteredScreen::OpenScene("UISystemInstruction", "Instruction", {kGuidePawnMerge, 0, 0});
}

// RefreshPawnList already updates the marks, but with the old primary still set. The last call is
// needed to recompute them, and the buttons, once the choice is cleared.
void UISystemTempleOfAscension::OnPawnMerge() {
  RefreshPawnList();
  SetPrimaryPawn(nullptr);
  RefreshPawnStatus();
}

// The fodder must be collected before OnPawnMerge, which clears mFodders through SetPrimaryPawn.
// The loot window opens only if the consumed heroes give something back; the screen is reset in
// either case.
void UISystemTempleOfAscension::DisplayRewards() {
  std::vector<PawnPtr> consumed;
  for (const PawnPtr& fodder : mFodders)
    if (fodder) consumed.push_back(fodder);
  const std::vector<MerchInfo> returned = Wrapper::Pawn::GetReturnMerchList(consumed, true, true);
  if (!returned.empty()) {
    const auto stacks = StackedItemHelper::GetStockedMerchs(returned);
    const std::vector<std::shared_ptr<StackedItem>> items(stacks.begin(), stacks.end());
    (void)UISystemExpeditionLootCollector::Show(Localization::Get("title_get_merchs"), items, nullptr, false);
  }
  OnPawnMerge();
}

// ---- Model ------------------------------------------------------------------------------

void UISystemTempleOfAscension::ShowPawnModel(const PawnPtr& pawn) {
  if (GameObject* model = mPawnModel.Get()) Object::Destroy(model);
  mPawnModel = Ref<GameObject>();
  // Raised even when no hero is given, so clearing the choice also cancels a load. If hero A takes
  // serial 4 and hero B serial 5, A's late model compares 4 with 5 and is dropped.
  const int32_t serial = ++mModelRequestSerial;
  if (!pawn || !pawn->data()) return;
  ABM::RequestFinishCallback callback{Ref<Object>(this), [this, serial, pawn](const std::shared_ptr<Asset>& asset) {
                                        // A later choice (or none) overrides a model still loading.
                                        if (serial != mModelRequestSerial) return;
                                        const auto loaded = std::dynamic_pointer_cast<TemplateAsset>(asset);
                                        GameObject* portraits = mPortraitsRoot.Get();
                                        GameObject* pedestal =
                                            portraits ? portraits->Find("PortraitRig/Pedestal") : nullptr;
                                        // The pedestal is looked up on arrival, not when the load
                                        // is requested, because the rig may have been destroyed by
                                        // Clear in between.
                                        if (!loaded || !loaded->get() || !pedestal) return;
                                        OnModelLoaded(Instantiate(loaded->get(), pedestal), pawn);
                                      }};
  if (!ABM::Prepare<TemplateAsset>(pawn->data()->mModelBundleName, pawn->GetModelAssetName(), std::move(callback)))
    Log::Warning("UISystemTempleOfAscension: no model bundle for hero kind {0}", pawn->kind());
}

// From here mPawnModel refers to the new model, which lets the next ShowPawnModel or Clear deal
// with it. The weapon stays null when the hero has no main loadout, and the local shared_ptr holds
// its row for the length of the call.
void UISystemTempleOfAscension::OnModelLoaded(GameObject* model, const PawnPtr& pawn) {
  if (!model) return;
  mPawnModel = Ref<GameObject>(model);
  std::shared_ptr<GearTable::Data> weapon;
  if (const auto loadout = pawn->mainLoadout()) weapon = loadout->weaponData();
  PedestalModel::Stand(*model, pawn.get(), weapon.get());
}

// ---- Replies ----------------------------------------------------------------------------

void UISystemTempleOfAscension::HandlePawnMerge(NetReader& reader) {
  // The fields must be read in this order and width: a 32-bit hero id, then a 16-bit rarity. The
  // rarity is just logged; the result panel takes the hero from LocalPlayer.
  const int32_t id = reader.ReadI32();
  const int16_t rarity = reader.ReadI16();
  Log::Info("HandlePawnMerge pawn {0}, rarity {1}", id, rarity);
  HandleStepReply(id, false);
}

void UISystemTempleOfAscension::HandlePawnOverLimit(NetReader& reader) {
  // Laid out like the merge reply, with the over-limit level in the 16-bit field, which again
  // serves the log alone.
  const int32_t id = reader.ReadI32();
  const int16_t overLimit = reader.ReadI16();
  Log::Info("HandlePawnOverLimit pawn {0}, overlimit {1}", id, overLimit);
  HandleStepReply(id, true);
}

// Shows the raised hero if LocalPlayer knows the id, and closes the confirm panel in either case.
// The grid and mFodders are left alone here: DisplayRewards still needs the fodder to work out
// what is returned, and OnPawnMerge does the rebuilding.
void UISystemTempleOfAscension::HandleStepReply(int32_t pawnId, bool overLimit) {
  if (const PawnPtr raised = LocalPlayer::GetPawn(pawnId))
    if (UIModuleMergeResult* result = mMergeResult.Get()) {
      result->TransitionIn();
      result->SetPawn(raised, overLimit);
    }
  if (UIModuleMergeConfirm* confirm = mMergeConfirm.Get()) confirm->TransitionOut();
}
