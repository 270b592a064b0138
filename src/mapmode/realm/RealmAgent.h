#pragma once
// The Realm map's walker: the party leader, its followers and the enemies of the zone
// (see MapAgent). Registered for templates as "RealmAgent".

#include "mapmode/MapAgent.h"

class RealmAgent : public MapAgent {};
