/*
 * Fills a row of sample buttons with feature locks and bubbles. PostInit opens the bundles first,
 * translates the captions, then hands each button or bubble root to the manager that decorates it.
 * The last sample changes over time: its marker is set dirty here and set clean by a routine
 * started at the end.
 */
#include "ui/widgets/FeatureLockShowcase.h"

#include <vector>

#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/widgets/ShowcaseSetup.h"
#include "ui/widgets/UIStateBubble.h"

void FeatureLockShowcase::Register() {
  auto r = ComponentRegistry::Register<FeatureLockShowcase>("FeatureLockShowcase");
  UISystem::AddProperties(r);
}

void FeatureLockShowcase::PostInit() {
  // The scene is loaded first, in place of the entrance (its managers beside it): the
  // screen opens the bundles, the art and the tables as the entrance and login do.
  ShowcaseSetup::OpenBundles(true);

  GameObject& root = gameObject();
  // The text authored on each label is itself the localization key, so this pass must run once
  // only: a second would look up the translated text.
  for (const char* name :
       {"Title", "Row/Arena/Label", "Row/Merge/Label", "Row/Adventure/Label", "Row/Account/Label", "Row/Guild/Label"}) {
    if (Text* label = root.GetComponentAt<Text>(name)) label->SetText(Localization::Get(label->text()));
  }
  UnlockableFeatureManager::DoFeatureCheck(root.GetComponentAt<Button>("Row/Arena"), UnlockableFeature::Arena, 0);
  UnlockableFeatureManager::DoFeatureCheck(root.GetComponentAt<Button>("Row/Merge"), UnlockableFeature::PawnMerge, 0);
  UnlockableFeatureManager::AddLockIcon(root.GetComponentAt<Button>("Row/Adventure"), 1010, true);
  BubbleManager::AddBubble(root.Find("Row/Account/BubbleRoot"), BubbleCondition::EmailLink);
  UIStateBubble::SetDirty(DirtyMarker::GuildChat);
  UIStateBubble::AddBubble(root.Find("Row/Guild/BubbleRoot"), std::vector<DirtyMarker>{DirtyMarker::GuildChat});
  StartRoutine(CleanMarker());
}

Routine FeatureLockShowcase::CleanMarker() {
  // PostInit doesn't wait for this delay; the bubble shows its dirty state meanwhile.
  co_await WaitSeconds(kCleanAfter);
  UIStateBubble::SetClean(DirtyMarker::GuildChat);
}
