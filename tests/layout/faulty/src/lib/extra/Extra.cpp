#include "lib/Lib.h"
