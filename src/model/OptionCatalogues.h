#pragma once
// Constant option catalogues: a stored code and a name|description text per
// row, in drop-down list order. Texts are cp1251.

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

struct CatalogueRow {
  std::int32_t Code;
  std::string Text;       // name|description (CR between description lines)
  std::string ShortName;  // key rights only: the report's short name
  std::int32_t Mode;      // dial types only: the dial mode of the row
};

const std::vector<CatalogueRow>& LoopTypes();
const std::vector<CatalogueRow>& RelayModes();
const std::vector<CatalogueRow>& KeyRights();
const std::vector<CatalogueRow>& SmsPhoneTypes();
const std::vector<CatalogueRow>& DialModes();
const std::vector<CatalogueRow>& DialTypes();
const std::vector<CatalogueRow>& CsdProtocols();

// Text lookups give an empty text for an unknown code; position lookups give
// the stated value outside the catalogue.
const std::string& LoopTypeText(std::int32_t code);
std::int32_t LoopTypeAt(int position);  // 0 outside
const std::string& RelayModeText(std::int32_t code);
std::int32_t RelayModeAt(int position);  // 255 outside
const std::string& KeyRightText(std::int32_t code);
const std::string& KeyRightShortName(std::int32_t code);
std::int32_t KeyRightAt(int position);  // 255 outside
const std::string& SmsPhoneTypeText(std::int32_t code);
std::int32_t SmsPhoneTypeAt(int position);  // 0 outside
const std::string& DialTypeText(std::int32_t code, std::int32_t dialMode);
std::int32_t DialTypeAt(int n, std::int32_t dialMode);  // -1 outside
const std::string& DialModeText(std::int32_t code);
std::int32_t DialModeAt(int position);  // -1 outside
const std::string& CsdProtocolText(std::int32_t code);

// Groups of codes that the page rules, the grids' colours and the report all
// test, named after what the catalogue texts say of them. Codes outside the
// catalogues belong to no group.
inline constexpr std::int32_t kLoopTypeUnused = 7;
inline constexpr std::int32_t kLoopTypePatrol = 14;
inline constexpr std::int32_t kLoopTypeControl = 15;
inline constexpr std::int32_t kRelayModeSms = 0;
inline constexpr std::int32_t kRelayModeLock = 10;

// Guard loops ("охранный ..."): types 1..6 and 16.
constexpr bool IsGuardLoopType(std::int32_t type) { return (type >= 1 && type <= 6) || type == 16; }
// Guard loops with an alarm delay: 1 and 16.
constexpr bool IsDelayLoopType(std::int32_t type) { return type == 1 || type == 16; }
// Loops on no partition: the unused loop and the patrol loop.
constexpr bool IsLoopTypeWithoutPartition(std::int32_t type) {
  return type == kLoopTypeUnused || type == kLoopTypePatrol;
}
constexpr bool IsPatrolLoopType(std::int32_t type) { return type == kLoopTypePatrol; }
// The control loop arms and disarms its partition.
constexpr bool IsControlLoopType(std::int32_t type) { return type == kLoopTypeControl; }
// Guard relay modes 1..5 ("...(охрана)"): they take a run time and a set of partitions.
constexpr bool IsTimedRelayMode(std::int32_t mode) { return mode >= 1 && mode <= 5; }
// The lock: exactly one partition, no run time.
constexpr bool IsLockRelayMode(std::int32_t mode) { return mode == kRelayModeLock; }
// Driven by SMS messages: no partition, no run time.
constexpr bool IsSmsRelayMode(std::int32_t mode) { return mode == kRelayModeSms; }

inline constexpr std::int32_t kKeyRightArmDisarm = 0;
inline constexpr std::int32_t kKeyRightDuress = 1;
inline constexpr std::int32_t kKeyRightPatrol = 2;
// Keys that arm and disarm their partitions: the plain key and the duress key.
constexpr bool IsArmingKeyRight(std::int32_t right) { return right == kKeyRightArmDisarm || right == kKeyRightDuress; }
constexpr bool IsDuressKeyRight(std::int32_t right) { return right == kKeyRightDuress; }
constexpr bool IsPatrolKeyRight(std::int32_t right) { return right == kKeyRightPatrol; }

// A phone of the SMS and the dial lists with type 0 ("НЕ ИСПОЛЬЗУЕТСЯ") is not used.
inline constexpr std::int32_t kPhoneUnused = 0;
constexpr bool IsUsedPhoneType(std::int32_t type) { return type != kPhoneUnused; }

// SMS phone types, each coloured on its own in the SMS grid.
inline constexpr std::int32_t kSmsAlarms = 1;
inline constexpr std::int32_t kSmsAlarmsAndService = 2;
inline constexpr std::int32_t kSmsAlarmsAndArming = 3;
inline constexpr std::int32_t kSmsAll = 4;
inline constexpr std::int32_t kSmsLowBalance = 8;

// Dial types by the messages they pass (the same codes in every dial mode):
// alarms (1..4: "ТРЕВОЖНЫЕ", "ТРЕВ.+...", "ВСЕ"), arming (3, 4, 5), disarming
// (3, 4, 6), service and duty messages (2, 4, 7); 5, 6 and 7 pass no alarms.
constexpr bool IsAlarmDialType(std::int32_t type) { return type >= 1 && type <= 4; }
constexpr bool IsArmingDialType(std::int32_t type) { return type == 3 || type == 4 || type == 5; }
constexpr bool IsDisarmingDialType(std::int32_t type) { return type == 3 || type == 4 || type == 6; }
constexpr bool IsDutyDialType(std::int32_t type) { return type == 2 || type == 4 || type == 7; }
constexpr bool IsDialTypeWithoutAlarms(std::int32_t type) { return type >= 5 && type <= 7; }

// The parts of a name|description text.
std::string OptionName(const std::string& text);
std::string OptionDescription(const std::string& text);

}  // namespace orv
