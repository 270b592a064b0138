/*
 * Turns the slots reported by the derived panel into a scrolling list of entries and handles the
 * buttons on them. Refresh discards the old entries, copies a template per slot, lets GearEntry
 * fill the copy, then sizes the scroll content. Entries read the loadout, hero and sprites through
 * their owner panel at the time of use, so they hold only the piece and its slot. The buttons open
 * other screens and change no gear here; new data shows up at the next Refresh.
 */
#include "heroes/PawnGearPanelBase.h"

#include <utility>

#include <glm/vec2.hpp>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/UIModulePawnAttribute.h"
#include "model/GearSubCategory.h"
#include "model/GearView.h"
#include "model/LegionLoadoutView.h"
#include "model/LoadoutView.h"
#include "model/PawnLoadoutInstance.h"
#include "model/PawnView.h"
#include "model/PlayerRoster.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/SuitMapTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// Added once per entry, the last included, when the content height is summed.
constexpr float kEntrySpacing = 12.0f;

Button* FindButton(GameObject& root, const char* name) {
  return ExtensionFunctions::FindInHierarchy<Button>(&root, name);
}

// A piece without a row in the suit table, or with suit kind 0, counts as plain and gets the lower
// entry.
bool BelongsToSuit(const Wrapper::Gear& gear) {
  const auto row = SuitMapTable::Get(gear.kind());
  return row && row->mSuitKind > 0;
}

}  // namespace

// ---- GearEntry ------------------------------------------------------------------------

PawnGearPanelBase::GearEntry::GearEntry(GameObject& root, PawnGearPanelBase& owner, bool fromFullTemplate)
    : mRoot(&root), mOwner(&owner), mFromFullTemplate(fromFullTemplate) {
  mFiller = std::make_unique<UIInfoFiller::Gear>(&root, false);
  mTypeLabel = Ref<Text>(ExtensionFunctions::FindInHierarchy<Text>(&root, "GType"));
  mReinforce = Ref<Button>(FindButton(root, "ButtonReinforce"));
  mUpgrade = Ref<Button>(FindButton(root, "ButtonUpgrade"));
  mChange = Ref<Button>(FindButton(root, "ButtonChange"));
  if (Button* change = mChange.Get()) {
    mChangeLabel = Ref<Text>(ExtensionFunctions::FindInChildren<Text>(&change->gameObject(), "Label"));
    mChangeBubbleRoot = Ref<GameObject>(change->gameObject().Find("BubbleRoot"));
  }
  if (Button* reinforce = mReinforce.Get())
    mReinforceBubbleRoot = Ref<GameObject>(reinforce->gameObject().Find("BubbleRoot"));
  // Accepts a null button, since each button is optional in the templates, and a button without a
  // "Label" is left as it is.
  auto setLabel = [](Button* button, const std::string& text) {
    if (Text* label = button ? ExtensionFunctions::FindInChildren<Text>(&button->gameObject(), "Label") : nullptr)
      label->SetText(text);
  };
  setLabel(mReinforce.Get(), Localization::Get("pawn_gear_reinforce"));
  setLabel(mUpgrade.Get(), Localization::Get("pawn_gear_refine"));
  // Only a piece's icon frame answers taps; an empty slot's lets them through.
  if (Image* frame = ExtensionFunctions::FindInHierarchy<Image>(&root, "IconFrame"))
    frame->SetRaycastTarget(fromFullTemplate);
  // The handlers capture this entry, so they are tied to its root object: Refresh destroys the
  // root before it frees the entry. The captured address stays valid while the list grows, because
  // the vector holds pointers and the entry itself never moves.
  const Ref<Object> self(&root);
  if (Button* b = mReinforce.Get()) b->onClick().AddListener(self, [this] { OnButtonReinforce(); });
  if (Button* b = mUpgrade.Get()) b->onClick().AddListener(self, [this] { OnButtonUpgrade(); });
  if (Button* b = mChange.Get()) b->onClick().AddListener(self, [this] { OnButtonChange(); });
}

PawnGearPanelBase::GearEntry::~GearEntry() = default;

// Badges are removed first, while the objects that identify them still exist. The root then goes
// immediately, so old entries are no longer under the layout when Refresh adds the new ones.
void PawnGearPanelBase::GearEntry::Destroy() {
  if (GameObject* bubble = mChangeBubbleRoot.Get()) BubbleManager::RemoveBubble(bubble);
  if (GameObject* bubble = mReinforceBubbleRoot.Get()) BubbleManager::RemoveBubble(bubble);
  if (GameObject* root = mRoot.Get()) Object::DestroyImmediate(root);
}

