#include "DeveloperDialogs.h"

#include <algorithm>
#include <span>
#include <string>

#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "gear/UISystemItemDetailShardPawn.h"
#include "heroes/advancement/UIModulePawnConstellation.h"
#include "hub/CastleScene.h"
#include "hub/UIModuleIdleRewardViewer.h"
#include "hub/UISystemBulletin.h"
#include "hub/UISystemCampaign.h"
#include "hub/UISystemCastle.h"
#include "hub/UISystemCatalogRewardPopup.h"
#include "hub/UISystemChapterCompleteResult.h"
#include "hub/UISystemExpedition.h"
#include "hub/UISystemMiscOptions.h"
#include "hub/UISystemPurchaseClearTimesPopup.h"
#include "hub/UISystemWorldMap.h"
#include "login/UISystemDebugAuthenticate.h"
#include "login/UISystemEmailVerification.h"
#include "login/UISystemRealNameRegistration.h"
#include "mapmode/explore/ExploreController.h"
#include "mapmode/explore/ExploreMode.h"
#include "mapmode/explore/UISystemExploreObtainablePicker.h"
#include "mapmode/maze/MazeController.h"
#include "mapmode/maze/MazeEventAgent.h"
#include "mapmode/maze/MazeMode.h"
#include "mapmode/maze/UISystemMazeEntrance.h"
#include "mapmode/maze/UISystemMazeObtainablePicker.h"
#include "mapmode/realm/RealmController.h"
#include "mapmode/realm/RealmMode.h"
#include "model/ExpeditionInstance.h"
#include "model/GearView.h"
#include "model/LootcrateInstance.h"
#include "model/PawnView.h"
#include "model/ShardInstance.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "state/ChallengeTowerSystem.h"
#include "state/LocalExpedition.h"
#include "state/LocalExplore.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "summon/UISystemSummonResult.h"
#include "summon/UISystemSummonShowcase.h"
#include "tables/ChapterTable.h"
#include "tables/CommonReward.h"
#include "tables/MerchType.h"
#include "tutorial/UISystemGuide.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/LocalServerInfo.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemAlertViewer.h"
#include "ui/framework/UISystemOptionPicker.h"
#include "ui/framework/UISystemTextInput.h"
#include "ui/framework/UISystemTooltips.h"

namespace {

constexpr const char* kKinds[] = {"banner",
                                  "input",
                                  "picker",
                                  "picker-scroll",
                                  "email",
                                  "real-name",
                                  "debug-login",
                                  "bulletin",
                                  "misc-options",
                                  "idle-reward",
                                  "world-map-unlock",
                                  "clear-times",
                                  "catalog-reward",
                                  "chapter-complete",
                                  "campaign",
                                  "expedition",
                                  "summon-showcase",
                                  "summon-result",
                                  "hero-preview",
                                  "limit-break-points",
                                  "loadout-editor",
                                  "batch-merge",
                                  "hero-merge",
                                  "limit-break",
                                  "gem-board",
                                  "item-gear",
                                  "item-gem",
                                  "item-skill-scroll",
                                  "gear-shard",
                                  "hero-shard",
                                  "lootcrate",
                                  "realm",
                                  "maze",
                                  "maze-auto",
                                  "maze-talent-picker",
                                  "maze-obtainable-picker",
                                  "maze-event-figure",
                                  "realm-auto",
                                  "realm-leaderboard",
                                  "leaderboard-ranging",
                                  "leaderboard-scroll-end",
                                  "tower-chapter-info",
                                  "tower-rankings",
                                  "realm-info",
                                  "realm-passport",
                                  "realm-shop",
                                  "realm-map-viewer",
                                  "realm-game-over",
                                  "realm-revive-ally",
                                  "realm-entrance",
                                  "maze-finished",
                                  "maze-game-over",
                                  "explore",
                                  "explore-auto",
                                  "explore-entrance",
                                  "explore-info",
                                  "explore-game-over",
                                  "explore-skill-select",
                                  "explore-knapsack",
                                  "explore-talent-picker",
                                  "explore-obtainable-picker",
                                  "purchase-stamina",
                                  "purchase-silver",
                                  "mission-shop",
                                  "promo-bundle",
                                  "periodical-bundle",
                                  "monthly-bundle",
                                  "disparity-bundle",
                                  "newcomer-daily",
                                  "early-stage-quest",
                                  "festival-event",
                                  "early-adopter",
                                  "royal-supply"};

// A bulletin as a server would send one: an open section with a link and time markers,
// and a shut one.
// A sample bulletin of two notices in the bulletin's download format, its titles and
// texts in the player's language.
std::string SampleBulletin() {
  return "2\n1\n1767000000\thttps://example.com/news\n" + Localization::Get("dev_bulletin_update_title") + "\n" +
         Localization::Get("dev_bulletin_update_body") + "\n-\n0\n1767000000\n" +
         Localization::Get("dev_bulletin_maintenance_title") + "\n" +
         Localization::Get("dev_bulletin_maintenance_body") + "\n-\n";
}
constexpr std::string_view kActionKind = "action-";

constexpr std::string_view kGuideKind = "guide-";

// The guide type of a "guide-N" kind (the guide pages popup of that guide).
bool GuideOf(std::string_view kind, int32_t& type) {
  return kind.starts_with(kGuideKind) && TextParse::TryParseExact(kind.substr(kGuideKind.size()), type);
}

// The go-to action number of an "action-N" kind.
bool ActionOf(std::string_view kind, int32_t& type) {
  return kind.starts_with(kActionKind) && TextParse::TryParseExact(kind.substr(kActionKind.size()), type);
}

// A tooltip shown on a small widget of the sample art, at a place of the main canvas
// (1920 x 1080 units, the centre at the origin).
struct TipSample {
  const char* kind;
  TooltipsType type;
  const char* sprite;
  glm::vec2 position, size;
  const char* caption;  // localisation keys, or null
  const char* content;
  const char* rating;  // a number on the widget, or null
};

constexpr const char* kTipWidget = "DeveloperTooltipWidget";

// The one-liner's widget sits near the bottom edge, so its tooltip goes above it; the
// others hang below theirs.
constexpr TipSample kTips[] = {
    {"tip-caption",
     TooltipsType::ContentWithCaption,
     "UI/Currency/Stamina",
     {-560, 330},
     {80, 80},
     "dev_tip_stamina_caption",
     "dev_tip_stamina_content",
     nullptr},
    {"tip-content",
     TooltipsType::ContentOnly,
     "UI/Currency/Gold",
     {560, 330},
     {80, 80},
     nullptr,
     "dev_tip_gold",
     nullptr},
    {"tip-line",
     TooltipsType::OneLiner,
     "UI/Pawn/RatingBg",
     {0, -420},
     {260, 52},
     nullptr,
     "power_rating_pawn",
     "12,480"},
    {"tip-skill", TooltipsType::Skill, "UI/Pawn/Empty", {-560, 200}, {96, 96}, nullptr, nullptr, nullptr},
    {"tip-menu", TooltipsType::Menu, "UI/Common/ButtonBase", {560, 200}, {96, 96}, nullptr, nullptr, nullptr},
    {"tip-gem", TooltipsType::Gem, "UI/Currency/Gem", {-300, 250}, {80, 80}, nullptr, nullptr, nullptr},
    {"tip-legion-gem", TooltipsType::LegionGem, "UI/Currency/Gem", {300, 250}, {80, 80}, nullptr, nullptr, nullptr},
};

const TipSample* TipOf(std::string_view kind) {
  for (const TipSample& tip : kTips)
    if (kind == tip.kind) return &tip;
  return nullptr;
}

// The Arena's tier names: ten sample texts in both languages.
std::vector<std::string> TierNames(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(Localization::Get(std::to_string(20011 + i % 10)));
  return names;
}

// A label filling the parent, its text centred at size 30, on the parent's layer.
void AddCentredLabel(GameObject& parent, const char* name, const std::string& text) {
  GameObject* object = GameObject::Create(name, &parent);
  object->SetLayer(parent.layer());
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  auto* label = object->AddComponent<Text>();
  label->SetFontSize(30);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  label->SetText(text);
}

}  // namespace

