#pragma once
// The rules of the phone pages "SMS", "SMS-К" and "GSM-дозвон": a phone in
// use needs a number; and when any phone is dialled by voice alone (modes 5,
// 6, 7), the phones together cover arming, disarming, duty messages and alarms.

#include "editor/rules/SubCheck.h"

namespace orv::rules {

// The full-set rule of the dialled phones (passes when no phone uses 5, 6 or 7).
bool GsmFullSet(const T_Command_DEVICE& device);

const SubChecks& SmsRules();   // SG_SMS, row of the phone, column 1
const SubChecks& SmskRules();  // SG_SMSK, row of the phone, column 1
const SubChecks& GsmRules();   // SG_GSM: the phones, then the full-set rule (row 1, column 2)

}  // namespace orv::rules
