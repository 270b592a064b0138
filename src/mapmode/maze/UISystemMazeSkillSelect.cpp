/*
 * Offers the skills of one encounter's treasure and sends the player's pick to the server. Show
 * stores the encounter and loads the scene; Init finds the template and sets the texts, and
 * PostInit builds a card for each offered key that has a table row. A tapped card leads to
 * SelectSkill, which sends at most one request per opening and closes the window.
 */
#include "mapmode/maze/UISystemMazeSkillSelect.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalMaze.h"
#include "tables/MazeSkillTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UISystemMazeSkillSelect::Register() {
  using S = UISystemMazeSkillSelect;
  auto r = ComponentRegistry::Register<S>("UISystemMazeSkillSelect");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the encounter whose treasure was touched.
  RegisteredScreen::RegisterShow("UISystemMazeSkillSelect",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemMazeSkillSelect::Show(int32_t encounterId) {
  // Stored before the scene is loaded, because the new instance reads it in PostInit to find the
  // treasure's record.
  mEncounterID = encounterId;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// Empty when the table has no row for the key; callers skip such a key instead of drawing a blank
// card. The knapsack builds its cards through this too.
std::optional<SkillCell::Offer> UISystemMazeSkillSelect::OfferOf(int32_t key) {
  const auto row = MazeSkillTable::Get(key);
  if (!row) return std::nullopt;
  return SkillCell::Offer{row->mQuality, row->mSkillId};
}

void UISystemMazeSkillSelect::Init() {
  GameObject& root = gameObject();
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemMazeSkillSelect::OnButtonClose,
                            "UISystemMazeSkillSelect");
  if (Text* title = root.GetComponentAt<Text>("Window/Title"))
    title->SetText(Localization::Get("maze_skill_select_title"));
  if (Text* hint = root.GetComponentAt<Text>("Window/Hint")) hint->SetText(Localization::Get("maze_skill_select_hint"));
  if (Text* empty = root.GetComponentAt<Text>("Window/EmptyHint"))
    empty->SetText(Localization::Get("maze_skill_select_empty"));
  mGroupRoot = Ref<GameObject>(root.Find("Window/SkillGroup"));
  mSkillTemplate = Ref<GameObject>(root.Find("Window/SkillGroup/Template"));
  // Hidden here, before PostInit makes the cards, so that the pattern itself never stands among
  // the choices.
  if (GameObject* templ = mSkillTemplate.Get()) templ->SetActive(false);
}

void UISystemMazeSkillSelect::PostInit() {
  GameObject* templ = mSkillTemplate.Get();
  // Without a record for the encounter, or without a template, no card is made and the empty hint
  // is shown below.
  if (const DataStructure::MazeEnemyInfo* enemy = LocalMaze::GetEnemy(mEncounterID); enemy && templ) {
    for (const int32_t key : enemy->GetSkillList()) {
      const std::optional<SkillCell::Offer> offer = OfferOf(key);
      if (!offer) continue;
      // Numbered by the cards made so far, so skipped keys leave no gaps. The handler holds a bare
      // pointer to this screen, so it must not be called once the screen is gone.
      mSkillCells.push_back(SkillCell::Create(*this, *templ, static_cast<int>(mSkillCells.size()), key, *offer,
                                              runtimeSprites.Get(), [this](int32_t id) { SelectSkill(id); }));
    }
  }
  // A treasure without a skill row on offer says so rather than showing an empty window.
  if (GameObject* empty = gameObject().Find("Window/EmptyHint")) empty->SetActive(mSkillCells.empty());
  // Opens the choice: from here SelectSkill accepts one pick.
  mHadRequest = false;
}

void UISystemMazeSkillSelect::SelectSkill(int32_t selectId) {
  // The window may still be closing when a second card is tapped; the flag, set before the request
  // goes out, drops that tap so that one treasure does not send two picks.
  if (mHadRequest) return;
  mHadRequest = true;
  ServerRequest::MazeSelectSkill(mEncounterID, selectId);
  // Closes without waiting for the server's reply, which this screen does not handle.
  if (!closing()) Close(closeLinger);
}

void UISystemMazeSkillSelect::OnButtonClose() {
  // Closing this way sends no pick to the server.
  if (!closing()) Close(closeLinger);
}
