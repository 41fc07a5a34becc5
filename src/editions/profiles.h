// The two editions' game profiles: Lotto 6/49 and Lottario 6/45.
#pragma once

#include "frame/profile.h"

namespace varko {

const GameProfile& lotto_profile();
const GameProfile& lottario_profile();

}  // namespace varko
