/*
 * Picks the icons for a team from its faction counts. Both pawn overloads reduce the team to
 * faction ids and end in the id overload, which hides the old icons, lights the default and
 * replaces it when a rule matches. Setup has to run first, because the icon references are empty
 * until then.
 */
#include "battle/presentation/SynergyGenerator.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/PawnView.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {

void Show(const Ref<GameObject>& icon, bool on) {
  if (GameObject* o = icon.Get()) o->SetActive(on);
}

}  // namespace

void SynergyGenerator::Register() { (void)ComponentRegistry::Register<SynergyGenerator>("SynergyGenerator"); }

void SynergyGenerator::Start() {
  if (!mInitialize) Setup();
}

GameObject* SynergyGenerator::icon(int index) const {
  const Ref<GameObject>* icons[kIconCount] = {&mIcon_2_1_1,       &mIcon_2_2, &mIcon_3_1,  &mIcon_PureDark,
                                              &mIcon_HolyAndDark, &mIcon_4_0, &mIcon_Dark, &mIcon_Default};
  return index >= 0 && index < kIconCount ? icons[index]->Get() : nullptr;
}

void SynergyGenerator::Setup() {
  GameObject& self = gameObject();
  // This order is the child order and must match the table in icon().
  Ref<GameObject>* icons[kIconCount] = {&mIcon_2_1_1,       &mIcon_2_2, &mIcon_3_1,  &mIcon_PureDark,
                                        &mIcon_HolyAndDark, &mIcon_4_0, &mIcon_Dark, &mIcon_Default};
  for (int i = 0; i < kIconCount; ++i) {
    *icons[i] = Ref<GameObject>(self.GetChild(i));
  }
  HideAll();
  Show(mIcon_Default, true);
  mInitialize = true;
}

void SynergyGenerator::HideAll() {
  // Every child but the last: an icon object may carry a frame or a label after them.
  GameObject& self = gameObject();
  for (int i = 0; i + 1 < self.childCount(); ++i) self.GetChild(i)->SetActive(false);
}

void SynergyGenerator::Generator(std::span<const std::shared_ptr<const Wrapper::Pawn>> team) {
  std::vector<int32_t> factions;
  factions.reserve(team.size());
  for (const auto& pawn : team)
    factions.push_back(pawn && pawn->data() ? static_cast<int32_t>(pawn->data()->mFaction) : 0);
  Generator(std::span<const int32_t>(factions));
}

void SynergyGenerator::Generator(std::span<const std::shared_ptr<Wrapper::Pawn>> team) {
  // A span of shared_ptr<Pawn> cannot be viewed as one of shared_ptr<const Pawn>, so the pointers
  // are copied.
  const std::vector<std::shared_ptr<const Wrapper::Pawn>> views(team.begin(), team.end());
  Generator(std::span<const std::shared_ptr<const Wrapper::Pawn>>(views));
}

void SynergyGenerator::Generator(std::span<const int32_t> factions) {
  if (!mInitialize) Setup();
  HideAll();
  Show(mIcon_Default, true);

  std::array<int, 6> count{};
  for (const int32_t faction : factions)
    if (faction >= 0 && faction <= 5) ++count[static_cast<std::size_t>(faction)];
  // Only the sizes of the two largest colours matter. For ids 1, 1, 2, 4 they are t1 = 2 and t2 =
  // 1, with y = 1, so bySize(3) lights the three-plus-one icon.
  std::array<int, 3> colours{count[1], count[2], count[3]};
  std::sort(colours.begin(), colours.end(), std::greater<int>());
  const int t1 = colours[0], t2 = colours[1];
  const int y = count[4], p = count[5];

  bool shown = false;
  auto on = [&shown](const Ref<GameObject>& icon) {
    Show(icon, true);
    shown = true;
  };
  // Yellow joins the largest of Red, Green and Blue.
  auto bySize = [&](int size) {
    if (size == 2) on(mIcon_2_1_1);
    else if (size == 3) on(mIcon_3_1);
    else if (size == 4) on(mIcon_4_0);
  };
  // One Purple with one Yellow decides the icon, whatever the other slots hold.
  if (p >= 1 && y >= 1) {
    on(mIcon_HolyAndDark);
  } else if (p >= 1) {
    if (t1 == 2 && t2 == 2) {
      Log::Warning("It's impossible composition(2+2+1d).");
      // No icon is lit here, yet shown is set, so the default goes dark too.
      shown = true;
    } else if (t1 == 2) {
      // A pair or a triple beside Purple lights two icons together.
      on(mIcon_Dark);
      on(mIcon_2_1_1);
    } else if (t1 == 3) {
      on(mIcon_3_1);
      on(mIcon_Dark);
    } else {
      on(mIcon_PureDark);
    }
  } else if (y == 0) {
    // Ids 1, 2, 3 match nothing here, and the default stays on.
    if (t1 == 2) on(t2 == 2 ? mIcon_2_2 : mIcon_2_1_1);
    else if (t1 == 3 || t1 == 4) bySize(t1);
  } else {
    // Without Red, Green or Blue, the Yellow heroes form the group by themselves.
    bySize(t1 == 0 ? y : t1 + y);
  }
  if (shown) Show(mIcon_Default, false);
}
