/*
 * Merges several star stones of equal quality into one of the next quality, either for a
 * hand-picked set or in a batch over everything the player owns. The selection is a single vector
 * whose first element is the target and whose others are materials; taps and filters change it or
 * the list, and the refresh methods redraw from it. Both kinds of request set
 * mReinforcementInProgress, which holds off further requests and closing until a reply or the end
 * of the animation clears it. After a successful single merge three routines run side by side and
 * wait for one another through two flags.
 */
#include "heroes/advancement/UISystemStarStoneReinforce.h"

#include <algorithm>
#include <string>

#include "core/ABM.h"
#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/advancement/StarStoneCommon.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "state/LocalPlayer.h"
#include "tables/GearTable.h"
#include "tables/GearType.h"
#include "tables/StarStoneReinforceTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

constexpr const char* kStarStoneTrailingEffect = "E_Trailing_Paticles";
// Exclusive limit: a stone at this quality can be neither target nor material.
constexpr int16_t kStarStoneTopQuality = Defines::MaxStarStoneQuality;

// The count includes the target itself, so a row of 3 means one target and two materials. A
// quality without a row yields 0, which callers treat as not mergeable.
int32_t StoneConsumingCount(int32_t quality) {
  const auto row = StarStoneReinforceTable::Get(quality);
  return row ? row->mConsumingCount : 0;
}

void StarStonePopup(const char* key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(1);
}

}  // namespace

UISystemStarStoneReinforce::UISystemStarStoneReinforce() = default;
UISystemStarStoneReinforce::~UISystemStarStoneReinforce() = default;

void UISystemStarStoneReinforce::Register() {
  using S = UISystemStarStoneReinforce;
  auto r = ComponentRegistry::Register<S>("UISystemStarStoneReinforce");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  RegisteredScreen::RegisterShow("UISystemStarStoneReinforce", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemStarStoneReinforce::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemStarStoneReinforce::Init() {
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Button* button = root.GetComponentAt<Button>("ButtonLayout/ButtonReinforce"))
    button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonReinforce(); });
  if (Button* button = root.GetComponentAt<Button>("ButtonLayout/ButtonOneButtonReinforce"))
    button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonBatchReinforce(); });

  mMaterialListing =
      Ref<UIModuleGearListing>(root.GetComponentAt<UIModuleGearListing>("StarStoneMaterials/Background/Materials"));
  if (UIModuleGearListing* list = mMaterialListing.Get())
    list->SetTapEntryCallback([this](const GearPtr& gear) { OnTapMaterialEntry(gear); });
  else Log::Error("UISystemStarStoneReinforce: no stone list at StarStoneMaterials/Background/Materials");
  StarStone::BindFilterTabs(
      root, "StarStoneMaterials/Background", *this, [this](int index) { OnGemTypeFilter(index); },
      [this](int index) { OnFactionFilter(index); }, mGemTypeFilter, mFactionFilter);

  mMainPage = Ref<GameObject>(root.Find("StarStoneReinforceMainPage"));
  // A missing slot leaves the entry with empty references, which RefreshEntry then skips. The
  // reinforcing flag marks the result slot, drawn without the empty-slot decoration.
  const auto makeEntry = [](ReinforceInfoEntry& entry, GameObject* slot, bool reinforcing) {
    entry.mRoot = Ref<GameObject>(slot);
    entry.mIsReinforcing = reinforcing;
    if (!slot) return;
    entry.mIconBg = Ref<GameObject>(slot->Find("IconBg"));
    entry.mIconFrame = Ref<GameObject>(slot->Find("IconFrame"));
    entry.mIconShadowBg1 = Ref<GameObject>(slot->Find("IconShadowBg1"));
    entry.mIconShadowBg2 = Ref<GameObject>(slot->Find("IconShadowBg2"));
    entry.mIcon = Ref<RawImage>(slot->GetComponentAt<RawImage>("Icon"));
    entry.mPlaceholder = Ref<GameObject>(slot->Find("Placeholder"));
    entry.mLevelBg = Ref<GameObject>(slot->Find("LevelBg"));
    entry.mLevelWithQuality = Ref<Text>(slot->GetComponentAt<Text>("LevelBg/LevelWithQuality"));
    entry.mFactionIcon = Ref<Image>(slot->GetComponentAt<Image>("LevelBg/FactionIcon"));
  };
  GameObject* page = mMainPage.Get();
  for (int32_t i = 0; i < kSlots; ++i) {
    // Scene names are shifted by one against the array: Template1 is index 0, the target, while
    // Template0 is the result slot.
    GameObject* slot = page ? page->Find(TextFormat::Format("Template{0}", i + 1)) : nullptr;
    makeEntry(mReinforcedInfoEntry[static_cast<std::size_t>(i)], slot, false);
    if (Button* button = slot ? slot->GetComponent<Button>() : nullptr)
      button->onClick().AddListener(Ref<Object>(this), [this, i] { OnTapReinforcedTemplate(i); });
  }
  makeEntry(mReinforcingInfoEntry, page ? page->Find("Template0") : nullptr, true);
  mCircleAnimator = Ref<Animator>(root.GetComponentAt<Animator>("StarStoneReinforceMainPage/BGCircle"));
  mFireEffect = Ref<GameObject>(root.Find("StarStoneReinforceMainPage/BGCircle/FireEffect"));
  mExplosionEffect = Ref<GameObject>(root.Find("StarStoneReinforceMainPage/ExplosionEffect"));
  StarStone::SetShown(mExplosionEffect, false);

  const auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/Header/Title", "starstone_reinforce_title");
  label("ButtonLayout/ButtonReinforce/Label", "starstone_reinforce");
  label("ButtonLayout/ButtonOneButtonReinforce/Label", "starstone_batch_reinforce");
  label("StarStoneReinforceMainPage/Hint", "starstone_reinforce_hint");

  ClearSelection();
  // Here -1 stands for every gem type, because 0 is a real sub type; for factions 0 means all.
  mFilteredGemType = -1;
  mFilteredFaction = 0;
  mTrailingEffect = ABM::TryLoad<TemplateAsset>("effects", kStarStoneTrailingEffect);
  // Not fatal: ParticleSequence then creates no trails and goes on to the explosion.
  if (!mTrailingEffect)
    Log::Warning("UISystemStarStoneReinforce: no effect {0} in the bundle effects", kStarStoneTrailingEffect);
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::StarStoneReinforce, this, &UISystemStarStoneReinforce::HandleStarStoneReinforce);
  world.Subscribe(PlayerMessage::StarStoneBatchReinforce, this,
                  &UISystemStarStoneReinforce::HandleStarStoneBatchReinforce);
}