// Fills the entry in an order that matters: the filler runs first, then the rating, labels and
// badges are set, and the Legion adjustments come last because they hide buttons and replace the
// level text. Without a loadout the cast there gives null and those adjustments are skipped. A
// null gear draws an empty slot.
void PawnGearPanelBase::GearEntry::Draw(const GearPtr& gear, GearType type, int32_t subType) {
  mGear = gear;
  mType = type;
  mSubType = subType;
  GameObject* root = mRoot.Get();
  if (!root) return;
  const bool suit = gear && BelongsToSuit(*gear);
  // The button is only ever hidden here, never shown again; that suffices because Refresh makes a
  // new copy of the template for each entry.
  if (Button* upgrade = mUpgrade.Get(); upgrade && gear && !mOwner->CanRefine(*gear))
    upgrade->gameObject().SetActive(false);
  if (RectTransform* rect = root->GetComponent<RectTransform>())
    rect->SetSizeDelta({rect->sizeDelta().x, suit ? kSuitEntryHeight : kEntryHeight});

  const UIRuntimeSpriteHolder* sprites = mOwner->runtimeSprites.Get();
  if (sprites) {
    // The filler is given the loadout before it refreshes, so the piece is drawn in the context of
    // this panel's loadout and not a previous one.
    mFiller->SetLoadout(mOwner->mLoadout);
    mFiller->Refresh(gear, *sprites);
  } else {
    Log::Error("{0}: no runtimeSprites, entry left unfilled", mOwner->gameObject().name());
  }
  // The slot, not a piece, decides this icon, so the derived panel maps type and sub type to a
  // category.
  if (!gear) ShowSubCategoryIcon(mOwner->EmptySlotCategory(type, subType));
  // The filler writes the piece's power rating as a bare number: it is named here.
  if (Text* rating = gear ? ExtensionFunctions::FindInHierarchy<Text>(root, "Rating") : nullptr)
    rating->SetText(TextFormat::Format(Localization::Get("pawn_gear_rating"), rating->text()));

  if (Text* label = mTypeLabel.Get())
    label->SetText(Localization::Get(UIModulePawnAttribute::GearTypeKey(type, subType)));
  if (Text* label = mChangeLabel.Get())
    label->SetText(Localization::Get(gear ? "pawn_gear_exchange" : "pawn_gear_equip"));

  // Without a hero the badges are registered for id 0.
  const int32_t pawnID = mOwner->mPawn ? mOwner->mPawn->id() : 0;
  if (GameObject* bubble = mChangeBubbleRoot.Get())
    BubbleManager::AddBubble(bubble, BubbleCondition::IsUpgradableGearSlotOnPawnInActiveTeam, pawnID,
                             static_cast<int32_t>(type), subType);
  if (GameObject* bubble = mReinforceBubbleRoot.Get(); bubble && gear)
    BubbleManager::AddBubble(bubble, BubbleCondition::GearReinforceAvailable, pawnID, gear->id());
  // A Legion hero's gear is the server's: nothing here changes or improves it (its ids
  // name no gear of the player's).
  if (dynamic_cast<const LegionWrapper::Loadout*>(mOwner->mLoadout.get())) {
    for (const Ref<Button>& button : {mReinforce, mUpgrade, mChange})
      if (Button* b = button.Get()) b->gameObject().SetActive(false);
    // Nor is it ever refined: the level under its icon, the refine grade elsewhere (0
    // for every Legion piece), is the piece's own level.
    if (Text* level = gear ? ExtensionFunctions::FindInHierarchy<Text>(root, "Level") : nullptr)
      level->SetText(TextFormat::Format(Localization::Get("level_expression_abbrev"), gear->level()));
  }
}

void PawnGearPanelBase::GearEntry::ShowSubCategoryIcon(GearSubCategory category) {
  GameObject* root = mRoot.Get();
  Image* icon = root ? ExtensionFunctions::FindInHierarchy<Image>(root, "SubType") : nullptr;
  if (!icon) return;
  const UIRuntimeSpriteHolder* sprites = mOwner->runtimeSprites.Get();
  const auto sprite = sprites ? sprites->GetGearSubCategoryIcon(static_cast<int32_t>(category)) : std::nullopt;
  // A slot with no icon (a class outside the three armour classes) shows none.
  icon->gameObject().SetActive(sprite.has_value());
  // The sprite is dereferenced only when present; the frame below follows the same test, so icon
  // and frame appear or vanish together.
  if (sprite) icon->SetSprite(*sprite);
  if (GameObject* frame = ExtensionFunctions::FindInHierarchy(root, "SubTypeFrame"))
    frame->SetActive(sprite.has_value());
}

// An empty slot has no piece to reinforce, so the tap does nothing.
void PawnGearPanelBase::GearEntry::OnButtonReinforce() {
  if (mGear) (void)RegisteredScreen::OpenScene("UISystemGearReinforce", "GearReinforce", {mGear->id(), 0, 0});
}

void PawnGearPanelBase::GearEntry::OnButtonUpgrade() {
  // The refine rule is asked again at the tap, so opening the screen does not depend on the button
  // having been hidden by Draw.
  if (mGear && mOwner->CanRefine(*mGear))
    (void)RegisteredScreen::OpenScene("UISystemGearRefine", "GearRefine", {mGear->id(), 0, 0});
}

