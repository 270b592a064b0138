#include "tutorial/UISystemDialogueSequence.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>
#include <set>

#include <glm/vec4.hpp>

#include "battle/presentation/DialoguePortrait.h"
#include "core/Localization.h"
#include "core/MenuSoundCollection.h"
#include "core/TimerEvents.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/RenderTexture.h"
#include "platform/Text.h"
#include "platform/TextEncoding.h"
#include "ui/framework/DialogTemplate.h"
#include "ui/framework/UIRenderTextureView.h"
#include "ui/widgets/UIHelper.h"

namespace {

using Annotation = UISystemDialogueSequence::Annotation;
using DialogueAnimation = UISystemDialogueSequence::DialogueAnimation;

// The box's width in the template and the name frame's distance from the speaker's edge,
// clear of the hero standing over that end of the box.
constexpr float kBoxWidth = 1720.0f;
constexpr float kNameOffset = 330.0f;
// The hero who listens stands in the shade of the one who speaks.
constexpr glm::vec4 kSpeakingTint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kListeningTint{0.55f, 0.55f, 0.6f, 1.0f};

// The lines write a line break as the two characters backslash and n.
std::string BreakLines(std::string_view text) {
  std::string broken;
  broken.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n') {
      broken += '\n';
      ++at;
    } else {
      broken += text[at];
    }
  }
  return broken;
}

// The first "[" and the first "]" after it, as byte offsets; none without such a pair.
// A "]" standing before the first "[" is ordinary text.
std::optional<std::pair<size_t, size_t>> FirstBrackets(std::string_view text) {
  const size_t open = text.find('[');
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = text.find(']', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return std::pair{open, close};
}

// "p" followed by a decimal number of seconds.
std::optional<float> PauseSeconds(std::string_view word) {
  if (word.size() < 2 || word.front() != 'p') return std::nullopt;
  float seconds = 0.0f;
  const char* begin = word.data() + 1;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(begin, end, seconds);
  if (ec != std::errc() || ptr != end || !std::isfinite(seconds) || seconds < 0.0f) return std::nullopt;
  return seconds;
}

// The annotation of a reserved word; none for a word that names a key.
std::optional<Annotation> ReservedWord(std::string_view word) {
  Annotation a;
  const auto speed = [&](float value) {
    a.mSpeedChange = true;
    a.mSpeed = value;
    return a;
  };
  const auto anim = [&](DialogueAnimation value) {
    a.mAnim = value;
    return a;
  };
  if (word == "veryslow") return speed(UISystemDialogueSequence::verySlowTypeSpeed);
  if (word == "slow") return speed(UISystemDialogueSequence::slowTypeSpeed);
  if (word == "normal") return speed(UISystemDialogueSequence::defaultTypeSpeed);
  if (word == "fast") return speed(UISystemDialogueSequence::fastTypeSpeed);
  if (word == "shake") return anim(DialogueAnimation::Shake);
  if (word == "sway") return anim(DialogueAnimation::Sway);
  if (word == "rest") return anim(DialogueAnimation::Rest);
  if (const auto seconds = PauseSeconds(word)) {
    a.mPause = true;
    a.mPauseDuration = *seconds;
    return a;
  }
  return std::nullopt;
}

// A rejected line is reported once per distinct text, not on every showing.
void WarnRejectedOnce(const std::string& line) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> warned;
  std::lock_guard lock(mutex);
  if (warned.insert(line).second)
    Log::Warning("UISystemDialogueSequence: line \"{0}\" names no portrait slot 0 or 1; passed over", line);
}

}  // namespace

void UISystemDialogueSequence::Register() {
  auto registration = ComponentRegistry::Register<UISystemDialogueSequence>("UISystemDialogueSequence");
  UISystem::AddProperties(registration);
}

