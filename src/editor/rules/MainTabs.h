#pragma once
// The tabs of the main window's page control (PagesParam) in tab order: the
// twelve editable pages first, in PageId order, then the three others. The
// one place of the tabs' names and captions: the window builds its tabs from
// it, the page table of PageOrder.h (which orvcfg-cli names pages by) takes
// the editable pages' entries from it, and the start-up baseline in bench/
// shows the same tab bar. No Qt in it.

namespace orv::rules {

struct TabRow {
  const char* name;     // the tab's objectName
  const char* caption;  // UTF-8
  int hint;             // the hint's number; 0: none
};

inline constexpr TabRow kTabs[] = {
    {"Tab_Common", "Общие", 100}, {"Tab_Mode", "Режимы", 200}, {"Tab_Indic", "Индикация", 300},
    {"Tab_Shleifs", "Шлейфы", 0}, {"Tab_Rele", "Реле", 0},     {"Tab_Keys", "Ключи", 0},
    {"Tab_SMS", "SMS", 0},        {"Tab_SMSK", "SMS-К", 0},    {"Tab_GSM", "GSM-дозвон", 0},
    {"Tab_PK4", "IP/UDP", 1100},  {"Tab_GPRS", "GPRS", 1200},  {"Tab_LAN", "LAN", 1300},
    {"Tab_485", "Расширения", 0}, {"TabDebug", "Текст", 0},    {"Tab_Parts", "Разделы", 0},
};

// Tab_485 and Tab_Parts stay hidden; TabDebug is shown only with "-debug".
inline constexpr const char* kHiddenTabs[] = {"Tab_485", "Tab_Parts", "TabDebug"};

}  // namespace orv::rules
