/*
 * Shows one hero's next awakening tier and asks the server to perform it, either by paying the
 * tier's items or through the express route. Show stores the hero's id and loads the scene; Init
 * then binds the widgets and subscribes to the reply, and PostInit loads the hero and fills the
 * panel. RefreshAwakeningPanel derives button states and mCanAwaken from the hero, the tier's
 * table row and the account. A press sends a request, and HandlePawnAwaken answers a matching
 * reply with a timed effect that refreshes the panel midway.
 */
#include "heroes/advancement/UISystemPawnUpgrade.h"

#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/advancement/AdvancementLabels.h"
#include "model/AccountInfo.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/AwakeningTable.h"
#include "tables/ExpressAwakeningTable.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// Evaluated afresh on each call: the panel hides the express button by it, and the press tests it
// again, so a privilege that lapses while the panel is open also stops the press.
bool AwakeningExpressOffered() { return LocalVip::IsPrivilegeUseable(VipPrivilegeType::ExpressPawnAwakening, 0, 0); }

// A met condition in its colour; an unmet one struck through in the other.
std::string ConditionText(const std::string& text, bool met) {
  // conditionColors holds the met colour at index 0 and the unmet one at index 1.
  const std::string coloured = StringHelper::ColorString(text, UISystemPawnUpgrade::conditionColors[met ? 0 : 1]);
  return met ? coloured : TextFormat::Format("<s>{0}</s>", coloured);
}

// The text is set even when the label is hidden; callers pass shown as false for a threshold of 0,
// which means there is no such condition.
void ShowCondition(Text* label, bool shown, const std::string& text, bool met) {
  if (!label) return;
  label->gameObject().SetActive(shown);
  label->SetText(ConditionText(text, met));
}

}  // namespace

UISystemPawnUpgrade::UISystemPawnUpgrade() : HeroAdvancementScreen("UISystemPawnUpgrade") {}
UISystemPawnUpgrade::~UISystemPawnUpgrade() = default;

