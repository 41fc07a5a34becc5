// The commands for scripts on large files, each beside a tight reference doing the same work
// on the same files: the file mapped into memory and parsed by hand, a ticket as a 64-bit set
// of numbers and its matches counted by a population count. `hotlist import` of 50000 draws,
// `backtest` of 50 tickets over them, `list --csv` of a 10000-ticket group and `check --all`
// over 26 such groups, the last with the most heap bytes each held at once. "ratio" is the
// command's CPU time over the reference's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bench_support.h"
#include "commands/commands.h"
#include "core/built_in_games.h"
#include "core/draw_history.h"
#include "platform/files.h"

namespace varko {
namespace {

constexpr int kHistoryDraws = 50000;
constexpr int kGroupTickets = 10000;
constexpr int kGroups = 26;
constexpr int kBacktestTickets = 50;

// A file's bytes mapped read-only for the life of the object.
class MappedFile {
  public:
    explicit MappedFile(const std::filesystem::path& path) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) throw std::runtime_error("cannot open " + path.string());
        struct stat status {};
        ::fstat(fd, &status);
        size_ = static_cast<std::size_t>(status.st_size);
        if (size_ > 0) data_ = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (data_ == MAP_FAILED) throw std::runtime_error("cannot map " + path.string());
    }
    ~MappedFile() {
        if (data_ != nullptr) ::munmap(data_, size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view text() const { return {static_cast<const char*>(data_), size_}; }

  private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

// Six different numbers of 1..49 and a bonus apart, from one generator.
std::array<int, 7> random_draw(std::mt19937& generator) {
    std::uniform_int_distribution<int> number(1, 49);
    std::set<int> six;
    while (six.size() < 6)
        six.insert(number(generator));
    int bonus = number(generator);
    while (six.count(bonus) != 0)
        bonus = number(generator);
    std::array<int, 7> draw{};
    std::copy(six.begin(), six.end(), draw.begin());
    draw[6] = bonus;
    return draw;
}

// A draw a day from 1 January 1880: "Draw,Date,N1,...,N6,Bonus" and one line a draw.
std::string history_bytes() {
    std::mt19937 generator(27);
    std::string bytes = "Draw,Date,N1,N2,N3,N4,N5,N6,Bonus\r\n";
    const std::chrono::sys_days first = std::chrono::year{1880} / 1 / 1;
    for (int k = 0; k < kHistoryDraws; ++k) {
        const std::chrono::year_month_day day{first + std::chrono::days{k}};
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(day.year()),
                      static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
        bytes += std::to_string(k + 1) + "," + date;
        for (const int number : random_draw(generator))
            bytes += "," + std::to_string(number);
        bytes += "\r\n";
    }
    return bytes;
}

// A group file of `tickets` sorted tickets, as the program writes it.
std::string group_bytes(int tickets, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes = std::to_string(tickets) + "\r\n";
    for (int t = 0; t < tickets; ++t) {
        const std::array<int, 7> draw = random_draw(generator);
        for (std::size_t k = 0; k < 6; ++k)
            bytes += "\" " + std::to_string(draw[k]) + "\"\r\n";
    }
    return bytes;
}

std::string directory_bytes(int groups) {
    std::string bytes = std::to_string(groups) + "\r\n";
    for (int g = 0; g < groups; ++g)
        bytes += "\"GROUP" + std::string(1, static_cast<char>('A' + g)) + "\"\r\n";
    return bytes;
}

// The folder the commands run in, with the history, the groups and the directory.
class CommandFolder {
  public:
    CommandFolder() {
        folder_.write("history.csv", history_bytes());
        folder_.write(lotto_game().directory_file, directory_bytes(kGroups));
        for (int g = 0; g < kGroups; ++g)
            folder_.write(group_name(g), group_bytes(kGroupTickets, static_cast<unsigned>(g + 1)));
        folder_.write("SMALL", group_bytes(kBacktestTickets, 99));
    }

    static std::string group_name(int g) {
        return "GROUP" + std::string(1, static_cast<char>('A' + g));
    }
    std::filesystem::path path_of(std::string_view name) const { return folder_.path_of(name); }
    void write(std::string_view name, std::string_view bytes) const { folder_.write(name, bytes); }

    CommandRun run(std::vector<std::string> arguments) {
        for (std::string& argument : arguments) {
            if (argument.ends_with(".csv")) argument = path_of(argument).string();
        }
        CommandRun result =
            run_command(lotto_game(), DataFolder(path_of("")), clock_, 5, arguments);
        if (result.status != 0) throw std::runtime_error("the command failed: " + result.errors);
        return result;
    }

  private:
    bench::BenchFolder folder_;
    bench::FixedClock clock_;
};

// The hand parser's pieces: a whole number at `at`, and the place after the next `c`.
int parse_number(std::string_view text, std::size_t& at) {
    int value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        value = value * 10 + (text[at++] - '0');
    return value;
}

std::size_t after(std::string_view text, std::size_t at, char c) {
    while (at < text.size() && text[at] != c)
        ++at;
    return at + 1;
}

struct HandDraw {
    std::uint64_t six = 0;
    int bonus = 0;
    std::string_view date;
    int year = 0;
    int month = 0;
    int day = 0;
};

// The history's draws: the date field and its figures, six numbers and the bonus of each line
// after the first.
std::vector<HandDraw> hand_history(std::string_view text) {
    std::vector<HandDraw> draws;
    draws.reserve(kHistoryDraws);
    std::size_t at = after(text, 0, '\n');
    while (at < text.size()) {
        HandDraw draw;
        at = after(text, at, ',');
        const std::size_t date_end = after(text, at, ',');
        draw.date = text.substr(at, date_end - 1 - at);
        draw.year = parse_number(text, at);
        draw.month = parse_number(text, ++at);
        draw.day = parse_number(text, ++at);
        at = date_end;
        for (int k = 0; k < 6; ++k) {
            draw.six |= std::uint64_t{1} << parse_number(text, at);
            ++at;
        }
        draw.bonus = parse_number(text, at);
        at = after(text, at, '\n');
        draws.push_back(draw);
    }
    return draws;
}

// A group file's tickets as sets, and the same numbers in order for writing them out.
struct HandTicket {
    std::uint64_t set = 0;
    std::array<int, 6> numbers{};
};

std::vector<HandTicket> hand_group(std::string_view text) {
    std::size_t at = 0;
    const int count = parse_number(text, at);
    std::vector<HandTicket> tickets(static_cast<std::size_t>(count));
    for (HandTicket& ticket : tickets) {
        for (int& number : ticket.numbers) {
            at = after(text, at, '"');
            while (at < text.size() && text[at] == ' ')
                ++at;
            number = parse_number(text, at);
            ticket.set |= std::uint64_t{1} << number;
            at = after(text, at, '\n');
        }
    }
    return tickets;
}

void add_number(std::string& out, long long value) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<std::size_t>(end - digits));
}

// The prize of `matched` numbers (the bonus with five), 0 to 4 for three numbers to the jackpot,
// or -1.
int hand_prize(int matched, bool bonus) {
    if (matched == 6) return 4;
    if (matched == 5) return bonus ? 3 : 2;
    return matched >= 3 ? matched - 3 : -1;
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target_clones("popcnt", "default")]]
#endif
int
common_count(std::uint64_t a, std::uint64_t b) {
    return std::popcount(a & b);
}

