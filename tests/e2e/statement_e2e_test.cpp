// The members' statement of a made-up season, made by the real programs of both editions: the
// page opened in a real browser (headless Chromium prints it to PDF and takes screenshots at a
// phone's and a laptop's width; the PDF's text must hold every balance, the cash and each draw's
// numbers as worked out here), checked by tidy, and the text form's width. Where the browser or
// a tool cannot run, those checks are skipped with the reason.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/pty_editions.h"
#include "support/temp_folder.h"

namespace varko::testing {
namespace {

namespace fs = std::filesystem;

// What a tool run left: its status (-1 when it could not start or ran past its time) and its
// two outputs.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string errors;
};

// Runs `arguments` (the program first, found on the PATH) with `seconds` to finish; a tool that
// runs past them is killed, it and everything it started.
ToolRun run_tool(const std::vector<std::string>& arguments, const fs::path& scratch,
                 double seconds = 90) {
    const fs::path out = scratch / "tool.out";
    const fs::path errors = scratch / "tool.err";
    const pid_t child = ::fork();
    if (child < 0) return {};
    if (child == 0) {
        ::setpgid(0, 0);
        const int in = ::open("/dev/null", O_RDONLY);
        const int to_out = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int to_errors = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(in, STDIN_FILENO);
        ::dup2(to_out, STDOUT_FILENO);
        ::dup2(to_errors, STDERR_FILENO);
        std::vector<char*> argv;
        std::vector<std::string> words = arguments;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::setpgid(child, child);
    ToolRun run;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() > end) {
            ::kill(-child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A browser leaves helpers behind in its group.
    ::kill(-child, SIGKILL);
    run.out = file_bytes(out);
    run.errors = file_bytes(errors);
    return run;
}

bool on_path(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path == nullptr ? "" : path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && ::access((fs::path(folder) / tool).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// The browser: Chromium found on the PATH, or the one VARKO_CHROMIUM names.
std::string browser() {
    const char* named = std::getenv("VARKO_CHROMIUM");
    return named != nullptr && *named != '\0' ? named : "chromium";
}

// Headless Chromium with a profile of its own for each run, and nothing fetched in the
// background. As root it starts only without its sandbox.
std::vector<std::string> browser_run(const fs::path& profile) {
    std::vector<std::string> words{browser(),
                                   "--headless=new",
                                   "--disable-gpu",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--hide-scrollbars",
                                   "--user-data-dir=" + profile.string()};
    if (::geteuid() == 0) words.emplace_back("--no-sandbox");
    return words;
}

// Why the browser cannot run here, or nothing.
std::string browser_trouble(const fs::path& scratch) {
    if (!on_path(browser()) && !fs::exists(browser())) return browser() + " is not installed";
    const ToolRun version = run_tool({browser(), "--version"}, scratch, 30);
    if (version.status != 0) return browser() + " --version failed: " + version.errors;
    return "";
}

// The page's text as the PDF the browser printed gives it, blanks and line ends as one blank.
std::string collapsed(const std::string& text) {
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

const std::vector<std::vector<int>> kTickets{
    {3, 11, 19, 25, 38, 44}, {1, 2, 3, 11, 19, 40}, {5, 12, 23, 30, 41, 45}};

constexpr const char* kHostile = "<script>alert(1)</script>";
constexpr const char* kQuotes = "Zo\xC3\xAB \"&'";

struct StatementEndToEnd : EditionTest {
    void SetUp() override {
        write_file(folder.path / GetParam().directory_file, directory_bytes({"SMITHS"}));
        write_file(folder.path / "SMITHS", group_bytes(kTickets));
    }
    Captured run(const std::vector<std::string>& arguments) {
        return run_captured(GetParam().program, arguments, folder.path);
    }
    // Runs a ledger verb that must succeed.
    void ledger(const std::vector<std::string>& words) {
        std::vector<std::string> arguments{"ledger", "SMITHS"};
        arguments.insert(arguments.end(), words.begin(), words.end());
        const Captured done = run(arguments);
        ASSERT_EQ(done.status, 0) << done.errors;
    }
    // The season: four members (one joins late), stakes at every draw, two prizes, a payout.
    // Worked out by hand, 2 + 1 + 1 shares and then 2 + 1 + 1 + 1:
    //   Ann  paid 40.00, stakes 5.00 + 5.00 + 4.00, prizes 5.00 + 0.40, payout 5.00 -> 26.40
    //   Bo and the hostile name  20.00 - (2.50 + 2.50 + 2.00) + (2.50 + 0.20)        -> 15.70
    //   Zoe  paid 10.00, stake 2.00, prize 0.20                                        ->  8.20
    //   cash 90.00 - 30.00 + 11.00 - 5.00                                              -> 66.00
    void play_season() {
        ledger({"join", "Ann", "2", "--date", "2026-01-01"});
        ledger({"join", "Bo", "--date", "2026-01-01"});
        ledger({"join", kHostile, "--date", "2026-01-01"});
        ledger({"pay", "Ann", "40", "--date", "2026-01-02"});
        ledger({"pay", "Bo", "20.00", "--date", "2026-01-02"});
        ledger({"pay", kHostile, "20", "--date", "2026-01-02"});
        ledger({"stake", "10", "--date", "2026-01-03"});
        ledger({"stake", "10", "--date", "2026-01-07"});
        ledger({"prize", "10", "--date", "2026-01-07"});
        ledger({"join", kQuotes, "1", "--date", "2026-01-08"});
        ledger({"pay", kQuotes, "10", "--date", "2026-01-08"});
        ledger({"stake", "10", "--date", "2026-01-10"});
        ledger({"prize", "1", "--date", "2026-01-10"});
        ledger({"payout", "Ann", "5", "--date", "2026-01-11"});
        // Two draws checked: the first wins a jackpot and three numbers, the second nothing.
        Captured checked = run({"check", "SMITHS", "3", "11", "19", "25", "38", "44", "7",
                                "--record", "--log", "--date", "2026-01-07"});
        ASSERT_EQ(checked.status, 0) << checked.errors;
        checked = run({"check", "SMITHS", "6", "7", "8", "9", "10", "13", "14", "--record",
                       "--date", "2026-01-10"});
        ASSERT_EQ(checked.status, 0) << checked.errors;
    }

    TempFolder folder;
};
INSTANTIATE_TEST_SUITE_P(Editions, StatementEndToEnd, ::testing::ValuesIn(editions()),
                         edition_name);

TEST_P(StatementEndToEnd, ThePageOfASeasonReadsRightInARealBrowser) {
    play_season();
    const Captured made = run({"statement", "SMITHS", "--output", "smiths.html"});
    ASSERT_EQ(made.status, 0) << made.errors;
    EXPECT_EQ(made.out, "");
    const fs::path page = folder.path / "smiths.html";
    const std::string html = file_bytes(page);
    ASSERT_TRUE(html.starts_with("<!DOCTYPE html>")) << html.substr(0, 200);
    // The same page on standard output.
    EXPECT_EQ(run({"statement", "SMITHS"}).out, html);
    EXPECT_EQ(html.find(kHostile), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("Zo\xC3\xAB &quot;&amp;&#39;"), std::string::npos);

    if (on_path("tidy")) {
        const ToolRun tidy = run_tool({"tidy", "-q", "-e", page.string()}, folder.path);
        EXPECT_LT(tidy.status, 2) << tidy.errors;  // 1 is warnings only
    } else {
        std::cout << "tidy skipped: tidy is not installed\n";
    }

    const std::string trouble = browser_trouble(folder.path);
    if (!trouble.empty()) GTEST_SKIP() << "browser skipped: " << trouble;
    const fs::path pdf = folder.path / "smiths.pdf";
    std::vector<std::string> print = browser_run(folder.path / "profile-pdf");
    print.insert(print.end(), {"--no-pdf-header-footer", "--print-to-pdf=" + pdf.string(),
                               "file://" + page.string()});
    const ToolRun printed = run_tool(print, folder.path);
    ASSERT_TRUE(fs::exists(pdf)) << printed.status << printed.errors;
    const ToolRun text = run_tool({"pdftotext", "-layout", pdf.string(), "-"}, folder.path);
    ASSERT_EQ(text.status, 0) << "pdftotext: " << text.errors;
    const std::string words = collapsed(text.out);
    for (const char* figure :
         {"26.40", "15.70", "8.20", "66.00", "Ann", "Bo", "2026-01-07: 3 11 19 25 38 44 bonus 7",
          "2026-01-10: 6 7 8 9 10 13 bonus 14", "JACK POT", "Ledger: prize 10.00 (entry 9)"}) {
        EXPECT_NE(words.find(figure), std::string::npos) << figure << " in\n" << text.out;
    }
    // A long name may wrap in its table cell; it reads as written.
    const std::string unbroken = std::regex_replace(text.out, std::regex("\\s+"), "");
    EXPECT_NE(unbroken.find(kHostile), std::string::npos) << text.out;

    // At a phone's width the page never scrolls sideways: a page of the test's own holds it in
    // a frame of that width and reports how wide it lays out (the statement has no script).
    for (const int width : {390, 1280}) {
        const fs::path probe = folder.path / ("probe-" + std::to_string(width) + ".html");
        write_file(probe,
                   "<!DOCTYPE html><html><body style=\"margin:0\"><iframe id=\"f\" "
                   "src=\"smiths.html\" style=\"border:0;height:900px;width:" +
                       std::to_string(width) +
                       "px\"></iframe><script>document.getElementById('f')."
                       "addEventListener('load',function(){var d=this.contentDocument."
                       "documentElement;document.body.setAttribute('data-width',"
                       "d.scrollWidth+' '+d.clientWidth)})</script></body></html>");
        std::vector<std::string> dump =
            browser_run(folder.path / ("profile-dom" + std::to_string(width)));
        dump.insert(dump.end(), {"--allow-file-access-from-files", "--window-size=1400,1000",
                                 "--dump-dom", "file://" + probe.string()});
        const ToolRun dom = run_tool(dump, folder.path);
        std::smatch found;
        ASSERT_TRUE(std::regex_search(dom.out, found, std::regex("data-width=\"(\\d+) (\\d+)\"")))
            << dom.out << dom.errors;
        EXPECT_LE(std::stoi(found[1]), std::stoi(found[2]))
            << "at " << width << " pixels the page scrolls sideways";

        const fs::path shot = folder.path / ("statement-" + std::to_string(width) + ".png");
        std::vector<std::string> screenshot =
            browser_run(folder.path / ("profile-shot" + std::to_string(width)));
        screenshot.insert(screenshot.end(),
                          {"--window-size=" + std::to_string(width) + ",2400",
                           "--screenshot=" + shot.string(), "file://" + page.string()});
        run_tool(screenshot, folder.path);
        ASSERT_TRUE(fs::exists(shot)) << "no screenshot at " << width;
        EXPECT_GT(fs::file_size(shot), 10000u);
        // Kept beside the build for a person to look at (and for the README's picture).
        const char* keep = std::getenv("VARKO_STATEMENT_SHOTS");
        if (keep != nullptr && *keep != '\0') {
            fs::copy_file(
                shot,
                fs::path(keep) / (std::string(GetParam().name) + "-" + shot.filename().string()),
                fs::copy_options::overwrite_existing);
        }
    }
}

TEST_P(StatementEndToEnd, TheTextFormHoldsTheSameFiguresWithin72Columns) {
    play_season();
    const Captured text = run({"statement", "SMITHS", "--text"});
    ASSERT_EQ(text.status, 0) << text.errors;
    std::istringstream lines(text.out);
    for (std::string line; std::getline(lines, line);) {
        std::size_t characters = 0;
        for (const char c : line)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        EXPECT_LE(characters, 72u) << line;
    }
    for (const char* figure : {"26.40", "15.70", "8.20", "The group's cash: 66.00", kHostile,
                               "3 11 19 25 38 44 bonus 7"}) {
        EXPECT_NE(text.out.find(figure), std::string::npos) << figure << " in\n" << text.out;
    }
    // The newest draw first, with the ledger's stake and prize of its day.
    EXPECT_LT(text.out.find("2026-01-10: 6 7 8 9 10 13"), text.out.find("2026-01-07: 3 11 19"));
    EXPECT_NE(text.out.find("Ledger: stake 10.00 (entry 12)"), std::string::npos) << text.out;
    // The logged draw is the hot list's whole count: its six are the hot pick.
    EXPECT_NE(text.out.find("The HOT NUMBERS quick pick gives 3 11 19 25 38 44."),
              std::string::npos)
        << text.out;
}

TEST_P(StatementEndToEnd, AGroupWithNothingRecordedStillGetsItsPage) {
    write_file(folder.path / "SMITHS", group_bytes({}));
    const Captured made = run({"statement", "smiths", "--text"});
    ASSERT_EQ(made.status, 0) << made.errors;
    for (const char* said : {"Statement of SMITHS", "This group keeps no ledger yet.",
                             "The win list holds no draw of this group.",
                             "The group holds no ticket.", "There is no hot list."}) {
        EXPECT_NE(made.out.find(said), std::string::npos) << said << " in\n" << made.out;
    }
    // Nothing is written into the data folder.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"SMITHS", GetParam().directory_file}));
}

TEST_P(StatementEndToEnd, WrongUsageAndFilesOfTheProgramAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* said;
    } cases[] = {
        {{"statement", "SMITHS", "--html", "--text"}, 2, "--html and --text"},
        {{"statement"}, 2, "missing"},
        {{"statement", "SMITHS", "--output"}, 2, "--output"},
        {{"statement", "SMITHS", "--output", "SMITHS"}, 2, "SMITHS"},
        {{"statement", "SMITHS", "--output", GetParam().directory_file},
         2,
         GetParam().directory_file},
        {{"statement", "SMITHS", "--output", "./" + std::string(GetParam().win_list_file)},
         2,
         GetParam().win_list_file},
        {{"statement", "JONES"}, 1, "JONES"},
    };
    for (const Case& c : cases) {
        const Captured refused = run(c.arguments);
        EXPECT_EQ(refused.status, c.status) << ::testing::PrintToString(c.arguments);
        EXPECT_NE(refused.errors.find(c.said), std::string::npos)
            << ::testing::PrintToString(c.arguments) << refused.errors;
        EXPECT_EQ(refused.out, "");
    }
    // The group's file is as it was.
    EXPECT_EQ(file_bytes(folder.path / "SMITHS"), group_bytes(kTickets));
}

}  // namespace
}  // namespace varko::testing
