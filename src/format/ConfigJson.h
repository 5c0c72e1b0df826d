#pragma once
// A whole configuration as a JSON document and back. Items are keyed by
// their command code in table order; an item with several elements holds
// them keyed by element number; an element holds the fields of the element
// record that its item uses (Number1, Number2, Text1, Text2, List, ListCount).
// Texts are UTF-8; the one byte code page 1251 leaves unassigned (0x98)
// becomes U+0098 and back, so every text survives.

#include <string>
#include <string_view>

#include "model/T_Command_DEVICE.h"

namespace orv {

// The document of the whole configuration, indented, with a final line end.
std::string ConfigurationJson(const T_Command_DEVICE& device);

// Reads a document into `device`, which starts from its factory values
// (items, elements and fields the document leaves out keep them). False, with
// a one-line reason naming the item and field, when the document is not
// valid JSON, has a name or value of the wrong kind, an element number out
// of range, or a value that config.ini cannot hold as it is (it would read
// back differently).
bool ReadConfigurationJson(std::string_view json, T_Command_DEVICE& device, std::string& error);

}  // namespace orv
