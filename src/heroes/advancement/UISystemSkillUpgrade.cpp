/*
 * Spends spare skill scrolls and stored experience to raise the level of one scroll. Show puts
 * that scroll in the static mSkill and loads the scene; PostInit then groups the inventory into
 * stacks, gives each an entry and works out the missing experience. The stacks in mSkills and
 * mExpItem hold the chosen amounts, which the minus buttons, the popup and the fill button change.
 * RefreshExp must follow each change, because it sets mRequireExp and mReachMax, which the fill
 * and upgrade buttons test. The server's reply rebuilds the stacks and starts the result effect.
 */
#include "heroes/advancement/UISystemSkillUpgrade.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/advancement/UISystemStackedItemConsumePopup.h"
#include "model/AccountInfo.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "model/StackedGear.h"
#include "model/StackedItem.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequestSend.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/SkillUpgradeTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

void SetLabel(Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

void OkOnlyPopup(const char* key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(1);
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give a
// negative number.
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The account's stored skill experience, saturated into the 32 bits a stack counts.
int32_t StoredSkillExp() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // A missing account and a negative amount both give 0.
  return account ? Clamp32(std::max<int64_t>(0, account->mSkillExp)) : 0;
}

// Gives -1, 0 or 1 without subtracting, so values far apart cannot overflow.
int Compare(int64_t a, int64_t b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

// ---- SkillEntry -------------------------------------------------------------------------

UISystemSkillUpgrade::SkillEntry::SkillEntry(GameObject& root, UISystemSkillUpgrade& owner)
    : mRoot(&root), mOwner(&owner) {
  mCount = Ref<Text>(root.GetComponentAt<Text>("Stock/StockValue"));
  mDecrease = Ref<Button>(root.GetComponentAt<Button>("ButtonDecreaseConsume"));
  mFiller = std::make_unique<UIInfoFiller::Gear>(&root, false);
  // The listeners hold this, so an entry must keep its address while its buttons exist. The screen
  // therefore stores entries behind unique_ptr, and erasing from its vector moves only the
  // pointers.
  if (Button* tap = root.GetComponent<Button>()) tap->onClick().AddListener(Ref<Object>(&root), [this] { OnTap(); });
  if (Button* decrease = mDecrease.Get())
    decrease->onClick().AddListener(Ref<Object>(&root), [this] { OnButtonDecrease(); });
}

UISystemSkillUpgrade::SkillEntry::~SkillEntry() = default;

void UISystemSkillUpgrade::SkillEntry::Setup(std::shared_ptr<StackedGear> stock) {
  mStock = std::move(stock);
  if (const UIRuntimeSpriteHolder* sprites = mOwner->runtimeSprites.Get(); sprites && mStock)
    mFiller->Refresh(mStock->GearDesc(), *sprites);
  RefreshCount();
}

void UISystemSkillUpgrade::SkillEntry::RefreshCount() {
  if (!mStock) return;
  // Reads chosen over owned, as in 2/7. The minus button is hidden while nothing is chosen.
  SetLabel(mCount.Get(), TextFormat::Format("{0}/{1}", mStock->ConsumeNumber(), mStock->Number()));
  if (Button* decrease = mDecrease.Get()) decrease->gameObject().SetActive(mStock->ConsumeNumber() > 0);
}

void UISystemSkillUpgrade::SkillEntry::OnTap() {
  if (mStock) mOwner->OpenConsumePopup(mStock);
}

void UISystemSkillUpgrade::SkillEntry::OnButtonDecrease() {
  if (!mStock) return;
  mStock->DecreaseConsume(1);
  RefreshCount();
  mOwner->RefreshExp();
}

// ---- SkillExpItem -----------------------------------------------------------------------

void UISystemSkillUpgrade::SkillExpItem::Bind(GameObject* root, UISystemSkillUpgrade& owner) {
  mOwner = &owner;
  mRoot = Ref<GameObject>(root);
  // Without the widget only the display is lost: Reset still makes the stack, and the fill button
  // still spends from it.
  if (!root) {
    Log::Error("UISystemSkillUpgrade: no stored-experience widget");
    return;
  }
  mCount = Ref<Text>(root->GetComponentAt<Text>("Stock/StockValue"));
  mDecrease = Ref<Button>(root->GetComponentAt<Button>("ButtonDecreaseConsume"));
  if (Button* tap = root->GetComponent<Button>()) tap->onClick().AddListener(Ref<Object>(root), [this] { OnTap(); });
  if (Button* decrease = mDecrease.Get())
    decrease->onClick().AddListener(Ref<Object>(root), [this] { OnButtonDecrease(); });
}

void UISystemSkillUpgrade::SkillExpItem::Reset(int32_t skillExp) {
  // A new stack replaces the old one, so an earlier choice ends here, and code still holding the
  // old pointer no longer affects what is sent. The widget is hidden when there is no stored
  // experience.
  mStackedExp = std::make_shared<StackedResource>(MerchType::SkillExp, skillExp, 0);
  if (GameObject* root = mRoot.Get()) root->SetActive(skillExp > 0);
  RefreshCount();
}

void UISystemSkillUpgrade::SkillExpItem::RefreshCount() {
  if (!mStackedExp) return;
  SetLabel(mCount.Get(), TextFormat::Format("{0}/{1}", mStackedExp->ConsumeNumber(), mStackedExp->Number()));
  if (Button* decrease = mDecrease.Get()) decrease->gameObject().SetActive(mStackedExp->ConsumeNumber() > 0);
}

void UISystemSkillUpgrade::SkillExpItem::OnTap() {
  if (mStackedExp && mOwner) mOwner->OpenConsumePopup(mStackedExp);
}

void UISystemSkillUpgrade::SkillExpItem::OnButtonDecrease() {
  if (!mStackedExp || !mOwner) return;
  mStackedExp->DecreaseConsume(1);
  RefreshCount();
  mOwner->RefreshExp();
}

// ---- The screen -------------------------------------------------------------------------

UISystemSkillUpgrade::UISystemSkillUpgrade() = default;
UISystemSkillUpgrade::~UISystemSkillUpgrade() = default;

void UISystemSkillUpgrade::Register() {
  using S = UISystemSkillUpgrade;
  auto r = ComponentRegistry::Register<S>("UISystemSkillUpgrade");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the scroll's gear id.
  RegisteredScreen::RegisterShow("UISystemSkillUpgrade", [](const RegisteredScreen::ShowArguments& a) {
    if (GearPtr gear = LocalPlayer::GetGear(a.value0)) Show(std::move(gear));
    else Log::Warning("UISystemSkillUpgrade: gear {0} is not in the inventory", a.value0);
  });
}

void UISystemSkillUpgrade::Show(GearPtr skill) {
  // Set before the load, because the scene gets no argument and PostInit reads the scroll from
  // here.
  mSkill = std::move(skill);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// The table starts at rarity 1, so rarity 3 reads element 2. A rarity outside it gives 0, which
// RefreshExp and OnButtonUpgrade treat as the maximum already reached for levels from 0 up.
int32_t UISystemSkillUpgrade::MaxSkillLevel(const Wrapper::Gear& skill) {
  const auto& levels = ServerReplication::skillModule().mMaxSkillLevel;
  const int32_t rarity = skill.rarity();
  if (rarity < 1 || rarity > static_cast<int32_t>(levels.size())) return 0;
  return levels[static_cast<std::size_t>(rarity - 1)];
}

int32_t UISystemSkillUpgrade::SkillExpCalc(const Wrapper::Gear& skill) {
  return PawnHelper::GetSkillSalvageExp(&skill);
}

// Compares exclusivePawn, rarity, level and kind in turn, each deciding only when the ones before
// it tie. The first test compares bools as 0 and 1, so scrolls without an exclusivePawn come
// first, followed by low rarity and low level.
int UISystemSkillUpgrade::SkillComparer(const Wrapper::Gear& l, const Wrapper::Gear& r) {
  if (int c = Compare(l.exclusivePawn() > 0, r.exclusivePawn() > 0)) return c;
  if (int c = Compare(l.rarity(), r.rarity())) return c;
  if (int c = Compare(l.level(), r.level())) return c;
  return Compare(l.kind(), r.kind());
}

void UISystemSkillUpgrade::Init() {
  GameObject& root = gameObject();
  mEffect = Ref<GameObject>(root.Find("Window/Effect"));
  mExp = Ref<Slider>(root.GetComponentAt<Slider>("Window/Exp"));
  mExpValue = Ref<Text>(root.GetComponentAt<Text>("Window/Exp/Value"));
  mUpgrade = Ref<Button>(root.GetComponentAt<Button>("Window/ButtonUpgrade"));
  if (Text* title = root.GetComponentAt<Text>("Window/Header/Title"))
    title->SetText(Localization::Get("skill_upgrade"));
  if (Text* fill = root.GetComponentAt<Text>("Window/ButtonFill/Label")) fill->SetText(Localization::Get("skill_fill"));
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* close = root.GetComponentAt<Button>(path))
      close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Button* upgrade = mUpgrade.Get())
    upgrade->onClick().AddListener(Ref<Object>(this), [this] { OnButtonUpgrade(); });
  if (Button* fill = root.GetComponentAt<Button>("Window/ButtonFill"))
    fill->onClick().AddListener(Ref<Object>(this), [this] { OnButtonFill(); });
  if (GameObject* thumbnail = root.Find("Window/Content/SkillRoot/Circle/SkillThumbnail"))
    mThumbnail = std::make_unique<UIInfoFiller::Gear>(thumbnail, false);
  const std::string layout = kFodderLayout;
  mExpItem.Bind(root.Find(layout + "/Template_EXP"), *this);
  mTemplate = Ref<GameObject>(root.Find(layout + "/Template"));
  if (GameObject* t = mTemplate.Get()) t->SetActive(false);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::PawnSkillUpgrade, this,
                                                   &UISystemSkillUpgrade::HandleSkillUpgrade);
}