UISystemDialogueSequence::ParsedLine UISystemDialogueSequence::ParseLine(std::string_view line) {
  ParsedLine parsed;
  std::string rest(line);
  if (!rest.empty() && rest.front() == '-') {
    parsed.slot = -1;
  } else if (!rest.empty() && (rest.front() == '0' || rest.front() == '1')) {
    parsed.slot = rest.front() - '0';
    if (const auto brackets = FirstBrackets(rest)) {
      const auto [open, close] = *brackets;
      std::string description = rest.substr(open + 1, close - open - 1);
      rest.erase(open, close - open + 1);
      // Empty brackets describe nothing: the slot keeps its portrait.
      if (!description.empty()) parsed.description = std::move(description);
    }
  }
  // The slot stays unset for any other first character: the line is rejected, but its
  // text is still taken apart so a caller can show what was wrong.
  const size_t colon = rest.find(':');
  std::string text = colon == std::string::npos ? rest : rest.substr(colon + 1);

  int insertions = 0;
  while (const auto brackets = FirstBrackets(text)) {
    const auto [open, close] = *brackets;
    const std::string word = text.substr(open + 1, close - open - 1);
    text.erase(open, close - open + 1);
    if (word.empty()) continue;
    const auto position = static_cast<int32_t>(TextEncoding::Utf8Length(std::string_view(text).substr(0, open)));
    if (auto annotation = ReservedWord(word)) {
      annotation->mPosition = position;
      parsed.annotations.push_back(*annotation);
      continue;
    }
    // A key: its text goes in its place. The caps keep a key that names itself (or a
    // chain of keys naming each other) from growing the text without end.
    if (insertions >= kMaxInsertions || TextEncoding::Utf8Length(text) >= kMaxTextLength) continue;
    ++insertions;
    std::string inserted = Localization::Get(word);
    const size_t room = kMaxTextLength - TextEncoding::Utf8Length(text);
    if (TextEncoding::Utf8Length(inserted) > room) inserted = std::string(TextEncoding::Utf8Characters(inserted, room));
    text.insert(open, inserted);
    // The inserted text may hold annotations standing before earlier ones' positions:
    // the scan restarts from the beginning, and the list is kept in text order.
    const auto insertedLength = static_cast<int32_t>(TextEncoding::Utf8Length(inserted));
    for (Annotation& a : parsed.annotations)
      if (a.mPosition > position) a.mPosition += insertedLength;
  }
  std::stable_sort(parsed.annotations.begin(), parsed.annotations.end(),
                   [](const Annotation& a, const Annotation& b) { return a.mPosition < b.mPosition; });
  parsed.text = BreakLines(text);
  return parsed;
}

UISystemDialogueSequence* UISystemDialogueSequence::Begin(const std::vector<std::string>& dialogues, bool providedAsKey,
                                                          bool allowTap) {
  if (dialogues.empty()) return nullptr;
  auto* sequence = InstantiateDialog<UISystemDialogueSequence>("UISystemDialogueSequence", kTemplatePath);
  if (!sequence) return nullptr;
  // Named as its template, so inputs and the guide find "DialogueSequence/ButtonSkip".
  sequence->gameObject().SetName(kObjectName);
  sequence->Setup(dialogues, providedAsKey, allowTap);
  return sequence;
}

void UISystemDialogueSequence::Setup(const std::vector<std::string>& dialogues, bool providedAsKey, bool allowTap) {
  mDialogues = dialogues;
  mProvidedAsKey = providedAsKey;
  mTypeSpeedScale = UIHelper::GetTypeSpeedScale(Localization::language());
  GameObject& root = gameObject();
  if (CanvasGroup* group = root.GetComponent<CanvasGroup>()) {
    group->SetInteractable(allowTap);
    group->SetBlocksRaycasts(allowTap);
  }
  mContent = root.GetComponentAt<Text>("Box/Content");
  if (GameObject* content = root.Find("Box/Content")) mBoxAnimator = content->GetComponent<Animator>();
  if (!mBoxAnimator.Get())
    if (GameObject* box = root.Find("Box")) mBoxAnimator = box->GetComponent<Animator>();
  mTapNotifier = Ref<GameObject>(root.Find("Box/TapNotifier"));
  if (GameObject* notifier = mTapNotifier.Get()) notifier->SetActive(false);
  mButtonSkip = root.GetComponentAt<Button>("ButtonSkip");
  if (Button* skip = mButtonSkip.Get()) skip->onClick().AddListener(Ref<Object>(this), [this] { OnButtonSkip(); });
  if (Text* skipLabel = root.GetComponentAt<Text>("ButtonSkip/Label"))
    skipLabel->SetText(Localization::Get("dialogue_skip"));
  mNameFrame = Ref<GameObject>(root.Find("Box/NameFrameL"));
  mName = root.GetComponentAt<Text>("Box/NameFrameL/Name");
  EventTrigger* trigger = root.GetComponent<EventTrigger>();
  if (!trigger) trigger = root.AddComponent<EventTrigger>();
  if (trigger)
    trigger->Add(EventTriggerType::PointerDown).AddListener(Ref<Object>(this), [this](PointerEventData&) { OnTap(); });
  mSentenceIndex = 0;
  NextSentence();
}

void UISystemDialogueSequence::SetCanSkip(bool canSkip) {
  if (Button* skip = mButtonSkip.Get()) skip->gameObject().SetActive(canSkip);
}

