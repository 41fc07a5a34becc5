// The real console: the screen grid presented on the terminal through ncurses.
#pragma once

#include <functional>

#include "platform/console.h"

namespace varko {

// Thrown out of a key wait when a signal that ends the program arrived (an interrupt, a
// termination, a hang-up, a quit, ...); the terminal is restored and the signal raised again
// once the stack has unwound. A crash signal restores the terminal from its handler instead.
struct TerminalSignal {
    int signal_number;
};

// Runs `body` on a console over the real terminal and returns the exit status: 0 when the
// body returns, 2 (with a one-line message on stderr) when standard input or output is not a
// terminal. The terminal is restored on every way out.
int run_on_terminal(const std::function<void(Console&)>& body);

}  // namespace varko
