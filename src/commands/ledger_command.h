// The `ledger` command: a group's syndicate ledger read, changed by one appended entry at a
// time, listed and exported for hledger and ledger. The journal is one file of the data folder
// holding every group's entries (core/ledger_journal.h).
#pragma once

#include <span>
#include <string>

#include "commands/command_table.h"
#include "commands/commands.h"
#include "core/ledger.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace varko {

// A group's ledger as the commands read it.
struct CommandLedger {
    std::string group;  // the group's name as its directory lists it
    Ledger ledger;
    std::string notice;  // a line for standard error when the journal's last line was left
                         // out as an unfinished write; empty otherwise
};

// The ledger of the group the directory lists as `group_argument` (found as every command finds
// a group). Throws CommandFailure when the journal cannot be read or one of its lines is no
// whole entry ("ledger:LINE: reason"), or when a group takes the journal's name.
CommandLedger command_read_ledger(const Game& game, const DataFolder& folder,
                                  const std::string& group_argument);

}  // namespace varko
