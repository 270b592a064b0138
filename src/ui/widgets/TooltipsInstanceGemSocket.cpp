/*
 * Decides the state of one gem socket and draws caption, text, gem card and panel height to match.
 * Init must run before ShowSocket, because it creates the filler and records the panel's original
 * size. ShowSocket also stores the loadout, index and gem for the derived tooltips' handlers.
 */
#include "ui/widgets/TooltipsInstanceGemSocket.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/framework/UISystemTooltips.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

TooltipsInstanceGemSocket::TooltipsInstanceGemSocket() = default;
TooltipsInstanceGemSocket::~TooltipsInstanceGemSocket() = default;

void TooltipsInstanceGemSocket::Init(GameObject& panel) {
  mInfoFiller = std::make_unique<UIInfoFiller::Gear>(&panel, false);
  mCaption = FindLabel(panel, "Caption");
  mContent = FindLabel(panel, "Content");
  mBaseSize = PanelSize();
}

const UIRuntimeSpriteHolder* TooltipsInstanceGemSocket::Sprites() const {
  UISystemTooltips* screen = owner();
  GameObject* holder = screen ? screen->runtimeSprites.Get() : nullptr;
  return holder ? holder->GetComponent<UIRuntimeSpriteHolder>() : nullptr;
}

void TooltipsInstanceGemSocket::SetShown(Component* widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

TooltipsInstanceGemSocket::Socket TooltipsInstanceGemSocket::ShowSocket(
    const std::shared_ptr<Wrapper::Loadout>& loadout, const std::shared_ptr<Wrapper::Pawn>& hero, int16_t index,
    float lockedHeight, float emptyHeight, float filledHeight) {
  mLoadout = loadout;
  mIndex = index;
  // Dropped first, so that a locked or empty socket does not keep the gem of an earlier showing.
  mGem = nullptr;
  Socket socket = Socket::Empty;
  // A hero whose gemLoad is 2 has socket 2 open and socket 3 locked. Without a hero the lock test
  // is skipped, and a gem in the loadout is still shown.
  if (loadout && hero && hero->gemLoad() < index) {
    socket = Socket::Locked;
  } else if (loadout) {
    mGem = loadout->GetGear(GearType::Gem, 0, index);
    if (mGem) socket = Socket::Filled;
  }
  SetText(mCaption, socket == Socket::Filled ? mGem->name() : Localization::Get("gem_socket"));
  // The hero can be dereferenced here because Locked is only reached with a non-null one.
  SetText(mContent, socket == Socket::Locked
                        ? TextFormat::Format(Localization::Get("gem_unlock_explain"), hero->GemSlotUnlockLevel(index))
                        : std::string());
  if (const UIRuntimeSpriteHolder* sprites = Sprites()) mInfoFiller->Refresh(mGem, *sprites);
  else Log::Error("tooltips: no run-time sprites on the screen; the gem socket is drawn without its card");
  const float height = socket == Socket::Locked ? lockedHeight : socket == Socket::Empty ? emptyHeight : filledHeight;
  // The width comes from the size measured in Init, so repeated showings do not build on each
  // other.
  SetPanelSize(mBaseSize.x, height);
  return socket;
}
