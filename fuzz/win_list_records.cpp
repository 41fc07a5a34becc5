// Fuzzes the decoding of win list records and the texts the listings read out of them: every
// 83 bytes of the input (and a short tail) decode to printable fields of their widths, encode
// back to the same record, and give their numbers and prize wording without fault.
#include <algorithm>
#include <string>

#include "editions/profiles.h"
#include "fuzz_session.h"
#include "records/win_list.h"

using namespace varko;
using varko::fuzz::require;

namespace {

bool printable(const std::string& text, std::size_t width) {
    return text.size() == width &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

bool same(const WinListRecord& a, const WinListRecord& b) {
    return a.record_count == b.record_count && a.winner_count == b.winner_count &&
           a.check_date == b.check_date && a.group_name == b.group_name &&
           a.draw_text == b.draw_text && a.winning_ticket_text == b.winning_ticket_text &&
           a.matched_text == b.matched_text && a.match_count == b.match_count;
}

void check(std::string_view bytes) {
    const WinListRecord record = decode_record(bytes);
    require(printable(record.check_date, 10) && printable(record.group_name, 7) &&
                printable(record.draw_text, 23) && printable(record.winning_ticket_text, 17) &&
                printable(record.matched_text, 20),
            "decoded texts are printable and of their widths");
    const std::string encoded = encode_record(record);
    require(encoded.size() == kWinListRecordBytes, "a record encodes to 83 bytes");
    require(same(decode_record(encoded), record), "a decoded record encodes back to itself");
    require(entry_length(record) >= 1, "an entry takes at least one record");

    require(split_number_text(record.winning_ticket_text).size() <= 6, "a ticket has six numbers");
    require(split_number_text(record.draw_text).size() <= 6, "a draw has six winning numbers");
    (void)matched_numbers(record);
    (void)prize_text(lotto_profile(), record);
    (void)prize_text(lottario_profile(), record);
    (void)strip_leading_blank(record.draw_text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytes_of(data, size);
    for (std::size_t at = 0; at < bytes.size(); at += kWinListRecordBytes)
        check(bytes.substr(at, kWinListRecordBytes));
    // Limits beyond a ticket's six are held to it.
    if (!bytes.empty()) {
        const int limit = static_cast<signed char>(bytes.front());
        require(split_number_text(bytes.substr(1), limit).size() <= 6, "six numbers at most");
    }
    return 0;
}
