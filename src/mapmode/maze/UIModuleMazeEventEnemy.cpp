/*
 * Fills the enemy side of a Maze event from two sources: the hero cards come from the pawns
 * LocalMaze gives for the enemy, the rewards from its table row. Init has to run before SetEnemy,
 * since it finds the card template, the group and the reward grid that SetEnemy fills. Each card
 * is a copy of the template with a PawnCell that keeps its pawn and widgets.
 */
#include "mapmode/maze/UIModuleMazeEventEnemy.h"

#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalMaze.h"
#include "tables/MazeEnemyTable.h"
#include "tables/MazeRewardTable.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

UIModuleMazeEventEnemy::PawnCell::PawnCell(UIModuleMazeEventEnemy& owner, GameObject& object,
                                           std::shared_ptr<Wrapper::Pawn> pawn)
    : mObject(&object), mPawn(std::move(pawn)) {
  mInfoFiller = std::make_unique<UIInfoFiller::Pawn>(&object, true, false, false);
  mProgress = Ref<Slider>(object.GetComponentAt<Slider>("Progress"));
  mPawnIcon = Ref<RawImage>(ExtensionFunctions::FindInChildren<RawImage>(&object, "Icon"));
  // Without a sprite holder on the panel the card stays unfilled, but its health bar is still set.
  if (const UIRuntimeSpriteHolder* sprites = owner.runtimeSprites.Get()) mInfoFiller->Refresh(mPawn, *sprites);
  // The team is shown as the server will field it: at full health.
  if (Slider* progress = mProgress.Get()) progress->SetValue(1.0f);
}

// Defined here because the header only declares UIInfoFiller::Pawn, and the unique_ptr needs the
// full type to delete it.
UIModuleMazeEventEnemy::PawnCell::~PawnCell() = default;

void UIModuleMazeEventEnemy::Register() {
  using M = UIModuleMazeEventEnemy;
  auto r = ComponentRegistry::Register<M>("UIModuleMazeEventEnemy");
  UIModule::AddProperties(r).Property("runtimeSprites", &M::runtimeSprites).Property("ImageSprite", &M::ImageSprite);
}

void UIModuleMazeEventEnemy::Init() {
  GameObject& root = gameObject();
  mGroupRoot = Ref<GameObject>(root.Find("EnemyList/PawnGroup"));
  mPawnTemplate = Ref<GameObject>(root.Find("EnemyList/PawnGroup/Template"));
  // The template is only a pattern to copy and must not show as a card of its own.
  if (GameObject* templ = mPawnTemplate.Get()) templ->SetActive(false);
  if (Text* caption = root.GetComponentAt<Text>("EnemyList/Caption"))
    caption->SetText(Localization::Get("maze_event_enemy_team"));
  if (Text* caption = root.GetComponentAt<Text>("RewardList/Caption"))
    caption->SetText(Localization::Get("maze_event_enemy_rewards"));
  mMerchants =
      Ref<UIModuleMerchandiseListing>(root.GetComponentAt<UIModuleMerchandiseListing>("RewardList/Rewards/Merchants"));
}

// Cards and rewards are filled independently: a missing template or pawn list skips the cards
// only, a missing row the rewards only.
void UIModuleMazeEventEnemy::SetEnemy(int32_t enemyId) {
  if (GameObject* templ = mPawnTemplate.Get())
    if (const auto pawns = LocalMaze::GetEnemyPawns(enemyId))
      for (const auto& pawn : *pawns) {
        GameObject* object = Instantiate(*templ, mGroupRoot.Get());
        // The list's size before the push numbers the card, so three pawns become Pawn0, Pawn1 and
        // Pawn2.
        object->SetName(TextFormat::Format("Pawn{0}", mPawnList.size()));
        object->SetActive(true);
        mPawnList.push_back(std::make_unique<PawnCell>(*this, *object, pawn));
      }
  const auto row = MazeEnemyTable::Get(enemyId);
  if (!row) return;
  std::vector<MerchInfo> rewards;
  // Entries without merchandise are skipped, as the listing takes MerchInfo values and there is
  // nothing to copy.
  for (const auto& reward : MazeRewardTable::GetRewardList(row->mRewardId))
    if (reward && reward->mMerch) rewards.push_back(*reward->mMerch);
  if (UIModuleMerchandiseListing* merchants = mMerchants.Get()) merchants->Setup(&rewards, true);
}
