#include "core/money.h"

#include <algorithm>
#include <numeric>

namespace varko {

std::optional<Cents> money_value(std::string_view text) {
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || !digits(whole) || !digits(fraction)) return std::nullopt;
    if (point != std::string_view::npos && (fraction.empty() || fraction.size() > 2)) {
        return std::nullopt;
    }
    // Leading zeros are allowed, so the length alone cannot bound the value.
    Cents cents = 0;
    for (const char c : whole) {
        cents = cents * 10 + (c - '0');
        if (cents > kMostAmount) return std::nullopt;
    }
    cents *= 100;
    if (!fraction.empty()) cents += (fraction[0] - '0') * 10;
    if (fraction.size() == 2) cents += fraction[1] - '0';
    if (cents > kMostAmount) return std::nullopt;
    return cents;
}

std::string money_text(Cents cents) {
    const bool negative = cents < 0;
    // Through the unsigned value, so the most negative amount has a text too.
    const std::uint64_t size =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string fraction = std::to_string(size % 100);
    if (fraction.size() < 2) fraction.insert(0, 1, '0');
    return (negative ? "-" : "") + std::to_string(size / 100) + "." + fraction;
}

std::vector<Cents> money_split(Cents total, std::span<const int> shares) {
    const Cents all = std::accumulate(shares.begin(), shares.end(), Cents{0});
    std::vector<Cents> parts(shares.size());
    if (all <= 0) return parts;
    std::vector<Cents> remainders(shares.size());
    Cents given = 0;
    for (std::size_t k = 0; k < shares.size(); ++k) {
        // At most 10^11 cents times 1000 shares: far inside 64 bits.
        const Cents scaled = total * shares[k];
        parts[k] = scaled / all;
        remainders[k] = scaled % all;
        given += parts[k];
    }
    std::vector<std::size_t> order(shares.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
    // Fewer cents are left over than there are parts: each remainder is below one cent.
    for (Cents left = total - given, k = 0; left > 0; --left, ++k)
        ++parts[order[static_cast<std::size_t>(k)]];
    return parts;
}

}  // namespace varko
