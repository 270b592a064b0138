/*
 * Runs a drop-down list in which several rows can be ticked at once, each row a copy of a template
 * child. Init comes first: it finds the objects the other methods use and leaves the list closed.
 * AddItem then appends rows, and AdjustBg fits the background to their number. mItems holds the
 * ticks in grid order, including invisible rows that fill the gaps. A tap flips the tick and its
 * mark before telling the owner through mOnItemClick.
 */
#include "ui/framework/DropDownMultiSelect.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PointerEventData.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "ui/framework/PointerHandler.h"

namespace {

void ShowObject(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

bool Shown(const Ref<GameObject>& object) {
  // Reads the object's own flag, so a hidden parent does not change the answer; a missing object
  // counts as hidden.
  const GameObject* o = object.Get();
  return o && o->activeSelf();
}

}  // namespace

void DropDownMultiSelect::Register() {
  auto r = ComponentRegistry::Register<DropDownMultiSelect>("DropDownMultiSelect");
  UIModule::AddProperties(r).Property<nlohmann::ordered_json>(
      "mNullDataPos",
      [](DropDownMultiSelect& d, const nlohmann::ordered_json& v) {
        // Collected in a local list, so one bad entry rejects the whole value: [1, "a", 3] leaves
        // the old positions untouched.
        std::vector<int> positions;
        bool valid = v.is_array();
        for (const auto& e : v)
          if (valid && e.is_number_integer()) positions.push_back(e.get<int>());
          else valid = false;
        if (!valid) return Log::Warning("DropDownMultiSelect: mNullDataPos is not a list of integers, kept");
        d.mNullDataPos = std::move(positions);
      },
      [](const DropDownMultiSelect& d) { return nlohmann::ordered_json(d.mNullDataPos); });
}

void DropDownMultiSelect::Init() {
  GameObject& root = gameObject();
  mRoot = root.GetComponent<RectTransform>();
  mDropdownList = root.Find("DropDownlist");
  mGridLayoutGroup = root.GetComponentAt<GridLayoutGroup>("DropDownlist");
  mTemplate = root.Find("DropDownlist/Template");
  mBgImage = root.GetComponentAt<RectTransform>("Bg");
  mBlocker = root.Find("Blocker");
  ShowObject(mTemplate, false);
  // The background's size as laid out, the base to which AdjustBg adds, so calling that again does
  // not make the background creep larger.
  if (const RectTransform* bg = mBgImage.Get()) mInitSizeDeltaBg = bg->sizeDelta();
  if (GameObject* blocker = mBlocker.Get()) {
    PointerHandler* handler = PointerHandler::Get(blocker);
    // Holds a Ref, so a click that arrives after this component is gone does nothing.
    handler->onPointerClick = [self = Ref<DropDownMultiSelect>(this)](PointerEventData& data) {
      if (DropDownMultiSelect* d = self.Get()) d->OnBlockerClick(data);
    };
    handler->NeedPassEvent = true;
    blocker->SetActive(false);
  }
  SetActive(false);
}

bool DropDownMultiSelect::IsGapPosition(int position) const {
  return std::find(mNullDataPos.begin(), mNullDataPos.end(), position) != mNullDataPos.end();
}

// mNullDataPos lists grid positions to leave empty. With {1}, the first item takes position 0; the
// second call finds one entry, fills position 1 with a gap and puts its item at 2.
bool DropDownMultiSelect::AddItem(int value, const std::string& label) {
  // Each pass appends one entry, so the loop ends once the count passes the listed
  // positions.
  while (IsGapPosition(static_cast<int>(mItems.size()))) {
    ItemEntry& gap = CreateItem(ItemEntry::InvalidValue, "");
    // The gap's row stays active so that it keeps its grid cell. Zero alpha also keeps its mark
    // unseen when SelectAll activates it.
    for (const Ref<Image>& mark : {gap.mCheckMark, gap.mCheckMarkBg})
      if (Image* image = mark.Get()) image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    // An invisible box takes no tap, so the owner is never told of a gap's value.
    if (Image* box = gap.mCheckMarkBg.Get()) box->SetRaycastTarget(false);
  }
  CreateItem(value, label);
  return true;
}

// Use the returned reference before mItems changes again; adding or clearing entries can make it
// invalid.
DropDownMultiSelect::ItemEntry& DropDownMultiSelect::CreateItem(int value, const std::string& label) {
  ItemEntry entry;
  entry.Value = value;
  entry.Label = label;
  entry.mOwner = this;
  if (const GameObject* source = mTemplate.Get()) {
    GameObject* item = Instantiate(*source, mDropdownList.Get());
    // The template was hidden in Init, so its copy has to be switched on.
    item->SetActive(true);
    entry.mRoot = item;
    entry.mCheckMark = item->GetComponentAt<Image>("CheckMark");
    entry.mCheckMarkBg = item->GetComponentAt<Image>("CheckMarkBG");
    entry.mContent = item->GetComponentAt<Text>("Label");
    // The size before the append is the slot this entry will get. The listener keeps this index
    // and not a pointer, as entries may move when the list grows; it stays right because entries
    // are only appended or all cleared together.
    const std::size_t index = mItems.size();
    if (Button* button = item->GetComponentAt<Button>("CheckMarkBG"))
      button->onClick().AddListener(Ref<Object>(this), [this, index] { OnItemTap(index); });
    if (Text* content = entry.mContent.Get()) {
      content->SetText(label);
      content->SetRaycastTarget(false);
    }
    if (Image* mark = entry.mCheckMark.Get()) mark->gameObject().SetActive(entry.mSelect);
  } else {
    // The entry is still stored, so its value and position count even though nothing is shown for
    // it.
    Log::Error("DropDownMultiSelect {0}: no DropDownlist/Template, item {1} has no widget", gameObject().name(), value);
  }
  mItems.push_back(std::move(entry));
  return mItems.back();
}

void DropDownMultiSelect::OnItemTap(std::size_t index) {
  if (index >= mItems.size()) return;
  ItemEntry& item = mItems[index];
  item.mSelect = !item.mSelect;
  if (Image* mark = item.mCheckMark.Get()) mark->gameObject().SetActive(item.mSelect);
  // Copies: the owner may clear the items from inside its callback.
  const int value = item.Value;
  const bool ticked = item.mSelect;
  if (mOnItemClick) mOnItemClick(value, ticked);
}

void DropDownMultiSelect::ClearItems() {
  // Destroyed at once, so rows added straight afterwards do not share the grid with the old ones.
  for (ItemEntry& item : mItems) Object::DestroyImmediate(item.mRoot.Get());
  mItems.clear();
  SetActive(false);
}

void DropDownMultiSelect::AdjustBg() {
  const int n = static_cast<int>(mItems.size());
  if (n == 0) return;
  const GridLayoutGroup* grid = mGridLayoutGroup.Get();
  RectTransform* bg = mBgImage.Get();
  if (!grid || !bg) return;
  const int k = grid->constraintCount();
  // A flexible grid has no fixed count to compute with, and a count below 1 would break the
  // division further down.
  if (grid->constraint() == GridLayoutGroup::Constraint::Flexible || k < 1) return;
  const int along = std::min(n, k) - 1;    // steps along the constrained axis
  // Rounds up. Five items in two columns make three rows, so along is 1 and across is 2. With
  // cells of 100 by 30 and spacing of 10 by 5, the background grows by 110 and 70. Gap rows count
  // as items here.
  const int across = (n + k - 1) / k - 1;  // steps across it
  const bool columns = grid->constraint() == GridLayoutGroup::Constraint::FixedColumnCount;
  // With a fixed number of rows the constrained axis is vertical, so the two step counts trade
  // places.
  const glm::vec2 steps = columns ? glm::vec2(along, across) : glm::vec2(across, along);
  const glm::vec2 step = grid->cellSize() + grid->spacing();
  bg->SetSizeDelta(mInitSizeDeltaBg + steps * step);
  mItemsSum = n;
}

void DropDownMultiSelect::OnPointerClick() {
  ShowObject(mDropdownList, !Shown(mDropdownList));
  // The list and the background each flip their own flag, so they move together only if they
  // started out equal, which SetActive ensures.
  if (const RectTransform* bg = mBgImage.Get()) bg->gameObject().SetActive(!bg->gameObject().activeSelf());
  if (Shown(mDropdownList)) ShowObject(mBlocker, true);
}

void DropDownMultiSelect::SetActive(bool active) {
  ShowObject(mDropdownList, active);
  if (const RectTransform* bg = mBgImage.Get()) bg->gameObject().SetActive(active);
}

void DropDownMultiSelect::OnBlockerClick(const PointerEventData& data) {
  Log::Info("OnBlockerClick");
  if (const GameObject* list = mDropdownList.Get()) {
    const RectTransform* rect = list->GetComponent<RectTransform>();
    const Canvas* canvas = list->GetComponentInParent<Canvas>();
    // A click inside the open list leaves it open, so several rows can be ticked in a row. The
    // pointer's screen position is converted first to match the canvas rectangle. Without a
    // rectangle or canvas the click counts as outside and closes the list.
    if (rect && canvas && list->activeInHierarchy() &&
        rect->CanvasRect().Contains(canvas->ScreenToCanvas(data.position)))
      return;
  }
  ShowObject(mBlocker, false);
  SetActive(false);
}

std::vector<int> DropDownMultiSelect::GetValues() const {
  std::vector<int> values;
  for (const ItemEntry& item : mItems)
    if (item.mSelect && item.Value != ItemEntry::InvalidValue) values.push_back(item.Value);
  return values;
}

// Appends to the caller's list without emptying it first, whether or not the rows are ticked.
void DropDownMultiSelect::GetAllValidValues(std::vector<int>& values) const {
  for (const ItemEntry& item : mItems)
    if (item.Value != ItemEntry::InvalidValue) values.push_back(item.Value);
}

// Clears ticks and marks without telling the owner, unlike a tap.
void DropDownMultiSelect::ResetAllValidValues() {
  for (ItemEntry& item : mItems) {
    if (item.Value == ItemEntry::InvalidValue) continue;
    item.mSelect = false;
    if (Image* mark = item.mCheckMark.Get()) mark->gameObject().SetActive(false);
  }
}

void DropDownMultiSelect::SelectAll() {
  for (ItemEntry& item : mItems) {
    item.mSelect = true;
    if (Image* mark = item.mCheckMark.Get()) mark->gameObject().SetActive(true);
  }
  // One call stands for the whole selection, with 0 in place of an item's value; the owner can
  // read the ticked values through GetValues.
  if (mOnItemClick) mOnItemClick(0, true);
}

void DropDownMultiSelect::SetAllItemActive(bool visivility) {
  // Sets the ticks that GetValues reads, not whether the rows are shown.
  for (ItemEntry& item : mItems) item.mSelect = visivility;
}
