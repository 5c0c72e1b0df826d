/*
 * Builds the sub-check lists of the SMS, SMS-key and GSM pages. Each list is made on its first
 * call and kept in a function-local static. PhonesNeedNumbers gives one row per phone, 1 to
 * kPhones. Each row passes when the phone is not in use or its number is non-empty, and each page
 * supplies both tests as plain function pointers. The GSM list adds one more row that runs
 * GsmFullSet over every phone's dial type through AnyPhoneDials.
 */
#include "editor/rules/PhoneRules.h"

#include <functional>

#include "model/OptionCatalogues.h"

namespace orv::rules {
namespace {

constexpr const char* kNoNumber = "Не заданы номера для задействованных телефонов.";
constexpr const char* kNoNumberFix = "Необходимо задать номера для используемых телефонов";

using InUse = bool (*)(const T_Command_DEVICE&, int phone);
using Number = std::string (*)(const T_Command_DEVICE&, int phone);

// `item`: the phones' item, whose second value is the number.
SubChecks PhonesNeedNumbers(PageId page, int item, InUse inUse, Number number) {
  // One pair of texts for the nine rows: copies of it allocate nothing.
  const DeviceText message = Fixed(kNoNumber), advice = Fixed(kNoNumberFix);
  // Row i is numbered i and points at grid row i, column 1. No row offers a default, so the
  // operator can only go and fix it.
  SubChecks checks;
  // The lambda captures inUse, number and phone by value, so each row keeps its own phone after
  // the loop has ended.
  for (int phone = 1; phone <= kPhones; ++phone)
    checks.push_back({phone,
                      page,
                      ControlOf(page, item, phone, RecordField::Text2),
                      phone,
                      1,
                      [=](const T_Command_DEVICE& d) { return !inUse(d, phone) || !number(d, phone).empty(); },
                      message,
                      advice,
                      {}});
  return checks;
}

// Returns true at the first phone whose dial type (Get_dn1) is in the group, and false when no
// phone's type is.
bool AnyPhoneDials(const T_Command_DEVICE& d, bool (*inGroup)(std::int32_t)) {
  for (int phone = 1; phone <= kPhones; ++phone)
    if (inGroup(d.Get_dn1(phone))) return true;
  return false;
}

}  // namespace

bool GsmFullSet(const T_Command_DEVICE& d) {
  // When no phone has a voice-only type, the rule passes at once. Otherwise each of the four
  // groups must be met by some phone, and one phone may meet several groups.
  if (!AnyPhoneDials(d, IsDialTypeWithoutAlarms)) return true;
  return AnyPhoneDials(d, IsArmingDialType) && AnyPhoneDials(d, IsDisarmingDialType) &&
         AnyPhoneDials(d, IsDutyDialType) && AnyPhoneDials(d, IsAlarmDialType);
}

const SubChecks& SmsRules() {
  static const SubChecks& checks = *new SubChecks(PhonesNeedNumbers(  // kept for the run, never freed
      PageId::SMS, CMD_sn, [](const T_Command_DEVICE& d, int p) { return IsUsedPhoneType(d.Get_sn1(p)); },
      [](const T_Command_DEVICE& d, int p) { return d.Get_sn2(p); }));
  return checks;
}

const SubChecks& SmskRules() {
  // A key-SMS phone counts as in use when any bit of its SmsKeySet is set, not by its type as on
  // the other two pages.
  static const SubChecks& checks = *new SubChecks(PhonesNeedNumbers(  // kept for the run, never freed
      PageId::SMSK, CMD_su, [](const T_Command_DEVICE& d, int p) { return d.SmsKeySet(p).any(); },
      [](const T_Command_DEVICE& d, int p) { return d.Get_su2(p); }));
  return checks;
}

const SubChecks& GsmRules() {
  static const SubChecks& checks = *new SubChecks([] {  // kept for the run, never freed
    SubChecks list = PhonesNeedNumbers(
        PageId::GSM, CMD_dn, [](const T_Command_DEVICE& d, int p) { return IsUsedPhoneType(d.Get_dn1(p)); },
        [](const T_Command_DEVICE& d, int p) { return d.Get_dn2(p); });
    // It is numbered kPhones + 1 so it follows the phone rows. It points at row 1, column 2,
    // because the rule names no single failing phone.
    list.push_back({kPhones + 1,
                    PageId::GSM,
                    ControlOf(PageId::GSM, CMD_dn, 1, RecordField::Number1),
                    1,
                    2,
                    GsmFullSet,
                    Fixed("Не задан полный набор телефонов для передачи сообщений дозвоном без соединения (ГОЛОС)."),
                    Fixed("Необходимо задать не менее одного телефона для каждого основного типа сообщений "
                          "(Взятия, Снятия, Дежурные режимы, Тревоги)"),
                    {}});
    return list;
  }());
  return checks;
}

}  // namespace orv::rules
