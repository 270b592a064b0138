#pragma once
// UISystemDialogueSequence: a story conversation built from the template
// "Prefabs/Common/DialogueSequence". Each line is typed into the box one character at a
// time on unscaled time (14 characters a second times the language's typing scale),
// with up to two talking hero portraits (slot 0 left, slot 1 right) and the speaker's
// name above the box. A tap completes the line being typed or shows the next one; the
// skip button ends the conversation. After the last line the screen transitions out and
// is `finishing` for 0.5 s, then `finished`; it never closes itself: its owner destroys
// the object. The template carries a canvas of its own, drawn over the battle's (which
// has no main canvas), and stays a root object rather than moving under a main canvas.
//
// Line format (after localisation when the lines are keys):
//   "-:text"                     narration: no name, both portraits leave
//   "0[pawn=101,clip=Wave]:text" slot 0 (or 1) speaks; the bracketed description
//                                (re)builds that slot's portrait, none keeps it
// Inside the text, bracketed words are annotations: "slow", "veryslow", "normal",
// "fast" (typing speed), "shake", "sway", "rest" (box animation), "p1.5" (a pause of
// 1.5 s); any other word is a localisation key whose text is inserted in its place.
// The two characters backslash and n become a line break.
//
// Malformed lines are tolerated: a slot digit other than 0 or 1 rejects the line (one
// warning per distinct line) and the conversation goes on with the next; a "]" before
// any "[" and a "[" without a closing "]" stay as text; empty brackets are dropped; a
// speaker line for a slot with no portrait yet hides the name frame. Key insertion stops
// after kMaxInsertions keys in one line or once the text reaches kMaxTextLength
// characters, so a key that inserts itself ends. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/framework/TypedText.h"

class Animator;
class Button;
class DialoguePortrait;
class RenderTexture;
class GameObject;
class Text;

class UISystemDialogueSequence : public AnimatedScreen, public TypedText {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Common/DialogueSequence";
  static constexpr const char* kObjectName = "DialogueSequence";
  enum class DialogueAnimation : int32_t { Nothing = 0, Rest = 1, Shake = 2, Sway = 3 };
  static constexpr std::array<const char*, 4> AnimationTriggers = {"Nothing", "Rest", "Shake", "Sway"};
  static constexpr int32_t maxPortraits = 2;
  static constexpr float defaultTypeSpeed = 14.0f;
  static constexpr float slowTypeSpeed = 8.0f;
  static constexpr float verySlowTypeSpeed = 3.0f;
  static constexpr float fastTypeSpeed = 25.0f;
  static constexpr float finishDelay = 0.5f;
  static constexpr float soundSpeed = 10.0f;
  static constexpr float soundVolumeMin = 0.3f;
  static constexpr float soundVolumeMax = 0.5f;
  static constexpr float talkingStopDelay = 0.8f;
  static constexpr float portraitRemoveDelay = 1.0f;
  static constexpr int kMaxInsertions = 4;
  static constexpr size_t kMaxTextLength = 4096;

  struct Annotation {
    int32_t mPosition = 0;
    bool mPause = false;
    float mPauseDuration = 0.0f;
    bool mSpeedChange = false;
    float mSpeed = 0.0f;
    DialogueAnimation mAnim = DialogueAnimation::Nothing;
  };

  // One line taken apart. slot: -1 narration, 0 or 1 a portrait slot, none a rejected
  // line. description: the bracketed portrait description of a speaker line, if any.
  struct ParsedLine {
    std::optional<int32_t> slot;
    std::optional<std::string> description;
    std::string text;
    std::vector<Annotation> annotations;
  };
  // Parses a localised line (inserted keys are localised through Localization).
  static ParsedLine ParseLine(std::string_view line);

  // Null when there is no line (or the template cannot be built).
  static UISystemDialogueSequence* Begin(const std::vector<std::string>& dialogues, bool providedAsKey = true,
                                         bool allowTap = true);
  void Setup(const std::vector<std::string>& dialogues, bool providedAsKey, bool allowTap);
  void SetCanSkip(bool canSkip);

  bool finishing() const { return mFinishing; }
  bool finished() const { return mFinished; }
  bool typing() const override { return mTyping; }
  const std::string& curSentence() const { return mCurSentence; }
  int32_t sentenceIndex() const { return mSentenceIndex; }
  DialoguePortrait* portrait(int slot) const;

  void OnTap();
  void OnButtonSkip();

  void Tick(float deltaTime) override;
  void TransitionIn() override;
  void TransitionOut() override;

  static void Register();

 protected:
  void Clear() override;

 private:
  void NextSentence();
  bool ShowSpeaker(const ParsedLine& parsed);
  void ProcessAnnotation(const Annotation& annotation, int& n);
  void EndSentence();
  void ShowPortraitView(size_t slot, DialoguePortrait& portrait);
  void SetBoxTrigger(DialogueAnimation animation);
  void ShowLabel();
  void EndConversation();

  std::vector<std::string> mDialogues;
  bool mProvidedAsKey = true;
  int32_t mSentenceIndex = 0;
  std::string mCurSentence;
  int32_t mCurLength = 0;
  std::vector<Annotation> mCurAnnotations;
  size_t mAnnotationIndex = 0;
  int32_t mSentenceLength = 0;
  float mTypeCounter = 0.0f;
  float mTypeSpeed = defaultTypeSpeed;
  float mTypeSpeedScale = 1.0f;
  float mTypePauseTimer = -1.0f;
  float mSoundCounter = 0.0f;
  bool mTyping = false;
  bool mFinishing = false;
  float mFinishTimer = 0.0f;
  bool mFinished = false;
  std::array<Ref<DialoguePortrait>, maxPortraits> mPortraits;
  std::array<std::shared_ptr<RenderTexture>, maxPortraits> mPortraitTextures;

  Ref<Text> mContent;
  Ref<Animator> mBoxAnimator;
  Ref<GameObject> mTapNotifier;
  Ref<Button> mButtonSkip;
  Ref<GameObject> mNameFrame;
  Ref<Text> mName;
};