bool DeveloperDialogs::ParseRequest(const std::string& value, Request& out) {
  const size_t colon = value.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  int64_t frame = 0;
  if (!TextParse::TryParseExact(std::string_view(value).substr(0, colon), frame) || frame < 0) return false;
  const std::string kind = value.substr(colon + 1);
  int32_t action = 0;
  if (std::find(std::begin(kKinds), std::end(kKinds), kind) == std::end(kKinds) && !TipOf(kind) &&
      !ActionOf(kind, action) && !GuideOf(kind, action))
    return false;
  out = {frame, kind};
  return true;
}

DeveloperDialogs* DeveloperDialogs::Create(std::vector<Request> requests) {
  GameObject* object = GameObject::Create("_DeveloperDialogs");
  SceneManager::KeepAcrossScenes(object);
  DeveloperDialogs* dialogs = object->AddComponent<DeveloperDialogs>();
  dialogs->mRequests = std::move(requests);
  return dialogs;
}

bool DeveloperDialogs::WalkIntoMazeEventFigure() {
  MazeAgent* player = MazeMode::player();
  if (!player || MazeMode::state() != RealmModeState::Explore) return false;
  // Already in contact: the selection is open.
  if (RegisteredScreen::FindOpen("UISystemMazeEventSelect")) return true;
  GameObject* figure = nullptr;
  GameObject::ForEachSceneRoot([&figure](GameObject& root) {
    if (root.activeInHierarchy() && root.GetComponent<MazeEventAgent>()) figure = &root;
    return figure == nullptr;
  });
  if (!figure) return false;
  Log::Info("developer dialogs: the Maze party walks into the event figure");
  MazeController::enableAuto = false;
  player->SetPosition(figure->transform().position());
  return true;
}

