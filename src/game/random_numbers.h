// Random numbers of the game. Every random choice of the program goes through
// random_number_up_to, so a seeded source gives the same tickets, pools and draws again.
#pragma once

#include "platform/platform.h"
#include "platform/screen.h"

namespace varko {

// A whole number from 1 to `limit`: a number from 1 to 100 is drawn, and drawn again while it
// is above the limit. Redrawing, not scaling, keeps every number equally likely.
int random_number_up_to(RandomSource& random, int limit);

// The blinking "Generating Numbers" notice on a cleared screen, shown while numbers are drawn.
void show_generating_notice(Screen& screen);

}  // namespace varko
