#pragma once
// The rules of the table of fields as sub-checks: a value longer than its
// field's limit, a character its field's key-press filter does not admit, a
// list position out of its field's range. A value breaking them cannot have
// been typed in the window; it came from a file, `set` or `import`, and is
// reported, never cut or cleaned. A page's check (ChecksOfPage, AllRules.h)
// runs the sub-checks of its fields before its own, so the window's
// validation protocol, orvcfg-cli check and set report them alike.

#include <string>
#include <vector>

#include "editor/rules/FieldTable.h"
#include "editor/rules/SubCheck.h"

namespace orv::rules {

// The field-rule sub-checks of one page, one per field it shows; a failure
// names the first element of the field that breaks the rules.
const SubChecks& FieldRuleChecks(PageId page);

// Every field-rule finding of the configuration, page by page in the order of Check_All.
std::vector<Failure> FieldRuleFindings(const T_Command_DEVICE& device);

// The value a field holds for `element`, as stored (cp1251); lists give "".
std::string FieldValue(const T_Command_DEVICE& device, const Field& field, int element);

// Whether the text passes the field's length limit and filter.
bool TextFitsField(const Field& field, const std::string& cp1251);

}  // namespace orv::rules
