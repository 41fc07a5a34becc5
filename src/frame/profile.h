// The game profile: the edition's game and its screens' texts, every value in which the
// editions differ. Each program is built with exactly one; no code asks which edition it runs
// in, it reads the profile.
#pragma once

#include "core/edition_texts.h"
#include "core/game.h"

namespace varko {

struct GameProfile : Game, EditionTexts {};

// Shared by both editions.
inline constexpr int single_column_limit = 15;
inline constexpr int splash_seconds = 5;

}  // namespace varko
