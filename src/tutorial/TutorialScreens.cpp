#include "tutorial/TutorialScreens.h"

#include "tutorial/UISystemGotoGuide.h"
#include "tutorial/UISystemGuide.h"
#include "tutorial/UISystemHelpManual.h"
#include "tutorial/UISystemInstruction.h"
// INCLUDE-LINES (dialogue)
#include "battle/modes/BattleModeHooks.h"
#include "platform/GameObject.h"
#include "tutorial/Prologue.h"
#include "tutorial/PrologueShowcase.h"
#include "tutorial/UISystemDialogueSequence.h"
// INCLUDE-LINES (help guides)
#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "ui/guidance/PersistentGuides.h"
// INCLUDE-LINES (intro)
#include "login/LoginHooks.h"
#include "platform/SceneManager.h"
#include "tutorial/Intro.h"

void RegisterTutorialScreens() {
  UISystemGuide::Register();
  UISystemHelpManual::Register();
  UISystemInstruction::Register();
  UISystemGotoGuide::Register();
  // A help manual entry opens its guide's pages.
  UISystemHelpManual::openGuide = [](GuideType type) { (void)UISystemGuide::Begin(type); };
  // REGISTER-LINES (dialogue)
  UISystemDialogueSequence::Register();
  Prologue::Register();
  PrologueShowcase::Register();
  // The campaign modes' chapter dialogues play as dialogue sequences. The mode owns the
  // handle; it holds the screen by Ref, so a screen destroyed elsewhere reads as finished.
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
  BattleModeHooks::beginDialogue = [](const std::vector<std::string>& lines,
                                      bool tapping) -> std::unique_ptr<BattleModeHooks::Dialogue> {
    UISystemDialogueSequence* sequence = UISystemDialogueSequence::Begin(lines, true, tapping);
    if (!sequence) return nullptr;
    return std::make_unique<SequenceDialogue>(sequence);
  };
  // REGISTER-LINES (help guides)
  // The one-off help guides open the guide pages popup and pause the running battle.
  PersistentGuides::openGuidePages = [](GuideType type) -> UISystem* { return UISystemGuide::Begin(type); };
  PersistentGuides::pauseBattle = [](bool paused) {
    BattleModeBase* mode = BattleStatics::battleMode();
    if (mode) mode->Pause(paused);
    return mode != nullptr;
  };
  // REGISTER-LINES (intro)
  Intro::Register();
  // A new account's login plays the intro, which hands over to character creation and the castle.
  LoginHooks::enterIntro = [] { SceneManager::LoadScene(Intro::kSceneName); };
}
