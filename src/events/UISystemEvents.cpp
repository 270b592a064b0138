/*
 * Builds the list of classic events and decides which entries the player sees. Init binds the
 * buttons and applies the xeno entry's lock and running check; Preparation waits for the day of
 * service, and PostInit then settles the entries that depend on the player's event periods and
 * fills the royal supply times. Each entry opens its screen by registered name; xeno and festival
 * also close the list, the others leave it open. Init also installs the shared close function in
 * OfferLinks::events, which AboutToClose removes if this screen still owns it.
 */
#include "events/UISystemEvents.h"

#include <string>

#include "core/Localization.h"
#include "events/FestivalArt.h"
#include "events/RoyalSupplyView.h"
#include "model/AccountInfo.h"
#include "model/FestivalEventInfo.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalEvents.h"
#include "state/LocalPlayer.h"
#include "state/OfferLinks.h"
#include "tables/EventRoyalSupplyTable.h"
#include "tables/FestivalSeasonTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "tables/XenoTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UISystemTray.h"

namespace {

constexpr const char* kClassicEventsScreenName = "UISystemEvents";
// The trailing slash lets entry names be appended directly: with "Xeno" it gives
// "Window/List/Xeno".
constexpr const char* kClassicEventsList = "Window/List/";
constexpr const char* kClassicEventsRoyalTimes = "Window/List/RoyalSupply/Times";

// The screen whose function OfferLinks::events.Close holds; only it empties it.
const UISystemEvents* gClassicEventsLinkOwner = nullptr;

// Null when the entry was not bound or has no such child.
GameObject* BubbleRootOf(Button* entry) { return entry ? entry->gameObject().Find("BubbleRoot") : nullptr; }

// Takes a Component so that it serves both the entry buttons and the time labels. A null widget is
// ignored, which spares the callers a check for entries absent from the layout.
void SetEntryShown(Component* widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

}  // namespace

void UISystemEvents::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemEvents::Register() {
  auto registration = ComponentRegistry::Register<UISystemEvents>(kClassicEventsScreenName);
  UISystem::AddProperties(registration);
  RegisteredScreen::RegisterShow(kClassicEventsScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemEvents::Init() {
  GameObject& root = gameObject();
  const std::string list = kClassicEventsList;
  WidgetRefs::SetCaption(root, "Window/Title", "classic_events_title");
  mEntryNewcomerDaily = ButtonBinding::Bind(*this, &root, list + "NewcomerDaily",
                                            &UISystemEvents::OnButtonNewcomerDaily, kClassicEventsScreenName);
  mEntryEarlyAdopter = ButtonBinding::Bind(*this, &root, list + "EarlyAdopter", &UISystemEvents::OnButtonEarlyAdopter,
                                           kClassicEventsScreenName);
  mEntryRoyalSupply = ButtonBinding::Bind(*this, &root, list + "RoyalSupply", &UISystemEvents::OnButtonRoyalSupply,
                                          kClassicEventsScreenName);
  mEntryXeno =
      ButtonBinding::Bind(*this, &root, list + "Xeno", &UISystemEvents::OnButtonXeno, kClassicEventsScreenName);
  mEntryFestival =
      ButtonBinding::Bind(*this, &root, list + "Festival", &UISystemEvents::OnButtonFestival, kClassicEventsScreenName);
  mFestivalImage = WidgetRefs::At<RawImage>(root, list + "Festival/Picture");
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemEvents::OnButtonClose, kClassicEventsScreenName);
  WidgetRefs::SetCaption(root, list + "NewcomerDaily/Label", "classic_events_newcomer_daily");
  WidgetRefs::SetCaption(root, list + "EarlyAdopter/Label", "classic_events_early_adopter");
  WidgetRefs::SetCaption(root, list + "RoyalSupply/Label", "classic_events_royal_supply");
  WidgetRefs::SetCaption(root, list + "Xeno/Label", "classic_events_xeno");
  WidgetRefs::SetCaption(root, list + "Festival/Label", "classic_events_festival");

  // Locked, with its lock mark, until the feature opens; shown only while kind 2 runs.
  (void)UnlockableFeatureManager::DoFeatureCheck(mEntryXeno.Get(), UnlockableFeature::Xeno, 0);
  // Decided once for the life of the list. The period can end while the list is open, which is why
  // OnButtonXeno asks the table again.
  SetEntryShown(mEntryXeno.Get(), XenoTable::IsActive(kXenoKind, ServerReplication::serverTime()));
  BubbleManager::AddBubble(BubbleRootOf(mEntryEarlyAdopter.Get()), BubbleCondition::EventEarlyAdopterAny);

  // The newest screen takes the link over. If a second list is set up before the first has closed,
  // the first finds another owner in AboutToClose and leaves the newer function in place.
  gClassicEventsLinkOwner = this;
  // The function sits in shared state and can be called after this screen is gone, so it holds a
  // Ref instead of this; a dead reference makes the call do nothing.
  OfferLinks::events.Close = [self = Ref<UISystemEvents>(this)] {
    if (UISystemEvents* screen = self.Get())
      if (!screen->closing()) screen->Close(kCloseLinger);
  };
}

// The entries read the day of service: wait for a pending synchronisation first.
Routine UISystemEvents::Preparation() { co_await ServerReplication::EnsureDayOfServiceInSync(); }

void UISystemEvents::PostInit() {
  if (LocalEvents::isInNewcomerPeriod())
    BubbleManager::AddBubble(BubbleRootOf(mEntryNewcomerDaily.Get()), BubbleCondition::NewComerLoginBonus);
  else SetEntryShown(mEntryNewcomerDaily.Get(), false);
  // Like the newcomer entry above, this one is only ever hidden here, never switched on, so it
  // relies on being active in the layout. A period that ends while the list is open changes
  // nothing until the list is opened again.
  if (!LocalEvents::isEarlyAdopterAvailable()) SetEntryShown(mEntryEarlyAdopter.Get(), false);
  SetUpRoyalSupplyTimes();
  SetUpFestival();
}

void UISystemEvents::SetUpRoyalSupplyTimes() {
  GameObject* times = gameObject().Find(kClassicEventsRoyalTimes);
  if (!times) {
    Log::Error("{0}: no time labels at {1}", kClassicEventsScreenName, kClassicEventsRoyalTimes);
    return;
  }
  // Cleared first so that a repeated call does not append the same labels twice.
  mRoyalSupplyTimes.clear();
  // Children without a Text are passed over, so positions count labels and not children: a label,
  // an image and a label give labels 0 and 1.
  for (int i = 0; i < times->childCount(); ++i)
    if (Text* label = times->GetChild(i)->GetComponent<Text>()) mRoyalSupplyTimes.emplace_back(label);
  const EventRoyalSupplyTable::Spans& spans = EventRoyalSupplyTable::GetSpanList();
  // Only a surplus of spans is an error, as those cannot be shown: 3 spans with 2 labels draw the
  // first two and log the mismatch. Spare labels are normal and are hidden below.
  if (spans.size() > mRoyalSupplyTimes.size())
    Log::Error("{0}: {1} royal supply spans, {2} time labels", kClassicEventsScreenName, spans.size(),
               mRoyalSupplyTimes.size());
  for (std::size_t i = 0; i < mRoyalSupplyTimes.size(); ++i) {
    Text* label = mRoyalSupplyTimes[i].Get();
    // The size test comes first so that spans[i] is not read past the end; a null span hides its
    // label too. With 2 spans and 3 labels, label 2 is hidden. The same flag guards the
    // dereference when the text is set.
    const bool shown = i < spans.size() && spans[i];
    SetEntryShown(label, shown);
    if (shown) label->SetText(RoyalSupply::SpanText(spans[i]->mBeginLocalDateTime, spans[i]->mEndLocalDateTime));
  }
}

// Outside the season the entry is hidden; a season without its row shows the entry
// without its picture.
void UISystemEvents::SetUpFestival() {
  if (!LocalEvents::isFestivalEventSeason()) {
    SetEntryShown(mEntryFestival.Get(), false);
    return;
  }
  BubbleManager::AddBubble(BubbleRootOf(mEntryFestival.Get()), BubbleCondition::FestivalEvent);
  // The record may be null even in season; the season row is then null as well, and only the
  // picture is left out. The picture is chosen by language: a code of "en" asks for "button_en"
  // under the season's path.
  const auto festival = LocalPlayer::festivalEvent();
  if (const auto season = festival ? FestivalSeasonTable::Get(festival->mSeasonID) : nullptr)
    (void)FestivalArt::BindTexture(season->mBackPathName, "button_" + Localization::strlang(), mFestivalImage.Get());
  SetEntryShown(mEntryFestival.Get(), true);
}

void UISystemEvents::OnButtonNewcomerDaily() {
  (void)RegisteredScreen::OpenScene("UISystemEventNewcomerDaily", "EventNewcomerDaily");
}

// Accounts created before the second set began have the first set; the list stays open
// under either (the early-stage screen closes it when the player goes to a quest).
void UISystemEvents::OnButtonEarlyAdopter() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int64_t created = account ? account->mCreateTime : 0;
  // The comparison is strict, so an account created exactly at the begin time gets the second set.
  // With a begin time of 5000, one created at 4999 opens EventEarlyAdopter and one created at 5000
  // opens EventEarlyStageQuest. A missing account counts as created at 0.
  if (created < ServerReplication::playerModule().mEarlyStageQuestBeginTime)
    (void)RegisteredScreen::OpenScene("UISystemEventEarlyAdopter", "EventEarlyAdopter");
  else (void)RegisteredScreen::OpenScene("UISystemEventEarlyStageQuest", "EventEarlyStageQuest");
}

void UISystemEvents::OnButtonRoyalSupply() {
  (void)RegisteredScreen::OpenScene("UISystemEventRoyalSupply", "EventRoyalSupply");
}

void UISystemEvents::OnButtonXeno() {
  if (!XenoTable::IsActive(kXenoKind, ServerReplication::serverTime())) {
    // Layout 1 is the box with OK alone. The list stays open after this message, unlike after a
    // successful opening.
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("xeno_out_of_date"))) box->SetButtonLayout(1);
    return;
  }
  (void)RegisteredScreen::OpenScene("UISystemXeno", "Xeno", {kXenoKind, 0, 0});
  if (!closing()) Close(kCloseLinger);
}

void UISystemEvents::OnButtonFestival() {
  (void)RegisteredScreen::OpenScene("UISystemFestivalEvent", "FestivalEvent");
  // The festival screen is requested first and the list closes after it; the test keeps a second
  // tap from calling Close again.
  if (!closing()) Close(kCloseLinger);
}

void UISystemEvents::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void UISystemEvents::TransitionOut() {
  AnimatedScreen::TransitionOut();
  // HandlePopupBundleNewGet is called on the class, not on an object, so the instance test is what
  // keeps it from running when there is no tray.
  if (UISystemTray::Instance()) UISystemTray::HandlePopupBundleNewGet();
}

void UISystemEvents::AboutToClose() {
  if (gClassicEventsLinkOwner == this) {
    gClassicEventsLinkOwner = nullptr;
    // Resets the whole events record, not just its Close function, which is why the owner test
    // above matters: an older list closing late would otherwise wipe the link of a newer one.
    OfferLinks::events = {};
  }
  // The base class runs last, when the shared link no longer leads to this screen.
  AnimatedScreen::AboutToClose();
}
