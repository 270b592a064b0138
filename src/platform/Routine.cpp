// PLACEHOLDER: replaced by the routine implementation.
#include "platform/Routine.h"
RoutineHandle RoutineScheduler::Start(Component&, Routine) { return {}; }
void RoutineScheduler::Stop(const RoutineHandle&) {}
void RoutineScheduler::StopAllOwnedBy(const Component&) {}
void RoutineScheduler::RunFrame() {}
void RoutineScheduler::RunEndOfFrame() {}
void RoutineScheduler::Clear() {}
