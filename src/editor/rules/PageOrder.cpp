/*
 * Maps each editable PageId to its tab's name and caption by indexing the window's tab list.
 */
#include "editor/rules/PageOrder.h"

#include "editor/rules/MainTabs.h"
#include "model/Cp1251.h"

namespace orv::rules {
namespace {

// The editable pages are the first tabs of the window, in PageId order.
constexpr PageInfo Entry(PageId id) {
  const TabRow& tab = kTabs[static_cast<int>(id)];
  return {id, tab.name, tab.caption};
}

constexpr PageInfo kPages[kPageCount] = {
    Entry(PageId::Common), Entry(PageId::Mode), Entry(PageId::Indic), Entry(PageId::Shleifs),
    Entry(PageId::Rele),   Entry(PageId::Keys), Entry(PageId::SMS),   Entry(PageId::SMSK),
    Entry(PageId::GSM),    Entry(PageId::PK4),  Entry(PageId::GPRS),  Entry(PageId::LAN),
};
// Fails the build if the tabs are reordered so that the editable block no longer starts at
// Tab_Common, ends at Tab_LAN and is followed by Tab_485.
static_assert(kPages[0].ObjectName == "Tab_Common" && kPages[kPageCount - 1].ObjectName == "Tab_LAN" &&
              std::string_view(kTabs[kPageCount].name) == "Tab_485");

}  // namespace

const PageInfo& InfoOf(PageId page) { return kPages[static_cast<int>(page)]; }

// Converts the UTF-8 caption to cp1251 anew on every call.
std::string PageCaption(PageId page) { return Utf8ToCp1251(InfoOf(page).CaptionUtf8); }

}  // namespace orv::rules