DialoguePortrait* UISystemDialogueSequence::portrait(int slot) const {
  if (slot < 0 || slot >= maxPortraits) return nullptr;
  return mPortraits[static_cast<size_t>(slot)].Get();
}

void UISystemDialogueSequence::EndConversation() {
  TransitionOut();
  mFinishing = true;
  mFinishTimer = 0.0f;
}

void UISystemDialogueSequence::NextSentence() {
  // Rejected lines are passed over; a conversation of rejected lines only ends.
  while (true) {
    if (mSentenceIndex >= static_cast<int32_t>(mDialogues.size())) {
      EndConversation();
      return;
    }
    if (GameObject* notifier = mTapNotifier.Get()) notifier->SetActive(false);
    const std::string& entry = mDialogues[static_cast<size_t>(mSentenceIndex)];
    const std::string line = mProvidedAsKey ? Localization::Get(entry) : entry;
    ParsedLine parsed = ParseLine(line);
    if (!parsed.slot) {
      WarnRejectedOnce(line);
      ++mSentenceIndex;
      continue;
    }
    if (*parsed.slot < 0) {
      if (GameObject* frame = mNameFrame.Get()) frame->SetActive(false);
      for (auto& slot : mPortraits)
        if (DialoguePortrait* portrait = slot.Get()) portrait->TransitionOut();
    } else {
      (void)ShowSpeaker(parsed);
    }
    mCurSentence = std::move(parsed.text);
    mCurLength = static_cast<int32_t>(TextEncoding::Utf8Length(mCurSentence));
    mCurAnnotations = std::move(parsed.annotations);
    mAnnotationIndex = 0;
    if (Text* content = mContent.Get()) content->SetText(std::string());
    SetBoxTrigger(DialogueAnimation::Rest);
    mTyping = true;
    mTypeSpeed = defaultTypeSpeed;
    mTypeCounter = 0.0f;
    mSoundCounter = 0.0f;
    mSentenceLength = 0;
    ++mSentenceIndex;
    return;
  }
}

bool UISystemDialogueSequence::ShowSpeaker(const ParsedLine& parsed) {
  const auto index = static_cast<size_t>(*parsed.slot);
  DialoguePortrait* portrait = mPortraits[index].Get();
  if (parsed.description) {
    if (!portrait) {
      portrait = DialoguePortrait::Create(static_cast<DialoguePortrait::Location>(index), *parsed.description, true);
      mPortraits[index] = Ref<DialoguePortrait>(portrait);
      if (portrait) ShowPortraitView(index, *portrait);
    } else {
      portrait->Refresh(*parsed.description);
    }
    if (portrait) portrait->SetTalking(true);
  }
  // No portrait (none described yet, or its template missing) or no hero row: the line
  // reads like narration, without a name.
  const auto* row = portrait ? portrait->pawnData().get() : nullptr;
  if (GameObject* frame = mNameFrame.Get()) {
    frame->SetActive(row != nullptr);
    // The name stands on the speaker's side of the box, beside the hero.
    if (RectTransform* rect = frame->GetComponent<RectTransform>())
      rect->SetAnchoredPosition(
          {index == 0 ? kNameOffset : kBoxWidth - kNameOffset - rect->sizeDelta().x, rect->anchoredPosition().y});
  }
  if (row)
    if (Text* name = mName.Get()) name->SetText(Localization::Get(row->mNameID));
  for (size_t slot = 0; slot < mPortraits.size(); ++slot)
    if (RawImage* image = gameObject().GetComponentAt<RawImage>(slot == 0 ? "PortraitL" : "PortraitR"))
      image->SetColor(slot == index ? kSpeakingTint : kListeningTint);
  return row != nullptr;
}

void UISystemDialogueSequence::ShowPortraitView(size_t slot, DialoguePortrait& portrait) {
  // The rig's camera films into a texture shown by the slot's image, so the hero stands
  // in front of the interface (the box's top edge) rather than behind the canvas.
  RawImage* image = gameObject().GetComponentAt<RawImage>(slot == 0 ? "PortraitL" : "PortraitR");
  Camera* camera = portrait.gameObject().GetComponentAt<Camera>("PortraitCamera");
  if (!image || !camera) return;
  mPortraitTextures[slot] =
      UIRenderTextureView::Attach(*camera, *image, 24, slot == 0 ? "DialoguePortraitL" : "DialoguePortraitR");
  image->gameObject().SetActive(true);
}

void UISystemDialogueSequence::SetBoxTrigger(DialogueAnimation animation) {
  if (animation == DialogueAnimation::Nothing) return;
  if (Animator* animator = mBoxAnimator.Get()) animator->SetTrigger(AnimationTriggers[static_cast<size_t>(animation)]);
}