void UISystemPawnUpgrade::Register() {
  using S = UISystemPawnUpgrade;
  auto r = ComponentRegistry::Register<S>("UISystemPawnUpgrade");
  AddScreenProperties(r);
  // value0: the hero's id in the roster.
  RegisteredScreen::RegisterShow("UISystemPawnUpgrade",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemPawnUpgrade::Show(int32_t pawnID) {
  // The id must be stored before the scene loads, because PostInit reads it to find the hero. It
  // is static, so it exists before the screen instance does.
  mPawnID = pawnID;
  LoadScene(kSceneName);
}

// ---- Set-up -----------------------------------------------------------------------------

void UISystemPawnUpgrade::Init() {
  GameObject& root = gameObject();
  HeroAdvancementScreen::BindHeroLayout("awakening_title", "VFX_Pawn_Awaken");
  mButtonAwaken = Ref<Button>(BindButton("AwakeningRoot/ButtonLayout/ButtonAwaken", [this] { OnButtonAwaken(); }));
  mButtonExpress = Ref<Button>(BindButton("AwakeningRoot/ButtonLayout/ButtonExpress", [this] { OnButtonExpress(); }));

  const std::pair<const char*, const char*> labels[] = {
      {"AwakeningRoot/LevelLimit/Title", "awakening_level_limit"},
      {"AwakeningRoot/ButtonLayout/ButtonAwaken/Label", "awakening_button"},
      {"AwakeningRoot/ButtonLayout/ButtonExpress/Label", "awakening_express"}};
  for (const auto& [path, key] : labels)
    AdvancementLabels::Set(root.GetComponentAt<Text>(path), Localization::Get(key));

  mAwakeningRoot = Ref<GameObject>(root.Find("AwakeningRoot"));
  mTier = Ref<Text>(root.GetComponentAt<Text>("AwakeningRoot/Tier"));
  mLevelOriginal = Ref<Text>(root.GetComponentAt<Text>("AwakeningRoot/LevelLimit/Original"));
  mLevelTarget = Ref<Text>(root.GetComponentAt<Text>("AwakeningRoot/LevelLimit/Target"));
  mRequireLimitBreak = Ref<Text>(root.GetComponentAt<Text>("AwakeningRoot/Conditions/RequireLimitBreak"));
  mRequireRarity = Ref<Text>(root.GetComponentAt<Text>("AwakeningRoot/Conditions/RequireRarity"));
  // Bounded by both the entry array and the layout's children. Entries beyond the last cell keep
  // null references, which the refresh code tolerates.
  if (GameObject* layout = root.Find("AwakeningRoot/ItemLayout")) {
    for (int32_t i = 0; i < static_cast<int32_t>(mAwakenItemEntries.size()) && i < layout->childCount(); ++i) {
      AwakenItemEntry& entry = mAwakenItemEntries[static_cast<size_t>(i)];
      GameObject* cell = layout->GetChild(i);
      entry.object = Ref<GameObject>(cell);
      entry.filler = std::make_unique<UIInfoFiller::Merchandise>(cell, true);
      entry.requireNumber = Ref<Text>(cell->GetComponentAt<Text>("RequireNumber"));
    }
  }
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::PawnAwaken, this,
                                                   &UISystemPawnUpgrade::HandlePawnAwaken);
}

// Needs the widgets bound by Init. If the hero can't be loaded, both buttons are disabled and the
// rest is skipped, so no copy, attributes or portrait are set up.
void UISystemPawnUpgrade::PostInit() {
  if (!LoadHero(mPawnID)) {
    SetInteractable(false, false);
    return;
  }
  // The attribute list shows a detached copy of the hero's kind, rarity, level and experience.
  mFakePawnInstance = std::make_shared<DataStructure::PawnInstance>();
  // The hero's id: the copy is rated as the hero is, with the account's talents and the
  // active team's synergies.
  mFakePawnInstance->mID = mPawn->id();
  mFakePawnInstance->mKind = mPawn->kind();
  mFakePawnInstance->mRarity = mPawn->rarity();
  mFakePawnInstance->mLevel = mPawn->level();
  mFakePawnInstance->mExperience = mPawn->exp();
  // Wrapped after the fields are filled, so anything the wrapper reads while being built already
  // has the hero's values.
  mFakePawn = std::make_shared<Wrapper::Pawn>(mFakePawnInstance);

  RefreshPawnFiller();
  SetupAttributes(mFakePawn, PawnAttributeDisplay::Mode::Upgrade);
  if (mAttributeDisplay) mAttributeDisplay->Refresh();
  if (mPawnFiller) mPawnFiller->RefreshPowerRatings(false);
  const int32_t level = mPawn->level();
  // The level is coloured once it reaches the cap: with a cap of 40, level 39 is plain and level
  // 40 is coloured.
  AdvancementLabels::Set(
      mLevel.Get(), level < mPawn->softLevelCap()
                        ? std::to_string(level)
                        : TextFormat::Format("<color=#{0}>{1}</color>", UIHelper::fontColorReachCapHashcode, level));
  if (GameObject* panel = mAwakeningRoot.Get()) panel->SetActive(true);
  RefreshAwakeningPanel();
  ShowPortraitLater();
}

void UISystemPawnUpgrade::Tick(float deltaTime) {
  // When the base class reports true for the pending reply, the panel is rebuilt so that the
  // buttons again follow the hero's state.
  if (HeroAdvancementScreen::AdvanceReply(deltaTime, "awakening_timeout")) RefreshAwakeningPanel();
}

// ---- Panel ------------------------------------------------------------------------------

void UISystemPawnUpgrade::SetInteractable(bool awaken, bool express) {
  // Changes the buttons alone. mCanAwaken is kept separately, and OnButtonAwaken checks it for
  // itself.
  if (Button* button = mButtonAwaken.Get()) ExtensionFunctions::SetInteractable(button, awaken);
  if (Button* button = mButtonExpress.Get()) ExtensionFunctions::SetInteractable(button, express);
}

void UISystemPawnUpgrade::RefreshAwakeningPanel() {
  if (!mPawn) return;
  const int32_t tier = mPawn->awakeningTier();
  // The label and the table lookup use the same tier + 1, so a hero at tier 2 sees 3 and is
  // measured against row 3.
  AdvancementLabels::Set(mTier.Get(), TextFormat::Format(Localization::Get("awakening_tier"), tier + 1));
  // Without a row there is no next tier to offer: the labels and item cells keep their earlier
  // content, and both buttons end up disabled below.
  const auto row = AwakeningTable::Get(tier + 1);
  if (row) {
    AdvancementLabels::Set(mLevelOriginal.Get(), std::to_string(mPawn->softLevelCap()));
    AdvancementLabels::Set(mLevelTarget.Get(), std::to_string(row->mMaxLevel));
    ShowCondition(mRequireLimitBreak.Get(), row->mBreakLimit > 0,
                  TextFormat::Format(Localization::Get("awakening_break_limit"), row->mBreakLimit),
                  mPawn->limitBreakLevel() >= row->mBreakLimit);
    ShowCondition(mRequireRarity.Get(), row->mRarity > 0,
                  TextFormat::Format(Localization::Get("awakening_rarity"),
                                     Localization::Get(TextFormat::Format("pawn_filter_rarity_{0}", row->mRarity))),
                  mPawn->rarity() >= row->mRarity);
    // Entries and costs are paired by index, so mRequireMerch must have at least as many slots as
    // mAwakenItemEntries.
    for (size_t i = 0; i < mAwakenItemEntries.size(); ++i) {
      AwakenItemEntry& entry = mAwakenItemEntries[i];
      const auto& cost = row->mRequireMerch[i];
      const bool shown = cost && cost->mType != MerchType::Nothing && cost->mData1 > 0;
      if (GameObject* cell = entry.object.Get()) cell->SetActive(shown);
      if (shown) RefreshItemEntry(entry, *cost);
    }
  }
  // Visibility follows the privilege, while interactability follows the hero's conditions further
  // down; the two are set independently.
  if (GameObject* express = mButtonExpress.Get() ? &mButtonExpress.Get()->gameObject() : nullptr)
    express->SetActive(AwakeningExpressOffered());

  // The row test comes first because the later operands dereference it. The minimum level has no
  // condition label here, so a hero short of it just finds both buttons disabled.
  const bool conditionsMet = row && mPawn->level() >= row->mMinLevel && mPawn->limitBreakLevel() >= row->mBreakLimit &&
                             mPawn->rarity() >= row->mRarity;
  if (!conditionsMet) {
    mCanAwaken = false;
    SetInteractable(false, false);
    return;
  }
  mCanAwaken = true;
  // With no account, each known kind counts as 0 held, so a positive cost blocks the awakening.
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  for (const auto& cost : row->mRequireMerch) {
    if (!cost || cost->mType == MerchType::Nothing) continue;
    // The account's counters of each kind; a kind outside them counts as none held.
    const auto at = [&cost](const auto& counts) -> int64_t {
      return cost->mData0 >= 0 && static_cast<size_t>(cost->mData0) < counts.size()
                 ? counts[static_cast<size_t>(cost->mData0)]
                 : 0;
    };
    int64_t held = 0;
    if (cost->mType == MerchType::Badge) {
      held = account ? at(account->mBadges) : 0;
    } else if (cost->mType == MerchType::AwakeningJewel) {
      held = account ? at(account->mAwakeningJewel) : 0;
    } else if (cost->mType == MerchType::Money0 || cost->mType == MerchType::Money1) {
      // A tier may also be priced in silver or gold; what the entry shows is what counts.
      held = account ? account->mMoney[cost->mType == MerchType::Money0 ? 0 : 1] : 0;
    } else {
      // A cost type that can't be counted is treated as unaffordable, so a bad table row disables
      // the normal awakening instead of letting it through.
      mCanAwaken = false;
      Log::Error("Unexpected merch type '{0}' for pawn {1} to awaken", static_cast<int32_t>(cost->mType), mPawnID);
      break;
    }
    // Holding exactly the amount is enough: for a cost of 30, 29 fails and 30 passes. A cost of 0,
    // whose cell is hidden above, passes with 0 held. The first shortage settles the result.
    if (held < cost->mData1) {
      mCanAwaken = false;
      break;
    }
  }
  // Express stays enabled even when items are lacking, since it doesn't consume them; at this
  // point the hero's own conditions are known to be met.
  SetInteractable(mCanAwaken, true);
}

void UISystemPawnUpgrade::RefreshItemEntry(AwakenItemEntry& entry, const MerchInfo& cost) {
  entry.mData = cost;
  if (entry.filler)
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) entry.filler->Refresh(cost, false, *sprites);
  const int64_t held = UIHelper::GetResourceInStockNumber(cost.mType, cost.mData0);
  // Colours the held part alone, and only when it falls short: 12 held of 30 gives "12/30" with
  // the 12 coloured.
  const std::string heldText =
      held < cost.mData1
          ? StringHelper::ColorString(std::to_string(held), UIHelper::fontColorInsufficientCurrencyHashcode)
          : std::to_string(held);
  AdvancementLabels::Set(entry.requireNumber.Get(), TextFormat::Format("{0}/{1}", heldText, cost.mData1));
}

