/*
 * Joins each page's own rule list with the sub-checks of its fields. FailingSubChecksOfAllPages
 * walks the pages in kCheckOrder and runs the field list first, then the page's own list. It
 * collects every failure without stopping at the first one.
 */
#include "editor/rules/AllRules.h"

#include "editor/rules/CommonRules.h"
#include "editor/rules/FieldRules.h"
#include "editor/rules/GPRSRules.h"
#include "editor/rules/IndicRules.h"
#include "editor/rules/LANRules.h"
#include "editor/rules/ModeRules.h"
#include "editor/rules/ReleRules.h"
#include "editor/rules/ShleifRules.h"
#include "editor/rules/PK4Rules.h"
#include "editor/rules/KeysRules.h"
#include "editor/rules/PhoneRules.h"

#include <array>

namespace orv::rules {

namespace {

// Each page adds its rule list here; the order of checking is kCheckOrder.
const SubChecks& OwnRulesOfPage(PageId page) {
  // Returned for any page without a rule list; being static, the reference stays valid after the
  // call returns.
  static const SubChecks none;
  switch (page) {
    case PageId::Common: return CommonRules();
    case PageId::Mode: return ModeRules();
    case PageId::Shleifs: return ShleifRules();
    case PageId::Rele: return ReleRules();
    case PageId::Indic: return IndicRules();
    case PageId::PK4: return PK4Rules();
    case PageId::GPRS: return GPRSRules();
    case PageId::LAN: return LANRules();
    case PageId::Keys: return KeysRules();
    case PageId::SMS: return SmsRules();
    case PageId::SMSK: return SmskRules();
    case PageId::GSM: return GsmRules();
    default: return none;
  }
}

}  // namespace

const SubChecks& RulesOfPage(PageId page) { return OwnRulesOfPage(page); }

// The order of this array decides the order of checking: field rules first, so their failures come
// before the page's own.
std::array<const SubChecks*, 2> ChecksOfPage(PageId page) { return {&FieldRuleChecks(page), &RulesOfPage(page)}; }

std::vector<Failure> FailingSubChecksOfAllPages(const T_Command_DEVICE& device) {
  std::vector<Failure> all;
  for (PageId page : kCheckOrder) {
    for (const SubChecks* list : ChecksOfPage(page)) {
      std::vector<Failure> failures = FailingSubChecks(*list, device);
      // Failures are moved onto the end. The result keeps the page order, and within a page the
      // field failures come before the page's own.
      all.insert(all.end(), std::make_move_iterator(failures.begin()), std::make_move_iterator(failures.end()));
    }
  }
  return all;
}

}  // namespace orv::rules
