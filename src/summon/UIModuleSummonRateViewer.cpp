/*
 * Fills the rate window from a pool's table row and the player's pity streak. Build finds the
 * window's parts and records their template sizes; Refresh writes the quality rows and, for a
 * faction-limited pool, shows the notice and hands over to RefreshTime. The pool id set last
 * decides both the rates and the layout, so it has to be set before Refresh. RefreshTime can also
 * run alone, moving the countdown on without touching the rows.
 */
#include "summon/UIModuleSummonRateViewer.h"

#include <algorithm>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "model/SummonFactionData.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/SummonPoolTable.h"
#include "tables/SummonPoolType.h"

// Channels are written as 0 to 255 and divided into the 0 to 1 range: 50 becomes about 0.196.
const std::array<glm::vec4, UIModuleSummonRateViewer::MaxRowRarity> UIModuleSummonRateViewer::RarityColor{
    glm::vec4(114, 114, 114, 255) / 255.0f, glm::vec4(50, 93, 234, 255) / 255.0f,
    glm::vec4(178, 42, 198, 255) / 255.0f};

void UIModuleSummonRateViewer::Register() {
  auto registration = ComponentRegistry::Register<UIModuleSummonRateViewer>("UIModuleSummonRateViewer");
  UIModule::AddProperties(registration)
      .EntryPoint("TransitionIn", &UIModuleSummonRateViewer::TransitionIn)
      .EntryPoint("TransitionOut", &UIModuleSummonRateViewer::TransitionOut);
}

std::string UIModuleSummonRateViewer::RateText(float fraction) { return StringHelper::PercentageString(fraction); }

// Steps one on and wraps after 3: 2 gives 3, but 3 + 1 is not below 4, so 3 gives 3 - 2 = 1.
int32_t UIModuleSummonRateViewer::NextFaction(int32_t initId) { return initId + 1 < 4 ? initId + 1 : initId - 2; }

void UIModuleSummonRateViewer::Build(GameObject& root) {
  if (Text* title = root.GetComponentAt<Text>("Window/Title")) title->SetText(Localization::Get("summon_rate_title"));
  mWindow = Ref<RectTransform>(root.GetComponentAt<RectTransform>("Window"));
  mRarityRoot = Ref<GameObject>(root.Find("Window/RarityRate/RarityRates"));
  // The first child is the top quality: row i is child 2 - i.
  if (GameObject* rows = mRarityRoot.Get()) {
    for (int i = 0; i < MaxRowRarity; ++i) {
      GameObject* row = rows->GetChild(MaxRowRarity - 1 - i);
      if (!row) continue;
      if (GameObject* desc = row->GetChild(0)) mRarityDescs[i] = Ref<Text>(desc->GetComponent<Text>());
      if (GameObject* rate = row->GetChild(1)) mRarityRates[i] = Ref<Text>(rate->GetComponent<Text>());
    }
  }
  mFactionLabel = Ref<Text>(root.GetComponentAt<Text>("Window/FactionLabel"));
  if (Text* label = mFactionLabel.Get()) {
    label->gameObject().SetActive(false);
    if (auto* rect = label->gameObject().GetComponent<RectTransform>()) mLabelSize = rect->sizeDelta();
  }
  // The template size is the fixed base for later resizes. Measuring the window again in Refresh
  // would shrink it further each time.
  if (RectTransform* window = mWindow.Get()) mWindowSize = window->sizeDelta();
}

void UIModuleSummonRateViewer::Refresh() {
  const auto row = SummonPoolTable::Get(mPoolKind);
  if (!row) return;
  const auto rates = row->GetRarityPercentageRates(LocalPlayer::GetPityStreak(mPoolKind));
  for (int i = 0; i < MaxRowRarity; ++i) {
    if (Text* desc = mRarityDescs[i].Get()) {
      desc->gameObject().SetActive(true);
      desc->SetColor(RarityColor[i]);
      desc->SetText(TextFormat::Format(Localization::Get("summon_pawn_by_quality"),
                                       Localization::Get("pawn_quality_" + std::to_string(i + 1))));
    }
    // Row i = 1 reads rates[2], the entry for rarity 3; the last row reads index 4.
    if (Text* rate = mRarityRates[i].Get()) {
      rate->gameObject().SetActive(true);
      rate->SetColor(RarityColor[i]);
      // Rarities 1, 3 and 5 stand for the three qualities.
      rate->SetText(RateText(rates[static_cast<size_t>(2 * i)]));
    }
  }
  Text* label = mFactionLabel.Get();
  RectTransform* window = mWindow.Get();
  if (row->mType == SummonPoolType::FactionLimited) {
    // The notice has to be active before RefreshTime, which returns early on a hidden label.
    if (label) label->gameObject().SetActive(true);
    if (window) window->SetSizeDelta(mWindowSize);
    RefreshTime();
  } else {
    if (label) label->gameObject().SetActive(false);
    // A window 600 high with a notice 80 high becomes 520, and stays 520 on the next refresh
    // because the sum starts from the stored size.
    if (window) window->SetSizeDelta(mWindowSize - glm::vec2(0.0f, mLabelSize.y));
  }
}

void UIModuleSummonRateViewer::RefreshTime() {
  Text* label = mFactionLabel.Get();
  if (!gameObject().activeInHierarchy() || !label || !label->gameObject().activeInHierarchy()) return;
  const DataStructure::SummonFactionData& faction = LocalPlayer::summonFactionData();
  const int64_t left = faction.mEndTime - ServerReplication::serverTime();
  // When the period has run out, the last text stays on the label.
  if (left < 1) return;
  const int32_t next = NextFaction(faction.mInitId);
  label->SetText(TextFormat::Format(
      Localization::Get("summon_rate_notice"), Localization::Get("faction_title_" + std::to_string(faction.mInitId)),
      StringHelper::TimeSpanStringColon(left), Localization::Get("faction_title_" + std::to_string(next))));
}