void UISystemSkillUpgrade::PostInit() {
  if (!mSkill) Log::Error("UISystemSkillUpgrade: opened without a scroll");
  // The order matters: the entries are drawn from the stacks built here, and RefreshExp reads
  // those stacks as well as the stored-experience stack that RefreshStockItems makes.
  InitSkillsInStock();
  RefreshInfo();
  RefreshStockItems();
  RefreshExp();
}

void UISystemSkillUpgrade::InitSkillsInStock() {
  const int32_t self = mSkill ? mSkill->id() : 0;
  // Leaves out the scroll being upgraded, which must not be its own fodder, and scrolls that a
  // hero has equipped.
  std::vector<GearPtr> fodder = LocalPlayer::GetGearList([self](const Wrapper::Gear& g) {
    return g.type() == GearType::Skill && g.subType() == 1 && !g.hasEquipPawn() && g.id() != self;
  });
  std::stable_sort(fodder.begin(), fodder.end(),
                   [](const GearPtr& a, const GearPtr& b) { return SkillComparer(*a, *b) < 0; });
  // The stacks are built anew, so amounts chosen before are dropped with the old ones.
  mSkills.clear();
  const auto sameKindAndLevel = [](const Wrapper::Gear& desc, const Wrapper::Gear& candidate) {
    return desc.kind() == candidate.kind() && desc.level() == candidate.level();
  };
  const auto value = [](const Wrapper::Gear& gear) { return SkillExpCalc(gear); };
  for (const GearPtr& gear : fodder) {
    // Kind 12 at level 3 gives 1200003, with kBoundKey added if the scroll has an exclusivePawn,
    // so the two sorts stay in separate stacks. Levels must stay below 100000, or they would run
    // into the next kind. The cast comes before the multiplication so that it is done in 64 bits.
    const int64_t key =
        (gear->exclusivePawn() > 0 ? kBoundKey : 0) + static_cast<int64_t>(gear->kind()) * 100000 + gear->level();
    auto found = mSkills.find(key);
    if (found == mSkills.end())
      found = mSkills.emplace(key, std::make_shared<StackedGear>(*gear, sameKindAndLevel, value)).first;
    found->second->AddStock(gear.get());
  }
}

