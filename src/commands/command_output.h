// The commands' output: columns padded to their width, the numbers of a ticket as stored, and
// CSV fields.
#pragma once

#include <cstddef>
#include <string>

#include "core/ticket.h"

namespace varko {

std::string pad_left(const std::string& text, std::size_t width);
std::string pad_right(const std::string& text, std::size_t width);

// Each number in a column of three.
std::string numbers_columns(const Ticket& numbers);
// The stored texts of a ticket as numbers in columns of three (a text that is no number blank),
// added to `out`: a listing adds ten thousand of them to one text.
void append_numbers_columns(std::string& out, const GroupTicket& ticket);
// The stored texts of a ticket as CSV fields, each led by a comma, added to `out`.
void append_numbers_csv(std::string& out, const GroupTicket& ticket);
// The figures of a whole number added to `out`.
void append_number(std::string& out, long long number);

// "1 ticket", "2 tickets": a count and its noun, made plural but for one.
std::string counted(std::size_t count, const std::string& noun);

// A text as one CSV field: quoted when it holds a comma, a quote or blanks at its ends, as a
// group's name may.
std::string csv_field(const std::string& text);

}  // namespace varko