void DeveloperDialogs::LateUpdate() {
  const int64_t frame = Time::frameCount();
  std::vector<Request> due;
  std::erase_if(mRequests, [&](const Request& r) { return r.frame <= frame && (due.push_back(r), true); });
  for (const Request& request : due) {
    if (TipOf(request.kind)) mTooltips.push_back(request.kind);
    else if (request.kind == "realm") mRealmRunDue = true;
    else if (request.kind == "realm-auto") mRealmAutoDue = true;
    else if (request.kind == "maze") mMazeRunDue = true;
    else if (request.kind == "maze-auto") mMazeAutoDue = true;
    // "explore", "explore-auto": the Explore run entered as its entrance's participate
    // does, and its auto-run switched on once the map is live.
    else if (request.kind == "explore") mExploreRunDue = true;
    else if (request.kind == "explore-auto") mExploreAutoDue = true;
    // "maze-event-figure": the Maze party walked into the zone's event figure (auto-run
    // switched off), so that the figure's own contact opens the event selection; asked
    // again next frame until the map is live and the figure stands.
    else if (request.kind == "maze-event-figure") {
      if (!WalkIntoMazeEventFigure()) mRequests.push_back({frame + 1, request.kind});
    }
    // "realm-info": the run info window, as the map menu's level button opens it, once
    // the map is live; asked again next frame until then.
    else if (request.kind == "realm-info" &&
             !(RealmMode::inRealmMode() && RealmMode::state() == RealmModeState::Explore))
      mRequests.push_back({frame + 1, request.kind});
    else if (request.kind == "realm-info") (void)RegisteredScreen::OpenScene("UISystemRealmInfo", "RealmInfo");
    else if (request.kind == "realm-game-over") mRealmGameOverDue = true;
    // "maze-talent-picker", "maze-obtainable-picker": the Maze's talent choice with the
    // offers the server sent, and its reward choice with sample rewards (no step of the
    // sample run opens either), once the map is live; asked again next frame until then.
    else if (request.kind.starts_with("maze-") && request.kind.ends_with("-picker") &&
             !(MazeMode::inRealmMode() && MazeMode::state() == RealmModeState::Explore))
      mRequests.push_back({frame + 1, request.kind});
    else if (request.kind == "maze-talent-picker" && !MazeMode::OpenTalentPicker())
      Log::Warning("developer dialogs: the Maze has no talent offer to show");
    else if (request.kind == "maze-obtainable-picker") OpenMazeObtainablePicker();
    // "explore-skill-select", "explore-knapsack", "explore-talent-picker",
    // "explore-obtainable-picker": Explore's skill choice of the first treasure left,
    // its knapsack, its talent choice with the offers the server sent and its reward
    // choice with sample rewards, once the map is live; asked again next frame until then.
    else if (request.kind.starts_with("explore-") &&
             (request.kind.ends_with("-picker") || request.kind == "explore-skill-select" ||
              request.kind == "explore-knapsack") &&
             !(ExploreMode::inRealmMode() && ExploreMode::state() == RealmModeState::Explore))
      mRequests.push_back({frame + 1, request.kind});
    else if (request.kind == "explore-skill-select" && !OpenExploreSkillSelect())
      Log::Warning("developer dialogs: Explore has no treasure left to choose a skill from");
    else if (request.kind == "explore-knapsack")
      (void)RegisteredScreen::OpenScene("UISystemExploreKnapsack", "ExploreKnapsack");
    else if (request.kind == "explore-talent-picker" && !ExploreMode::OpenTalentPicker())
      Log::Warning("developer dialogs: Explore has no talent offer to show");
    else if (request.kind == "explore-obtainable-picker") OpenExploreObtainablePicker();
    // "realm-revive-ally": the revive spring's window, as walking into the spring of a
    // revive zone opens it (the sample run reaches none), once the map is live.
    else if (request.kind == "realm-revive-ally" &&
             !(RealmMode::inRealmMode() && RealmMode::state() == RealmModeState::Explore))
      mRequests.push_back({frame + 1, request.kind});
    else if (request.kind == "realm-revive-ally")
      (void)RegisteredScreen::OpenScene("UISystemRealmReviveAlly", "RealmReviveAlly");
    // "maze-finished": the Maze's chapter-end window, as opening the chapter's last large
    // treasure opens it (the sample run reaches none), once the map is live.
    else if (request.kind == "maze-finished" &&
             !(MazeMode::inRealmMode() && MazeMode::state() == RealmModeState::Explore))
      mRequests.push_back({frame + 1, request.kind});
    else if (request.kind == "maze-finished") (void)RegisteredScreen::OpenScene("UISystemMazeFinished", "MazeFinished");
    // "maze-game-over": the Maze run's end, as a defeat that fells the whole team opens
    // it (the sample run loses no battle), once the map is live.
    else if (request.kind == "maze-game-over" &&
             !(MazeMode::instance() && MazeMode::state() == RealmModeState::Explore))
      mRequests.push_back({frame + 1, request.kind});
    else if (request.kind == "maze-game-over") MazeMode::instance()->ManuallySetGameOver();
    // "explore-info", "explore-game-over": the Explore run's info window, as the map
    // menu's level button opens it, and its game over (no step of the sample run opens
    // it), once the map is live; asked again next frame until then.
    else if ((request.kind == "explore-info" || request.kind == "explore-game-over") &&
             !(ExploreMode::instance() && ExploreMode::state() == RealmModeState::Explore))
      mRequests.push_back({frame + 1, request.kind});
    else if (request.kind == "explore-info") (void)RegisteredScreen::OpenScene("UISystemExploreInfo", "ExploreInfo");
    else if (request.kind == "explore-game-over") ExploreMode::instance()->ManuallySetGameOver();
    else Open(request.kind);
  }
  // The Realm run starts from the castle hub, once its hall has loaded (a hall still
  // loading would land in the map) and the login has brought a saved run.
  if (mRealmRunDue && UISystem::Get<UISystemCastle>() && CastleScene::ready() && LocalRealm::hasSaveState()) {
    mRealmRunDue = false;
    Log::Info("developer dialogs: entering the Realm run");
    RealmMode::Begin();
  }
  // The Maze run entered as the entrance's participate does: the save sync, then the
  // load request, whose reply begins the run.
  if (mMazeRunDue && UISystem::Get<UISystemCastle>() && CastleScene::ready()) {
    mMazeRunDue = false;
    Log::Info("developer dialogs: entering the Maze run");
    // The player's way in, without the taps: the entrance (its save sync and ticket
    // refresh), then its participate once it has started.
    if (RegisteredScreen::OpenScene("UISystemMazeEntrance", "MazeEntrance")) mMazeParticipateDue = true;
    else StartRoutine(MazeMode::Participate(*this));
  }
  if (mMazeParticipateDue) {
    UISystemMazeEntrance* entrance = UISystemMazeEntrance::Current();
    if (entrance && entrance->postInitFinish() && !entrance->closing()) {
      mMazeParticipateDue = false;
      entrance->OnButtonParticipate();
    }
  }
  if (mMazeAutoDue && MazeMode::inRealmMode() && MazeMode::state() == RealmModeState::Explore) {
    mMazeAutoDue = false;
    Log::Info("developer dialogs: the Maze's auto-run switched on");
    MazeController::enableAuto = true;
    MazeController::pauseAuto = false;
  }
  // The Explore run entered as the entrance's participate does: the save sync (7001),
  // then the load request (7002), whose reply begins the run.
  if (mExploreRunDue && UISystem::Get<UISystemCastle>() && CastleScene::ready()) {
    mExploreRunDue = false;
    Log::Info("developer dialogs: entering the Explore run");
    StartRoutine(ExploreMode::Participate(*this));
  }
  if (mExploreAutoDue && ExploreMode::inRealmMode() && ExploreMode::state() == RealmModeState::Explore) {
    mExploreAutoDue = false;
    Log::Info("developer dialogs: the Explore auto-run switched on");
    ExploreController::enableAuto = true;
    ExploreController::pauseAuto = false;
  }
  // Auto-run switched on as the map menu's auto button does, once the map is live.
  if (mRealmAutoDue && RealmMode::inRealmMode() && RealmMode::state() == RealmModeState::Explore) {
    mRealmAutoDue = false;
    Log::Info("developer dialogs: the Realm's auto-run switched on");
    RealmController::enableAuto = true;
    RealmController::pauseAuto = false;
  }
  // The run given up as the run info's give-up button does, once the map is live.
  if (mRealmGameOverDue && RealmMode::inRealmMode() && RealmMode::state() == RealmModeState::Explore) {
    mRealmGameOverDue = false;
    Log::Info("developer dialogs: the Realm run declared over");
    RealmMode::instance()->ManuallySetGameOver();
  }
  // One tooltip a frame: each is a tap, and a tap's press closes the one shown.
  if (!mTooltips.empty() && OpenTooltip(mTooltips.front())) mTooltips.erase(mTooltips.begin());
}

