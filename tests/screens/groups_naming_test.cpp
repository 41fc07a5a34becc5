// The naming screen of a new group: which answers save where, which are refused and asked
// again, the screen itself, and the order in which the two files are written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include "editions/profiles.h"
#include "groups/save_as_group.h"
#include "groups/working_group.h"
#include "screens/groups_fixture.h"

namespace varko {
namespace {

using testing::colored;
using testing::directory_bytes;
using testing::group_bytes;
using testing::GroupScreenTest;
using testing::render;
using testing::shows;
using testing::text_at;

class Naming : public GroupScreenTest {
  protected:
    using GroupScreenTest::GroupScreenTest;

    // Two tickets wait to be saved; `listed` groups G1, G2... of one ticket each are listed.
    std::string save(int listed, std::string_view keys) {
        if (listed > 0) write_groups(many_names(listed));
        fill_tickets(2);
        console.type(keys);
        return run(save_as_group);
    }
};

TEST_F(Naming, AnswersAndWhereTheTicketsGo) {
    struct Case {
        const char* name;
        int listed;
        const char* keys;
        const char* went;
        int bells;
        const char* saved;   // the file that receives the two tickets, or none
        const char* added;   // the name added to the directory, or none
        const char* notice;  // the refusal at row 21, or none
    } cases[] = {
        {"new name", 2, "BROWNS\r", "returned", 0, "BROWNS", "BROWNS", nullptr},
        {"listed number, replaced", 2, "2\ry", "returned", 0, "G2", nullptr, nullptr},
        {"listed number, not replaced, then a new name", 2, "2\rnBROWNS\r", "returned", 0, "BROWNS",
         "BROWNS", nullptr},
        {"listed name asks to replace it", 2, "G1\ry", "returned", 0, "G1", nullptr, nullptr},
        {"an answer starting with a number picks from the list", 2, "2A\ry", "returned", 0, "G2",
         nullptr, nullptr},
        {"number above the count", 2, "3\rBROWNS\r", "returned", 1, "BROWNS", "BROWNS", nullptr},
        {"number that rounds to no slot", 2, "0.4\rBROWNS\r", "returned", 1, "BROWNS", "BROWNS",
         nullptr},
        {"path in the name", 2, "../x\rBROWNS\r", "returned", 1, "BROWNS", "BROWNS",
         "Names cannot hold \" / \\ or control characters"},
        {"quote in the name", 2, "A\"B\rBROWNS\r", "returned", 1, "BROWNS", "BROWNS",
         "Names cannot hold \" / \\ or control characters"},
        {"leading dash", 2, "-rf\rBROWNS\r", "returned", 1, "BROWNS", "BROWNS",
         "Names cannot begin with . or -"},
        {"the program's own file", 2, "WinLst\rBROWNS\r", "returned", 1, "BROWNS", "BROWNS",
         "That name belongs to the program's files"},
        {"a file the directory does not list", 2, "OTHER\rBROWNS\r", "returned", 1, "BROWNS",
         "BROWNS", "A file of that name exists and is not in this list"},
        // Left by a save that died before the directory was written: the tickets are reachable.
        {"an unlisted group file asks to replace it and joins the list", 2, "ORPHAN\ry", "returned",
         0, "ORPHAN", "ORPHAN", nullptr},
        {"an unlisted group file, not replaced, then a new name", 2, "ORPHAN\rnBROWNS\r",
         "returned", 0, "BROWNS", "BROWNS", nullptr},
        {"27th group", 26, "NEW\r", "script ended", 1, nullptr, nullptr,
         "The list is full: 26 groups at most"},
        {"empty answer", 2, "\r", "main", 0, nullptr, nullptr, nullptr},
        {"no directory yet: a number is a name", 0, "3\r", "returned", 0, "3", "3", nullptr},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directory(folder_);
        session.reset_working_state();
        console.bells = 0;
        write_file("OTHER", "not a group\r\n");
        write_file("ORPHAN", group_bytes(1));
        std::vector<std::string> names = many_names(c.listed);

        EXPECT_EQ(save(c.listed, c.keys), c.went) << c.name;
        EXPECT_EQ(console.bells, c.bells) << c.name;
        if (c.added) names.push_back(c.added);
        EXPECT_EQ(read_file("lotlist"), names.empty() ? "<missing>" : directory_bytes(names))
            << c.name;
        for (const std::string& name : names) {
            const bool saved = c.saved && name == c.saved;
            EXPECT_EQ(read_file(name), saved ? group_bytes(2) : group_bytes(1))
                << c.name << ": file " << name;
        }
        if (c.saved) {
            EXPECT_EQ(working_group(session).name, c.saved) << c.name;
        }
        EXPECT_EQ(read_file("OTHER"), "not a group\r\n") << c.name;
        if (!c.added || std::string(c.added) != "ORPHAN") {
            EXPECT_EQ(read_file("ORPHAN"), group_bytes(1)) << c.name;
        }
        if (c.notice) {
            EXPECT_TRUE(shows(screen(), 21, 2, c.notice)) << c.name;
        }
    }
}

// The win list keeps 7 characters of a name: a new name that would list as a listed group is
// refused, letter case counting; a listed name itself is still the replace question.
TEST_F(Naming, ANewNameTheWinListCannotTellFromAListedOneIsAskedAgain) {
    struct Case {
        const char* keys;
        int bells;
        const char* saved;  // the file that receives the two tickets
        bool added;         // saved as a new group rather than replacing
        const char* notice;
    } cases[] = {
        {"SYNDIC-B\rBROWNS\r", 1, "BROWNS", true,
         "The win list keeps 7 characters: \"SYNDIC-\" is another group's"},
        {"SYNDIC-\rBROWNS\r", 1, "BROWNS", true,
         "The win list keeps 7 characters: \"SYNDIC-\" is another group's"},
        {"SYNDIC-A\ry", 0, "SYNDIC-A", false, nullptr},
        {"SYNDIC\r", 0, "SYNDIC", true, nullptr},
        {"SMITHS\r", 0, "SMITHS", true, nullptr},
        {"syndic-b\r", 0, "syndic-b", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directory(folder_);
        session.reset_working_state();
        console.bells = 0;
        std::vector<std::string> names{"SYNDIC-A", "smiths"};
        write_groups(names);
        fill_tickets(2);
        console.type(c.keys);
        EXPECT_EQ(run(save_as_group), "returned");
        EXPECT_EQ(console.bells, c.bells);
        if (c.added) names.push_back(c.saved);
        EXPECT_EQ(read_file("lotlist"), directory_bytes(names));
        EXPECT_EQ(read_file(c.saved), group_bytes(2));
        EXPECT_EQ(read_file("SYNDIC-B"), "<missing>");
        if (c.notice) {
            EXPECT_TRUE(shows(screen(), 21, 2, c.notice)) << render(screen());
        }
    }
}

TEST_F(Naming, ScreenWithOneColumnAndTheReplaceQuestion) {
    // The whole typed answer goes with the prompt, however far it reached.
    EXPECT_EQ(save(2, "2 OF THE TWO\r"), "script ended");
    EXPECT_TRUE(shows(screen(), 2, 35, "ENTER GROUP NAME"));
    EXPECT_TRUE(shows(screen(), 4, 2, " 1 . G1"));
    EXPECT_TRUE(shows(screen(), 5, 2, " 2 . G2"));
    // The abort hint is gone, the question stands at row 20 with the name highlighted.
    EXPECT_EQ(text_at(screen(), 23), "");
    EXPECT_EQ(text_at(screen(), 20, 2), "Replace file G2 ...y/n");
    EXPECT_TRUE(colored(screen(), 20, 2, 13, kNormal));
    EXPECT_TRUE(colored(screen(), 20, 15, 2, kReverse));
    EXPECT_TRUE(colored(screen(), 20, 17, 8, kNormal));

    // N shows the naming screen again, from the top.
    console.type("2\rn");
    EXPECT_EQ(run(save_as_group), "script ended");
    EXPECT_EQ(text_at(screen(), 20, 2), "Enter New Group Name... or Enter Number From Above List");
    EXPECT_TRUE(shows(screen(), 23, 50, "Press <ENTER KEY> to Abort"));
    EXPECT_TRUE(colored(screen(), 23, 50, 26, kReverse));
}

TEST_F(Naming, ScreenWithoutGroups) {
    EXPECT_EQ(save(0, "NEW"), "script ended");
    EXPECT_TRUE(shows(screen(), 2, 35, "ENTER GROUP NAME"));
    EXPECT_EQ(text_at(screen(), 4), "");
    EXPECT_EQ(text_at(screen(), 20, 2), "Enter New Group Name NEW");
}

class NamingInEachEdition : public testing::InEachEdition<Naming> {};
INSTANTIATE_TEST_SUITE_P(Editions, NamingInEachEdition, testing::each_edition(),
                         testing::edition_name);

TEST_P(NamingInEachEdition, TwoColumnListAndItsPrompt) {
    const GameProfile& profile = session.profile;
    EXPECT_EQ(save(16, ""), "script ended");
    EXPECT_TRUE(shows(screen(), 4, 20, " 9 . G9"));
    // In the edition whose naming list prompts as the choosing lists do, the prompt is choosing.
    if (profile.naming_list_prompts_as_choosing) {
        EXPECT_TRUE(shows(screen(), 24, 2, "Enter Choice By Number..."));
        EXPECT_TRUE(colored(screen(), 24, 2, 25, kReverse));
    } else {
        EXPECT_TRUE(
            shows(screen(), 24, 2, "Enter New Group Name... or Enter Number From Above List"));
        EXPECT_TRUE(colored(screen(), 24, 2, 55, kNormal));
    }

    // A listed number asks the question; only the abort hint goes, the typed answer and the
    // list's prompt stay.
    console.type("3\r");
    EXPECT_EQ(run(save_as_group), "script ended");
    EXPECT_EQ(text_at(screen(), 20, 2), "Replace file G3 ...y/n");
    EXPECT_EQ(text_at(screen(), 23), std::string(39, ' ') + "3") << render(screen());
    EXPECT_TRUE(colored(screen(), 23, 50, 29, kNormal));
    EXPECT_EQ(text_at(screen(), 24, 2),
              profile.naming_list_prompts_as_choosing
                  ? "Enter Choice By Number..."
                  : "Enter New Group Name... or Enter Number From Above List")
        << render(screen());

    // The answer is judged the same way whatever the prompt: a new name is added.
    console.type("NEW\r");
    EXPECT_EQ(run(save_as_group), "returned");
    std::vector<std::string> names = many_names(16);
    names.push_back("NEW");
    EXPECT_EQ(read_file(profile.directory_file), directory_bytes(names));
    EXPECT_EQ(read_file(testing::other_edition(profile).directory_file), "<missing>");
    EXPECT_EQ(read_file("NEW"), group_bytes(2));
}

// Lets files grow only to `bytes` while alive; a longer write fails instead of ending the test.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, old_handler_);
    }