void UISystemSkillUpgrade::RefreshInfo() {
  GameObject& root = gameObject();
  // Without a scroll this shows levels 0 and 1. The next level is written even at the maximum;
  // RefreshExp then hides it.
  const int32_t level = mSkill ? mSkill->level() : 0;
  SetLabel(root.GetComponentAt<Text>("Window/LevelDiff/CurLevel"),
           TextFormat::Format(Localization::Get("skill_level"), level));
  SetLabel(root.GetComponentAt<Text>("Window/LevelDiff/NextLevel"),
           TextFormat::Format(Localization::Get("skill_level"), level + 1));
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get(); sprites && mThumbnail)
    mThumbnail->Refresh(mSkill, *sprites);
  SetLabel(root.GetComponentAt<Text>("Window/Desc/Label"), mSkill ? PawnHelper::GetSkillDesc(mSkill) : "");
}

void UISystemSkillUpgrade::RefreshStockItems() {
  mExpItem.Reset(StoredSkillExp());
  GameObject* templ = mTemplate.Get();
  if (!templ) {
    Log::Error("UISystemSkillUpgrade: no fodder template under {0}", kFodderLayout);
    return;
  }
  // Entries are reused and only the difference in count is made or destroyed: 5 entries for 3
  // stacks lose 2 from the front. Which ones go does not matter, since the last loop gives each
  // remaining entry its stack again.
  while (mSkillEntries.size() < mSkills.size()) {
    GameObject* copy = Instantiate(*templ, templ->parent());
    copy->SetActive(true);
    mSkillEntries.push_back(std::make_unique<SkillEntry>(*copy, *this));
  }
  while (mSkillEntries.size() > mSkills.size()) {
    // The object goes first, so the buttons whose listeners point at the entry are gone before the
    // entry is freed.
    if (GameObject* first = mSkillEntries.front()->root()) Object::DestroyImmediate(first);
    mSkillEntries.erase(mSkillEntries.begin());
  }
  std::size_t index = 0;
  for (const auto& [key, stack] : mSkills) {
    SkillEntry& entry = *mSkillEntries[index];
    if (GameObject* object = entry.root()) object->SetName(TextFormat::Format("Fodder{0}", index));
    entry.Setup(stack);
    ++index;
  }
}

