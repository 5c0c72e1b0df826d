#include "editor/rules/PageOrder.h"

#include "model/Cp1251.h"

namespace orv::rules {
namespace {

constexpr PageInfo kPages[kPageCount] = {
    {PageId::Common, "Tab_Common", "Общие"},   {PageId::Mode, "Tab_Mode", "Режимы"},
    {PageId::Indic, "Tab_Indic", "Индикация"}, {PageId::Shleifs, "Tab_Shleifs", "Шлейфы"},
    {PageId::Rele, "Tab_Rele", "Реле"},        {PageId::Keys, "Tab_Keys", "Ключи"},
    {PageId::SMS, "Tab_SMS", "SMS"},           {PageId::SMSK, "Tab_SMSK", "SMS-К"},
    {PageId::GSM, "Tab_GSM", "GSM-дозвон"},    {PageId::PK4, "Tab_PK4", "IP/UDP"},
    {PageId::GPRS, "Tab_GPRS", "GPRS"},        {PageId::LAN, "Tab_LAN", "LAN"},
};

}  // namespace

const PageInfo& InfoOf(PageId page) { return kPages[static_cast<int>(page)]; }

std::string PageCaption(PageId page) { return Utf8ToCp1251(InfoOf(page).CaptionUtf8); }

}  // namespace orv::rules