// A set of 64-bit keys other than 0, a table of open addressing.
class KeySet {
  public:
    explicit KeySet(std::size_t most)
        : bits_(static_cast<int>(std::bit_width(std::max<std::size_t>(most + most / 2, 8)))),
          keys_(std::size_t{1} << bits_) {}

    // False when the set held `key` already.
    bool insert(std::uint64_t key) {
        const std::size_t mask = keys_.size() - 1;
        std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - bits_));
        while (keys_[at] != 0 && keys_[at] != key)
            at = (at + 1) & mask;
        if (keys_[at] == key) return false;
        keys_[at] = key;
        return true;
    }

  private:
    int bits_;
    std::vector<std::uint64_t> keys_;
};

void add_figures(std::string& out, int value, int figures) {
    char digits[8];
    for (int k = figures - 1; k >= 0; --k, value /= 10)
        digits[k] = static_cast<char>('0' + value % 10);
    out.append(digits, static_cast<std::size_t>(figures));
}

// The import by hand: the history's draws not kept yet (a draw known by its six and its bonus,
// a kept history draw's date taken by no other draw) kept after those kept and counted into the
// list, the kept draws written first with the list's counts and the fingerprint of the list they
// replace, as the program keeps them.
void hand_import(const CommandFolder& folder) {
    const MappedFile history(folder.path_of("history.csv"));
    const std::filesystem::path kept_path = folder.path_of(lotto_game().kept_draws_file);
    const std::filesystem::path list_path = folder.path_of(lotto_game().hot_list_file);
    const MappedFile kept_file(kept_path);
    const std::string_view kept = kept_file.text();
    const std::vector<HandDraw> draws = hand_history(history.text());
    // A kept line takes 33 bytes or more.
    KeySet keys(draws.size() + kept.size() / 33);
    KeySet dates(draws.size() + kept.size() / 33);
    const auto key_of = [](std::uint64_t six, int bonus) {
        return six | static_cast<std::uint64_t>(bonus) << 56;
    };
    const auto day_key = [](int year, int month, int day) {
        return static_cast<std::uint64_t>(year * 512 + month * 32 + day);
    };
    std::size_t at = 0;
    while (at < kept.size() && !kept.substr(at).starts_with("counts")) {
        const int year = parse_number(kept, at);
        const int month = parse_number(kept, ++at);
        const int day = parse_number(kept, ++at);
        std::uint64_t six = 0;
        for (int k = 0; k < 6; ++k)
            six |= std::uint64_t{1} << parse_number(kept, ++at);
        const std::uint64_t key = key_of(six, parse_number(kept, ++at));
        keys.insert(key);
        if (kept[at + 1] == 'h') dates.insert(day_key(year, month, day));
        at = after(kept, at, '\n');
    }
    std::string bytes(kept.substr(0, at));
    std::array<long long, 50> counts{};
    const std::optional<std::string> list = read_whole_file(list_path);
    std::uint64_t fingerprint = 0;
    if (list) {
        fingerprint = 14695981039346656037ULL;
        for (const char c : *list)
            fingerprint = (fingerprint ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        std::size_t from = 0;
        for (int n = 1; n <= 49 && from < list->size(); ++n) {
            counts[static_cast<std::size_t>(n)] = parse_number(*list, from);
            from = after(*list, from, '\n');
        }
    }
    std::size_t counted = 0;
    for (const HandDraw& draw : draws) {
        const std::uint64_t key = key_of(draw.six, draw.bonus);
        if (!keys.insert(key)) continue;
        if (!dates.insert(day_key(draw.year, draw.month, draw.day)))
            throw std::runtime_error("a date kept with other numbers");
        ++counted;
        add_figures(bytes, draw.year, 4);
        bytes += '-';
        add_figures(bytes, draw.month, 2);
        bytes += '-';
        add_figures(bytes, draw.day, 2);
        for (std::uint64_t bits = draw.six; bits != 0; bits &= bits - 1) {
            const int number = std::countr_zero(bits);
            ++counts[static_cast<std::size_t>(number)];
            bytes += ',';
            add_number(bytes, number);
        }
        bytes += ',';
        add_number(bytes, draw.bonus);
        bytes += ",history\r\n";
    }
    if (counted == 0) return;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fingerprint));
    bytes += "counts,";
    bytes += hex;
    std::string list_bytes;
    for (int n = 1; n <= 49; ++n) {
        bytes += ',';
        add_number(bytes, counts[static_cast<std::size_t>(n)]);
        add_number(list_bytes, counts[static_cast<std::size_t>(n)]);
        list_bytes += "\r\n";
    }
    bytes += "\r\n";
    replace_file(kept_path, bytes);
    replace_file(list_path, list_bytes);
}

