/*
 * Plays the story timeline, then takes the player through character creation to the castle.
 * Timeline signals call the registered entry points to show panels, open character creation, start
 * the first battle or end the intro. The End signal, a confirmed skip and the timer in Update all
 * meet in Leave, which opens character creation or, once that is done, loads the castle. The flags
 * mIntroEnd, mAtSkipDecision, mCreatingCharacter, mCharacterCreated and mCastleLoading keep these
 * routes from running twice or overlapping.
 */
#include "tutorial/Intro.h"

#include <algorithm>
#include <optional>
#include <string>

#include "battle/BattlePreLoader.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/CastleSession.h"
#include "login/UISystemCharacterCreate.h"
#include "model/AccountInfo.h"
#include "model/TeamInstance.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Timeline.h"
#include "platform/TimelinePlayer.h"
#include "state/LocalPlayer.h"
#include "state/ServerRequestAccount.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"

void Intro::SaveIntroGuideStep(int32_t subStep) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Progress is only sent forward. With step 1, sub-step 1 saved, a call with 1 sends nothing and
  // a call with 2 is sent; from step 2 on nothing is sent.
  if (!account || account->mGuideStep > 1 || (account->mGuideStep == 1 && account->mSubGuideStep >= subStep)) return;
  ServerRequest::UpdateGuideStep(1, subStep);
}

TimelinePlayer* Intro::director() const { return mDirector.Get(); }

void Intro::Register() {
  // The timeline's signals reach the entry points by these strings, so renaming one means changing
  // the timeline data too.
  ComponentRegistry::Register<Intro>("Intro")
      .Property("timeline", &Intro::timeline)
      .Property("fadeDuration", &Intro::fadeDuration)
      .EntryPoint("End", &Intro::End)
      .EntryPoint("CreateCharacter", &Intro::CreateCharacter)
      .EntryPoint("BeginFirstBattle", &Intro::BeginFirstBattle)
      .EntryPoint("ShowPanel", &Intro::ShowPanel);
}

void Intro::Start() {
  UIStatics::ResetCanvas();
  GameObject& root = gameObject();
  mDirector = Ref<TimelinePlayer>(root.GetComponentAt<TimelinePlayer>("Director"));
  mPanels = Ref<GameObject>(root.Find("Canvas/Panels"));
  // Panel n (from 1) tells the story line "intro_caption_<n>"; all wait hidden for the timeline.
  if (GameObject* panels = mPanels.Get())
    for (int i = 0; i < panels->childCount(); ++i) {
      GameObject* panel = panels->GetChild(i);
      if (Text* caption = panel->GetComponentAt<Text>("Caption"))
        caption->SetText(Localization::Get(TextFormat::Format("intro_caption_{0}", i + 1)));
      panel->SetActive(false);
    }
  if (Button* skip = root.GetComponentAt<Button>("Canvas/ButtonSkip"))
    skip->onClick().AddListener(Ref<Object>(this), [this] { OnButtonSkip(); });
  if (Text* label = root.GetComponentAt<Text>("Canvas/ButtonSkip/Label"))
    label->SetText(Localization::Get("intro_skip"));

  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // An account that already has a saved guide step goes straight to the castle. The return comes
  // before Play, so no panel is shown.
  if (account && account->mGuideStep >= 1) {
    mAtSkipDecision = true;
    mIntroEnd = true;
    LoadCastle();
    return;
  }
  TimelinePlayer* director = mDirector.Get();
  if (!director) {
    Log::Warning("intro: no \"Director\" timeline player; the intro ends when its timer runs out");
    return;
  }
  // The timeline's signals call the entry points of this component.
  director->target = Ref<GameObject>(&root);
  // A timeline already set on the player wins over the file named by the property.
  if (!director->timeline() && !timeline.empty()) {
    const std::string file = timeline + ".json";
    if (std::optional<std::string> text = Resources::LoadText(file))
      director->SetTimeline(Timeline::Parse(*text, file));
  }
  director->Play();
}

void Intro::Update() {
  const float delta = Time::deltaTime();
  // A fade under way ends behind the skip question too: no panel is left half shown.
  UpdatePanels(delta);
  if (mAtSkipDecision) return;
  // Character creation is part of the intro: its time is not the timeline's.
  if (mCreatingCharacter) return;
  mTimer += delta;
  const TimelinePlayer* director = mDirector.Get();
  const double duration = director ? director->duration() : 0.0;
  // With no player the duration is 0, so the intro ends after kEndGrace alone. Leave sets
  // mIntroEnd, which keeps this from firing again on every later frame.
  if (!mIntroEnd && mTimer > duration + kEndGrace) Leave();
}