void UISystemStarStoneReinforce::PostInit() {
  StarStone::SelectFilterTabs(mGemTypeFilter.Get(), mFactionFilter.Get(), mFilteredGemType, mFilteredFaction);
  RefreshReinforceFrame();
  // The screen is passed as a parameter and not captured, since parameters are copied into the
  // coroutine frame while the temporary lambda and its captures are gone after the first wait. The
  // reference is resolved again after the wait in case the screen was destroyed meanwhile.
  StartRoutine([](Ref<UISystemStarStoneReinforce> self) -> Routine {
    co_await WaitSeconds(kListRefreshDelay);
    if (UISystemStarStoneReinforce* screen = self.Get()) screen->RefreshMaterials();
  }(Ref<UISystemStarStoneReinforce>(this)));
}

UIModuleGearListing* UISystemStarStoneReinforce::materialListing() const { return mMaterialListing.Get(); }

// The two members are reset together, because ConsumingCount needs both to give a price.
void UISystemStarStoneReinforce::ClearSelection() {
  mMaterialReinforced.clear();
  mHasReinforceData = false;
}

// Price of the current target, the target included, or 0 when nothing is selected or its quality
// has no row.
int32_t UISystemStarStoneReinforce::ConsumingCount() const {
  return mHasReinforceData && !mMaterialReinforced.empty() ? StoneConsumingCount(mMaterialReinforced.front()->quality())
                                                           : 0;
}

// ---- List -------------------------------------------------------------------------------

