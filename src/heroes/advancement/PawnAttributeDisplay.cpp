/*
 * Setup chooses the hero and the attribute list but writes nothing; Refresh then draws title and
 * value pairs one at a time from the aggregator and puts pair k into row k. Refresh therefore
 * needs a Setup with a hero before it and can be repeated whenever the hero's values change. The
 * rows form a pool that grows on demand and never shrinks.
 */
#include "heroes/advancement/PawnAttributeDisplay.h"

#include <string>

#include "model/PawnAttributeAggregator.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/AttributeType.h"
#include "tables/PawnAttributeTable.h"
#include "tables/PawnTable.h"

namespace {

// The six attributes a merge raises, in the order the list shows them.
const AttributeType kMergeAttributes[] = {AttributeType::Hitpoints,  AttributeType::Attack,   AttributeType::Defense,
                                          AttributeType::Resistance, AttributeType::Accuracy, AttributeType::Evasion};

void SetRowLabel(GameObject& row, const char* path, const std::string& text) {
  if (Text* label = row.GetComponentAt<Text>(path)) label->SetText(text);
}

}  // namespace

PawnAttributeDisplay::PawnAttributeDisplay(RectTransform* root) : mRoot(root) {
  if (!root) return;
  if (GameObject* rowTemplate = root->gameObject().Find("Template")) {
    rowTemplate->SetActive(false);
    mAttributeTemplate = Ref<GameObject>(rowTemplate);
  }
}

PawnAttributeDisplay::~PawnAttributeDisplay() = default;

void PawnAttributeDisplay::Setup(std::shared_ptr<Wrapper::Pawn> pawn, Mode mode) {
  mPawn = std::move(pawn);
  // The aggregator belongs to one hero and is replaced on each Setup. A null hero drops it, which
  // turns Refresh into a no-op.
  mAttributeAggregator = mPawn ? std::make_unique<PawnAttributeAggregator>(mPawn, nullptr) : nullptr;
  const auto& row = mPawn ? mPawn->data() : nullptr;
  switch (mode) {
    case Mode::Upgrade:
      // A hero without a table row gets an empty list, and Refresh then leaves the rows untouched.
      mDisplayingAttributes =
          row ? PawnAttributeTable::GetDrivenAttributesInGroup(row->mAttributeGroup) : std::vector<AttributeType>();
      break;
    case Mode::Limitbreak:
      mDisplayingAttributes = row ? PawnAttributeTable::GetDrivenAttributesInGroup(row->mAttributeGroupLimitBreak)
                                  : std::vector<AttributeType>();
      break;
    case Mode::Merge:
      // The merge list is fixed and does not depend on the hero's table row.
      mDisplayingAttributes.assign(std::begin(kMergeAttributes), std::end(kMergeAttributes));
      break;
    default:
      break;
  }
}

void PawnAttributeDisplay::Refresh() {
  PawnAttributeAggregator* aggregator = mAttributeAggregator.get();
  RectTransform* root = mRoot.Get();
  // An empty attribute list would make the aggregator list every attribute: nothing is
  // written for it instead.
  if (!aggregator || !mPawn || !root || mDisplayingAttributes.empty()) return;
  aggregator->ResetPawn(mPawn, nullptr);
  aggregator->RefreshEquipGearAttributes(true);
  // This starts the sequence that NextAttributeString walks, so it has to come after the hero's
  // attributes are brought up to date and before the loop.
  aggregator->BeginGettingAttributeString(false, false, mDisplayingAttributes, true);
  std::string title;
  std::string value;
  for (size_t k = 0; aggregator->NextAttributeString(title, value); ++k) {
    GameObject* row = k < mAttributeEntries.size() ? mAttributeEntries[k].Get() : nullptr;
    // The pool's size, not a null row, decides whether a row is made. With 4 rows and 6
    // attributes, k = 0 to 3 reuse rows, and k = 4 and 5 each append one, which keeps entry k
    // matched to attribute k.
    if (k >= mAttributeEntries.size()) {
      const GameObject* rowTemplate = mAttributeTemplate.Get();
      if (!rowTemplate) return;
      row = Instantiate(*rowTemplate, &root->gameObject());
      if (!row) return;
      // The template was hidden in the constructor and a copy takes over that inactive state, so
      // each new row has to be switched on.
      row->SetActive(true);
      mAttributeEntries.emplace_back(row);
    }
    if (!row) continue;
    SetRowLabel(*row, "Left", title);
    SetRowLabel(*row, "Right", value);
  }
}
