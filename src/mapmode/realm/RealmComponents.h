#pragma once
// Registers the component types of the Realm mode (its walker, "RealmAgent") with the
// template factory; the client's composition calls it after RegisterMapModeComponents.

void RegisterRealmComponents();
