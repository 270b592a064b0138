/*
 * Shows what one star threshold of a catalog gives. Show builds the popup from its template and
 * stores the choice in fields, Init looks up the controls and wires the buttons, and PostInit
 * turns the stored choice into items, a star count and a set of buttons. Init reads none of the
 * stored values while PostInit reads them all, so they must be set before PostInit runs.
 * RewardItems and StarsNeeded are static and need no popup, so other screens can ask for the same
 * data.
 */
#include "hub/UISystemCatalogRewardPopup.h"

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/ChapterRewardTable.h"
#include "tables/XenoChapterRewardTable.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {

// The non-empty entries of one reward of a row; none for an index the row lacks.
template <class Rewards>
std::vector<MerchInfo> ItemsOf(const Rewards& rewards, int32_t index) {
  std::vector<MerchInfo> items;
  // Negative indexes are turned away before the cast to an unsigned type. With three rewards in
  // the row, 0 to 2 pass and 3 gives an empty list.
  if (index < 0 || static_cast<std::size_t>(index) >= rewards.size()) return items;
  // An entry may be null, so it is tested before its type is read; entries of type Nothing are
  // dropped, and the rest are copied out in row order.
  for (const auto& merch : rewards[static_cast<std::size_t>(index)])
    if (merch && merch->mType != MerchType::Nothing) items.push_back(*merch);
  return items;
}

}  // namespace

void UISystemCatalogRewardPopup::Register() {
  auto registration = ComponentRegistry::Register<UISystemCatalogRewardPopup>("UISystemCatalogRewardPopup");
  UISystem::AddProperties(registration)
      .EntryPoint("OnButtonClose", &UISystemCatalogRewardPopup::OnButtonClose)
      .EntryPoint("OnButtonAccept", &UISystemCatalogRewardPopup::OnButtonAccept);
}

UISystemCatalogRewardPopup* UISystemCatalogRewardPopup::Show(int32_t index, int32_t catalog, int16_t difficulty,
                                                             CatalogRewardStatus status, RewardType rewardType,
                                                             int32_t subData) {
  std::shared_ptr<const Template> source = Resources::Load(kTemplatePath);
  GameObject* object = source ? Instantiate(source) : nullptr;
  UISystemCatalogRewardPopup* popup = object ? object->GetComponent<UISystemCatalogRewardPopup>() : nullptr;
  if (!popup) {
    // Both a template that did not load and one without this component end here. In the second
    // case an object already exists, and it is destroyed so that no stray popup stays behind.
    Log::Error("UISystemCatalogRewardPopup: {0} has no reward popup", kTemplatePath);
    if (object) Object::Destroy(object);
    return nullptr;
  }
  popup->mIndex = index;
  popup->mCatalog = catalog;
  popup->mDifficulty = difficulty;
  popup->mStatus = status;
  popup->mRewardType = rewardType;
  popup->mSubData = subData;
  return popup;
}

// Only a Xeno reward uses subData, as the first part of its row key; for a campaign reward it is
// ignored and callers may pass 0. A missing row and an index outside the row look the same to the
// caller: an empty list.
std::vector<MerchInfo> UISystemCatalogRewardPopup::RewardItems(RewardType rewardType, int32_t subData, int32_t catalog,
                                                               int16_t difficulty, int32_t index) {
  if (rewardType == RewardType::Xeno) {
    const auto row = XenoChapterRewardTable::Get(subData, catalog, difficulty);
    return row ? ItemsOf(row->mRewards, index) : std::vector<MerchInfo>{};
  }
  const auto row = ChapterRewardTable::Get(catalog, difficulty);
  return row ? ItemsOf(row->mRewards, index) : std::vector<MerchInfo>{};
}

// The thresholds come from Defines, not from the reward rows, so the index has to mean the same
// position in both. Campaign and Xeno have separate lists, which may differ in length.
int32_t UISystemCatalogRewardPopup::StarsNeeded(RewardType rewardType, int32_t index) {
  const auto& thresholds =
      rewardType == RewardType::Xeno ? Defines::XenoCatalogRewardPerformance : Defines::CatalogRewardPerformance;
  if (index < 0 || static_cast<std::size_t>(index) >= thresholds.size()) return 0;
  return thresholds[static_cast<std::size_t>(index)];
}

UIModuleMerchandiseListing* UISystemCatalogRewardPopup::merchListing() const { return mMerchListing.Get(); }

