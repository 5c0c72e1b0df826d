#pragma once
// The JSON Schema (draft 2020-12) of the JSON form of a configuration,
// generated from the command table and the item fields table, so that the
// form and its schema cannot drift apart. Every document the export writes
// for a configuration within its fields' rules validates against it, and the
// import refuses every document it refuses (the import refuses more: a
// character outside code page 1251, a value config.ini would read back
// differently, a number written with a fraction).

#include <string>

namespace orv {

// The schema document, indented as the export is, with a final line end.
std::string ConfigurationSchema();

// A regular expression that matches the decimal numbers low..high (no
// leading zeros), anchored at both ends.
std::string NumberRangePattern(int low, int high);

}  // namespace orv
