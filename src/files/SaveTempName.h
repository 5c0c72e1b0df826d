#pragma once
// The names of the safe save's temporary files, the same on every system:
// ".orvcfg-", six letters or digits, ".tmp" (18 bytes, whatever the target's
// name), so that a later save in the same folder can tell the leftovers of a
// save that was cut off.

#include <string>
#include <string_view>

namespace orv {

// A new name with a random tag.
std::string NewSaveTempName();
bool IsSaveTempName(std::string_view name);
// The names of the earlier scheme, "." + target name + "." + eight lower-case
// letters or digits + ".tmp", counted only for the target being saved.
bool IsEarlierSaveTempName(std::string_view name, std::string_view targetName);

}  // namespace orv