bool UISystemStarStoneReinforce::MaterialFilter(const GearPtr& gear) const {
  if (!gear || gear->hasEquipPawn() || gear->type() != GearType::Gem) return false;
  // Chosen stones leave the list and appear in the slots instead, so the same stone cannot be
  // picked twice.
  if (std::ranges::find(mMaterialReinforced, gear) != mMaterialReinforced.end()) return false;
  if (gear->quality() >= kStarStoneTopQuality) return false;
  if (mFilteredGemType != -1 && gear->subType() != mFilteredGemType) return false;
  return mFilteredFaction == 0 || StarStone::FactionOf(*gear) == mFilteredFaction;
}

// Tells whether a stone may join the current selection: there must be a target, a free place under
// its price and a stone that matches it. With a price of 3, a selection of three stones turns down
// every further one.
bool UISystemStarStoneReinforce::JudgeReinforceValid(const Wrapper::Gear& candidate) const {
  if (mMaterialReinforced.empty()) return false;
  const Wrapper::Gear& target = *mMaterialReinforced.front();
  if (static_cast<int32_t>(mMaterialReinforced.size()) >= ConsumingCount()) return false;
  // A target with a nonzero sub type is matched on sub type alone, whatever the faction; one with
  // sub type 0 is matched on faction alone.
  if (target.subType() != 0 ? candidate.subType() != target.subType()
                            : StarStone::FactionOf(candidate) != StarStone::FactionOf(target))
    return false;
  return candidate.quality() == target.quality();
}

void UISystemStarStoneReinforce::RefreshInteractableMaterial(const GearPtr& gear, GameObject* entry) {
  if (!gear || !entry) return;
  // Before a target is chosen, only equipped stones are masked. Afterwards everything that could
  // not join is masked too, so the whole list dims once the price is met.
  const bool masked = gear->hasEquipPawn() || (!mMaterialReinforced.empty() && !JudgeReinforceValid(*gear));
  if (GameObject* mask = entry->Find("Mask")) mask->SetActive(masked);
  if (Button* button = entry->GetComponent<Button>()) button->SetInteractable(!masked);
}

void UISystemStarStoneReinforce::RefreshMaterials() {
  UIModuleGearListing* list = mMaterialListing.Get();
  if (!list) return;
  list->Refresh([this](const GearPtr& gear) { return MaterialFilter(gear); }, true);
  // Runs after the list has been refilled, because the masks depend on the selection and have to
  // be set on the entries now shown.
  list->Foreach([this](const GearPtr& gear, GameObject* entry) { RefreshInteractableMaterial(gear, entry); });
}

void UISystemStarStoneReinforce::RefreshAll() {
  RefreshReinforceFrame();
  RefreshMaterials();
}

void UISystemStarStoneReinforce::OnGemTypeFilter(int index) {
  // The first tab means all: index 0 becomes -1 and index 1 becomes sub type 0. The faction tabs
  // need no shift, as 0 already means all there.
  mFilteredGemType = index - 1;
  RefreshMaterials();
}

void UISystemStarStoneReinforce::OnFactionFilter(int index) {
  mFilteredFaction = index;
  RefreshMaterials();
}

// ---- Selection --------------------------------------------------------------------------

void UISystemStarStoneReinforce::OnTapMaterialEntry(const GearPtr& gear) {
  if (!gear || gear->hasEquipPawn()) return;
  if (mMaterialReinforced.empty()) {
    // A stone at the top quality, or one whose quality has no row, cannot be a target.
    if (StoneConsumingCount(gear->quality()) < 1 || gear->quality() >= kStarStoneTopQuality) return;
    mMaterialReinforced.push_back(gear);
    mHasReinforceData = true;
  } else {
    // Has to precede the check below: without the flag ConsumingCount gives 0 and
    // JudgeReinforceValid refuses every stone.
    mHasReinforceData = StoneConsumingCount(mMaterialReinforced.front()->quality()) > 0;
    if (!JudgeReinforceValid(*gear)) return;
    mMaterialReinforced.push_back(gear);
  }
  RefreshAll();
}

void UISystemStarStoneReinforce::OnTapReinforcedTemplate(int32_t slot) {
  // The slots are frozen during a merge, since the reply and the animation still read the first
  // selected stone.
  if (mReinforcementInProgress) return;
  if (slot == 0) {
    // Removing the target drops the materials as well, because they were accepted for matching it.
    ClearSelection();
  } else if (slot > 0 && slot < static_cast<int32_t>(mMaterialReinforced.size())) {
    // Later materials move down one slot, so the selection stays without gaps. Taps on slots past
    // its end change nothing.
    mMaterialReinforced.erase(mMaterialReinforced.begin() + slot);
  }
  RefreshAll();
}

