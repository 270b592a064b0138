/*
 * Lets the player pick an expedition booster for one chapter, shows the effect running there with
 * its countdown, and sends the request to use the pick. Show binds the panel to a chapter, then
 * fills the cells, selects the first and reads the running effect. Applying goes straight to the
 * server or, when enough checkpoints have built up, through ApplyProcess, which collects first.
 * The server's reply leads back to the refresh methods, which reread LocalExpedition rather than
 * the message. They share mBoosters, mSelectedEntry and the cached end of the effect.
 */
#include "hub/UIModuleExpeditionBoostApplier.h"

#include <string>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/UISystemExpedition.h"
#include "model/ExpeditionBoosterUsageRecord.h"
#include "model/ExpeditionInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalExpedition.h"
#include "tables/ExpeditionBoosterTable.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

UISystemExpedition* OpenExpeditionScreen() {
  UISystemExpedition* screen = UISystem::Get<UISystemExpedition>();
  return screen && !screen->closing() ? screen : nullptr;
}

}  // namespace

UIModuleExpeditionBoostApplier::UIModuleExpeditionBoostApplier() = default;
UIModuleExpeditionBoostApplier::~UIModuleExpeditionBoostApplier() = default;

void UIModuleExpeditionBoostApplier::Register() {
  auto registration = ComponentRegistry::Register<UIModuleExpeditionBoostApplier>("UIModuleExpeditionBoostApplier");
  UIModule::AddProperties(registration);
}

void UIModuleExpeditionBoostApplier::SetupOnce() {
  // Runs on the first Show only: another pass would add second listeners to the buttons and
  // subscribe to the server's message again.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mContent = root.Find("Window/ScrollBg/Scroll/Viewport/Content");
  mTemplate = mContent ? mContent->Find("Template") : nullptr;
  if (GameObject* templ = mTemplate.Get()) templ->SetActive(false);
  mTitle = root.GetComponentAt<Text>("Window/Info/Title");
  mDesc = root.GetComponentAt<Text>("Window/Info/Desc");
  mCur = root.Find("Window/ScrollBg/Cur");
  mEffect = root.GetComponentAt<Text>("Window/ScrollBg/Cur/Effect");
  mCountdown = root.GetComponentAt<Text>("Window/ScrollBg/Cur/Countdown");
  mButtonApply = root.GetComponentAt<Button>("Window/ButtonApply");
  mRuntimeSprites = root.GetComponentInChildren<UIRuntimeSpriteHolder>(true);
  // The sprite holder may sit outside the panel; without one, RefreshEntries leaves the cells'
  // info fillers alone.
  if (!mRuntimeSprites && root.parent())
    mRuntimeSprites = root.parent()->GetComponentInChildren<UIRuntimeSpriteHolder>(true);
  if (Button* apply = mButtonApply.Get()) apply->onClick().AddListener(Ref<Object>(this), [this] { OnButtonApply(); });
  if (Button* quick = root.GetComponentAt<Button>("Window/ScrollBg/ButtonQuickLoot"))
    quick->onClick().AddListener(Ref<Object>(this), [this] { OnButtonQuickLoot(); });
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { TransitionOut(); });
  if (Text* label = root.GetComponentAt<Text>("Window/ButtonApply/Label"))
    label->SetText(Localization::Get("expedition_booster_apply"));
  if (Text* label = root.GetComponentAt<Text>("Window/ScrollBg/ButtonQuickLoot/Label"))
    label->SetText(Localization::Get("expedition_quick_loot_button"));
  if (Text* label = root.GetComponentAt<Text>("Window/Header"))
    label->SetText(Localization::Get("expedition_booster_title"));
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::ExpeditionUseBooster, this,
                                                   &UIModuleExpeditionBoostApplier::HandleExpeditionUseBooster);
}

void UIModuleExpeditionBoostApplier::Show(int32_t chapter) {
  mChapter = chapter;
  gameObject().SetActive(true);
  SetupOnce();
  // The cells must exist before SelectEntry, which ignores an index outside mBoosters, and before
  // the effect refresh, which sets their in-use masks.
  RefreshEntries();
  SelectEntry(0);
  RefreshCurrentEffect();
  TransitionIn();
}

void UIModuleExpeditionBoostApplier::OnQuickLootCollected() {
  RefreshEntries();
  RefreshCurrentEffect();
}

