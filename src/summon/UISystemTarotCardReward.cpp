/*
 * Carries a draw's prizes into a popup scene through static members, because the screen object
 * exists only after the scene has loaded. Show stores the list, Init looks up the widgets, and
 * TransitionIn hands the list to the listing before starting the grid animation. OnButtonOK
 * empties the shared callback, runs it and closes. OutOfView and BackToFocus work as a pair
 * through mOutOfView.
 */
#include "summon/UISystemTarotCardReward.h"

#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {
constexpr float kRewardPopupLinger = 2.0f;
// Where the popup waits while another screen covers it.
constexpr glm::vec3 kAsidePosition{2000.0f, 0.0f, 0.0f};
}  // namespace

UISystemTarotCardReward::UISystemTarotCardReward() = default;
UISystemTarotCardReward::~UISystemTarotCardReward() = default;

void UISystemTarotCardReward::Register() {
  auto r = ComponentRegistry::Register<UISystemTarotCardReward>("UISystemTarotCardReward");
  UISystem::AddProperties(r);
}

// Clears OnClickAccept, so a caller must set its callback after Show returns; one set earlier is
// lost.
void UISystemTarotCardReward::Show(std::vector<MerchInfo> prizes) {
  mMerchList = std::move(prizes);
  OnClickAccept = nullptr;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemTarotCardReward::Init() {
  GameObject& root = gameObject();
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Window/Header/Title"));
  mListing = Ref<UIModuleMerchandiseListing>(root.GetComponentAt<UIModuleMerchandiseListing>("Window/Scroll"));
  mGridAnimation =
      Ref<UIModuleGridAnimation>(root.GetComponentAt<UIModuleGridAnimation>("Window/Scroll/Viewport/Layout"));
  if (Button* ok = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonOK"))
    ok->onClick().AddListener(Ref<Object>(this), [this] { OnButtonOK(); });
  if (Text* title = mTitle.Get()) title->SetText(Localization::Get("tarotcard_reward_title"));
  if (Text* label = root.GetComponentAt<Text>("Window/ButtonLayout/ButtonOK/Label"))
    label->SetText(Localization::Get("tarotcard_reward_ok"));
}

void UISystemTarotCardReward::PostInit() {}

void UISystemTarotCardReward::TransitionIn() {
  if (UIModuleMerchandiseListing* listing = mListing.Get()) {
    listing->Init();
    // The listing receives the address of the static list, which outlives this screen; a later
    // Show replaces its contents.
    listing->Setup(&mMerchList, true);
  }
  if (UIModuleGridAnimation* grid = mGridAnimation.Get()) grid->PlayTransitionIn();
}

void UISystemTarotCardReward::TransitionOut() {}

void UISystemTarotCardReward::OnButtonOK() {
  if (closing()) return;
  // Taken before running: the callback may open another draw's popup.
  std::function<void()> accept = std::move(OnClickAccept);
  // A moved-from std::function has unspecified contents, so it is emptied explicitly. Doing this
  // after the call would wipe a callback that accept had just installed.
  OnClickAccept = nullptr;
  if (accept) accept();
  Close(kRewardPopupLinger);
}

void UISystemTarotCardReward::OutOfView() {
  if (mOutOfView) return;
  mOutOfView = true;
  gameObject().transform().SetLocalPosition(kAsidePosition);
}

// Returns the root to the origin, not to a remembered position, and does nothing unless OutOfView
// ran first.
void UISystemTarotCardReward::BackToFocus(UISystem*) {
  if (!mOutOfView) return;
  mOutOfView = false;
  gameObject().transform().SetLocalPosition(glm::vec3(0.0f));
}
