/*
 * Hooks a panel's widgets and two server replies up to an EarlyAdopterQuestsView, which does the
 * drawing and reads the replies. Init finds the widgets, hides the two templates and subscribes;
 * TransitionIn then has the view build its entries from those templates. The view exists only
 * after Init, so TransitionIn calls Init before using it and the reply handlers test the pointer.
 */
#include "events/UIModuleEventEarlyAdopterQuests.h"

#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleRewardPopup.h"

namespace {

constexpr const char* kEarlyAdopterPanelName = "UIModuleEventEarlyAdopterQuests";

EarlyAdopterQuestsView::Options EarlyAdopterPanelOptions() {
  EarlyAdopterQuestsView::Options options;
  options.owner = kEarlyAdopterPanelName;
  options.windowCheck = false;
  options.maskAndGlow = false;
  options.threeChests = false;
  options.animateList = false;
  options.timesSign = false;
  return options;
}

}  // namespace

void UIModuleEventEarlyAdopterQuests::Register() {
  auto registration = ComponentRegistry::Register<UIModuleEventEarlyAdopterQuests>(kEarlyAdopterPanelName);
  UIModule::AddProperties(registration).Property("runtimeSprites", &UIModuleEventEarlyAdopterQuests::runtimeSprites);
}

// Once, whether the object's waking or the first transition-in comes first.
void UIModuleEventEarlyAdopterQuests::Init() {
  if (mInitialized) return;
  // Set before the lookups, so a panel with a missing template or preview logs it once and is not
  // searched again at later showings.
  mInitialized = true;
  GameObject& root = gameObject();
  // The preview sits beside the area holding the panel.
  GameObject* parent = root.parent();
  // Either level may be absent; the view is then bound with a null preview and a null requirement
  // text.
  GameObject* host = parent ? parent->parent() : nullptr;
  auto* preview = host ? host->GetComponentAt<UIModuleRewardPopup>("RewardPopup") : nullptr;
  if (!preview) Log::Error("{0}: no RewardPopup two levels above the panel", kEarlyAdopterPanelName);
  // Made before the subscriptions below, so a reply that reaches the handlers finds a view.
  mView = std::make_unique<EarlyAdopterQuestsView>(*this, EarlyAdopterPanelOptions());
  mView->Bind(root, preview, host ? host->GetComponentAt<Text>("RewardPopup/Requirement") : nullptr,
              runtimeSprites.Get());
  mGroupTemplate = WidgetRefs::Child(root, "Groups/Template");
  mTierTemplate = WidgetRefs::Child(root, "Tiers/Chests/Template");
  WidgetRefs::SetShown(mGroupTemplate, false);
  WidgetRefs::SetShown(mTierTemplate, false);
  if (!mGroupTemplate) Log::Error("{0}: no group template at Groups/Template", kEarlyAdopterPanelName);
  if (!mTierTemplate) Log::Error("{0}: no tier template at Tiers/Chests/Template", kEarlyAdopterPanelName);
  WidgetRefs::SetCaption(root, "Tiers/Caption", "event_early_adopter_points_caption");
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::EventEarlyAdopterAcceptQuestReward, this,
                  &UIModuleEventEarlyAdopterQuests::HandleEventEarlyAdopterAcceptQuestReward);
  world.Subscribe(PlayerMessage::EventEarlyAdopterAcceptTierReward, this,
                  &UIModuleEventEarlyAdopterQuests::HandleEventEarlyAdopterAcceptTierReward);
}

void UIModuleEventEarlyAdopterQuests::TransitionIn() {
  gameObject().SetActive(true);
  // Activating the object may already have run Init; this call makes sure that mView and the
  // templates are set either way.
  Init();
  // Without a group template only this step is skipped; the tiers and the selection still run.
  if (GameObject* groups = mGroupTemplate.Get()) mView->BuildGroups(*groups);
  // The chests come from their template on the first refresh and are kept.
  if (GameObject* tiers = mTierTemplate.Get()) mView->RefreshTier(tiers);
  else mView->RefreshTier();
  // Comes after BuildGroups because it picks among the entries just made; each showing therefore
  // starts at the first group again.
  mView->SelectGroup(0);
}

void UIModuleEventEarlyAdopterQuests::TransitionOut() { gameObject().SetActive(false); }

void UIModuleEventEarlyAdopterQuests::HandleEventEarlyAdopterAcceptQuestReward(NetReader& reader) {
  // The reader is handed on untouched, so the view reads the reply from its start.
  if (mView) mView->HandleQuestReply(reader);
}

void UIModuleEventEarlyAdopterQuests::HandleEventEarlyAdopterAcceptTierReward(NetReader& reader) {
  if (mView) mView->HandleTierReply(reader);
}