// ---- Controls ---------------------------------------------------------------------------

void UISystemPawnUpgrade::OnButtonAwaken() {
  // mCanAwaken is the verdict of the last panel refresh, and busy() turns away a press while the
  // screen is occupied.
  if (!mCanAwaken || busy()) return;
  ServerRequest::PawnAwaken(false, mPawnID);
  // Starts the wait for the reply, which HandlePawnAwaken stops.
  mReply.Start();
}

void UISystemPawnUpgrade::OnButtonExpress() {
  // mCanAwaken can't be used here, because it is also false when items are missing; the conditions
  // are therefore tested again directly.
  if (!mPawn || busy() || !AwakeningExpressOffered()) return;
  const auto row = AwakeningTable::Get(mPawn->awakeningTier() + 1);
  // The express awakening skips the items, never the level, limit-break and rarity.
  if (!row || mPawn->level() < row->mMinLevel || mPawn->limitBreakLevel() < row->mBreakLimit ||
      mPawn->rarity() < row->mRarity)
    return;
  // A hero without table data is priced as grade 0.
  const int32_t grade = mPawn->data() ? mPawn->data()->mGrade : 0;
  const int32_t price = ExpressAwakeningTable::GetPrice(grade, mPawn->awakeningTier() + 1);
  // A price of zero or less means no express offer for this grade and tier, so the press ends
  // without a dialog.
  if (price <= 0) return;
  // The request is sent from the callback handed to the confirmation, not by the press itself. The
  // lambda captures nothing and reads the static mPawnID when it runs.
  HeroAdvancementScreen::ConfirmExpress("awakening_express_confirm", price,
                                        [] { ServerRequest::PawnAwaken(true, mPawnID); });
}