bool DeveloperDialogs::OpenTooltip(const std::string& kind) {
  if (!UISystemTooltips::Get()) {
    // The scenes that load it (castle, battles, map modes) may not be there yet.
    if (!mTooltipsSceneAsked) (void)SceneManager::LoadScene(UISystemTooltips::kSceneName, LoadSceneMode::Additive);
    mTooltipsSceneAsked = true;
    return false;
  }
  GameObject* canvas = GameObject::FindWithTag("MainCanvas");
  const TipSample* tip = TipOf(kind);
  if (!canvas || !tip) return false;
  Log::Info("developer dialogs: opening {0}", kind);
  if (GameObject* old = mTooltipWidget.Get()) Object::DestroyImmediate(old);

  GameObject* widget = GameObject::Create(kTipWidget, canvas);
  widget->SetLayer(canvas->layer());
  mTooltipWidget = Ref<GameObject>(widget);
  auto* rect = widget->AddComponent<RectTransform>();
  rect->SetAnchoredPosition(tip->position);
  rect->SetSizeDelta(tip->size);
  auto* image = widget->AddComponent<Image>();
  image->SetSprite(tip->sprite);
  image->SetRaycastTarget(true);
  if (tip->rating) {
    AddCentredLabel(*widget, "Rating", tip->rating);
  }

  TooltipsTrigger* trigger = ExtensionFunctions::RegisterTooltips(image, tip->type);
  if (!trigger) return true;
  if (tip->caption) trigger->SetCaption(Localization::Get(tip->caption));
  if (tip->content) trigger->SetContent(Localization::Get(tip->content));
  switch (tip->type) {
    case TooltipsType::Skill:
      // A skill slot of no loadout of the player's: the empty slot.
      trigger->SetParam2(1);
      break;
    case TooltipsType::Menu:
      trigger->SetOptionProvider([](std::vector<std::string>& options) {
        options.push_back(Localization::Get("dev_tip_menu_profile"));
        options.push_back(Localization::Get("dev_tip_menu_message"));
        options.push_back(Localization::Get("dev_tip_menu_invite"));
      });
      trigger->SetMenuCallback([](int index) { Log::Info("developer dialogs: menu option {0}", index); });
      break;
    case TooltipsType::Gem:
    case TooltipsType::LegionGem:
      trigger->SetParam3(1);  // the first socket beside the core
      break;
    default:
      break;
  }
  UITestDriver::TapPath(canvas->name() + "/" + kTipWidget);
  return true;
}

