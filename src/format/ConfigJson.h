#pragma once
// A whole configuration as a JSON document and back. Items are keyed by
// their command code in table order; an item with several elements holds
// them keyed by element number; an element holds its values under the names
// of the item fields table (model/ItemFields.h): "type" and "phone" of an SMS
// phone, "address" and "port" of a server. Addresses, host names, access
// points, logins and the community are in the form the window shows, with
// "." where config.ini stores ","; a key's code is in the window's order.
// Texts are UTF-8; the one byte code page 1251 leaves unassigned (0x98)
// becomes U+0098 and back, so every text survives.

#include <string>
#include <string_view>
#include <vector>

#include "format/JsonWriter.h"
#include "model/T_Command_DEVICE.h"

namespace orv {

inline constexpr std::string_view kJsonFormatName = "orvcfg-configuration";
inline constexpr int kJsonFormatVersion = 2;

// The document of the whole configuration, indented, with a final line end.
std::string ConfigurationJson(const T_Command_DEVICE& device);

// One element (`position` counted from 0) as the document holds it: an
// object of its fields.
void WriteElementJson(JsonWriter& out, const T_Command_DEVICE& device, int row, int position);

// The names of the fields of one element whose values differ between `a`
// and `b`, in the element's order.
std::vector<std::string_view> ChangedFields(const T_Command_DEVICE& a, const T_Command_DEVICE& b, int row,
                                            int position);

// Reads a document into `device`, which starts from its factory values
// (items, elements and fields the document leaves out keep them). False,
// with a one-line reason that names the JSON path (items.sn.3.phone), the
// line and column and what is wrong, when the document is not strict JSON,
// has a name twice in one object, a name or value of the wrong kind, a value
// beyond its field's rules (a number out of its bounds, a partition beyond 4,
// a phone with a letter), or a value that config.ini cannot hold as it is
// (it would read back differently). On success `bytes`, when given, receives
// the configuration as config.ini bytes.
bool ReadConfigurationJson(std::string_view json, T_Command_DEVICE& device, std::string& error,
                           std::string* bytes = nullptr);

}  // namespace orv
