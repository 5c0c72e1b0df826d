#pragma once
// One element of one configuration item: the values a line of config.ini holds.

#include <array>
#include <cstdint>
#include <string>

namespace orv {

class T_Command {
 public:
  T_Command() = default;  // the reader's scratch element: row 0, element -1
  T_Command(int row, int elementIndex);

  void ResetToTableDefaults();

  int CommandIndex() const { return commandIndex_; }
  void SetCommandIndex(int row) { commandIndex_ = static_cast<std::uint8_t>(row); }
  int ElementIndex() const { return elementIndex_; }
  void SetElementIndex(int n) { elementIndex_ = n; }
  int ListCount() const { return listCount_; }
  void SetListCount(int n) { listCount_ = static_cast<std::uint8_t>(n); }

  // Slots 1 and 2; other slots read 0 / empty and ignore writes. The
  // readers are inline: the writer calls them for every line.
  std::int32_t Number(int slot) const { return slot == 1 ? number1_ : slot == 2 ? number2_ : 0; }
  void SetNumber(int slot, std::int32_t value);
  const std::string& Text(int slot) const { return slot == 1 ? text1_ : slot == 2 ? text2_ : EmptyText(); }
  void SetText(int slot, std::string value);
  std::string& TextRef(int slot);  // slot 1 or 2 only

  // List positions 1..5; other positions read 0 and ignore writes.
  std::int32_t ListAt(int pos) const { return (pos >= 1 && pos <= 5) ? list_[pos - 1] : 0; }
  void SetListAt(int pos, std::int32_t value);
  void ClearList() { list_.fill(0); }

  bool operator==(const T_Command&) const = default;

  friend void TakeElement(T_Command& target, T_Command& source);

 private:
  static const std::string& EmptyText();

  std::uint8_t commandIndex_ = 0;
  std::int32_t elementIndex_ = -1;
  std::int32_t number1_ = 0;
  std::int32_t number2_ = 0;
  std::string text1_;
  std::string text2_;
  std::uint8_t listCount_ = 0;
  std::array<std::int32_t, 5> list_{};
};

void CopyElement(T_Command& target, const T_Command& source);
// Like CopyElement, but takes the texts over instead of copying them; the
// source's texts are left empty, holding the target's old buffers when those
// were allocated (the reader resets its scratch element before every use, so
// nothing is allocated per line).
void TakeElement(T_Command& target, T_Command& source);

}  // namespace orv
