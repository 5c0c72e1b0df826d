#pragma once
// The editable pages of the main window and the three orders in which the
// window loads, stores and checks them. The GUI and orvcfg-cli both follow
// these orders, so a page joins the cycle by its place here.

#include <array>
#include <string>
#include <string_view>

namespace orv::rules {

enum class PageId { Common, Mode, Indic, Shleifs, Rele, Keys, SMS, SMSK, GSM, PK4, GPRS, LAN };
inline constexpr int kPageCount = 12;

struct PageInfo {
  PageId Id;
  std::string_view ObjectName;   // the tab's objectName
  std::string_view CaptionUtf8;  // the tab's caption
};

const PageInfo& InfoOf(PageId page);
std::string PageCaption(PageId page);  // cp1251

using P = PageId;
// Redraw_All: configuration to controls.
inline constexpr std::array<PageId, kPageCount> kRedrawOrder = {
    P::Common, P::Mode, P::Indic, P::Shleifs, P::Rele, P::Keys, P::SMS, P::SMSK, P::GSM, P::PK4, P::GPRS, P::LAN};
// UnLoad_All: controls to configuration.
inline constexpr std::array<PageId, kPageCount> kUnLoadOrder = {
    P::Mode, P::Indic, P::Shleifs, P::Rele, P::Keys, P::SMS, P::SMSK, P::GSM, P::PK4, P::GPRS, P::Common, P::LAN};
// Check_All: the Common page is checked last.
inline constexpr std::array<PageId, kPageCount> kCheckOrder = {
    P::Mode, P::Indic, P::Shleifs, P::Rele, P::Keys, P::SMS, P::SMSK, P::GSM, P::PK4, P::GPRS, P::LAN, P::Common};

}  // namespace orv::rules
