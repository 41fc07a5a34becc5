// Runs one edition of the program on the real terminal, with every feature wired in.
#pragma once

#include "frame/profile.h"
#include "frame/program.h"

namespace varko {

// The screens of every menu item that is built.
Features all_features();

// Reads the command line, then runs on the terminal; returns the process exit status.
int run_edition(const GameProfile& profile, int argc, char** argv);

}  // namespace varko
