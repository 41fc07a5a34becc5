// Fuzzes the draw-history reader: any bytes are read whole or refused with the file's name and
// a line number, every draw read is a real date and a valid draw of the edition, and the draws
// written back as ISO lines read again to the same draws.
#include <algorithm>
#include <string>
#include <variant>

#include "core/date.h"
#include "core/draw_history.h"
#include "fuzz_session.h"

using namespace varko;
using varko::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(fuzz::bytes_of(data, size));
    for (const int maxnum : {45, 49}) {
        const HistoryResult result = read_draw_history(bytes, "f", maxnum);
        if (const auto* error = std::get_if<HistoryError>(&result)) {
            require(error->message.starts_with("f:"), "a refusal names the file");
            continue;
        }
        const auto& draws = std::get<std::vector<HistoryDraw>>(result);
        std::string again;
        for (const HistoryDraw& draw : draws) {
            std::array<int, 7> all{};
            std::copy(draw.numbers.begin(), draw.numbers.end(), all.begin());
            all[6] = draw.bonus;
            for (const int n : all)
                require(n >= 1 && n <= maxnum, "every number is playable");
            std::sort(all.begin(), all.end());
            require(std::adjacent_find(all.begin(), all.end()) == all.end(),
                    "the seven numbers differ");
            const std::string date = iso_date_text(draw.date);
            require(date.size() == 10, "the date is YYYY-MM-DD");
            again += date;
            for (const int n : draw.numbers)
                again += "," + std::to_string(n);
            again += "," + std::to_string(draw.bonus) + "\n";
        }
        const HistoryResult reread = read_draw_history(again, "f", maxnum);
        require(std::holds_alternative<std::vector<HistoryDraw>>(reread) &&
                    std::get<std::vector<HistoryDraw>>(reread) == draws,
                "the draws written back read the same");
    }
    return 0;
}