void UISystemStarStoneReinforce::OnTapReinforcingTemplate() {
  if (mMaterialReinforced.empty()) return;
  ClearSelection();
  RefreshAll();
}

// Draws one slot from a stone, or as an empty place when the stone is null. The parameter shown
// controls the slot as a whole, separately from whether it holds a stone.
void UISystemStarStoneReinforce::RefreshEntry(ReinforceInfoEntry& entry, const GearPtr& gem, bool shown) {
  entry.mGem = gem;
  if (GameObject* root = entry.mRoot.Get()) root->SetActive(shown);
  const bool empty = gem == nullptr;
  StarStone::SetShown(entry.mIconFrame, empty && !entry.mIsReinforcing);
  StarStone::SetShown(entry.mIconBg, empty && !entry.mIsReinforcing);
  StarStone::SetShown(entry.mPlaceholder, empty && !entry.mIsReinforcing);
  // The two shadow backgrounds exclude each other: the first is for sub type 0, the second for the
  // other sub types. The result slot shows neither.
  StarStone::SetShown(entry.mIconShadowBg1, !entry.mIsReinforcing && gem && gem->subType() == 0);
  StarStone::SetShown(entry.mIconShadowBg2, !entry.mIsReinforcing && gem && gem->subType() != 0);
  StarStone::SetShown(entry.mLevelBg, !empty);
  if (RawImage* icon = entry.mIcon.Get()) {
    icon->gameObject().SetActive(!empty);
    if (gem && gem->data())
      UIHelper::BindTexture(icon, gem->data()->mIconBundleName, gem->data()->mIconBundleAssetName);
  }
  if (!gem) return;
  if (Text* level = entry.mLevelWithQuality.Get())
    level->SetText(TextFormat::Format(Localization::Get("level_expression_common"), gem->quality()));
  if (Image* faction = entry.mFactionIcon.Get(); faction && runtimeSprites)
    faction->SetSprite(runtimeSprites->GetFactionSprite(StarStone::FactionOf(*gem)).value_or(std::string()));
}

void UISystemStarStoneReinforce::RefreshReinforceFrame() {
  // Without a target every slot is offered. With one, only as many as its price: for a price of 2
  // the target's slot and one more stay visible. The clamp keeps a larger price within the array.
  const int32_t shown = mMaterialReinforced.empty() ? kSlots : std::min(ConsumingCount(), kSlots);
  for (int32_t i = 0; i < kSlots; ++i) {
    const auto index = static_cast<std::size_t>(i);
    RefreshEntry(mReinforcedInfoEntry[index], index < mMaterialReinforced.size() ? mMaterialReinforced[index] : nullptr,
                 i < shown);
  }
  GearPtr result;
  if (!mMaterialReinforced.empty()) {
    const Wrapper::Gear& target = *mMaterialReinforced.front();
    // The preview is a throwaway instance with the target's kind and a quality one higher, so a
    // target of quality 3 previews as 4. It is never added to the player's gear.
    auto instance = std::make_shared<DataStructure::GearInstance>();
    instance->mKind = target.kind();
    instance->mQuality = static_cast<int16_t>(target.quality() + 1);
    result = std::make_shared<Wrapper::Gear>(instance);
  }
  RefreshEntry(mReinforcingInfoEntry, result, true);
}

// ---- Requests ---------------------------------------------------------------------------

void UISystemStarStoneReinforce::OnButtonReinforce() {
  if (mMaterialReinforced.empty() || mReinforcementInProgress) return;
  const GearPtr& target = mMaterialReinforced.front();
  if (target->quality() >= kStarStoneTopQuality) return;
  const int32_t count = ConsumingCount();
  // A price of 0 is refused along with a short selection, so the loop below always has count
  // stones to read.
  if (count < 1 || static_cast<int32_t>(mMaterialReinforced.size()) < count) {
    StarStonePopup("gear_reinforce_not_enough_material");
    return;
  }
  std::vector<int32_t> materials;
  // Starts at 1 because index 0 is the target, which is sent separately. For a price of 3 the ids
  // at indices 1 and 2 are sent.
  for (int32_t i = 1; i < count; ++i) materials.push_back(mMaterialReinforced[static_cast<std::size_t>(i)]->id());
  LocalPlayer::SyncLoadout();
  ServerRequest::StarStoneReinforce(target->id(), materials);
  // From here the screen counts as busy; the reply handlers or CircleSequence have to clear this,
  // or it could no longer be closed.
  mReinforcementInProgress = true;
}

