/*
 * Decides what a tap on a door does. An opened door sends the zone-enter request at once; in any
 * other state the save must hold an entry and the player must confirm before the same request goes
 * out.
 */
#include "mapmode/explore/ExplorePortal.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "ui/framework/UISystemPopupBox.h"

void ExplorePortal::Register() { ComponentRegistry::Register<ExplorePortal>("ExplorePortal"); }

void ExplorePortal::Enter() const { ServerRequest::ExploreZoneEnter(nextZoneId()); }

void ExplorePortal::OnOpenPortalTapped(ExploreDoorState state) {
  if (state == ExploreDoorState::Opened) {
    Enter();
    return;
  }
  if (LocalExplore::saveData().mEntryTimes <= 0) {
    ShowNotice(kNoEntryTextKey);
    return;
  }
  // The text is formatted once, with the entries left at the moment of the tap.
  UISystemPopupBox* box = UISystemPopupBox::Show(
      TextFormat::Format(Localization::Get(kConfirmTextKey), LocalExplore::saveData().mEntryTimes));
  // A door gone with its zone (a reset while the box is open) sends nothing.
  if (box)
    box->SetButtonLayout(2)->OnOK.AddListener(Ref<Object>(this), [self = Ref<ExplorePortal>(this)] {
      if (const ExplorePortal* portal = self.Get()) portal->Enter();
    });
}