// The realm case is decided before canChange, so the "loadout_locked" popup belongs to ordinary
// loadouts only. Both screens receive three numbers: who is changed, the gear type and the sub
// type.
void PawnGearPanelBase::GearEntry::OnButtonChange() {
  const LoadoutPtr& loadout = mOwner->mLoadout;
  if (!loadout) return;
  // A run loadout has no id of its own (every one is 0): it is named by its run hero.
  if (Wrapper::PlayerRoster::current().inRealmMode()) {
    (void)RegisteredScreen::OpenScene("UISystemRealmChangeGear", "RealmChangeGear",
                                      {loadout->instance().mPawnID, static_cast<int32_t>(mType), mSubType});
    return;
  }
  if (!loadout->canChange()) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("loadout_locked"))) box->SetButtonLayout(1);
    return;
  }
  // A worn piece opens the list of its own kind; an empty slot the slot's.
  const GearType type = mGear ? mGear->type() : mType;
  // Type and sub type are taken from the same source, either both from the piece or both from the
  // slot, so the list never opens on a mixed pair.
  const int32_t subType = mGear ? mGear->subType() : mSubType;
  (void)RegisteredScreen::OpenScene("UISystemChangeGear", "ChangeGear",
                                    {loadout->id(), static_cast<int32_t>(type), subType});
}

// ---- The panel ------------------------------------------------------------------------

PawnGearPanelBase::PawnGearPanelBase() = default;
PawnGearPanelBase::~PawnGearPanelBase() = default;

// Runs once through Init and is not retried: if the layout is not found, mLayoutRoot stays empty
// and Refresh, RebuildLayout and PlayEntrance do no work on it.
void PawnGearPanelBase::Build() {
  GameObject* layout = gameObject().Find("Scroll/Viewport/Layout");
  if (!layout) {
    Log::Error("{0}: no \"Scroll/Viewport/Layout\"", gameObject().name());
    return;
  }
  mLayoutRoot = Ref<GameObject>(layout);
  mGridAnimation = Ref<UIModuleGridAnimation>(layout->GetComponent<UIModuleGridAnimation>());
  mGearEntryTemplate = Ref<GameObject>(layout->Find("Template"));
  mGearEntryEmptyTemplate = Ref<GameObject>(layout->Find("EmptyTemplate"));
  // The templates sit in the layout themselves, so they are switched off to keep them from showing
  // as entries.
  for (GameObject* t : {mGearEntryTemplate.Get(), mGearEntryEmptyTemplate.Get()})
    if (t) t->SetActive(false);
  // The banner shares the layout with the entries but is kept out of their entrance animation.
  if (GameObject* banner = layout->Find("GuideBanner")) mGridAnimationIgnoreList.emplace_back(banner);
}

void PawnGearPanelBase::Refresh() {
  Init();
  // Clearing the vector alone would leave the objects and badges behind, since the entry's
  // destructor does not remove them.
  for (const auto& entry : mGearEntries) entry->Destroy();
  mGearEntries.clear();
  GameObject* layout = mLayoutRoot.Get();
  // Checked after the old entries are gone, so a panel handed a null loadout ends up empty instead
  // of showing the previous hero's gear.
  if (!layout || !mLoadout) return;
  for (const Slot& slot : CollectSlots()) {
    GameObject* source = slot.gear ? mGearEntryTemplate.Get() : mGearEntryEmptyTemplate.Get();
    if (!source) {
      Log::Error("{0}: no \"{1}\" entry", gameObject().name(), slot.gear ? "Template" : "EmptyTemplate");
      // A missing template costs only the slots that need it; the others are still listed.
      continue;
    }
    GameObject* copy = Instantiate(*source, layout);
    if (!copy) continue;
    // The template was deactivated in Build, so its copy has to be switched on.
    copy->SetActive(true);
    auto entry = std::make_unique<GearEntry>(*copy, *this, slot.gear != nullptr);
    entry->Draw(slot.gear, slot.type, slot.subType);
    mGearEntries.push_back(std::move(entry));
  }
  RebuildLayout();
}

void PawnGearPanelBase::RebuildLayout() {
  GameObject* layout = mLayoutRoot.Get();
  if (!layout) return;
  // The scroll content grows with the entries, so the last one scrolls into view.
  if (RectTransform* rect = layout->GetComponent<RectTransform>()) {
    // Two plain entries and one suit entry give 312 + 312 + 412 = 1036. Heights come from the size
    // Draw set, so this must run after the entries are drawn.
    float height = 0.0f;
    for (const auto& entry : mGearEntries)
      if (GameObject* root = entry->root())
        if (const RectTransform* r = root->GetComponent<RectTransform>()) height += r->sizeDelta().y + kEntrySpacing;
    rect->SetSizeDelta({rect->sizeDelta().x, height});
  }
  // The group is rebuilt last, once the content has its new height.
  if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();
}

// The layout is brought up to date before the animation starts, so the entries slide in with their
// current positions. A panel without a grid animation simply appears.
void PawnGearPanelBase::PlayEntrance() {
  RebuildLayout();
  UIModuleGridAnimation* grid = mGridAnimation.Get();
  if (!grid) return;
  UIModuleGridAnimation::IgnoreList ignore;
  for (const Ref<GameObject>& o : mGridAnimationIgnoreList)
    if (GameObject* object = o.Get()) ignore.push_back(&object->transform());
  grid->PlayTransitionIn(UIModuleGridAnimation::Style::AlphaSlideFromRight, true, &ignore);
}