// Half the history kept and counted already (imported before from a file of its first half):
// each run keeps and counts the other half, passing over the first.
void BM_HotListImport(benchmark::State& state) {
    CommandFolder folder;
    const std::string whole = history_bytes();
    std::size_t half = 0;
    for (int line = 0; line <= kHistoryDraws / 2; ++line)
        half = whole.find('\n', half) + 1;
    folder.write("half.csv", whole.substr(0, half));
    folder.run({"hotlist", "import", "half.csv"});
    const std::filesystem::path kept = folder.path_of(lotto_game().kept_draws_file);
    const std::filesystem::path list = folder.path_of(lotto_game().hot_list_file);
    const std::string kept_before = read_whole_file(kept).value();
    const std::string list_before = read_whole_file(list).value();
    const auto prepare = [&] {
        replace_file(kept, kept_before);
        replace_file(list, list_before);
    };
    const auto import = [&] {
        benchmark::DoNotOptimize(folder.run({"hotlist", "import", "history.csv"}));
    };
    // Both leave the same files, or the reference is not doing the command's work.
    prepare();
    import();
    const std::optional<std::string> kept_after = read_whole_file(kept);
    const std::optional<std::string> list_after = read_whole_file(list);
    prepare();
    hand_import(folder);
    if (read_whole_file(kept) != kept_after || read_whole_file(list) != list_after) {
        state.SkipWithError("the reference's files differ from the command's");
        return;
    }
    bench::time_beside_reference(state, prepare, import, [&] { hand_import(folder); });
}
BENCHMARK(BM_HotListImport)->Unit(benchmark::kMillisecond);

