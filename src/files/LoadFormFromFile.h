#pragma once
// The loading step shared by start-up and every opening: the text read from
// a file goes into a configuration, and the edited configuration's file key
// is filled from the key the file was deciphered with.

#include <string>
#include <string_view>

namespace orv {

class T_Command_DEVICE;

// Resets `target`, reads `text` (cp1251) into it, then applies KeyFixUp to
// `edited` (which may be the same object).
void LoadTextIntoConfiguration(T_Command_DEVICE& target, T_Command_DEVICE& edited, std::string_view text,
                               const std::string& key);

// An empty file key (first value of ks) takes the old key (second value) or
// else `key`; then an empty old key takes `key` when one is given.
void KeyFixUp(T_Command_DEVICE& edited, const std::string& key);

}  // namespace orv