void Intro::OnButtonSkip() {
  if (mAtSkipDecision || mIntroEnd || mCreatingCharacter) return;
  // Set before the box opens, so that the timer stands still and a second tap on the button is
  // ignored while the question is up.
  mAtSkipDecision = true;
  if (TimelinePlayer* director = mDirector.Get()) director->Pause();
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("intro_skip_confirm"), true, false);
  if (!box) {
    // If the question cannot be shown it counts as a no; otherwise the timeline would stay paused.
    OnSkipDecision(false);
    return;
  }
  box->OnDecision.AddListener(Ref<Object>(this), [this](bool decision) { OnSkipDecision(decision); });
}

void Intro::OnSkipDecision(bool decision) {
  if (decision) {
    // mAtSkipDecision stays set on a yes, so the timer does not start again behind character
    // creation.
    Leave();
    return;
  }
  if (TimelinePlayer* director = mDirector.Get()) director->Resume();
  mAtSkipDecision = false;
}

void Intro::End() { Leave(); }

void Intro::Leave() {
  mIntroEnd = true;
  if (mCharacterCreated) LoadCastle();
  else CreateCharacter();  // opens it unless it is open already; its success loads the castle
}

void Intro::CreateCharacter() {
  // The timeline may have opened the screen before Leave asks for it, so a repeated call has to do
  // nothing.
  if (mCreatingCharacter || mCharacterCreated || mCastleLoading) return;
  mCreatingCharacter = true;
  SaveIntroGuideStep(1);
  // The callback holds a Ref and tests it, as the intro may be gone by the time the screen reports
  // success.
  UISystemCharacterCreate::Show([intro = Ref<Intro>(this)] {
    if (Intro* self = intro.Get()) self->OnCharacterCreated();
  });
}

void Intro::OnCharacterCreated() {
  mCharacterCreated = true;
  mCreatingCharacter = false;
  mIntroEnd = true;
  // A screen that is already closing is left to finish by itself.
  if (UISystemCharacterCreate* screen = UISystem::Get<UISystemCharacterCreate>(); screen && !screen->closing())
    screen->Close(0.0f);
  LoadCastle();
}

void Intro::LoadCastle() {
  if (mCastleLoading) return;
  // Nothing here resets this flag, so one intro loads the castle at most once.
  mCastleLoading = true;
  mAtSkipDecision = true;  // the intro is being left: the timer stops
  SaveIntroGuideStep(2);
  BattlePreLoader::LoadCommonEffect();
  CastleSession::Load(CastleSession::FromSessionType::Login, CastleSession::ToDestinationType::Nothing);
}

void Intro::BeginFirstBattle() { ServerRequest::BattleStartCampaign(LocalPlayer::activeTeam().mID); }

void Intro::ShowPanel(int index) {
  // A later panel draws over an earlier one fading out: the story runs in sibling order.
  mPanel = index;
  GameObject* panels = mPanels.Get();
  if (!panels) return;
  // The index counts from 0 while captions count from 1: ShowPanel(0) shows "intro_caption_1". An
  // index out of range raises no panel, but as mPanel has changed, UpdatePanels fades out whatever
  // is showing.
  if (index >= 0 && index < panels->childCount()) {
    GameObject* panel = panels->GetChild(index);
    if (!panel->activeSelf()) {
      // The alpha is set before the panel is activated, so it does not flash up at full strength.
      // A panel that is already active keeps its current alpha.
      if (CanvasGroup* group = panel->GetComponent<CanvasGroup>()) group->SetAlpha(fadeDuration > 0.0f ? 0.0f : 1.0f);
      panel->SetActive(true);
    }
  }
}

void Intro::UpdatePanels(float delta) {
  GameObject* panels = mPanels.Get();
  if (!panels) return;
  // With a fadeDuration of 0.5 and a frame of 0.02 seconds the step is 0.04, so a full fade takes
  // about 25 frames. A duration of 0 gives a step of 1, which completes any fade in one update.
  const float step = fadeDuration > 0.0f ? delta / fadeDuration : 1.0f;
  for (int i = 0; i < panels->childCount(); ++i) {
    GameObject* panel = panels->GetChild(i);
    if (!panel->activeSelf()) continue;
    CanvasGroup* group = panel->GetComponent<CanvasGroup>();
    if (i == mPanel) {
      if (group) group->SetAlpha(std::min(1.0f, group->alpha() + step));
    } else if (!group || group->alpha() - step <= 0.0f) {
      // A panel without a CanvasGroup cannot fade and is hidden at once.
      panel->SetActive(false);
    } else {
      group->SetAlpha(group->alpha() - step);
    }
  }
}
