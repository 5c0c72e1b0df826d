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

// A page's fields are checked against their table rules first, then the page's own rules run.
const SubChecks& RulesOfPage(PageId page) {
  static const auto& all = *new std::array<SubChecks, kPageCount>([] {  // kept for the run, never freed
    std::array<SubChecks, kPageCount> a;
    for (int p = 0; p < kPageCount; ++p) {
      const auto id = static_cast<PageId>(p);
      a[p] = FieldRuleChecks(id);
      const SubChecks& own = OwnRulesOfPage(id);
      a[p].insert(a[p].end(), own.begin(), own.end());
    }
    return a;
  }());
  return all[static_cast<int>(page)];
}

std::vector<Failure> FailingSubChecksOfAllPages(const T_Command_DEVICE& device) {
  std::vector<Failure> all;
  for (PageId page : kCheckOrder) {
    std::vector<Failure> failures = FailingSubChecks(RulesOfPage(page), device);
    all.insert(all.end(), std::make_move_iterator(failures.begin()), std::make_move_iterator(failures.end()));
  }
  return all;
}

}  // namespace orv::rules
