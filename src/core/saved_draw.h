// The saved draw file, written with the draw in hand before a re-check: the six winning numbers,
// then the bonus, one bare number per line.
#pragma once

#include <string>

#include "core/ticket.h"

namespace varko {

std::string saved_draw_bytes(const Draw& draw);

}  // namespace varko
