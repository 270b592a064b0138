#include "platform/Image.h"

#include <algorithm>

void Image::SetFillAmount(float amount) { mFillAmount = std::clamp(amount, 0.0f, 1.0f); }