// The history reader alone, from the bytes in memory, beside the hand parser the import's
// reference uses. No goal of its own: the reader is most of the import's and the backtest's time,
// and this shows how much.
void BM_ReadDrawHistoryBesideHandParser(benchmark::State& state) {
    const std::string bytes = history_bytes();
    const auto draws = [&bytes] {
        HistoryResult result = read_draw_history(bytes, "history.csv", lotto_game().maxnum);
        const auto* read = std::get_if<std::vector<HistoryDraw>>(&result);
        return read != nullptr ? read->size() : 0;
    };
    if (draws() != kHistoryDraws || hand_history(bytes).size() != kHistoryDraws) {
        state.SkipWithError("the history did not read whole");
        return;
    }
    bench::time_beside_reference(
        state, [&] { benchmark::DoNotOptimize(draws()); },
        [&] { benchmark::DoNotOptimize(hand_history(bytes)); });
}
BENCHMARK(BM_ReadDrawHistoryBesideHandParser)->Unit(benchmark::kMillisecond);

void add_padded(std::string& out, long long value, std::size_t width) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    const auto count = static_cast<std::size_t>(end - digits);
    if (count < width) out.append(width - count, ' ');
    out.append(digits, count);
}

// The backtest's rows by hand: a row a winning ticket of each draw, in the command's columns.
std::string hand_backtest(const CommandFolder& folder) {
    static constexpr std::array<std::string_view, 5> kPrizes{"3", "4", "5", "5+bonus", "6"};
    const MappedFile history(folder.path_of("history.csv"));
    const MappedFile group(folder.path_of("SMALL"));
    const std::vector<HandTicket> tickets = hand_group(group.text());
    const std::vector<HandDraw> draws = hand_history(history.text());
    std::array<long long, 5> counts{};
    std::string out = "date        ticket  matched  prize\n";
    for (const HandDraw& draw : draws) {
        const std::uint64_t bonus = std::uint64_t{1} << draw.bonus;
        for (std::size_t t = 0; t < tickets.size(); ++t) {
            const int matched = common_count(tickets[t].set, draw.six);
            const int prize = hand_prize(matched, (tickets[t].set & bonus) != 0);
            if (prize < 0) continue;
            ++counts[static_cast<std::size_t>(prize)];
            out += draw.date;
            add_padded(out, static_cast<long long>(t + 1), 8);
            add_padded(out, matched, 9);
            out += "  ";
            out += kPrizes[static_cast<std::size_t>(prize)];
            out += '\n';
        }
    }
    benchmark::DoNotOptimize(counts);
    return out;
}

void BM_BacktestCommand(benchmark::State& state) {
    CommandFolder folder;
    folder.write(lotto_game().directory_file, "1\r\n\"SMALL\"\r\n");
    // The command's rows are the reference's, then its summary after an empty line.
    const std::string rows = hand_backtest(folder);
    const std::string out = folder.run({"backtest", "SMALL", "history.csv"}).out;
    if (!out.starts_with(rows + "\n")) {
        state.SkipWithError("the reference's rows differ from the command's");
        return;
    }
    bench::time_beside_reference(
        state,
        [&] {
            benchmark::DoNotOptimize(folder.run({"backtest", "SMALL", "history.csv"}));
        },
        [&] { benchmark::DoNotOptimize(hand_backtest(folder)); });
}
BENCHMARK(BM_BacktestCommand)->Unit(benchmark::kMillisecond);

// The names of a directory file: its count, then one quoted name a line.
std::vector<std::string_view> hand_names(std::string_view text) {
    std::size_t at = 0;
    const int count = parse_number(text, at);
    std::vector<std::string_view> names;
    for (int g = 0; g < count; ++g) {
        at = after(text, at, '"');
        const std::size_t end = text.find('"', at);
        names.push_back(text.substr(at, end - at));
        at = after(text, end, '\n');
    }
    return names;
}

// `number` right-aligned in `width` columns.
void add_number_in(std::string& out, long long number, std::size_t width) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    const auto length = static_cast<std::size_t>(end - digits);
    if (length < width) out.append(width - length, ' ');
    out.append(digits, length);
}