void DeveloperDialogs::SampleRewards(std::vector<DataStructure::RealmObtainable>& choices,
                                     std::vector<DataStructure::RealmObtainable>& commons) {
  // A weapon, a gem and season currency to choose from, energy whatever is chosen.
  const auto gear = [](int32_t kind, int32_t id) {
    DataStructure::RealmObtainable o;
    o.mType = RealmObtainableType::Gear;
    o.mGearInstance.mInstance.mID = id;
    o.mGearInstance.mInstance.mKind = kind;
    o.mGearInstance.mInstance.mLevel = 1;
    return o;
  };
  const auto amount = [](RealmObtainableType type, int32_t n) {
    DataStructure::RealmObtainable o;
    o.mType = type;
    o.mAmount = n;
    return o;
  };
  choices = {gear(40101, 901), gear(70101, 902), amount(RealmObtainableType::Currency, 120)};
  commons = {amount(RealmObtainableType::Energy, 60)};
}

void DeveloperDialogs::OpenMazeObtainablePicker() {
  // For the treasure enemy 1 of the sample run left.
  std::vector<DataStructure::RealmObtainable> choices, commons;
  SampleRewards(choices, commons);
  UISystemMazeObtainablePicker::Show(1, choices, commons);
}

void DeveloperDialogs::OpenExploreObtainablePicker() {
  std::vector<DataStructure::RealmObtainable> choices, commons;
  SampleRewards(choices, commons);
  UISystemExploreObtainablePicker::Show(1, choices, commons);
}

bool DeveloperDialogs::OpenExploreSkillSelect() {
  // The first record left with loot, as walking into its treasure would open it.
  for (const auto& [id, enemy] : LocalExplore::enemies())
    if (enemy.mState == RealmEncounterState::ClearedWithLoot)
      return RegisteredScreen::OpenScene("UISystemExploreSkillSelect", "ExploreSkillSelect", {id});
  return false;
}