// Groups the player's mergeable stones by sub type and faction, leaving out equipped ones and
// those at the top quality.
UISystemStarStoneReinforce::Buckets UISystemStarStoneReinforce::CollectBuckets() {
  Buckets buckets;
  // Every valid key is created up front, so the lookup below also acts as a filter: a stone whose
  // key is not among them is left out of the batch.
  for (int32_t subType = 0; subType <= 5; ++subType)
    for (int32_t faction = 0; faction < Defines::NumStarStoneFactionTypes; ++faction) buckets[{subType, faction}];
  for (const GearPtr& gear : LocalPlayer::gears()) {
    if (!gear || gear->type() != GearType::Gem || gear->hasEquipPawn() || gear->quality() >= kStarStoneTopQuality)
      continue;
    const int32_t faction = StarStone::FactionOf(*gear);
    // Bucket factions count from 0 and FactionOf values from 1, so faction 1 goes to key 0. A
    // stone of faction 0 would look up -1 and find no bucket.
    auto it = buckets.find({gear->subType(), faction - 1});
    if (it != buckets.end()) it->second.push_back(gear);
  }
  return buckets;
}

// Turns each bucket into as many merges as it holds, appending one target and its materials per
// merge. Materials lie flat in one list, in the order of their targets, with no separator between
// groups.
void UISystemStarStoneReinforce::ComposeBatch(const Buckets& buckets, std::vector<int32_t>& targets,
                                              std::vector<int32_t>& materials) {
  for (const auto& [key, bucket] : buckets) {
    std::vector<GearPtr> stones = bucket;
    // Descending order puts the lowest quality at the end, where the walk starts, and makes stones
    // of equal quality neighbours, so one look at the preceding entries is enough to find a group.
    std::ranges::stable_sort(stones, [](const GearPtr& a, const GearPtr& b) { return a->quality() > b->quality(); });
    for (int64_t b = static_cast<int64_t>(stones.size()) - 1; b >= 0;) {
      const int16_t quality = stones[static_cast<std::size_t>(b)]->quality();
      const int64_t c = StoneConsumingCount(quality);
      // For qualities 2, 1, 1, 1 and a price of 3 at quality 1, b starts at 3 and entries 2 and 1
      // match: entry 3 becomes the target, the other two its materials, and b drops to 0. The lone
      // stone of quality 2 then has no partners and is passed over.
      bool merge = c >= 1 && b - (c - 1) >= 0;
      for (int64_t k = 1; merge && k < c; ++k) merge = stones[static_cast<std::size_t>(b - k)]->quality() == quality;
      if (!merge) {
        // Moving on by one stone loses no merge: if the group is too short counted from here, it
        // is shorter still from the next stone of that quality.
        --b;
        continue;
      }
      targets.push_back(stones[static_cast<std::size_t>(b)]->id());
      for (int64_t k = 1; k < c; ++k) materials.push_back(stones[static_cast<std::size_t>(b - k)]->id());
      // Skips the whole group, so no stone is used in two merges. Results are not fed back in, so
      // one batch raises a stone by one quality at most.
      b -= c;
    }
  }
}

void UISystemStarStoneReinforce::OnButtonBatchReinforce() {
  if (mReinforcementInProgress) return;
  // Kept in members because the confirmation arrives later through the popup; cleared first so
  // that ids of an earlier, declined batch are not sent.
  mBatchTargetIDs.clear();
  mBatchMaterialIDs.clear();
  ComposeBatch(CollectBuckets(), mBatchTargetIDs, mBatchMaterialIDs);
  if (mBatchTargetIDs.empty()) {
    StarStonePopup("starstone_batch_reinforce_failed");
    return;
  }
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("starstone_batch_reinforce_confirm"))) {
    box->SetButtonLayout(2);
    box->OnOK.AddListener(Ref<Object>(this), [this] { OnBatchConfirmed(); });
  }
}