// Returns the cost of leaving the current level, or 0 without a scroll or a table row. At 0
// nothing is missing, so it is mReachMax that keeps the upgrade button off at the top level.
int32_t UISystemSkillUpgrade::NextLevelCost() const {
  if (!mSkill) return 0;
  const auto row = SkillUpgradeTable::Get(mSkill->rarity(), mSkill->level());
  return row ? row->mCost : 0;
}

// Stored experience counts one to one and scrolls at the salvage ratio, rounded up once over their
// sum. Two stacks worth 5 each at a ratio of 0.5 give 5, where rounding each stack would give 6.
int64_t UISystemSkillUpgrade::ChosenExp() const {
  int64_t scrolls = 0;
  for (const auto& [key, stack] : mSkills) scrolls += stack->GetValue();
  const double ratio = ServerReplication::skillModule().mSalvageExpRatio;
  const int64_t stored = mExpItem.stack() ? mExpItem.stack()->ConsumeNumber() : 0;
  return stored + static_cast<int64_t>(std::ceil(static_cast<double>(scrolls) * ratio));
}

int32_t UISystemSkillUpgrade::RefreshExp() {
  mReachMax = !mSkill || mSkill->level() >= MaxSkillLevel(*mSkill);
  const int32_t cost = NextLevelCost();
  const int64_t chosen = ChosenExp();
  // Goes negative when more is chosen than needed: a cost of 100 with 120 chosen gives -20. The
  // button test below therefore accepts 0 and less.
  mRequireExp = Clamp32(cost - chosen);
  GameObject& root = gameObject();
  Slider* slider = mExp.Get();
  if (slider) {
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(static_cast<float>(cost));
    slider->SetValueWithoutNotify(static_cast<float>(chosen));
  }
  if (Button* upgrade = mUpgrade.Get()) upgrade->SetInteractable(mRequireExp <= 0 && !mReachMax);
  GameObject* arrow = root.Find("Window/LevelDiff/Arrow");
  GameObject* next = root.Find("Window/LevelDiff/NextLevel");
  Text* upgradeLabel = root.GetComponentAt<Text>("Window/ButtonUpgrade/Label");
  if (mReachMax) {
    SetLabel(mExpValue.Get(), "Max");
    if (slider) slider->SetValueWithoutNotify(slider->maxValue());
    SetLabel(upgradeLabel, Localization::Get("skill_max_level"));
  } else {
    const std::string shown =
        mRequireExp > 0 ? TextFormat::Format("<color=#ff0000ff>{0}</color>", chosen) : std::to_string(chosen);
    SetLabel(mExpValue.Get(), TextFormat::Format("{0}/{1}", shown, cost));
    SetLabel(upgradeLabel, Localization::Get("skill_button_upgrade"));
  }
  if (arrow) arrow->SetActive(!mReachMax);
  if (next) next->SetActive(!mReachMax);
  return mRequireExp;
}

