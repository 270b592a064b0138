#include "tutorial/TutorialScreens.h"

#include "tutorial/UISystemGotoGuide.h"
#include "tutorial/UISystemGuide.h"
#include "tutorial/UISystemHelpManual.h"
#include "tutorial/UISystemInstruction.h"
// INCLUDE-LINES (dialogue)
// INCLUDE-LINES (help guides)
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
  // REGISTER-LINES (help guides)
  // REGISTER-LINES (intro)
  Intro::Register();
  // A new account's login plays the intro, which hands over to character creation and the castle.
  LoginHooks::enterIntro = [] { SceneManager::LoadScene(Intro::kSceneName); };
}