void UIModuleExpeditionBoostApplier::RefreshEntries() {
  GameObject* content = mContent.Get();
  GameObject* templ = mTemplate.Get();
  if (!content || !templ) return;
  std::size_t index = 0;
  for (const auto& [kind, row] : ExpeditionBoosterTable::GetAll()) {
    // Cells are made once and reused by position: the first table row fills cell 0, the next cell
    // 1. Kind and amount are written again on each call.
    if (index >= mBoosters.size()) {
      GameObject* object = Instantiate(*templ, content, false);
      if (!object) break;
      object->SetName("Booster_" + std::to_string(index));
      object->SetActive(true);
      BoosterEntry entry;
      entry.mRoot = object;
      entry.mInfoFiller = std::make_shared<UIInfoFiller::Merchandise>(object, false);
      entry.mUseMask = object->Find("InUse");
      entry.mCheckmark = object->Find("Checkmark");
      entry.mDuration = object->GetComponentAt<Text>("Duration");
      if (GameObject* mask = entry.mUseMask.Get()) mask->SetActive(false);
      if (GameObject* check = entry.mCheckmark.Get()) check->SetActive(false);
      // The listener holds the position, not the entry: entries move when the vector grows, and a
      // cell may be given another kind later.
      const int selected = static_cast<int>(index);
      if (Button* button = object->GetComponent<Button>())
        button->onClick().AddListener(Ref<Object>(this), [this, selected] { SelectEntry(selected); });
      mBoosters.push_back(std::move(entry));
    }
    BoosterEntry& entry = mBoosters[index];
    entry.mKind = row->mKind;
    entry.mInfo =
        MerchInfo::Of(MerchType::ExpeditionBooster, row->mKind, LocalExpedition::GetBoosterAmount(row->mKind));
    if (entry.mInfoFiller && mRuntimeSprites) entry.mInfoFiller->Refresh(entry.mInfo, true, *mRuntimeSprites);
    if (Text* duration = entry.mDuration.Get())
      duration->SetText(TextFormat::Format("{0}{1}", row->mDurationInHour, Localization::Get("span_hour")));
    ++index;
  }
}

void UIModuleExpeditionBoostApplier::SelectEntry(int index) {
  if (index < 0 || index >= static_cast<int>(mBoosters.size())) return;
  mSelectedEntry = index;
  RefreshSelection();
}

// Moves the check mark, then fills title, description and button from the selected entry. It must
// follow RefreshEntries when amounts have changed, since it reads the info stored there.
void UIModuleExpeditionBoostApplier::RefreshSelection() {
  for (int i = 0; i < static_cast<int>(mBoosters.size()); ++i)
    if (GameObject* check = mBoosters[static_cast<std::size_t>(i)].mCheckmark.Get())
      check->SetActive(i == mSelectedEntry);
  if (mSelectedEntry < 0 || mSelectedEntry >= static_cast<int>(mBoosters.size())) {
    ExtensionFunctions::SetInteractable(mButtonApply.Get(), false);
    return;
  }
  const BoosterEntry& entry = mBoosters[static_cast<std::size_t>(mSelectedEntry)];
  if (Text* title = mTitle.Get()) title->SetText(UIHelper::GetMerchandiseNameNoAmount(entry.mInfo, false));
  if (Text* desc = mDesc.Get()) desc->SetText(UIHelper::GetMerchandiseDesc(entry.mInfo, kHighlightColor));
  ExtensionFunctions::SetInteractable(mButtonApply.Get(), entry.mInfo.mData1 > 0);
}

// Caches the end, kind and presence of the effect for Tick, the masks and OnButtonApply. A start
// of 1000 with an effect time of 3600 ends at 4600: it still runs at 4599 and is over at 4600.
// Without a record the end is 0 and nothing runs.
void UIModuleExpeditionBoostApplier::RefreshCurrentEffect() {
  const auto* record = LocalExpedition::GetBoosterRecord(mChapter);
  const int64_t now = ServerReplication::serverTime();
  mEffectEndTime = record ? record->mStartTime + record->mEffectTime : 0;
  mHasEffect = record && now < mEffectEndTime;
  mEffectKind = mHasEffect ? record->mKind : 0;
  if (mHasEffect) {
    const auto row = ExpeditionBoosterTable::Get(record->mKind);
    std::string text;
    // Drop rate takes precedence over silver, so one text is shown; the small threshold treats a
    // boost near zero as none. The row holds the extra share, so 0.5 is shown as 1.5.
    if (row && row->mDropRateBoost > 0.01f)
      text = TextFormat::Format(Localization::Get("expedition_booster_item"),
                                TextFormat::Number(row->mDropRateBoost + 1.0f, "0.0"));
    else if (row)
      text = TextFormat::Format(Localization::Get("expedition_booster_money"),
                                TextFormat::Number(row->mSilverRateBoost + 1.0f, "0.0"));
    if (Text* effect = mEffect.Get()) effect->SetText(text);
  }
  if (GameObject* cur = mCur.Get()) cur->SetActive(mHasEffect);
  for (const BoosterEntry& entry : mBoosters)
    if (GameObject* mask = entry.mUseMask.Get()) mask->SetActive(mHasEffect && entry.mKind == mEffectKind);
  RefreshCountdown();
}