void UISystemStarStoneReinforce::OnBatchConfirmed() {
  // Checked again, since a single merge may have been started while the confirmation was open.
  if (mReinforcementInProgress || mBatchTargetIDs.empty()) return;
  LocalPlayer::SyncLoadout();
  ServerRequest::StarStoneBatchReinforce(mBatchTargetIDs, mBatchMaterialIDs);
  mReinforcementInProgress = true;
}

// ---- Replies ----------------------------------------------------------------------------

void UISystemStarStoneReinforce::HandleStarStoneReinforce(NetReader& reader) {
  const int32_t targetID = reader.ReadI32();
  const bool ours = !mMaterialReinforced.empty() && mMaterialReinforced.front()->id() == targetID;
  // The result is read only when the reply names the selected target; otherwise 0 takes the same
  // exit as a refusal, without the warning.
  const int16_t result = ours ? reader.ReadI16() : 0;
  if (result <= 0) {
    // A refused merge, or the answer to another stone: the screen is free again.
    if (ours) Log::Warning("UISystemStarStoneReinforce: the merge of stone {0} failed ({1})", targetID, result);
    mReinforcementInProgress = false;
    return;
  }
  // Looks up the row one below the target's present quality, so the stone is expected to carry its
  // raised quality by now: at 4 it reads the price of the step from 3.
  const int32_t consumed = StoneConsumingCount(mMaterialReinforced.front()->quality() - 1);
  // The busy flag stays set while these run. ParticleSequence ends by signalling CircleSequence,
  // which clears the busy flag, and that in turn lets FinishSequence go on.
  StartRoutine(FinishSequence());
  StartRoutine(CircleSequence());
  StartRoutine(ParticleSequence(consumed));
}

void UISystemStarStoneReinforce::HandleStarStoneBatchReinforce(NetReader& reader) {
  const int16_t result = reader.ReadI16();
  if (result <= 0) {
    Log::Warning("UISystemStarStoneReinforce: the batch merge failed ({0})", result);
    mReinforcementInProgress = false;
    return;
  }
  // The batch may have spent stones that were selected, so the selection is dropped before the
  // redraw.
  ClearSelection();
  RefreshAll();
  StarStonePopup("gear_reinforce_succeeded");
  // The buttons stay locked a little longer after the reply. As in PostInit, the screen is looked
  // up again after the wait.
  StartRoutine([](Ref<UISystemStarStoneReinforce> self) -> Routine {
    co_await WaitSeconds(kBatchReleaseDelay);
    if (UISystemStarStoneReinforce* screen = self.Get()) screen->mReinforcementInProgress = false;
  }(Ref<UISystemStarStoneReinforce>(this)));
}

// Waits for the busy flag to fall, so the selected stones stay in their slots throughout the
// animation and are replaced only when it is over.
Routine UISystemStarStoneReinforce::FinishSequence() {
  while (mReinforcementInProgress) co_await WaitSeconds(kStep);
  ClearSelection();
  RefreshAll();
  StarStonePopup("gear_reinforce_succeeded");
}

// Speeds the circle up, keeps it fast until the particles and the explosion are done, then slows
// it down and frees the screen.
Routine UISystemStarStoneReinforce::CircleSequence() {
  const auto step = [this](float delta) {
    if (Animator* circle = mCircleAnimator.Get()) circle->SetSpeed(circle->speed() + delta);
  };
  float boost = kBoostTime;
  // The body runs once more after reaching zero: a boost time of 1 with a step of 0.5 would give
  // three passes, at 0.5, 0 and -0.5. The slowdown below counts the same way, so it takes off as
  // many speed steps as were added.
  do {
    boost -= kStep;
    step(kSpeedStep);
    co_await WaitSeconds(kStep);
  } while (boost >= 0.0f);
  while (!mReinforceEffectInProgress) co_await WaitSeconds(kStep);
  float slowDown = kBoostTime;
  do {
    slowDown -= kStep;
    step(-kSpeedStep);
    co_await WaitSeconds(kStep);
  } while (slowDown >= 0.0f);
  // Removes the rounding left by the repeated additions and returns to normal speed.
  if (Animator* circle = mCircleAnimator.Get()) circle->SetSpeed(1.0f);
  mReinforcementInProgress = false;
}

