#include "frame/recovery.h"

#include <new>
#include <stdexcept>

#include "frame/prompts.h"

namespace varko {

RecoveryAction recovery_action(FailureKind kind, Operation operation, bool create_if_missing) {
    switch (kind) {
        case FailureKind::FileNotFound:
            if (operation == Operation::OpenGroupDirectory) {
                return create_if_missing ? RecoveryAction::SupplyEmptyDirectory
                                         : RecoveryAction::NoGroupFiles;
            }
            // The mark is never set while a chosen group's file is opened.
            if (operation == Operation::OpenGroupFile) return RecoveryAction::NoGroupFiles;
            if (operation == Operation::ReadHotList) {
                return create_if_missing ? RecoveryAction::SupplyZeroHotList
                                         : RecoveryAction::HotListNotSetUp;
            }
            return RecoveryAction::ContinueOnly;
        case FailureKind::PrinterNotReady:
            return RecoveryAction::PrinterNotReady;
        case FailureKind::GroupListEmpty:
            return operation == Operation::DeletingGroup ? RecoveryAction::GroupListEmpty
                                                         : RecoveryAction::ContinueOnly;
        case FailureKind::Other:
            break;
    }
    return RecoveryAction::ContinueOnly;
}

std::optional<Failure> failure_in_flight() {
    try {
        throw;
    } catch (const Failure& failure) {
        return failure;
    } catch (const FileError& error) {
        return Failure{FailureKind::Other, Operation::Other, error.what};
    } catch (const std::bad_alloc&) {
        return Failure{FailureKind::Other, Operation::Other, "out of memory"};
    } catch (const std::length_error&) {
        return Failure{FailureKind::Other, Operation::Other, "too large"};
    } catch (...) {
        return std::nullopt;
    }
}

namespace {

const char* message_of(RecoveryAction action) {
    switch (action) {
        case RecoveryAction::NoGroupFiles:
            return "No Group Files Exist";
        case RecoveryAction::HotListNotSetUp:
            return "Hot List has not been set up yet";
        case RecoveryAction::PrinterNotReady:
            return "Printer is not ready...";
        case RecoveryAction::GroupListEmpty:
            return "Group File List is Empty...";
        default:
            return nullptr;
    }
}

}  // namespace

void recover(const Failure& failure, Session& session) {
    Screen& screen = session.screen();
    const RecoveryAction action =
        recovery_action(failure.kind, failure.operation, session.state.create_if_missing);
    if (const char* message = message_of(action)) {
        session.bell();
        screen.color(kNormal);
        screen.clear();
        screen.locate(12, 2);
        screen.write(message);
    } else {
        // The failed screen stays, but not its own prompts beside or below this one.
        screen.color(kNormal);
        screen.blank(23, 1, kColumns);
        screen.blank(24, 1, kColumns);
    }
    screen.color(kReverse);
    screen.locate(23, 2);
    screen.write("Press <ENTER KEY> to Continue...");
    screen.line_end();
    screen.color(kNormal);
    wait_enter(session.console);
    screen.clear();
}

void recover_in_flight(Session& session) {
    const std::optional<Failure> failure = failure_in_flight();
    if (!failure) throw;
    recover(*failure, session);
}

}  // namespace varko