// The reference's output must be the command's, byte for byte, or the ratio means nothing.
bool same_output(benchmark::State& state, const std::string& command,
                 const std::string& reference) {
    if (command == reference) return true;
    state.SkipWithError("the reference's output is not the command's");
    return false;
}

// The group is found in the directory as the command finds it, then listed.
void BM_ListCsv(benchmark::State& state) {
    CommandFolder folder;
    const std::string name = CommandFolder::group_name(0);
    const auto reference = [&] {
        const MappedFile directory(folder.path_of(lotto_game().directory_file));
        const std::vector<std::string_view> names = hand_names(directory.text());
        if (std::find(names.begin(), names.end(), name) == names.end()) return std::string();
        const MappedFile group(folder.path_of(name));
        std::string out = "ticket,n1,n2,n3,n4,n5,n6\n";
        const std::vector<HandTicket> tickets = hand_group(group.text());
        for (std::size_t t = 0; t < tickets.size(); ++t) {
            add_number(out, static_cast<long long>(t + 1));
            for (const int number : tickets[t].numbers) {
                out += ',';
                add_number(out, number);
            }
            out += '\n';
        }
        return out;
    };
    if (!same_output(state, folder.run({"list", name, "--csv"}).out, reference())) return;
    bench::time_beside_reference(
        state,
        [&] {
            benchmark::DoNotOptimize(folder.run({"list", name, "--csv"}));
        },
        [&] { benchmark::DoNotOptimize(reference()); });
}
BENCHMARK(BM_ListCsv)->Unit(benchmark::kMillisecond);

// The draw 3 11 19 25 38 44, bonus 7, over every group the directory lists, one group read at a
// time: the rows of the winners in columns, then a line a group.
void BM_CheckAll(benchmark::State& state) {
    CommandFolder folder;
    const std::uint64_t six = (std::uint64_t{1} << 3) | (std::uint64_t{1} << 11) |
                              (std::uint64_t{1} << 19) | (std::uint64_t{1} << 25) |
                              (std::uint64_t{1} << 38) | (std::uint64_t{1} << 44);
    const std::uint64_t bonus = std::uint64_t{1} << 7;
    const std::array<std::string_view, 5> labels = {"3", "4", "5", "5+bonus", "6"};
    const auto check = [&] {
        return folder.run({"check", "--all", "3", "11", "19", "25", "38", "44", "7"});
    };
    const auto reference = [&] {
        const MappedFile directory(folder.path_of(lotto_game().directory_file));
        const std::vector<std::string_view> names = hand_names(directory.text());
        std::size_t width = 8;
        for (const std::string_view name : names)
            width = std::max(width, name.size() + 1);
        std::string out = "Draw   3 11 19 25 38 44  bonus 7\n\ngroup";
        out.append(width - 5, ' ');
        out += "  ticket  numbers             matched  prize\n";
        std::string summary;
        for (const std::string_view name : names) {
            const MappedFile group(folder.path_of(name));
            const std::vector<HandTicket> tickets = hand_group(group.text());
            long long winners = 0;
            for (std::size_t t = 0; t < tickets.size(); ++t) {
                const int matched = common_count(tickets[t].set, six);
                const int prize = hand_prize(matched, (tickets[t].set & bonus) != 0);
                if (prize < 0) continue;
                ++winners;
                out += name;
                out.append(width - name.size(), ' ');
                add_number_in(out, static_cast<long long>(t + 1), 8);
                out += "  ";
                for (const int number : tickets[t].numbers)
                    add_number_in(out, number, 3);
                add_number_in(out, matched, 9);
                out += "  ";
                out += labels[static_cast<std::size_t>(prize)];
                out += '\n';
            }
            summary += name;
            summary += ": ";
            add_number(summary, winners);
            summary += winners == 1 ? " winning ticket of " : " winning tickets of ";
            add_number(summary, static_cast<long long>(tickets.size()));
            summary += '\n';
        }
        out += '\n';
        out += summary;
        return out;
    };
    if (!same_output(state, check().out, reference())) return;
    bench::time_beside_reference(
        state, [&] { benchmark::DoNotOptimize(check()); },
        [&] { benchmark::DoNotOptimize(reference()); });
    bench::HeapPeak peak;
    peak.start();
    check();
    state.counters["peak_MB"] = static_cast<double>(peak.bytes()) / 1e6;
    bench::HeapPeak reference_peak;
    reference_peak.start();
    reference();
    state.counters["reference_peak_MB"] = static_cast<double>(reference_peak.bytes()) / 1e6;
}
BENCHMARK(BM_CheckAll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varko