void UIModuleExpeditionBoostApplier::RefreshCountdown() {
  if (!mHasEffect) return;
  // Tick comes here at intervals, so the end may have passed already; the floor keeps the
  // countdown at zero instead of negative.
  const int64_t left = std::max<int64_t>(0, mEffectEndTime - ServerReplication::serverTime());
  if (Text* countdown = mCountdown.Get()) countdown->SetText(StringHelper::TimeSpanStringColon(left));
}

void UIModuleExpeditionBoostApplier::Tick(float deltaTime) {
  mTickTimer -= deltaTime;
  if (mTickTimer > 0.0f) return;
  mTickTimer = kTickInterval;
  if (!mHasEffect) return;
  RefreshCountdown();
  // Once the end is reached this clears mHasEffect and hides the effect box and the mask; later
  // ticks then stop at the check above.
  if (ServerReplication::serverTime() >= mEffectEndTime) RefreshCurrentEffect();
}

void UIModuleExpeditionBoostApplier::OnButtonApply() {
  if (mSelectedEntry < 0 || mSelectedEntry >= static_cast<int>(mBoosters.size())) return;
  if (mBoosters[static_cast<std::size_t>(mSelectedEntry)].mInfo.mData1 <= 0) return;
  const auto* expedition = LocalExpedition::Get(mChapter);
  const int64_t checks =
      expedition ? LocalExpedition::GetNumCheckpoints(*expedition, ServerReplication::serverTime()) : 0;
  // The popup can outlive the panel, hence the Ref. Apply reads the selection when OK is pressed,
  // not when the box opened.
  Ref<UIModuleExpeditionBoostApplier> self(this);
  const auto confirm = [self](const char* key, bool collectFirst) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) {
      box->SetButtonLayout(2);
      box->OnOK.AddListener([self, collectFirst] {
        if (UIModuleExpeditionBoostApplier* panel = self.Get()) panel->Apply(collectFirst);
      });
    }
  };
  // Three or more checkpoints mean collecting first. With an effect running the player is asked
  // about overwriting it, and 3 checkpoints also collect while 2 do not. Without one, 2 apply at
  // once and 3 ask about collecting.
  if (mHasEffect) confirm("expedition_booster_overwrite_confirm", checks > 2);
  else if (checks < 3) Apply(false);
  else confirm("expedition_booster_collect_confirm", true);
}

void UIModuleExpeditionBoostApplier::Apply(bool collectFirst) {
  if (mSelectedEntry < 0 || mSelectedEntry >= static_cast<int>(mBoosters.size())) return;
  const int32_t kind = mBoosters[static_cast<std::size_t>(mSelectedEntry)].mKind;
  if (!collectFirst) {
    ServerRequest::ExpeditionUseBooster(mChapter, kind);
    return;
  }
  // The routine is started only on an active panel. Stopping the earlier one first keeps two
  // pending processes from each sending a booster request.
  if (!gameObject().activeInHierarchy()) return;
  StopRoutine(mApplyProcess);
  mApplyProcess = StartRoutine(ApplyProcess(mChapter, kind));
}

// Chapter and kind come in by value, so a new selection or another Show during the waits does not
// change what is sent.
Routine UIModuleExpeditionBoostApplier::ApplyProcess(int32_t chapter, int32_t kind) {
  // Cleared before the request goes out, because a value left over from an earlier collect would
  // end the first wait at once.
  mCollectReplied = false;
  ServerRequest::ExpeditionCollect(chapter, false);
  co_await WaitUntil([this] { return mCollectReplied; });
  // The reply opened the loot popup when there was loot: the booster goes on after it.
  co_await WaitUntil([] {
    // With the screen gone or closing there is no popup to wait for.
    UISystemExpedition* screen = OpenExpeditionScreen();
    return !screen || !screen->lootPopup();
  });
  ServerRequest::ExpeditionUseBooster(chapter, kind);
}

void UIModuleExpeditionBoostApplier::OnButtonQuickLoot() {
  if (UISystemExpedition* screen = OpenExpeditionScreen()) screen->OpenQuickLootMenu();
}

void UIModuleExpeditionBoostApplier::HandleExpeditionUseBooster(NetReader& reader) {
  (void)reader;
  RefreshCurrentEffect();
  RefreshEntries();
  RefreshSelection();
}

void UIModuleExpeditionBoostApplier::TransitionOut() {
  if (!gameObject().activeSelf()) return;
  AnimatedPanel::TransitionOut();
  if (UISystemExpedition* screen = OpenExpeditionScreen()) screen->OnBoosterEffectChanged();
}

// A process still waiting ends with the panel: its booster request is not sent, though its collect
// request already was.
void UIModuleExpeditionBoostApplier::OnHiding() { StopRoutine(mApplyProcess); }