void UISystemSkillUpgrade::OpenConsumePopup(const std::shared_ptr<StackedItem>& stack) {
  // The callbacks hold a Ref instead of this because they may run after the screen is gone; Get
  // then returns null and they do nothing or report 0.
  const Ref<UISystemSkillUpgrade> self(this);
  const bool stored = stack == std::static_pointer_cast<StackedItem>(mExpItem.stack());
  UISystemStackedItemConsumePopup::Show(
      stack, Localization::Get("skill_upgrade"),
      [self, stored](StackedItem& decided) {
        UISystemSkillUpgrade* screen = self.Get();
        if (!screen) return;
        if (stored) {
          screen->mExpItem.RefreshCount();
        } else {
          // Finds the entry by the address of its stack; if the stacks were rebuilt meanwhile,
          // none matches and only the experience is recomputed. Setup takes its argument by value,
          // so giving an entry its own stack is a plain redraw.
          for (const auto& entry : screen->mSkillEntries)
            if (entry->stock().get() == &decided) entry->Setup(entry->stock());
        }
        screen->RefreshExp();
      },
      [self]() -> int32_t {
        UISystemSkillUpgrade* screen = self.Get();
        return screen ? screen->RefreshExp() : 0;
      },
      Localization::Get("skill_too_mush_material"), stored ? 1.0f : ServerReplication::skillModule().mSalvageExpRatio);
}

void UISystemSkillUpgrade::OnButtonFill() {
  if (mReachMax || mRequireExp < 1) return;
  int64_t need = static_cast<int64_t>(NextLevelCost()) - ChosenExp();
  if (need < 1) return;
  if (const std::shared_ptr<StackedResource>& stored = mExpItem.stack()) {
    const int32_t left = stored->LeftNumber();
    // Stored experience is used before scrolls. With 50 needed and 30 left, all 30 are taken and
    // 20 remain for the scrolls; with 80 left, 50 are taken and no scroll is touched.
    if (left > need) {
      stored->IncreaseConsume(static_cast<int32_t>(need));
      need = 0;
    } else {
      stored->IncreaseConsume(left);
      need -= left;
    }
    mExpItem.RefreshCount();
  }
  if (need > 0) {
    const double ratio = ServerReplication::skillModule().mSalvageExpRatio;
    // The value of the scrolls this fill adds, before the ratio. Starting with no scrolls chosen,
    // with 20 needed, a ratio of 0.5 and scrolls worth 15 each, the sums 15, 30 and 45 count as 8,
    // 15 and 23, so the third scroll ends the loop.
    int64_t d = 0;
    const auto covered = [&] { return static_cast<int64_t>(std::ceil(static_cast<double>(d) * ratio)) >= need; };
    for (const auto& entry : mSkillEntries) {
      StackedGear* stack = entry->stock().get();
      // Only common scrolls (rarity 1 and 2) are fed automatically.
      if (!stack || stack->LeftNumber() < 1 || !stack->GearDesc() || stack->GearDesc()->rarity() > 2) continue;
      while (stack->LeftNumber() > 0) {
        stack->IncreaseConsume(1);
        d += stack->GetUnitValue();
        if (covered()) break;
      }
      // The count is redrawn before the second test, so the last stack used also shows its new
      // amount when the outer loop ends.
      entry->RefreshCount();
      if (covered()) break;
    }
  }
  // A scroll is not split, so the last one may pass the cost: the stored experience is
  // divisible and gives back what the scrolls already cover, to fill to the cost and no
  // further where it can.
  if (const std::shared_ptr<StackedResource>& stored = mExpItem.stack()) {
    const int64_t over = ChosenExp() - static_cast<int64_t>(NextLevelCost());
    if (over > 0 && stored->ConsumeNumber() > 0) {
      // With a cost of 50, 30 stored and a scroll counting 25, the total is 55, so 5 go back and
      // 25 stored remain chosen. The min keeps the stored amount from going below 0.
      stored->DecreaseConsume(static_cast<int32_t>(std::min<int64_t>(over, stored->ConsumeNumber())));
      mExpItem.RefreshCount();
    }
  }
  RefreshExp();
}