void UISystemDialogueSequence::ShowLabel() {
  if (Text* content = mContent.Get())
    content->SetText(std::string(TextEncoding::Utf8Characters(mCurSentence, static_cast<size_t>(mSentenceLength))));
}

void UISystemDialogueSequence::Tick(float deltaTime) {
  if (mFinishing) {
    mFinishTimer += deltaTime;
    if (mFinishTimer > finishDelay) {
      mFinishing = false;
      mFinished = true;
    }
  }
  if (!mTyping) return;
  mTypePauseTimer -= deltaTime;
  if (mTypePauseTimer >= 0.0f) return;
  mTypeCounter += mTypeSpeed * deltaTime * mTypeSpeedScale;
  int n = static_cast<int>(std::floor(mTypeCounter));
  if (n > 0) {
    mTypeCounter -= static_cast<float>(n);
    while (mAnnotationIndex < mCurAnnotations.size() &&
           mCurAnnotations[mAnnotationIndex].mPosition <= mSentenceLength + n) {
      ProcessAnnotation(mCurAnnotations[mAnnotationIndex], n);
      ++mAnnotationIndex;
    }
    mSentenceLength += std::max(n, 0);
    const bool ended = mSentenceLength >= mCurLength;
    if (ended) mSentenceLength = mCurLength;
    ShowLabel();
    if (ended) EndSentence();
  }
  mSoundCounter += soundSpeed * deltaTime;
  if (mSoundCounter > 1.0f) {
    mSoundCounter -= 1.0f;
    PlayMenuSound(menuSounds.get(), MenuSoundCollection::Type::Drop, Random::Range(soundVolumeMin, soundVolumeMax));
  }
}

void UISystemDialogueSequence::ProcessAnnotation(const Annotation& annotation, int& n) {
  if (annotation.mPause) {
    n = annotation.mPosition - mSentenceLength;
    mTypePauseTimer = annotation.mPauseDuration;
  }
  if (annotation.mSpeedChange) {
    const int k = annotation.mPosition - mSentenceLength;
    if (mTypeSpeed > 0.0f) n = static_cast<int>(std::floor(annotation.mSpeed * static_cast<float>(n - k) / mTypeSpeed));
    mTypeSpeed = annotation.mSpeed;
  }
  SetBoxTrigger(annotation.mAnim);
}

void UISystemDialogueSequence::EndSentence() {
  mTyping = false;
  if (GameObject* notifier = mTapNotifier.Get()) notifier->SetActive(true);
  for (auto& slot : mPortraits) {
    DialoguePortrait* portrait = slot.Get();
    if (!portrait) continue;
    Ref<DialoguePortrait> held(portrait);
    TimerEvents::Add(talkingStopDelay,
                     TimerEvents::Callback(portrait,
                                           [held] {
                                             if (DialoguePortrait* p = held.Get()) p->SetTalking(false);
                                           }),
                     false);
  }
}

void UISystemDialogueSequence::OnTap() {
  if (mFinishing || mFinished) return;
  if (!mTyping) {
    NextSentence();
    return;
  }
  // Every remaining annotation takes effect with nothing owed: the triggers fire in text
  // order and the last pause stays pending for the next line.
  for (; mAnnotationIndex < mCurAnnotations.size(); ++mAnnotationIndex) {
    int none = 0;
    ProcessAnnotation(mCurAnnotations[mAnnotationIndex], none);
  }
  mSentenceLength = mCurLength;
  ShowLabel();
  EndSentence();
}

void UISystemDialogueSequence::OnButtonSkip() {
  if (mFinishing || mFinished) return;
  EndConversation();
}

void UISystemDialogueSequence::TransitionIn() {
  gameObject().SetActive(true);
  AnimatedScreen::TransitionIn();
}

void UISystemDialogueSequence::TransitionOut() {
  for (auto& slot : mPortraits) {
    if (DialoguePortrait* portrait = slot.Get()) {
      portrait->TransitionOut();
      portrait->Remove(portraitRemoveDelay);
    }
    slot = Ref<DialoguePortrait>();
  }
  mTyping = false;
  AnimatedScreen::TransitionOut();
}

void UISystemDialogueSequence::Clear() {
  // Destroyed before its conversation ended: the portrait rigs are not children of the
  // screen and go with it.
  for (auto& slot : mPortraits) {
    if (DialoguePortrait* portrait = slot.Get()) portrait->Remove(0.0f);
    slot = Ref<DialoguePortrait>();
  }
  AnimatedScreen::Clear();
}
