/*
 * Renders one device configuration as a paged printed report. ConfigReport::Draw runs a fixed
 * sequence of blocks from top to bottom and carries the y position from one block to the next.
 * PlaceBlock runs each block twice: once with drawing off to measure its height, then, after a
 * page check, with drawing on. Pair blocks run in two steps, Beside and Below, so a second table
 * too wide to fit beside the first is placed under it with its own page check. The keys are then
 * split into tables that fit the page, with runs of identical keys folded into "..." rows, and a
 * footer with the print date and a signature line closes the report; Draw returns the page count.
 */
#include "report/ConfigReport.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "editor/rules/FieldTable.h"
#include "model/CommandTable.h"
#include "model/Cp1251.h"
#include "model/OptionCatalogues.h"

namespace orv::report {
namespace {

constexpr FontStyle kRegular = FontStyle::Regular;
constexpr FontStyle kBold = FontStyle::Bold;
// Both letter cases are allowed, so hex values typed in lower case still pass
// NormalizeGroupedText.
const char kHexDigits[] = "0123456789ABCDEFabcdef";
const char kDecimalDigits[] = "0123456789";
constexpr int kSignatureRightGap = 150;  // units between the signature line and the usable width

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
std::string Num(std::int64_t value) { return std::to_string(value); }
// Address-like values are stored with "," where the operator sees ".".
std::string Dotted(const std::string& text) { return ReplaceChar(text, ',', '.'); }

// Returns a normalized copy; every caller gets the same fixed fourth argument (true) and '0' as
// the fill character.
std::string Grouped(std::string text, const char* allowed, char separator, int width, int group) {
  NormalizeGroupedText(text, allowed, separator, true, width, group, '0');
  return text;
}

// The caption of the window's field showing a value (cp1251): the report
// labels a value as its field does where the wording is the same.
std::string Label(int item, int element, rules::RecordField value) {
  // A missing field is a programming error rather than a data error, so it throws logic_error
  // instead of printing an empty caption.
  const rules::Field* field = rules::FieldOf(item, element, value);
  if (field == nullptr) throw std::logic_error("no field shows item " + std::to_string(item));
  return W(rules::Caption(*field, element));
}
// Uses the command's IndexLow as the element, which suits items shown by a single field.
std::string Label(int item, rules::RecordField value = rules::RecordField::Number1) {
  return Label(item, CommandAt(item).IndexLow, value);
}

std::string OnOff(bool on) { return on ? W("ВКЛЮЧЕНО") : W("выключено"); }

// A table of label / value rows under a title.
struct LabelTable {
  ReportTable table;
  int labelWidth;
  int valueWidth;
  FontStyle labelStyle = kRegular;
  // The label cell starts a new row (true, as Header sets on its first cell), and the value cell
  // is always bold.
  void Row(const std::string& label, const std::string& value) {
    table.Add(labelWidth, label, true, labelStyle);
    table.Add(valueWidth, value, false, kBold);
  }
};

// The title spans both columns, so its width is the sum of the label and value widths.
LabelTable MakeLabelTable(const std::string& title, int labelWidth, int valueWidth, FontStyle labelStyle = kRegular) {
  LabelTable t{{}, labelWidth, valueWidth, labelStyle};
  t.table.AddTitle(title, labelWidth + valueWidth);
  return t;
}

// Only the first cell gets true, so the whole initializer list becomes a single bold header row.
void Header(ReportTable& table, std::initializer_list<std::pair<int, std::string>> cells) {
  bool first = true;
  for (const auto& [width, text] : cells) {
    table.Add(width, text, first, kBold);
    first = false;
  }
}

}  // namespace

// An empty identifier becomes twelve '0' characters before grouping, so the header and the IP
// table never show a blank identifier.
std::string IdentifierDisplayForm(const std::string& gi) {
  return Grouped(gi.empty() ? std::string("000000000000") : gi, kHexDigits, '-', 12, 4);
}

// Rewrites gi in place. PrintJobName reads gi as stored, so it shows the grouped form only if this
// has already run on the same device.
void NormalizeIdentifierForPrint(T_Command_DEVICE& device) { device.Set_gi(IdentifierDisplayForm(device.Get_gi())); }

std::string PrintJobName(const T_Command_DEVICE& device) {
  return W("УОО ОРВЕЛА 4 IP/GPRS   (") + device.Get_oa() + " " + device.Get_gi() + ")";
}

// Keeps its own copy of the device, so later changes to the caller's object do not affect a report
// under construction.
ConfigReport::ConfigReport(const T_Command_DEVICE& device, std::string printDate)
    : device_(device), printDate_(std::move(printDate)) {}

// The block must draw exactly what it measured, because the page check uses the height from the
// first, non-drawing call. On return the canvas is left drawing, except when the block reported no
// height.
template <class BlockFn>
double ConfigReport::PlaceBlock(ReportCanvas& canvas, double y, BlockFn&& block) {
  canvas.SetDrawing(false);
  const double height = block(canvas, y);
  if (height <= 0) return y;  // nothing to place (the second table of a pair that stood beside the first)
  y = canvas.PageCheck(y, height);
  canvas.SetDrawing(true);
  block(canvas, y);
  return Gap(canvas, y, height);
}

// One step of a pair (see PairPart): columns widened for their texts can take
// the second table past the usable width; it then stands below the first,
// with its own page check. Returns the step's height (0: nothing drawn).
static double DrawPair(ReportCanvas& canvas, double y, const ReportTable& first, const ReportTable& second,
                       double secondX, bool beside) {
  // The second table is measured even in the Below step, so both steps reach the same fits
  // decision for the same canvas.
  const TableSize b = second.Size(canvas);
  const bool fits = secondX + b.width <= canvas.UsableWidth();
  if (!beside) {
    if (fits) return 0;
    second.Draw(canvas, 0, y);
    return b.height;
  }
  // In the Beside step the first table is always drawn. The second is drawn beside it only when
  // its right edge stays within UsableWidth; otherwise it waits for the Below step.
  const TableSize a = first.Draw(canvas, 0, y);
  if (!fits) return a.height;
  second.Draw(canvas, secondX, y);
  return std::max(a.height, b.height);
}

// Leaves half a line after each block and rounds the result, e.g. y 100, height 200, L 30 gives
// 315.
double ConfigReport::Gap(ReportCanvas& canvas, double y, double height) const {
  return std::round(y + height + canvas.LineHeight() / 2);
}

// The block order here is the report's page order. Each block receives the current y and must
// return its own height so the next block starts below it.
int ConfigReport::Draw(ReportTarget& target) {
  ReportCanvas canvas(target);
  // The header's bottom is one line below the top of the usable area, so the
  // whole first line lies inside it even on a device without margins.
  double y = canvas.LineHeight();
  using Block = double (ConfigReport::*)(ReportCanvas&, double) const;
  using PairBlock = double (ConfigReport::*)(ReportCanvas&, double, PairPart) const;
  // Member-function pointers let every single block share the same measure, check and draw path
  // through PlaceBlock.
  const auto single = [&](Block block) {
    y = PlaceBlock(canvas, y, [&](ReportCanvas& c, double at) { return (this->*block)(c, at); });
  };
  // Beside runs first, then Below. Below returns 0 when the second table already fit, and
  // PlaceBlock then leaves y unchanged.
  const auto pair = [&](PairBlock block) {
    for (PairPart part : {PairPart::Beside, PairPart::Below})
      y = PlaceBlock(canvas, y, [&](ReportCanvas& c, double at) { return (this->*block)(c, at, part); });
  };
  single(&ConfigReport::HeaderBlock);
  pair(&ConfigReport::DeviceBlock);
  pair(&ConfigReport::SignallingBlock);
  single(&ConfigReport::SnmpBlock);
  single(&ConfigReport::LoopsBlock);
  single(&ConfigReport::RelayBlock);
  pair(&ConfigReport::SmsBlock);
  single(&ConfigReport::DialBlock);
  pair(&ConfigReport::IpUdpBlock);
  single(&ConfigReport::GprsBlock);
  single(&ConfigReport::LanBlock);
  single(&ConfigReport::EthernetBlock);
  single(&ConfigReport::WiFiBlock);
  single(&ConfigReport::RadioBlock);
  // PlaceBlock can leave drawing off when a block reports no height, so drawing is switched back
  // on before the key tables and the footer.
  canvas.SetDrawing(true);
  y = KeyTables(canvas, y);
  Footer(canvas, y);
  return canvas.Pages();
}

// The header line has its bottom at y; y advances one line and the file key
// line has its bottom one line below that, at y + 2 L. The block's height
// counts from the header's bottom, from where the layout advances.
double ConfigReport::HeaderBlock(ReportCanvas& canvas, double y) const {
  const double L = canvas.LineHeight();
  const double C = canvas.CharWidth();
  canvas.TextOut(
      0, y, FontStyle::BoldUnderline,
      W("Конфигурация устройства:(\"") + device_.Get_oa() + "\"/" + IdentifierDisplayForm(device_.Get_gi()) + ")");
  // The file key value is printed at column 23 characters, aligned under the header text.
  canvas.TextOut(0, y + 2 * L, kRegular, Label(CMD_ks, 1, rules::RecordField::Text1) + " :");
  canvas.TextOut(23 * C, y + 2 * L, kBold, Quoted(device_.Get_ks(1)));
  return 2 * L;
}

// The device table is on the left and the SIM table is placed at 39.5 characters, just past the
// device table's 38 character columns.
double ConfigReport::DeviceBlock(ReportCanvas& canvas, double y, PairPart part) const {
  const double C = canvas.CharWidth();
  LabelTable dev = MakeLabelTable(W("Тип устройства:УОО ОРВЕЛА 4 IP/GPRS   "), 15, 23);
  dev.Row(Label(CMD_oa, rules::RecordField::Text1), Quoted(device_.Get_oa()));
  dev.Row(W("Пароль доступа"), Quoted(device_.Get_pw()));

  ReportTable sim;
  Header(sim, {{2, W("№")}, {17, W("Номер")}, {2, W("М")}, {18, W("Контроль баланса ")}});
  for (int card = 1; card <= kSims; ++card) {
    sim.Add(2, Num(card), true, kRegular);
    sim.Add(17, device_.Get_ph(card), false, kBold);
    std::string master = "-";
    // The master column is filled only when cm1 is 2. The card equal to ms shows "M", and every
    // other card shows cm2's number.
    if (device_.Get_cm1() == 2) master = card == device_.Get_ms() ? "M" : Num(device_.Get_cm2());
    sim.Add(2, master, false, kBold);
    // A non-zero cb1 means balance control is on: cb2 followed by cb1 hours in brackets. The "/ct
    // units" suffix is appended in both cases.
    std::string balance = device_.Get_cb1(card) != 0
                              ? device_.Get_cb2(card) + "(" + Num(device_.Get_cb1(card)) + W(" ч)")
                              : W("Нет контроля");
    balance += "/" + Num(device_.Get_ct(card)) + W("ед");
    sim.Add(18, balance, false, kBold);
  }
  return DrawPair(canvas, y, dev.table, sim, 39.5 * C, part == PairPart::Beside);
}

double ConfigReport::SignallingBlock(ReportCanvas& canvas, double y, PairPart part) const {
  const double C = canvas.CharWidth();
  LabelTable sig = MakeLabelTable(W("Сигнализация и индикация:"), 28, 10);
  sig.Row(W("Время работы выносн инд."), Num(device_.Get_el()) + W(" сек."));
  sig.Row(Label(CMD_ez), Num(device_.Get_ez()));
  sig.Row(W("Уровень встроенного зуммера"), Num(device_.Get_bv()));
  sig.Row(W("Сообщение \"ВХОД\""), device_.Get_em() ? W("ВКЛЮЧЕН") : W("выключен"));
  sig.Row(W("\"Дежурный режим\""), device_.Get_om() != 0 ? Num(device_.Get_om()) + W(" ч.") : W("Нет контр."));
  sig.Row(W("Тип сигнала \"на резерве\""), device_.Get_pr() == 0 ? W("низкий ") : W("высокий"));
  sig.Row(W("Акселерометр (уровень)"), Num(device_.Get_al()));
  const std::int32_t im = device_.Get_im();
  sig.Row(W("Режим работы индикации"), im == 0 ? W("ВКЛЮЧЕНА") : im == 1 ? W("30 сек.") : "???");

  LabelTable gen = MakeLabelTable(W("Общие параметры:"), 21, 18);
  gen.Row(Label(CMD_sk), device_.Get_sk() ? W("кириллица") : W("транслит"));
  gen.Row(W("Режим передачи SMS"), device_.Get_sg() ? W("дублирование") : W("резервирование"));
  // An rc outside 0..2 leaves the value cell empty while the row still prints, and the same
  // applies to mc below.
  const std::int32_t rc = device_.Get_rc();
  gen.Row(Label(CMD_rc), rc == 0   ? W("запрещено")
                                  : rc == 1 ? W("только постановка/снятие")
                                  : rc == 2 ? W("полное управление")
                                            : std::string());
  gen.Row(Label(CMD_xo), Num(device_.Get_xo()) + W(" сек."));
  // Shown as on only when ci is set and some IP route exists: either sm is set or ie is non-zero.
  gen.Row(W("Запрет взятия без IP"), OnOff(device_.Get_ci() && (device_.Get_sm() || device_.Get_ie() != 0)));
  gen.Row(Label(CMD_lf), OnOff(device_.Get_lf()));
  gen.Row(W("Двойное снятие"), OnOff(device_.Get_es()));
  const std::int32_t mc = device_.Get_mc();
  gen.Row(W("Ведущий IP-канал"), mc == 0 ? std::string("Ethernet") : mc == 1 ? std::string("GPRS") : std::string());

  // The second table starts one character past the first table's measured width, which already
  // includes any widening for long texts.
  return DrawPair(canvas, y, sig.table, gen.table, sig.table.Size(canvas).width + C, part == PairPart::Beside);
}

double ConfigReport::SnmpBlock(ReportCanvas& canvas, double y) const {
  LabelTable snmp = MakeLabelTable(W("Параметры работы SNMP-системы:"), 28, 50);
  snmp.Row(W("Имя сообщества"), device_.Get_sc());
  snmp.Row(W("Прослушиваемый порт"), Num(device_.Get_sp()));
  // Width -12 and group 3 are passed to NormalizeGroupedText for the manager address; the port
  // from sa2 follows after ":".
  snmp.Row(W("Адрес и порт менеджера"),
           Grouped(device_.Get_sa(), kDecimalDigits, '.', -12, 3) + ":" + Num(device_.Get_sa2()));
  // The period sd is printed only when se is set.
  snmp.Row(W("Периодические сообщения"),
           device_.Get_se() ? Num(device_.Get_sd()) + W(" мин.") : W("нет периодических сообщений"));
  return snmp.table.Draw(canvas, 0, y).height;
}

double ConfigReport::LoopsBlock(ReportCanvas& canvas, double y) const {
  const double L = canvas.LineHeight();
  const double C = canvas.CharWidth();
  ReportTable loops;
  loops.AddTitle(W("Шлейфы:"), 78);
  Header(loops, {{3, W("№")}, {47, W("Режим")}, {8, W("Раздел")}, {20, Label(CMD_la, 1, rules::RecordField::Text1)}});
  for (int loop = 1; loop <= kLoops; ++loop) {
    // The raw type code decides both the delay suffix and whether the partition is blank; the mode
    // text comes from LoopTypeName.
    const std::int32_t type = device_.Get_lm1(loop);
    std::string mode = device_.LoopTypeName(loop);
    if (IsDelayLoopType(type)) mode += "(" + Num(device_.Get_lm2(loop)) + W("сек.)");
    const int partition = device_.LoopPartition(loop);
    loops.Add(3, Num(loop), true, kRegular);
    loops.Add(47, mode, false, kBold);
    // The patrol loop's partition is left blank; an unused loop shows the one the file gives it.
    loops.Add(8, (IsPatrolLoopType(type) || partition == 0) ? std::string() : Num(partition), false, kBold);
    loops.Add(20, device_.Get_la(loop), false, kBold);
  }
  const TableSize t = loops.Draw(canvas, 0, y);
  // The lc line sits one line below the table, and the returned height includes that line.
  const double line = y + t.height + L;
  canvas.TextOut(0, line, kRegular, Label(CMD_lc) + ":");
  canvas.TextOut(22 * C, line, kBold, device_.Get_lc() == 0 ? W("Все тревоги") : Num(device_.Get_lc()));
  return t.height + L;
}

double ConfigReport::RelayBlock(ReportCanvas& canvas, double y) const {
  const double L = canvas.LineHeight();
  const double C = canvas.CharWidth();
  ReportTable relay;
  relay.AddTitle(W("Реле:"), 78);
  Header(relay, {{2, W("№")}, {21, W("Режим")}, {10, W("Время")}, {45, Label(CMD_rz, 1, rules::RecordField::List)}});
  // Only relay 1 is listed, so the table always has exactly one data row.
  const std::int32_t mode = device_.Get_rm1(1);
  relay.Add(2, "1", true, kRegular);
  relay.Add(21, device_.RelayModeName(1), false, kBold);
  // Every mode but SMS and the lock shows its run time, codes outside the catalogue too.
  const bool noTime = IsSmsRelayMode(mode) || IsLockRelayMode(mode);
  relay.Add(10, noTime ? std::string() : Num(device_.Get_rm2(1)) + W(" сек."), false, kBold);
  // The partition set is formatted by PartitionSetText, the same function the key table uses.
  relay.Add(45, PartitionSetText(device_.RelayPartitions(1)), false, kBold);
  const TableSize t = relay.Draw(canvas, 0, y);
  const double line = y + t.height + L;
  canvas.TextOut(0, line, kRegular, W("Реле при нарушении КТС:"));
  canvas.TextOut(23 * C, line, kBold, device_.Get_br() ? W("Вкл") : W("Выкл"));
  canvas.TextOut(35 * C, line, kRegular, W("Реле при нарушении тампера:"));
  canvas.TextOut(62 * C, line, kBold, device_.Get_tb() ? W("Вкл") : W("Выкл"));
  // Returned like LoopsBlock: the table plus the one text line below it.
  return t.height + L;
}

double ConfigReport::SmsBlock(ReportCanvas& canvas, double y, PairPart part) const {
  const double C = canvas.CharWidth();
  // The key column is 14 characters; a longer key list widens it (five keys
  // of three digits take 20), as every column widens for its texts.
  ReportTable byKey;
  byKey.AddTitle(W("Передача SMS-сообщений по ключам:"), 33);
  Header(byKey, {{2, W("№")}, {17, W("Телефон")}, {14, W("Ключи")}});
  ReportTable sms;
  sms.AddTitle(W("Передача SMS-сообщений:"), 43);
  Header(sms, {{2, W("№")}, {17, W("Телефон")}, {24, W("Набор сообщений")}});
  for (int phone = 1; phone <= kPhones; ++phone) {
    byKey.Add(2, Num(phone), true, kRegular);
    // A phone with no number still gets its number cell, so the table keeps one row per phone
    // position.
    if (!device_.Get_su2(phone).empty()) {
      byKey.Add(17, device_.Get_su2(phone), false, kBold);
      byKey.Add(14, KeySetText(device_.SmsKeySet(phone)), false, kBold);
    }
    sms.Add(2, Num(phone), true, kRegular);
    // A number alone is not enough: the phone type must also count as used, or only the row number
    // prints.
    if (!device_.Get_sn2(phone).empty() && IsUsedPhoneType(device_.Get_sn1(phone))) {
      sms.Add(17, device_.Get_sn2(phone), false, kBold);
      sms.Add(24, OptionName(SmsPhoneTypeText(device_.Get_sn1(phone))), false, kBold);
    }
  }
  // Two characters separate the tables here, one more than in the other pairs.
  return DrawPair(canvas, y, byKey, sms, byKey.Size(canvas).width + 2 * C, part == PairPart::Beside);
}

double ConfigReport::DialBlock(ReportCanvas& canvas, double y) const {
  const double L = canvas.LineHeight();
  const double C = canvas.CharWidth();
  ReportTable dial;
  dial.AddTitle(W("Передача сообщений по дозвону:"), 78);
  Header(dial, {{2, W("№")}, {17, W("Телефон")}, {59, W("Набор сообщений")}});
  const std::int32_t dialMode = device_.Get_ds();
  for (int phone = 1; phone <= kPhones; ++phone) {
    dial.Add(2, Num(phone), true, kRegular);
    // As in SmsBlock, both a number and a used type are needed. The message set text also depends
    // on the device-wide dial mode ds.
    if (!device_.Get_dn2(phone).empty() && IsUsedPhoneType(device_.Get_dn1(phone))) {
      dial.Add(17, device_.Get_dn2(phone), false, kBold);
      dial.Add(59, OptionName(DialTypeText(device_.Get_dn1(phone), dialMode)), false, kBold);
    }
  }
  const TableSize t = dial.Draw(canvas, 0, y);
  double line = y + t.height + L;
  canvas.TextOut(0, line, kRegular, W("Способ передачи тревожных сообщ.:"));
  // The longest dial mode would run past the paper's edge at 34 characters:
  // it goes to the next line, ending at the usable width.
  const std::string mode = OptionName(DialModeText(dialMode));
  const double modeWidth = canvas.TextWidth(kBold, mode);
  // Example: if 34 C plus the mode's width exceeds UsableWidth, y advances one line and the text
  // ends at the right edge.
  if (34 * C + modeWidth <= canvas.UsableWidth()) {
    canvas.TextOut(34 * C, line, kBold, mode);
  } else {
    line += L;
    // Clamped at 0, so text wider than the page starts at the left margin rather than at a
    // negative x.
    canvas.TextOut(std::max(0.0, canvas.UsableWidth() - modeWidth), line, kBold, mode);
  }
  line += L;
  canvas.TextOut(0, line, kRegular, W("Протокол для соединения по CSD  :"));
  canvas.TextOut(34 * C, line, kBold, OptionName(CsdProtocolText(device_.Get_dp())));
  // The height runs from y to the bottom of the CSD line: two or three lines below the table,
  // depending on the wrap.
  return line - y;
}

double ConfigReport::IpUdpBlock(ReportCanvas& canvas, double y, PairPart part) const {
  const double C = canvas.CharWidth();
  LabelTable ip = MakeLabelTable(W("Параметры IP/UDP-связи:"), 14, 24, kBold);
  ip.Row(Label(CMD_gi, rules::RecordField::Text1), IdentifierDisplayForm(device_.Get_gi()));
  // Four gk parts give four rows; only the first row carries the caption, so the key reads as one
  // value.
  for (int part = 1; part <= 4; ++part) {
    const std::string key = device_.Get_gk(part);
    // An empty part becomes sixteen '0' characters, grouped in twos with '-'.
    ip.Row(part == 1 ? W("Ключ шифрации ") : std::string(),
           Grouped(key.empty() ? std::string("0000000000000000") : key, kHexDigits, '-', 16, 2));
  }
  LabelTable timing = MakeLabelTable(W("Параметры сеансов связи:"), 30, 9, kBold);
  timing.Row(W("Период сообщ. \"деж.реж.\"тип 1"), Num(device_.Get_gd1()) + W(" сек."));
  timing.Row(W("Период сообщ. \"деж.реж.\"тип 2"), Num(device_.Get_gd2()) + W(" сек."));
  timing.Row(W("Время ожидания ответа"), Num(device_.Get_gt1()) + W(" сек."));
  timing.Row(W("Макс.число неотв. на сообщ."), Num(device_.Get_gt2()));
  // The timing table starts one character past the identifier table's measured width.
  return DrawPair(canvas, y, ip.table, timing.table, ip.table.Size(canvas).width + C, part == PairPart::Beside);
}

double ConfigReport::GprsBlock(ReportCanvas& canvas, double y) const {
  // When sm is off, every GPRS value cell gets the off prefix, while the values themselves are
  // still printed.
  const std::string off = device_.Get_sm() ? std::string() : W("[ВЫКЛЮЧЕНО]");
  // Card 1 is marked as master only when ms is 1; any other value marks card 2.
  const int master = device_.Get_ms();
  ReportTable gprs;
  gprs.AddTitle(W("Параметры GPRS-подключения:"), 78);
  Header(gprs, {{12, W("Параметр")},
                {33, W("SIM-карта №1:") + (master == 1 ? W("(ВЕДУЩАЯ)") : std::string())},
                {33, W("SIM-карта №2:") + (master != 1 ? W("(ВЕДУЩАЯ)") : std::string())}});
  const auto row = [&](const std::string& label, const std::string& card1, const std::string& card2) {
    gprs.Add(12, label, true, kBold);
    gprs.Add(33, off + Dotted(card1), false, kBold);
    gprs.Add(33, off + Dotted(card2), false, kBold);
  };
  row(W("APN-сервер"), device_.Get_ga(1), device_.Get_ga(2));
  row(W("Логин"), device_.Get_gl(1), device_.Get_gl(2));
  row(W("Пароль"), device_.Get_gp(1), device_.Get_gp(2));
  // Servers 1 to 3 each take one row, with address and port read per SIM card.
  for (int server = 1; server <= 3; ++server) {
    const auto address = [&](int sim) {
      return device_.ServerAddress(sim, server) + ":" + Num(device_.ServerPort(sim, server));
    };
    row(W("Сервер ") + Num(server), address(1), address(2));
  }
  return gprs.Draw(canvas, 0, y).height;
}

namespace {
// ie 1 and 2 name the active link, and any other value marks the LAN as off.
std::string LanTag(std::int32_t ie) {
  return ie == 1 ? std::string("[Ethernet]") : ie == 2 ? std::string("[Wi-Fi]") : W("[ВЫКЛЮЧЕНО]");
}
}  // namespace

// The same tag is added to the title and to every server value, so an inactive link shows as off
// on each line.
double ConfigReport::LanBlock(ReportCanvas& canvas, double y) const {
  const std::string tag = LanTag(device_.Get_ie());
  ReportTable lan;
  lan.AddTitle(W("Параметры подключения к локальной сети:") + tag, 78);
  Header(lan, {{12, W("Параметр")}, {66, W("Значение")}});
  for (int server = 1; server <= 3; ++server) {
    lan.Add(12, W("Сервер ") + Num(server), true, kRegular);
    lan.Add(66, tag + Dotted(device_.LanServerAddress(server)) + ":" + Num(device_.LanServerPort(server)), false,
            kBold);
  }
  return lan.Draw(canvas, 0, y).height;
}

double ConfigReport::EthernetBlock(ReportCanvas& canvas, double y) const {
  // Ethernet is active only when ie is 1, just as Wi-Fi below is active only when ie is 2.
  const std::string off = device_.Get_ie() == 1 ? std::string() : W("[ВЫКЛЮЧЕНО]");
  ReportTable eth;
  eth.AddTitle(W("Параметры Ethernet-подключения к локальной сети:[МАС:") +
                   Grouped(device_.Get_ma(), kHexDigits, '-', -12, 4) + "]",
               78);
  Header(eth, {{12, W("Параметр")}, {66, W("Значение")}});
  // The element numbers do not follow the display order: the mask is element 3 and the gateway is
  // element 2.
  const std::pair<const char*, int> rows[] = {{"IP-адрес", 1}, {"Маска сети", 3}, {"Шлюз", 2}, {"DNS-сервер", 4}};
  for (const auto& [label, element] : rows) {
    eth.Add(12, W(label), true, kRegular);
    eth.Add(66, off + Dotted(device_.Get_ip(element)), false, kBold);
  }
  return eth.Draw(canvas, 0, y).height;
}

double ConfigReport::WiFiBlock(ReportCanvas& canvas, double y) const {
  const std::string off = device_.Get_ie() == 2 ? std::string() : W("[ВЫКЛЮЧЕНО]");
  LabelTable wifi = MakeLabelTable(W("Параметры Wi-Fi-подключения к локальной сети:[MAC:") +
                                       Grouped(device_.Get_mb(), kHexDigits, '-', -12, 4) + "]",
                                   12, 66);
  wifi.Row(W("Имя сети"), off + Dotted(device_.Get_ws()));
  wifi.Row(W("Пароль сети"), off + Dotted(device_.Get_wk()));
  return wifi.table.Draw(canvas, 0, y).height;
}

// Only the title shows whether the radio is on; the mode row prints in both cases.
double ConfigReport::RadioBlock(ReportCanvas& canvas, double y) const {
  ReportTable radio;
  radio.AddTitle(W("Параметры использования радиоканала:") + (device_.Get_rf() ? W("[ВКЛЮЧЕН]") : W("[ВЫКЛЮЧЕН]")), 78);
  Header(radio, {{32, W("Параметр")}, {46, W("Значение")}});
  radio.Add(32, W("Режим передачи сообщений"), true, kRegular);
  radio.Add(46, device_.Get_rd() ? W("дублирование") : W("резервирование"), false, kBold);
  return radio.Draw(canvas, 0, y).height;
}

// Two keys are equal only when name, type, code and partitions all match, so each of these four
// would otherwise show as a difference.
bool ConfigReport::KeysEqual(int a, int b) const {
  return device_.KeyName(a) == device_.KeyName(b) && device_.KeyType(a) == device_.KeyType(b) &&
         device_.KeyCode(a) == device_.KeyCode(b) && device_.KeyPartitions(a) == device_.KeyPartitions(b);
}

// The key before first and the key after last count as different, so both
// ends of a table always show their key numbers.
bool ConfigReport::KeyFolded(int key, int first, int last) const {
  // Example: keys 1-5 all equal with first 1 and last 5 fold keys 2, 3 and 4, leaving rows 1,
  // "...", 5.
  return key != first && key != last && KeysEqual(key - 1, key) && KeysEqual(key, key + 1);
}

ReportTable ConfigReport::KeyTable(int first, int last, bool withTitle) const {
  ReportTable table;
  if (withTitle) table.AddTitle(W("Ключи:"), 78);
  Header(table, {{4, W("№")}, {11, W("Псевдоним")}, {11, W("Тип")}, {13, W("Код ключа")}, {39, Label(CMD_uz, 1, rules::RecordField::List)}});
  // inRun makes a run of folded keys produce exactly one "..." row, however long the run is.
  bool inRun = false;
  for (int key = first; key <= last; ++key) {
    if (KeyFolded(key, first, last)) {
      if (!inRun) {
        table.Add(4, "...", true, kRegular);
        for (int width : {11, 11, 13, 39}) table.Add(width, "...", false, kBold);
      }
      inRun = true;
      continue;
    }
    inRun = false;
    // Key numbers are padded to three digits with '0'.
    table.Add(4, PadNumber(key, 3, '0'), true, kRegular);
    table.Add(11, device_.KeyName(key), false, kBold);
    table.Add(11, KeyRightShortName(device_.KeyType(key)), false, kBold);
    table.Add(13, device_.KeyCode(key), false, kBold);
    table.Add(39, PartitionSetText(device_.KeyPartitions(key)), false, kBold);
  }
  return table;
}

// Later tables, after the first, leave out the "Ключи:" title and keep only the column header.
double ConfigReport::KeyTables(ReportCanvas& canvas, double y) const {
  const double L = canvas.LineHeight();
  int first = 1;
  bool withTitle = true;
  while (first <= kKeys) {
    // The title and the header each take one line, and every key row is assumed to take one line
    // L.
    const int headRows = withTitle ? 2 : 1;
    // Longest run of keys whose table stays above the page limit at y. The
    // row count for keys first..last is the rows of first..last-1 (each with
    // its real next key) plus one row for last.
    int last = first - 1;
    int innerRows = 0;  // rows of first..k-1 when k-1 is an inner key
    bool inRun = false;
    for (int key = first; key <= kKeys; ++key) {
      if (key > first) {
        const int prev = key - 1;  // becomes an inner key now
        // Passing key as the end makes prev count as an inner key whose real next key is key,
        // which is how it stands once the table runs past it.
        const bool folded = KeyFolded(prev, first, key);
        // A folded key adds a row only when it starts a run, because the whole run prints as one
        // "..." row.
        if (!folded || !inRun) ++innerRows;
        inRun = folded;
      }
      // The +1 is the row for key itself, the candidate last key, which KeyFolded never folds.
      const double height = (headRows + innerRows + 1) * L;
      if (y + height >= canvas.UsableHeight()) break;
      last = key;
    }
    // When the first key does not fit below y, the page check moves y on and the search repeats
    // from there.
    if (last < first) {
      if (y > 0) {
        // Not one key fits under the header here: the table starts on a new page.
        y = canvas.PageCheck(y, (headRows + 1) * L);
        continue;
      }
      // At y 0 a key that still does not fit is printed anyway; without this the loop would never
      // advance past it.
      last = first;  // a page too small for one key still prints it, so the report ends
    }
    const ReportTable table = KeyTable(first, last, withTitle);
    // As in PlaceBlock, the table is measured with drawing off and then page-checked before it is
    // drawn.
    canvas.SetDrawing(false);
    const double height = table.Draw(canvas, 0, y).height;
    y = canvas.PageCheck(y, height);
    canvas.SetDrawing(true);
    y += table.Draw(canvas, 0, y).height;
    // Each later table starts right after the last key printed.
    first = last + 1;
    withTitle = false;
  }
  return y;
}

void ConfigReport::Footer(ReportCanvas& canvas, double y) const {
  const double L = canvas.LineHeight();
  // The footer moves to a new page rather than fall below the page limit.
  y = canvas.PageCheck(y, 4 * L);
  // The footer text sits at the bottom of the four reserved lines, so date and signature are on
  // the same baseline.
  const double bottom = y + 4 * L;
  canvas.TextOut(0, bottom, kRegular, W("Дата печати:") + printDate_);
  const std::string signature = W("Подпись:           /                    /");
  // The signature is right-aligned, ending kSignatureRightGap units before the usable width.
  canvas.TextOut(canvas.UsableWidth() - kSignatureRightGap - canvas.TextWidth(kRegular, signature), bottom, kRegular,
                 signature);
}

}  // namespace orv::report