// ---- Reply and effect -------------------------------------------------------------------

// i32 hero id, i16 new tier.
void UISystemPawnUpgrade::HandlePawnAwaken(NetReader& reader) {
  // The wait ends before the hero is compared, so a reply about another hero stops it too.
  mReply.Stop();
  // The reads must keep this order and these widths, as each one advances through the message.
  const int32_t id = reader.ReadI32();
  const int16_t tier = reader.ReadI16();
  Log::Info("pawn {0} awaken to tier {1}", id, tier);
  // The tier in the message is just logged; the panel takes its tier from mPawn. A reply for
  // another hero, or one that arrives with no hero loaded, plays no effect.
  if (mPawn && id == mPawn->id()) StartRoutine(SuccessSequence());
}

Routine UISystemPawnUpgrade::SuccessSequence() {
  // BeginEffect and EndEffect bracket the whole sequence, pauses included.
  BeginEffect();
  co_await WaitSeconds(kEffectFirstPause);

  AdvancementLabels::Restart(mFrameEffect.Get());
  if (GameObject* panel = mAwakeningRoot.Get()) panel->SetActive(true);
  // Refreshed after the first pause, together with the restarted frame effect, so the panel's new
  // values appear with the effect and not ahead of it.
  RefreshAwakeningPanel();
  co_await WaitSeconds(kEffectSecondPause);

  EndEffect();
}