void UISystemSkillUpgrade::OnButtonUpgrade() {
  if (!mSkill) return;
  // The level is tested before the experience, so a scroll at its maximum gets the level message
  // even when nothing is chosen.
  if (mSkill->level() >= MaxSkillLevel(*mSkill)) {
    OkOnlyPopup("skill_level_limited");
    return;
  }
  if (mRequireExp >= 1) {
    OkOnlyPopup("skill_upgrade_no_enough_exp");
    return;
  }
  if (!mReachMax) RequestPawnSkillUpgrade();
}

// The caller must have tested mSkill. The field order is part of the message: scroll id, stored
// experience, number of consumed scrolls, then their ids.
void UISystemSkillUpgrade::RequestPawnSkillUpgrade() {
  std::vector<int32_t> consumed;
  for (const auto& [key, stack] : mSkills) {
    if (stack->ConsumeNumber() < 1) continue;
    const std::vector<int32_t> ids = stack->ConsumedGears();
    consumed.insert(consumed.end(), ids.begin(), ids.end());
  }
  NetPacket packet = ServerRequest::TakePacket(PlayerMessage::PawnSkillUpgrade);
  packet.Push(mSkill->id());
  packet.Push(mExpItem.stack() ? mExpItem.stack()->ConsumeNumber() : 0);
  // The count goes ahead of the ids to tell how many follow, and is 0 when only stored experience
  // is spent.
  packet.Push(static_cast<int32_t>(consumed.size()));
  for (int32_t id : consumed) packet.Push(id);
  (void)ServerRequest::Send(packet, ServerRequest::Block::Animated);
}

void UISystemSkillUpgrade::HandleSkillUpgrade(NetReader& reader) {
  // The reads must keep this order and these widths, since a wrong one shifts the fields after it.
  // The id and level are only logged; the redraw takes its data from the inventory and mSkill.
  const int32_t gearID = reader.ReadI32();
  const int16_t level = reader.ReadI16();
  const int32_t payback = reader.ReadI32();
  Log::Info("skill upgrade success, gearID {0}, lv {1}, payback exp {2}", gearID, level, payback);
  InitSkillsInStock();
  RefreshInfo();
  RefreshStockItems();
  RefreshExp();
  StartRoutine(ResultSequence(payback));
}

Routine UISystemSkillUpgrade::ResultSequence(int32_t payback) {
  if (GameObject* effect = mEffect.Get()) {
    // Switched off first so that it is activated anew even if the effect of an earlier upgrade is
    // still on.
    effect->SetActive(false);
    effect->SetActive(true);
  }
  co_await WaitSeconds(kEffectSeconds);
  if (payback > 0) {
    std::vector<MerchInfo> loot{MerchInfo::Of(MerchType::SkillExp, 0, payback)};
    (void)UISystemExpeditionLootCollector::Show(Localization::Get("skill_exp_payback"), &loot, nullptr, false);
  }
  // Fetched again after the wait, because the object may have been destroyed in the meantime.
  if (GameObject* effect = mEffect.Get()) effect->SetActive(false);
}

void UISystemSkillUpgrade::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void UISystemSkillUpgrade::TransitionOut() {
  // Goes off before the base class runs its transition, so an effect still playing from an upgrade
  // does not stay on while the screen closes.
  if (GameObject* effect = mEffect.Get()) effect->SetActive(false);
  AnimatedScreen::TransitionOut();
}
