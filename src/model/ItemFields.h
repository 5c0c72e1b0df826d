#pragma once
// The names of every item's values in the JSON form, by meaning ("type" and
// "phone" of an SMS phone, "address" and "port" of a server), one entry per
// value of the element record that the item uses, for every row of the
// command table, also the items no page shows. The JSON writer and reader,
// the schema and diff's JSON output take the names, the forms and the bounds
// from here.

#include <cstdint>
#include <string_view>

namespace orv {

enum class FieldForm : std::uint8_t {
  Number,      // Number1 or Number2: a whole number within Min..Max
  Text,        // Text1 or Text2 as stored
  DottedText,  // a stored text with "," where the window shows "." (addresses, names, logins)
  Phone,       // a phone number or request code: digits, "#", "*", "+"
  KeyType,     // ua: the mark at the start of Text1 as a number (0 none, 1 "!", 2 "*")
  KeyName,     // ua: Text1 after its mark
  KeyCode,     // ua Text2: twelve characters 0-9, A-F or "*" in the window's order, or empty
  List,        // List: the filled positions in order, each within Min..Max, no value twice
};

struct ItemField {
  std::string_view Name;
  std::uint8_t Slot;  // 1 or 2: Number1/Text1 or Number2/Text2 (a list is slot 1)
  FieldForm Form;
  std::int32_t Min, Max;  // a number's bounds; a list's entries' bounds
  std::string_view Description;
};

struct ItemFields {
  std::string_view Element;  // what one element of the item is ("phone", "key"); empty for a single item
  std::uint8_t Count;
  ItemField Fields[3];
};

// The fields of a command table row; rows without a code and `fe` have none.
const ItemFields& FieldsOf(int row);

// The index of `name` among the fields of `row`, or -1.
int FieldIndex(int row, std::string_view name);

// The field that holds value `slot` (1 or 2) of `row`, or nullptr; for a
// key's Text1 the name (its mark is the "type" field).
const ItemField* FieldOfSlot(int row, int slot);

// Items whose first value is a number beside a text (sn, dn, cb): config.ini
// writes the number only with a non-empty text, so an empty text keeps only 0.
bool NumberOnlyWithText(int row);
// Items whose text is dropped when the number is 0 (dn: a dial phone not
// used keeps no number).
bool ZeroNumberDropsText(int row);

// A list holds at most five values.
inline constexpr int kListPositions = 5;

}  // namespace orv
