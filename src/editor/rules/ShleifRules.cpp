/*
 * Builds the loops page's sub-check list once and keeps it for the run. Each loop gets three rows
 * in turn, numbered 1 to 3 and pointing at that loop's grid row, and one row numbered 4 for the
 * exit delay ends the list. Row 1 checks a delay type's alarm delay and offers the table default.
 * Rows 2 and 3 check a control loop against other control loops and against arming keys, and they
 * only offer a fix. Each helper test passes for loops whose type it does not concern.
 */
#include "editor/rules/ShleifRules.h"

#include "model/Cp1251.h"
#include "model/OptionCatalogues.h"

namespace orv::rules {
namespace {

bool DelayPasses(const T_Command_DEVICE& d, int loop) {
  if (!IsDelayLoopType(d.Get_lm1(loop))) return true;
  const std::int32_t delay = d.Get_lm2(loop);
  // The lower bound is one above the table minimum, so a delay type may not have the minimum. If
  // the table gave 0..255, delays 1..255 pass and 0 fails, which matches RangeText(CMD_lm, 2, 1)
  // in the advice.
  return delay >= T_Command_DEVICE::Limit_lm2(0) + 1 && delay <= T_Command_DEVICE::Limit_lm2(2);
}

bool SingleControlLoop(const T_Command_DEVICE& d, int loop) {
  if (!IsControlLoopType(d.Get_lm1(loop))) return true;
  // Only later loops are compared, so of two control loops on one partition the earlier one fails
  // and the later one passes. Equal partitions of 0 also count as shared.
  for (int later = loop + 1; later <= kLoops; ++later)
    if (IsControlLoopType(d.Get_lm1(later)) && d.LoopPartition(later) == d.LoopPartition(loop)) return false;
  return true;
}

// Arming keys arm and disarm their partitions; a control loop may not share one with them.
bool NoKeyOnControlLoop(const T_Command_DEVICE& d, int loop) {
  if (!IsControlLoopType(d.Get_lm1(loop))) return true;
  const int p = d.LoopPartition(loop);
  // A loop with no partition (0 or below) cannot share one with a key.
  if (p < 1) return true;
  for (int key = 1; key <= kKeys; ++key) {
    // Key partitions use the same layout as relay partitions, with bit p standing for partition p.
    if (IsArmingKeyRight(d.KeyType(key)) && (d.KeyPartitions(key) & (1u << p))) return false;
  }
  return true;
}

SubChecks Build() {
  SubChecks checks;
  for (int loop = 1; loop <= kLoops; ++loop) {
    checks.push_back({1, PageId::Shleifs, ControlOf(PageId::Shleifs, CMD_lm, loop, RecordField::Number2), loop, 2,
                      [loop](const T_Command_DEVICE& d) { return DelayPasses(d, loop); },
                      Fixed("Недопустимая величина времени задержки сработки по шлейфу."),
                      [](const T_Command_DEVICE&) {
                        return W("Задержка сработки по шлейфу может быть задана в диапазоне ") +
                               RangeText(CMD_lm, 2, 1) + W(" секунд");
                      },
                      StoreTableDefault(CMD_lm, loop, 2)});
    checks.push_back({2,
                      PageId::Shleifs,
                      ControlOf(PageId::Shleifs, CMD_lm, loop, RecordField::Number1),
                      loop,
                      1,
                      [loop](const T_Command_DEVICE& d) { return SingleControlLoop(d, loop); },
                      Fixed("Для раздела задано больше одного управляющего шлейфа."),
                      Fixed("Измените тип шлейфа или номер закрепленного раздела"),
                      {}});
    checks.push_back({3,
                      PageId::Shleifs,
                      ControlOf(PageId::Shleifs, CMD_lm, loop, RecordField::Number1),
                      loop,
                      1,
                      [loop](const T_Command_DEVICE& d) { return NoKeyOnControlLoop(d, loop); },
                      Fixed("Для управления разделом задан ключ и управляющий шлейф."),
                      Fixed("Одновременное управление разделом при помощи шлейфа и ключа недопустимо"),
                      {}});
  }
  // The exit delay is a single value (element 0, slot 1), not a grid cell, so Row and Column are
  // -1.
  checks.push_back({4, PageId::Shleifs, ControlOf(PageId::Shleifs, CMD_xo, 0, RecordField::Number1), -1, -1, NumberInRange(CMD_xo, 0, 1),
                    Fixed("Недопустимая величина времени на выход."),
                    [](const T_Command_DEVICE&) {
                      return W("Время на выход может быть задано в диапазоне ") + RangeText(CMD_xo, 1) + W(" секунд");
                    },
                    StoreTableDefault(CMD_xo, 0, 1)});
  return checks;
}

}  // namespace

const SubChecks& ShleifRules() {
  static const SubChecks& checks = *new SubChecks(Build());  // kept for the run, never freed
  return checks;
}

}  // namespace orv::rules
