// The error recovery's table: which failure, during which operation, with or without the
// create-if-missing mark, turns into which message or supply.
#include <gtest/gtest.h>

#include "frame/recovery.h"

namespace varko {
namespace {

TEST(RecoveryTable, EveryRow) {
    using K = FailureKind;
    using O = Operation;
    using A = RecoveryAction;
    struct Case {
        const char* name;
        K kind;
        O operation;
        bool mark;
        A action;
    } cases[] = {
        {"directory missing", K::FileNotFound, O::OpenGroupDirectory, false, A::NoGroupFiles},
        {"directory missing, mark set", K::FileNotFound, O::OpenGroupDirectory, true,
         A::SupplyEmptyDirectory},
        {"group file missing", K::FileNotFound, O::OpenGroupFile, false, A::NoGroupFiles},
        {"group file missing, mark set", K::FileNotFound, O::OpenGroupFile, true, A::NoGroupFiles},
        {"hot list missing", K::FileNotFound, O::ReadHotList, false, A::HotListNotSetUp},
        {"hot list missing, mark set", K::FileNotFound, O::ReadHotList, true, A::SupplyZeroHotList},
        {"printer", K::PrinterNotReady, O::Printing, false, A::PrinterNotReady},
        {"printer, mark set", K::PrinterNotReady, O::Printing, true, A::PrinterNotReady},
        {"empty group list", K::GroupListEmpty, O::DeletingGroup, false, A::GroupListEmpty},
        {"empty group list, mark set", K::GroupListEmpty, O::DeletingGroup, true,
         A::GroupListEmpty},
        {"other file missing", K::FileNotFound, O::Other, false, A::ContinueOnly},
        {"other program missing", K::Other, O::StartingProgram, false, A::ContinueOnly},
        {"read failure of the directory", K::Other, O::OpenGroupDirectory, false, A::ContinueOnly},
        {"read failure of the hot list", K::Other, O::ReadHotList, true, A::ContinueOnly},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recovery_action(c.kind, c.operation, c.mark), c.action) << c.name;
    }
}

}  // namespace
}  // namespace varko
