#include "summon/SummonComponents.h"

void RegisterSummonComponents() {
}