void UISystemCatalogRewardPopup::Init() {
  GameObject& root = gameObject();
  mMerchListing = root.GetComponentAt<UIModuleMerchandiseListing>("Window/Layout");
  mRequirementExplain = root.GetComponentAt<Text>("Window/Requirement/Label");
  mAcquiredTagTemplate = root.Find("Window/AcquiredTag");
  // The tag serves only as a pattern for the copies PostInit makes, so it is hidden whatever the
  // reward's status.
  if (GameObject* tag = mAcquiredTagTemplate.Get()) tag->SetActive(false);
  mButtonOK = root.Find("Window/ButtonLayout/ButtonOK");
  mButtonAccept = root.Find("Window/ButtonLayout/ButtonAccept");
  // Wires one button by path and skips a path the template lacks. OK, the corner button and the
  // background all lead to OnButtonClose; only the accept button sends a request.
  auto wire = [this, &root](const char* path, void (UISystemCatalogRewardPopup::*handler)()) {
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  wire("Window/ButtonLayout/ButtonOK", &UISystemCatalogRewardPopup::OnButtonClose);
  wire("Window/ButtonClose", &UISystemCatalogRewardPopup::OnButtonClose);
  wire("Background", &UISystemCatalogRewardPopup::OnButtonClose);
  wire("Window/ButtonLayout/ButtonAccept", &UISystemCatalogRewardPopup::OnButtonAccept);
  if (Text* title = root.GetComponentAt<Text>("Window/Title"))
    title->SetText(Localization::Get("catalog_reward_title"));
  if (Text* ok = root.GetComponentAt<Text>("Window/ButtonLayout/ButtonOK/Label")) ok->SetText(Localization::Get("ok"));
  if (Text* accept = root.GetComponentAt<Text>("Window/ButtonLayout/ButtonAccept/Label"))
    accept->SetText(Localization::Get("catalog_reward_accept"));
}

void UISystemCatalogRewardPopup::PostInit() {
  const std::vector<MerchInfo> items = RewardItems(mRewardType, mSubData, mCatalog, mDifficulty, mIndex);
  if (UIModuleMerchandiseListing* listing = mMerchListing.Get()) listing->Setup(&items, true);
  // Formats twice: the inner call puts the count after the star sprite, and the outer one puts
  // that piece into the translated sentence. A need of 10 stars gives the sprite followed by 10 as
  // the sentence's argument.
  if (Text* explain = mRequirementExplain.Get())
    explain->SetText(
        TextFormat::Format(Localization::Get("campaign_catalog_reward_desc"),
                           TextFormat::Format(" <sprite name=\"star\">{0} ", StarsNeeded(mRewardType, mIndex))));
  auto show = [](const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
  };
  switch (mStatus) {
    case CatalogRewardStatus::Acquired:
      show(mButtonOK, true);
      show(mButtonAccept, false);
      // Tagging comes after Setup above, because Foreach walks the cells of the listing. Each cell
      // gets its own copy as a child, switched on explicitly since the pattern was switched off in
      // Init, and moved to its anchor point.
      if (UIModuleMerchandiseListing* listing = mMerchListing.Get(); listing && mAcquiredTagTemplate.Get())
        listing->Foreach([this](const MerchInfo&, RectTransform* cell) {
          GameObject* tag = cell ? Instantiate(*mAcquiredTagTemplate, &cell->gameObject(), false) : nullptr;
          if (!tag) return;
          tag->SetActive(true);
          if (RectTransform* rect = tag->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
        });
      break;
    case CatalogRewardStatus::Acquireable:
      show(mButtonOK, false);
      show(mButtonAccept, true);
      break;
    case CatalogRewardStatus::Locked:
      show(mButtonOK, true);
      show(mButtonAccept, false);
      break;
  }
}

void UISystemCatalogRewardPopup::OnButtonClose() {
  // Closing lingers for kCloseLinger, so a further tap can arrive meanwhile; the check keeps it
  // from starting a second close.
  if (!closing()) Close(kCloseLinger);
}

void UISystemCatalogRewardPopup::OnButtonAccept() {
  // Without this check a second tap during the linger would send the request again.
  if (closing()) return;
  // Both requests get the index as 16 bits, so it must stay within 32767 to arrive unchanged.
  const auto index = static_cast<int16_t>(mIndex);
  switch (mRewardType) {
    case RewardType::Campaign:
      ServerRequest::ChapterRewardAccept(mCatalog, mDifficulty, index);
      break;
    case RewardType::Xeno:
      ServerRequest::XenoChapterRewardAccept(mSubData, mCatalog, mDifficulty, index);
      break;
  }
  Close(kCloseLinger);
}