void DeveloperDialogs::Open(const std::string& kind) {
  Log::Info("developer dialogs: opening {0}", kind);
  if (int32_t action = 0; ActionOf(kind, action)) {
    // What a go-to button of that action does: a locked feature shows its lock message.
    ActionHelper::DoAction(action, 0);
  } else if (int32_t guide = 0; GuideOf(kind, guide)) {
    (void)UISystemGuide::Begin(static_cast<GuideType>(guide));
  } else if (kind == "banner") {
    // A notice as the server would send one, due now, shown at once.
    DataStructure::AlertNotifyMsg notice;
    notice.mMsg = Localization::Get("dev_dialog_notice");
    notice.mStartTimeStamp = ServerReplication::serverTime() - 1;
    notice.mEndedTimeStamp = ServerReplication::serverTime() + 600;
    LocalServerInfo::SetAlertMsg(notice);
    // Where a banner closed part-way leaves the next one: the line is in view at once.
    LocalServerInfo::SetCurrentPosX(300.0f);
    UISystemAlertViewer::Show();
  } else if (kind == "explore-entrance") {
    // The Explore entrance, which LocalExplore opens when the castle starts after a run.
    (void)RegisteredScreen::OpenScene("UISystemExploreEntrance", "ExploreEntrance");
  } else if (kind == "realm-entrance") {
    // The Realm's entrance, which the world map's button no longer opens once the Maze's
    // entrance is in the build.
    (void)RegisteredScreen::OpenScene("UISystemRealmEntrance", "RealmEntrance");
  } else if (kind == "realm-leaderboard") {
    // The season leaderboard as the Realm entrance opens it.
    (void)RegisteredScreen::OpenScene("UISystemRealmLeaderboard", "RealmLeaderboard");
  } else if (kind == "leaderboard-ranging") {
    // The first Ranging boss's leaderboard, as the Ranging screen's button opens it.
    (void)RegisteredScreen::OpenScene("UISystemLeaderboardRanging", "RangingLeaderBoard",
                                      RegisteredScreen::ShowArguments{.value0 = 0});
  } else if (kind == "leaderboard-scroll-end") {
    // The open leaderboard's ranking list dragged to its end, where its load-more row is.
    for (const char* path : {"LeaderBoard/LeaderBoardContent/Window/Scroll", "RangingLeaderBoard/Window/Scroll",
                             "ChallengeTowerRankings/Window/RankingList"})
      if (auto* scroll =
              UITestDriver::Resolve(path) ? UITestDriver::Resolve(path)->GetComponent<ScrollRect>() : nullptr)
        scroll->SetVerticalNormalizedPosition(0.0f);
  } else if (kind == "tower-chapter-info") {
    // The drops of the main tower's next floor, as that floor's chapter info button shows them.
    const int16_t main = static_cast<int16_t>(TowerKind::Main);
    (void)RegisteredScreen::OpenScene(
        "UISystemChallengeTowerChapterInfo", "",
        {ChallengeTowerSystem::GetChapter(main, ChallengeTowerSystem::GetFloor(main) + 1), 0, 0});
  } else if (kind == "tower-rankings") {
    // The main tower's rankings, as the floor screen's rankings button opens them.
    (void)RegisteredScreen::OpenScene("UISystemChallengeTowerRankings", "ChallengeTowerRankings", {0, 0, 0});
  } else if (kind == "bulletin") {
    (void)UISystemBulletin::Show(SampleBulletin());
  } else if (kind == "misc-options") {
    UISystemMiscOptions::Show();
  } else if (kind == "idle-reward") {
    // What a collection of 5 h 12 min brings, in the hub's reward viewer.
    UISystemCastle* hub = UISystem::Get<UISystemCastle>();
    UIModuleIdleRewardViewer* viewer = hub ? hub->rewardViewer() : nullptr;
    if (!viewer) {
      Log::Warning("developer dialogs: idle-reward needs the castle hub");
      return;
    }
    // The pile is the viewer's own per-minute income over the idle minutes, so the
    // totals and the rates shown above them agree.
    constexpr int32_t kIdleSeconds = 18720;
    const CommonReward income = LocalPlayer::CalcIncomePerMinute();
    const auto pile = [](int64_t perMinute) { return static_cast<int32_t>(perMinute * (kIdleSeconds / 60)); };
    const MerchInfo rewards[] = {MerchInfo::Of(MerchType::AccountExp, 0, pile(income.mAccountExp)),
                                 MerchInfo::Of(MerchType::PawnExp, 0, pile(income.mPawnExp)),
                                 MerchInfo::Of(MerchType::Money0, 0, pile(income.mMoney0))};
    viewer->DisplayIdleReward(kIdleSeconds, rewards);
  } else if (kind == "expedition") {
    // The expedition screen at the account's first expedition, else at the first
    // expedition chapter, as the cache opens it on the way back from its battle.
    const auto& expeditions = LocalExpedition::GetAll();
    const auto first = ChapterTable::GetFirstExpeditionChapter();
    const int32_t chapter = !expeditions.empty() ? expeditions.front().mChapter : first ? first->mKind : 0;
    if (chapter != 0) UISystemExpedition::Show(chapter);
  } else if (kind == "summon-showcase") {
    // The single-hero reveal of the roster's rarest hero with its model, as the hero screen
    // previews it.
    const auto& pawns = LocalPlayer::pawns();
    const auto best = std::max_element(pawns.begin(), pawns.end(),
                                       [](const auto& a, const auto& b) { return a->rarity() < b->rarity(); });
    if (best != pawns.end()) UISystemSummonShowcase::Show(*best, false, true, false);
  } else if (kind == "summon-result") {
    // The result list of a batch: the roster's first ten heroes.
    const auto& pawns = LocalPlayer::pawns();
    UISystemSummonResult::Show(std::span(pawns.data(), std::min<size_t>(pawns.size(), 10)));
  } else if (kind == "realm-passport") {
    // The season passport and the season shop, as the Realm entrance opens them.
    (void)RegisteredScreen::OpenScene("UISystemRealmPassport", "RealmPassport");
  } else if (kind == "realm-shop") {
    (void)RegisteredScreen::OpenScene("UISystemRealmShop", "RealmShop");
  } else if (kind == "batch-merge") {
    // The batch merge over every merge the roster allows, as the temple of ascension
    // opens it.
    (void)RegisteredScreen::OpenScene("UISystemPawnBatchMergeConfirm", "PawnBatchMergeConfirm");
  } else if (kind == "hero-preview") {
    // The compact hero card the summon result opens, for the roster's first hero.
    const auto& pawns = LocalPlayer::pawns();
    if (!pawns.empty())
      (void)RegisteredScreen::OpenScene("UISystemPawnPreview", "PawnPreview", {pawns.front()->id(), 0, 0});
  } else if (kind == "limit-break-points") {
    // The point allocator of the roster's hero with the most limit breaks, as the limit
    // break screen opens it.
    const auto& pawns = LocalPlayer::pawns();
    const auto most = std::max_element(pawns.begin(), pawns.end(), [](const auto& a, const auto& b) {
      return a->limitBreakLevel() < b->limitBreakLevel();
    });
    if (most != pawns.end())
      (void)RegisteredScreen::OpenScene("UISystemPawnLimitBreakPointAllocator", "PawnLimitBreakPointAllocator",
                                        {(*most)->id(), 0, 0});
  } else if (kind == "loadout-editor") {
    // The loadout templates of the roster's first hero.
    const auto& pawns = LocalPlayer::pawns();
    if (!pawns.empty())
      (void)RegisteredScreen::OpenScene("UISystemLoadoutEditor", "LoadoutEditor", {pawns.front()->id(), 0, 0});
  } else if (kind == "hero-merge") {
    // The single-hero merge screen for the roster's first hero.
    const auto& pawns = LocalPlayer::pawns();
    if (!pawns.empty())
      (void)RegisteredScreen::OpenScene("UISystemPawnMerge", "PawnMerge", {pawns.front()->id(), 0, 0});
  } else if (kind == "limit-break") {
    // The limit-break screen of the roster's first hero (the hero detail keeps its button hidden).
    const auto& pawns = LocalPlayer::pawns();
    if (!pawns.empty())
      (void)RegisteredScreen::OpenScene("UISystemPawnLimitBreak", "PawnLimitBreak", {pawns.front()->id(), 0, 0});
  } else if (kind == "item-gear" || kind == "item-gem" || kind == "item-skill-scroll") {
    // The detail screen of the inventory's first weapon, armour or jewellery piece, gem
    // or skill scroll (lowest id).
    const auto wanted = [&kind](const Wrapper::Gear& g) {
      const GearType type = g.type();
      if (kind == "item-gem") return type == GearType::Gem;
      if (kind == "item-skill-scroll") return type == GearType::Skill;
      return type == GearType::Weapon || type == GearType::Armor || type == GearType::Jewellery;
    };
    auto list = LocalPlayer::GetGearList(wanted);
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->id() < b->id(); });
    const char* screen = kind == "item-gem"            ? "UISystemItemDetailGem"
                         : kind == "item-skill-scroll" ? "UISystemItemDetailSkillScroll"
                                                       : "UISystemItemDetailGear";
    const char* scene = kind == "item-gem"            ? "ItemDetailGem"
                        : kind == "item-skill-scroll" ? "ItemDetailSkillScroll"
                                                      : "ItemDetailGear";
    if (!list.empty()) (void)RegisteredScreen::OpenScene(screen, scene, {list.front()->id(), 0, 0});
  } else if (kind == "gear-shard") {
    // The detail of the player's first gear shard stack, as the inventory opens it.
    const auto& shards = LocalPlayer::shards();
    const auto stack =
        std::find_if(shards.begin(), shards.end(), [](const auto& s) { return s.mType == MerchType::GearShard; });
    if (stack != shards.end())
      (void)RegisteredScreen::OpenScene("UISystemItemDetailShard", "ItemDetailShard", {stack->mID, 0, 0});
    else Log::Warning("developer dialog gear-shard: the player holds no gear shards");
  } else if (kind == "hero-shard") {
    // The detail of the player's largest hero shard stack, as the inventory opens it.
    const DataStructure::ShardInstance* largest = nullptr;
    for (const DataStructure::ShardInstance& s : LocalPlayer::shards())
      if ((s.mType == MerchType::PawnShard || UISystemItemDetailShardPawn::IsGachaLike(s.mType)) &&
          (!largest || s.mAmount > largest->mAmount))
        largest = &s;
    if (largest)
      (void)RegisteredScreen::OpenScene("UISystemItemDetailShardPawn", "ItemDetailShardPawn", {largest->mID, 0, 0});
    else Log::Warning("developer dialog hero-shard: the player holds no hero shards");
  } else if (kind == "lootcrate") {
    // The resource detail of the account's first loot crate kind, as the inventory opens it.
    const auto& crates = LocalPlayer::lootcrates();
    (void)ActionHelper::DoAction({ActionHelper::ActionType::OpenLootcrate, crates.empty() ? 1 : crates.front().mKind});
  } else if (kind == "gem-board") {
    // The gem board panel of the roster's first hero on the main canvas, as a hero
    // screen's gem tab shows it.
    const auto& pawns = LocalPlayer::pawns();
    GameObject* canvas = GameObject::FindWithTag("MainCanvas");
    const auto source = Resources::Load(UIModulePawnConstellation::kTemplatePath);
    if (!pawns.empty() && canvas && source) {
      // A hero screen holds the panel over its own backdrop; here a plain one hides the hub.
      GameObject* host = GameObject::Create("DeveloperGemBoard");
      host->SetParent(canvas, false);
      host->SetLayer(canvas->layer());
      RectTransform* rect = host->AddComponent<RectTransform>();
      rect->SetAnchorMin({0.0f, 0.0f});
      rect->SetAnchorMax({1.0f, 1.0f});
      rect->SetSizeDelta({0.0f, 0.0f});
      host->AddComponent<Image>()->SetColor({0.05f, 0.06f, 0.09f, 1.0f});
      GameObject* object = Instantiate(*source, host);
      if (auto* panel = object->GetComponent<UIModulePawnConstellation>())
        panel->SetPawn(pawns.front(), pawns.front()->mainLoadout(), true);
      // A close button, which the panel does not carry, in its top right corner as popups
      // have theirs; it returns to the hub.
      GameObject* close = GameObject::Create("ButtonClose", object);
      close->SetLayer(canvas->layer());
      auto* closeRect = close->AddComponent<RectTransform>();
      closeRect->SetAnchorMin({1.0f, 1.0f});
      closeRect->SetAnchorMax({1.0f, 1.0f});
      closeRect->SetPivot({1.0f, 1.0f});
      closeRect->SetAnchoredPosition({-20.0f, -20.0f});
      closeRect->SetSizeDelta({64.0f, 64.0f});
      auto* closeImage = close->AddComponent<Image>();
      closeImage->SetSprite("UI/Common/ButtonBase");
      closeImage->SetColor({0.75f, 0.31f, 0.25f, 1.0f});
      AddCentredLabel(*close, "Label", "X");
      Ref<GameObject> hostRef(host);
      close->AddComponent<Button>()->onClick().AddListener(Ref<Object>(host), [hostRef] {
        if (GameObject* shown = hostRef.Get()) Object::Destroy(shown);
      });
    }
  } else if (kind == "purchase-stamina") {
    // The resource panel shows no stamina button in this build.
    (void)RegisteredScreen::OpenScene("UISystemPurchaseStaminaPopup", "PurchaseStaminaPopup");
  } else if (kind == "purchase-silver") {
    // No screen opens the silver purchase yet.
    (void)RegisteredScreen::OpenScene("UISystemPurchaseSilverPopup", "PurchaseSilverPopup");
  } else if (kind == "periodical-bundle" || kind == "disparity-bundle") {
    // The classic recharge list UISystemEventsRecharge opens them too; this opens them alone.
    if (kind == "periodical-bundle")
      (void)RegisteredScreen::OpenScene("UISystemPurchasePeriodicalBundle", "PurchasePeriodicalBundle");
    else (void)RegisteredScreen::OpenScene("UISystemPurchaseDisparityBundle", "PurchaseDisparityBundle");
  } else if (kind == "monthly-bundle") {
    // No screen of the game opens the monthly bundles: this is their only way in.
    (void)RegisteredScreen::OpenScene("UISystemPurchaseMonthlyBundle", "PurchaseMonthlyBundle");
  } else if (kind == "newcomer-daily") {
    // The events hub's newcomer tab shows the same rewards; this opens it alone.
    (void)RegisteredScreen::OpenScene("UISystemEventNewcomerDaily", "EventNewcomerDaily");
  } else if (kind == "early-stage-quest") {
    // The classic events screen opens it for the accounts of the early-stage event; this
    // opens it alone.
    (void)RegisteredScreen::OpenScene("UISystemEventEarlyStageQuest", "EventEarlyStageQuest");
  } else if (kind == "festival-event") {
    // The classic events list opens it in a festival season; this opens it alone.
    (void)RegisteredScreen::OpenScene("UISystemFestivalEvent", "FestivalEvent");
  } else if (kind == "early-adopter") {
    // The classic events screen opens it for accounts made before the early-stage quest
    // event; this opens it alone.
    (void)RegisteredScreen::OpenScene("UISystemEventEarlyAdopter", "EventEarlyAdopter");
  } else if (kind == "royal-supply") {
    // The royal supply quests' go-to opens it too; this opens it alone.
    (void)RegisteredScreen::OpenScene("UISystemEventRoyalSupply", "EventRoyalSupply");
  } else if (kind == "mission-shop") {
    // The classic recharge list UISystemEventsRecharge opens it too; this opens it alone.
    (void)RegisteredScreen::OpenScene("UISystemMissionShop", "MissionShop");
  } else if (kind == "promo-bundle") {
    // The classic recharge list keeps its promotion entry hidden.
    (void)RegisteredScreen::OpenScene("UISystemPromoBundle", "EventPromoBundle");
  } else if (kind == "realm-map-viewer") {
    // The season map of the running Realm map, as the main menu's map button opens it.
    (void)RegisteredScreen::OpenScene("UISystemRealmMapViewer", "RealmMapViewer");
  } else if (kind == "world-map-unlock") {
    // The map as the chapter complete result opens it, moving on from the account's catalog.
    UISystemWorldMap::ShowWithUnlockEffect();
  } else if (kind == "clear-times") {
    // The campaign cache knows no prices: the dialog quotes the sample price list of the
    // constants, in gold, so that the confirmation shows what a purchase costs.
    UISystemPurchaseClearTimesPopup::SetPriceSource([](int32_t purchased) {
      constexpr auto& prices = Defines::SpecialChapterPurchasePrice;
      return prices[static_cast<std::size_t>(std::clamp(purchased, 0, static_cast<int32_t>(prices.size()) - 1))];
    });
    UISystemPurchaseClearTimesPopup::Show(1003, 1, Localization::Get("campaign_catalog_name_1"));
  } else if (kind == "catalog-reward") {
    (void)UISystemCatalogRewardPopup::Show(0, 1, 1, CatalogRewardStatus::Acquireable,
                                           UISystemCatalogRewardPopup::RewardType::Campaign, 0);
  } else if (kind == "campaign") {
    UISystemCampaign::Show();
  } else if (kind == "chapter-complete") {
    UISystemChapterCompleteResult::ShowWithCatalogRewards();
  } else if (kind == "email") {
    (void)UISystemEmailVerification::Show({});
  } else if (kind == "real-name") {
    UISystemRealNameRegistration::Show({});
  } else if (kind == "debug-login") {
    UISystemDebugAuthenticate::Show();
  } else if (kind == "input") {
    UISystemTextInput* input = UISystemTextInput::Show(Localization::Get("dev_dialog_input_title"), 16,
                                                       Localization::Get("dev_dialog_input_prompt"));
    if (!input) return;
    input->filter(PlayerText::NameFilter({}))->listener([](const std::string& text) {
      Log::Info("developer dialogs: entered \"{0}\"", text);
    });
  } else {
    const bool scroll = kind == "picker-scroll";
    UISystemOptionPicker* picker = UISystemOptionPicker::Show(Localization::Get("dev_dialog_picker_title"),
                                                              TierNames(scroll ? 24 : 10), true, scroll);
    if (picker) picker->listener([](int index) { Log::Info("developer dialogs: picked {0}", index); });
  }
}