  private:
    rlimit saved_{};
    sighandler_t old_handler_;
};

TEST_F(Naming, TheDirectoryNeverListsAGroupWhoseFileWasNotWritten) {
    write_groups(many_names(2));
    fill_tickets(40);  // a group file far longer than the directory file
    console.type("BROWNS\r");
    std::string went;
    {
        const FileSizeLimit limit(200);
        went = run(save_as_group);
    }
    EXPECT_EQ(went, "failure");
    EXPECT_EQ(read_file("lotlist"), directory_bytes(many_names(2)));
    EXPECT_EQ(read_file("BROWNS"), "<missing>");
    // Nothing half-written is left behind either.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) {
        ++entries;
    }
    EXPECT_EQ(entries, 5u);  // lotlist, G1, G2, winlst and the folder's lock file
}

// A name longer than a line may be damages the directory: read cut, it would list the group
// after it as empty, and the save would write that group off.
TEST_F(Naming, ADirectoryWithALineTooLongIsNeverWrittenBackCut) {
    const std::string damaged = "2\r\n\"" + std::string(70000, 'N') + "\"\r\n\"G2\"\r\n";
    write_file("lotlist", damaged);
    write_file("G2", group_bytes({{1, 2, 3, 4, 5, 6}}));
    fill_tickets(2);
    console.type("BROWNS\r");
    EXPECT_EQ(run(save_as_group), "failure");
    EXPECT_EQ(read_file("lotlist"), damaged);
    EXPECT_EQ(read_file("BROWNS"), "<missing>");
}

}  // namespace
}  // namespace varko
