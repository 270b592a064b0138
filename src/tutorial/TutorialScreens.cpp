#include "tutorial/TutorialScreens.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/modes/BattleModeHooks.h"
#include "login/LoginHooks.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "tutorial/Intro.h"
#include "tutorial/Prologue.h"
#include "tutorial/PrologueShowcase.h"
#include "tutorial/UISystemDialogueSequence.h"
#include "tutorial/UISystemGotoGuide.h"
#include "tutorial/UISystemGuide.h"
#include "tutorial/UISystemHelpManual.h"
#include "tutorial/UISystemInstruction.h"
#include "ui/guidance/PersistentGuides.h"

namespace {

// A chapter dialogue as the campaign modes hold it. The mode owns the handle; it holds the
// screen by Ref, so a screen destroyed elsewhere reads as finished.
class SequenceDialogue final : public BattleModeHooks::Dialogue {
 public:
  explicit SequenceDialogue(UISystemDialogueSequence* sequence) : mSequence(sequence) {}
  bool finished() const override {
    const UISystemDialogueSequence* sequence = mSequence.Get();
    return !sequence || sequence->finished();
  }
  void Destroy() override {
    if (UISystemDialogueSequence* sequence = mSequence.Get()) Object::Destroy(&sequence->gameObject());
    mSequence = Ref<UISystemDialogueSequence>();
  }

 private:
  Ref<UISystemDialogueSequence> mSequence;
};

}  // namespace

void RegisterTutorialScreens() {
  UISystemGuide::Register();
  UISystemHelpManual::Register();
  UISystemInstruction::Register();
  UISystemGotoGuide::Register();
  UISystemDialogueSequence::Register();
  Prologue::Register();
  PrologueShowcase::Register();
  Intro::Register();

  // A help manual entry opens its guide's pages.
  UISystemHelpManual::openGuide = [](GuideType type) { (void)UISystemGuide::Begin(type); };
  // The campaign modes' chapter dialogues play as dialogue sequences.
  BattleModeHooks::beginDialogue = [](const std::vector<std::string>& lines,
                                      bool tapping) -> std::unique_ptr<BattleModeHooks::Dialogue> {
    UISystemDialogueSequence* sequence = UISystemDialogueSequence::Begin(lines, true, tapping);
    if (!sequence) return nullptr;
    return std::make_unique<SequenceDialogue>(sequence);
  };
  // The one-off help guides open the guide pages popup and pause the running battle.
  PersistentGuides::openGuidePages = [](GuideType type) -> UISystem* { return UISystemGuide::Begin(type); };
  PersistentGuides::pauseBattle = [](bool paused) {
    BattleModeBase* mode = BattleStatics::battleMode();
    if (mode) mode->Pause(paused);
    return mode != nullptr;
  };
  // A new account's login plays the intro, which hands over to character creation and the castle.
  LoginHooks::enterIntro = [] { SceneManager::LoadScene(Intro::kSceneName); };
}
