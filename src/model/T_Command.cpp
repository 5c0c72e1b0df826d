/*
 * Holds one element's values. The constructor and ResetToTableDefaults take both numbers from the
 * element's command table row, the slot setters write only slots 1 and 2, and the two helpers at
 * the end copy a whole element at once, either copying or taking over its texts.
 */
#include "model/T_Command.h"

#include <utility>

#include "model/CommandTable.h"

namespace orv {

// The row is kept in one byte. Both numbers start at the row's defaults; the texts and the list
// start empty, and the list count starts at 0.
T_Command::T_Command(int row, int elementIndex)
    : commandIndex_(static_cast<std::uint8_t>(row)),
      elementIndex_(elementIndex),
      number1_(CommandAt(row).Default1),
      number2_(CommandAt(row).Default2) {}

// Only the values go back to defaults; the row, the element number and the list count stay as they
// were.
void T_Command::ResetToTableDefaults() {
  const CommandRow& r = CommandAt(commandIndex_);
  number1_ = r.Default1;
  number2_ = r.Default2;
  text1_.clear();
  text2_.clear();
  list_.fill(0);
}

// Slots other than 1 and 2 change nothing, matching Number reading 0 for them.
void T_Command::SetNumber(int slot, std::int32_t value) {
  if (slot == 1)
    number1_ = value;
  else if (slot == 2)
    number2_ = value;
}

// A static empty string lets Text return a reference for a bad slot.
const std::string& T_Command::EmptyText() {
  static const std::string empty;
  return empty;
}

void T_Command::SetText(int slot, std::string value) {
  if (slot == 1)
    text1_ = std::move(value);
  else if (slot == 2)
    text2_ = std::move(value);
}

// Any slot other than 2, including invalid ones, yields text1_.
std::string& T_Command::TextRef(int slot) { return slot == 2 ? text2_ : text1_; }

// Positions 1..5 map to list_[0..4].
void T_Command::SetListAt(int pos, std::int32_t value) {
  if (pos >= 1 && pos <= 5) list_[pos - 1] = value;
}

// Plain assignment: the row and the element number are copied along with the values.
void CopyElement(T_Command& target, const T_Command& source) { target = source; }

void TakeElement(T_Command& target, T_Command& source) {
  target.commandIndex_ = source.commandIndex_;
  target.elementIndex_ = source.elementIndex_;
  target.number1_ = source.number1_;
  target.number2_ = source.number2_;
  // A move hands a long text's buffer over and gives the target's own buffer
  // back to the source, as a swap would, without swap's out-of-line call.
  target.text1_ = std::move(source.text1_);
  target.text2_ = std::move(source.text2_);
  target.listCount_ = source.listCount_;
  target.list_ = source.list_;
}

}  // namespace orv
