/*
 * Turns a text such as "1,3-4" into per-item marks by splitting on the separator, parsing each
 * piece as a number or a range, and clamping what it marks to the list.
 */
#include "editor/rules/NumberSet.h"

#include <optional>

namespace orv::rules {
namespace {

// A positive decimal number made of digits only (no sign, no blanks).
std::optional<long> ParseNumber(const std::string& text) {
  // Nine digits at most keep the value below 10^9, so the sum fits any long.
  if (text.empty() || text.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

void Mark(std::vector<bool>& marks, long from, long to) {
  // Clamps both ends: with 3 items, "0-5" marks items 1..3, and "7" marks nothing.
  for (long n = std::max(from, 1L); n <= to && n <= static_cast<long>(marks.size()); ++n)
    marks[static_cast<std::size_t>(n - 1)] = true;
}

}  // namespace

std::vector<bool> NumberSetMarks(const std::string& text, int itemCount, char separator, char range) {
  std::vector<bool> marks(static_cast<std::size_t>(std::max(itemCount, 0)), false);
  if (itemCount < 2) {
    if (itemCount == 1) marks[0] = !text.empty();
    return marks;
  }
  std::size_t start = 0;
  // With "1," the second element is empty and ends the loop; after the last element, start passes
  // text.size() and the loop stops.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    const std::string element = text.substr(start, end - start);
    if (element.empty()) break;
    const std::size_t dash = element.find(range);
    if (dash == std::string::npos) {
      if (const auto n = ParseNumber(element)) Mark(marks, *n, *n);
    } else {
      const auto a = ParseNumber(element.substr(0, dash));
      const auto b = ParseNumber(element.substr(dash + 1));
      if (a && b && *b >= *a) Mark(marks, *a, *b);
    }
    start = end + 1;
  }
  return marks;
}

}  // namespace orv::rules