// Plays the trails from the consumed slots, then the explosion. Without an effect or a page the
// particle list stays empty and the first pass falls through to the explosion, so the closing
// signal is still given.
Routine UISystemStarStoneReinforce::ParticleSequence(int32_t consumed) {
  // Against its name, this flag is true once the effect is over. It is lowered before the first
  // wait, so CircleSequence, still speeding up, cannot take the end of an earlier merge for this
  // one.
  mReinforceEffectInProgress = false;
  mParticles.clear();
  GameObject* page = mMainPage.Get();
  if (mTrailingEffect && mTrailingEffect->get() && page) {
    // The consumed count includes the target, so its slot sends out trails too. The clamp protects
    // the fixed array of slots.
    for (int32_t i = 0; i < std::min(consumed, kSlots); ++i) {
      GameObject* slot = mReinforcedInfoEntry[static_cast<std::size_t>(i)].mRoot.Get();
      const RectTransform* slotRect = slot ? slot->GetComponent<RectTransform>() : nullptr;
      const glm::vec2 start = slotRect ? slotRect->anchoredPosition() : glm::vec2(0.0f);
      const int count = Random::Range(6, 10);
      for (int j = 0; j < count; ++j) {
        GameObject* effect = Instantiate(*mTrailingEffect->get(), page);
        if (!effect) continue;
        if (RectTransform* rect = effect->GetComponent<RectTransform>()) {
          // Turns the trail by slot: 120 degrees for index 0, 0 for index 1 and -120 for index 2.
          effect->transform().SetLocalEulerAngles({0.0f, 0.0f, 120.0f - 120.0f * static_cast<float>(i)});
          // Scaling the slot position by up to 5 percent either way scatters the trails along the
          // line between the slot and the anchor point.
          rect->SetAnchoredPosition(start * Random::Range(0.95f, 1.05f));
        }
        effect->SetActive(false);
        ReinforceParticleEntry particle;
        particle.mEffect = Ref<GameObject>(effect);
        // Staggers the trails of a slot: the fourth one, with j at 3, starts between 0.3 and 0.5
        // seconds in.
        particle.mStartDelayTime = static_cast<float>(j) * 0.1f + Random::Range(0.0f, 0.2f);
        particle.mDurationTime = kParticleDuration;
        mParticles.push_back(particle);
      }
    }
  }
  // One pass per tick shows each trail inside its time window and hides it afterwards. With a
  // delay of 0.5 and a duration of 1 it is visible from 0.5 to 1.5 and is marked finished on the
  // first tick beyond that, in the same pass that hides it.
  for (;;) {
    bool unfinished = false;
    for (ReinforceParticleEntry& particle : mParticles) {
      if (particle.mIsFinished) continue;
      const bool running = particle.mElapsedTime >= particle.mStartDelayTime &&
                           particle.mElapsedTime <= particle.mStartDelayTime + particle.mDurationTime;
      if (particle.mElapsedTime > particle.mStartDelayTime + particle.mDurationTime) particle.mIsFinished = true;
      StarStone::SetShown(particle.mEffect, running);
      particle.mElapsedTime += kParticleTick;
      unfinished = unfinished || !particle.mIsFinished;
    }
    if (!unfinished) break;
    co_await WaitSeconds(kParticleTick);
  }
  for (ReinforceParticleEntry& particle : mParticles)
    if (GameObject* effect = particle.mEffect.Get()) Object::Destroy(effect);
  mParticles.clear();
  StarStone::SetShown(mExplosionEffect, true);
  co_await WaitSeconds(kExplosionTime);
  StarStone::SetShown(mExplosionEffect, false);
  // Releases CircleSequence, so it has to be set on every path through this routine.
  mReinforceEffectInProgress = true;
}

// ---- Screen -----------------------------------------------------------------------------

void UISystemStarStoneReinforce::OnButtonClose() {
  // Closing is refused during a merge, because the running routines work on this screen's members.
  if (mReinforcementInProgress || closing()) return;
  StarStone::SetShown(mFireEffect, false);
  Close(kCloseLinger);
}
