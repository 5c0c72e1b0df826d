/*
 * Builds, once per process on the first PK4Rules call, the nine checks of the IP/UDP page. Checks
 * 1..4 are numeric ranges made by Timing from the gd and gt records, each with a range message and
 * a table-default setter. Checks 5..9 are made by HexItem and test the device identifier (12
 * digits) and the four encryption key parts (16 digits each, elements 1..4 of gk). The hex checks
 * have no setter, so a wrong value must be retyped.
 */
#include "editor/rules/PK4Rules.h"

#include <string>

#include "model/Cp1251.h"

namespace orv::rules {
namespace {

const char* const kKeyRecommendation =
    "Каждая часть ключа шифрации должна состоять из 16 шестнадцатеричных цифр (0..9, A..F)";

// Slot picks the record field: 2 targets Number2 and anything else Number1, while the range, the
// range text and the default use the slot as given.
SubCheck Timing(int number, int row, int slot, const char* message, const char* before,
                const char* after) {
  return {number,
          PageId::PK4,
          ControlOf(PageId::PK4, row, 0, slot == 2 ? RecordField::Number2 : RecordField::Number1),
          -1,
          -1,
          NumberInRange(row, 0, slot),
          Fixed(message),
          [=](const T_Command_DEVICE&) { return W(before) + RangeText(row, slot) + W(after); },
          StoreTableDefault(row, 0, slot)};
}

// Empty, or exactly `digits` hexadecimal digits: the stored forms of the
// identifier and the key parts. Anything else (a hand-edited file) would reach
// the device as it stands.
bool HexOfLength(const std::string& text, std::size_t digits) {
  // An empty value passes before the length test, so a blank identifier or key part is never
  // reported.
  if (text.empty()) return true;
  if (text.size() != digits) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The getter is copied into the rule's lambda, so each check reads its value afresh whenever it
// runs.
SubCheck HexItem(int number, int row, int element, std::function<std::string(const T_Command_DEVICE&)> item,
                 std::size_t digits, const char* message, const char* recommendation) {
  // The control is the Text1 field of the given element, so each key part points at its own edit.
  return {number,
          PageId::PK4,
          ControlOf(PageId::PK4, row, element, RecordField::Text1),
          -1,
          -1,
          [=](const T_Command_DEVICE& d) { return HexOfLength(item(d), digits); },
          Fixed(message),
          Fixed(recommendation),
          {}};
}

SubChecks Build() {
  // The same lead-in serves both duty periods; check 4 has an empty unit because it counts
  // unanswered messages.
  const char* period = "Период отправки сообщений может быть задан в диапазоне ";
  return {
      Timing(1, CMD_gd, 1,
             "Недопустимая величина периода отправки сообщений дежурного режим первого типа (без подтверждения "
             "пульта).",
             period, " секунд"),
      Timing(2, CMD_gd, 2,
             "Недопустимая величина периода отправки сообщений дежурного режим второго типа (с подтверждением от "
             "пульта).",
             period, " секунд"),
      Timing(3, CMD_gt, 1, "Недопустимая величина времени ожидания ответа на переданное сообщение.",
             "Время ожидания может быть задано в диапазоне ", " секунд"),
      Timing(4, CMD_gt, 2,
             "Недопустимая величина числа неответов на переданное сообщение, после которого происходит снижение "
             "темпа повторов сообщения.",
             "Допустимое число неответов может быть задано в диапазоне ", ""),
      HexItem(
          5, CMD_gi, 0, [](const T_Command_DEVICE& d) { return d.Get_gi(); }, 12,
          "Недопустимое значение идентификатора прибора.",
          "Идентификатор должен состоять из 12 шестнадцатеричных цифр (0..9, A..F)"),
      HexItem(
          6, CMD_gk, 1, [](const T_Command_DEVICE& d) { return d.Get_gk(1); }, 16,
          "Недопустимое значение первой части ключа шифрации.", kKeyRecommendation),
      HexItem(
          7, CMD_gk, 2, [](const T_Command_DEVICE& d) { return d.Get_gk(2); }, 16,
          "Недопустимое значение второй части ключа шифрации.", kKeyRecommendation),
      HexItem(
          8, CMD_gk, 3, [](const T_Command_DEVICE& d) { return d.Get_gk(3); }, 16,
          "Недопустимое значение третьей части ключа шифрации.", kKeyRecommendation),
      HexItem(
          9, CMD_gk, 4, [](const T_Command_DEVICE& d) { return d.Get_gk(4); }, 16,
          "Недопустимое значение четвертой части ключа шифрации.", kKeyRecommendation),
  };
}

}  // namespace

const SubChecks& PK4Rules() {
  static const SubChecks& checks = *new SubChecks(Build());  // kept for the run, never freed
  return checks;
}

}  // namespace orv::rules
