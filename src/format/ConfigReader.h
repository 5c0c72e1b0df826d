#pragma once
// The reader of config.ini. It never fails and never stops early: words that
// are not commands, malformed values and out-of-range element numbers are
// passed over; numbers out of bounds take the table default.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format/TLexPipe.h"
#include "model/T_Command_DEVICE.h"

namespace orv {

// Reads the lexer's whole text into the device. The caller resets the device first.
void ReadConfiguration(T_Command& scratch, TLexPipe& lexer, T_Command_DEVICE& device);

// The row whose code begins the word (case-insensitive) with nothing or a digit after it; 0 when none.
int FindCommand(std::string_view word);

// The element number after the code, or -1 when missing, malformed or out of range.
int ParseElementNumber(std::string_view word, int row);

// Applies the range rules to the scratch element and copies it into the device.
void CommitElement(T_Command& scratch, T_Command_DEVICE& device);

// One element that ReadOverConfiguration stored.
struct StoredElement {
  int Row;
  int ElementNumber;
  // A value out of the row's bounds that the range rule replaced by the
  // default, per slot (1, 2), with the value as read.
  bool Replaced[2] = {false, false};
  std::int32_t ReadValue[2] = {0, 0};
};

// Reads a text over the device as it stands, as lines added at the end of
// its file would be read: nothing is reset and the version text changes only
// when the text sets it. Returns every element stored, in order. When
// passedOver is given, it is set when any word or sign of the text was passed
// over (not a command, a malformed value, the rest after a value's end).
std::vector<StoredElement> ReadOverConfiguration(T_Command_DEVICE& device, std::string_view text,
                                                 bool* passedOver = nullptr);

// The text with CR LF line ends: a lone CR or a lone LF (as an editor of
// another system may leave them) becomes CR LF, so every line reads as the
// same line with CR LF. A text whose line ends are all CR LF already is
// returned as it is, without a copy; otherwise the copy is made in storage.
std::string_view WithCrLfLineEnds(std::string_view text, std::string& storage);

// Resets the device to its factory values and reads the text into it, its
// line ends taken as WithCrLfLineEnds gives them.
void LoadConfigurationText(T_Command_DEVICE& device, std::string_view text);
// The same with a lexer and working element of the caller's (the window
// keeps one of each for the run); the lexer holds no text afterwards.
void LoadConfigurationText(T_Command_DEVICE& device, std::string_view text, TLexPipe& lexer, T_Command& scratch);

}  // namespace orv
