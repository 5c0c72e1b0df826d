/*
 * Holds the constant table of fields, one entry per control or grid column of every page, and the
 * lookups over it. FieldOf goes from item, element and record value to a field through a per-item
 * index built on first use. FieldOfControl goes from a page's control name back to a field. Other
 * functions go from a field and element to a control name, grid row, caption and number range.
 * Entries come from four helpers: Edit for typed controls, Number for digit fields the page checks
 * itself, Choice for single values that are not typed, and Column for grid columns.
 */
#include "editor/rules/FieldTable.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "model/CommandTable.h"

namespace orv::rules {
namespace {

using R = RecordField;
using I = InputClass;
using P = PageId;

// A field with one control per element, or a single control (base -1).
constexpr Field Edit(int item, int lo, int hi, R value, P page, std::string_view control, int base,
                     std::string_view caption, int maxLength, I filter, int hint, bool checked = false) {
  // Members not set here keep the defaults of Field: Column -1 (not a grid) and Min 0 with Max -1.
  // The range therefore comes from the command table.
  return Field{.Item = item,
               .ElementLow = lo,
               .ElementHigh = hi,
               .Value = value,
               .Page = page,
               .Control = control,
               .NumberBase = base,
               .CaptionUtf8 = caption,
               .MaxLength = maxLength,
               .Filter = filter,
               .Hint = hint,
               .CheckedByPage = checked};
}

// A number field: its range is the command table's, and its page checks it.
constexpr Field Number(int item, R value, P page, std::string_view control, int base, int lo, int hi,
                       std::string_view caption, int maxLength, int hint) {
  // Here lo and hi are elements, not a number range. Min and Max stay at their defaults, so
  // RangeLow and RangeHigh fall back to the command table. CheckedByPage is set, so the field
  // rules add no finding for these fields.
  return Edit(item, lo, hi, value, page, control, base, caption, maxLength, I::Digits, hint, true);
}

// A choice (check box, radio button, list, slider) of a single item's value:
// nothing is typed into it, so it has no limit or filter.
constexpr Field Choice(int item, R value, P page, std::string_view control, std::string_view caption, int hint) {
  // Element 0 only, with base -1 (one control, named exactly), no length limit, no filter, and
  // CheckedByPage set.
  return Edit(item, 0, 0, value, page, control, -1, caption, 0, I::None, hint, true);
}

// A grid column showing elements lo..hi in rows 1...
constexpr Field Column(int item, int lo, int hi, R value, P page, std::string_view grid, int column,
                       std::string_view caption, int maxLength, I filter, int min, int max, int hint,
                       bool checked = false) {
  // NumberBase stays -1: a grid is a single control, and its rows come from GridRow. min and max
  // bound list positions and numbers; with min greater than max, such as 0 and -1, the command
  // table's range is used.
  return Field{.Item = item,
               .ElementLow = lo,
               .ElementHigh = hi,
               .Value = value,
               .Page = page,
               .Control = grid,
               .Column = column,
               .CaptionUtf8 = caption,
               .MaxLength = maxLength,
               .Filter = filter,
               .Min = min,
               .Max = max,
               .Hint = hint,
               .CheckedByPage = checked};
}

// Shared caption of the phone columns on the SMS, SMSK and GSM pages.
constexpr const char* kPhone = "Номер телефона";

// In the order of the pages' tabs, each page's fields from top to bottom.
const std::array kFields = {
    // Common
    Edit(CMD_ks, 1, 1, R::Text1, P::Common, "E_Common_KEY", -1, "Ключ шифрования файла", 32, I::TextWithSpace, 101),
    Edit(CMD_ks, 2, 2, R::Text1, P::Common, "E_Common_KEYOld", -1, "\"Старый\" ключ (для смены ключа)", 32,
         I::TextWithSpace, 102),
    Edit(CMD_pw, 0, 0, R::Text1, P::Common, "E_Common_Password", -1, "Пароль удаленного управления", 5, I::Text, 103),
    Edit(CMD_ph, 1, 2, R::Text1, P::Common, "E_Common_PhoneNumber", 0, "Номер телефона SIM-карты №{n}", 16, I::Phone,
         105),
    Edit(CMD_cb, 1, 2, R::Text2, P::Common, "E_Common_BalancePhone", 0, "Код запроса баланса SIM-карты №{n}", 16,
         I::Phone, 107),
    Number(CMD_cb, R::Number1, P::Common, "E_Common_BalanceDelay", 0, 1, 2, "Период опроса баланса SIM-карты №{n}", 3,
           108),
    Number(CMD_ct, R::Number1, P::Common, "E_Common_BalanceVal", 0, 1, 2, "Порог оповещения о низком балансе счета",
           3, 109),
    // Mode
    Choice(CMD_cm, R::Number1, P::Mode, "RB_Mode_SIMRezerv", "Резервирование SIM-карт", 212),
    Choice(CMD_ms, R::Number1, P::Mode, "CB_Mode_SIM_Master", "Основная SIM-карта", 214),
    Choice(CMD_es, R::Number1, P::Mode, "CB_Mode_UnlockMode", "Сброс реле с режимом \"сирена\" при снятии", 221),
    Choice(CMD_ci, R::Number1, P::Mode, "CB_Mode_LockNoIP", "Запрет постановки при отсутствии связи с пультом", 223),
    Choice(CMD_lf, R::Number1, P::Mode, "CB_Mode_LogEnable", "Ведение LOG-файла", 231),
    Choice(CMD_al, R::Number1, P::Mode, "TB_Mode_Accel", "Чувствительность акселерометра", 232),
    Choice(CMD_mc, R::Number1, P::Mode, "CB_Mode_MasterIP", "Основной канал", 233),
    Choice(CMD_pr, R::Number1, P::Mode, "CB_Mode_PowerOffMode", "Сигнал перехода на резерв", 234),
    Choice(CMD_rc, R::Number1, P::Mode, "CB_Mode_RuleSMS", "Управление по SMS", 235),
    Number(CMD_ca, R::Number1, P::Mode, "E_Mode_SIM_CountConect", -1, 0, 0,
           "Число неудачных попыток связи перед переключением", 2, 211),
    Number(CMD_cm, R::Number2, P::Mode, "E_Mode_SIMDelay", -1, 0, 0, "Задержка возврата на основную SIM-карту", 3,
           213),
    // Indic
    Choice(CMD_ez, R::Number1, P::Indic, "CB_Indic_Zone", "Раздел выносного индикатора", 322),
    Choice(CMD_bv, R::Number1, P::Indic, "TB_Indic_IntZummer", "Громкость зуммера", 333),
    Choice(CMD_im, R::Number1, P::Indic, "CB_Indic_Mode", "Режим индикации", 337),
    Choice(CMD_se, R::Number1, P::Indic, "CB_SNMP_trap_en", "Работа SNMP", 351),
    Number(CMD_om, R::Number1, P::Indic, "E_Indic_DutyDelay", -1, 0, 0, "Периодичность формирования сообщений", 2,
           312),
    Number(CMD_el, R::Number1, P::Indic, "E_Indic_ExtIndic", -1, 0, 0, "Время работы выносного индикатора", 3, 321),
    Edit(CMD_sc, 0, 0, R::Text1, P::Indic, "E_SNMP_community", -1, "Сообщество", 16, I::None, 356),
    Edit(CMD_sa, 0, 0, R::Text1, P::Indic, "E_SNMP_addr_mng", -1, "Адрес менеджера", 0, I::None, 352, true),
    Number(CMD_sa, R::Number2, P::Indic, "E_SNMP_port_mng", -1, 0, 0, "Порт менеджера", 5, 353),
    Number(CMD_sd, R::Number1, P::Indic, "E_SNMP_trap_loop", -1, 0, 0, "Периодичность TRAP", 5, 354),
    Number(CMD_sp, R::Number1, P::Indic, "E_SNMP_port_agent", -1, 0, 0, "Порт агента", 5, 355),
    // Shleifs
    Column(CMD_lm, 1, 4, R::Number1, P::Shleifs, "SG_Shleifs", 1, "Тип шлейфа", 0, I::None, 0, -1, 511, true),
    Choice(CMD_em, R::Number1, P::Shleifs, "CB_Shleif_EnterEnable", "Сообщение \"Вход\"", 521),
    Choice(CMD_lc, R::Number1, P::Shleifs, "CB_Shleif_AlarmRepeat", "Число повторов тревог", 520),
    Column(CMD_lm, 1, 4, R::Number2, P::Shleifs, "SG_Shleifs", 2, "Задержка(сек.)", 3, I::Digits, 0, -1, 512, true),
    Column(CMD_la, 1, 4, R::Text1, P::Shleifs, "SG_Shleifs", 3, "Псевдоним", 10, I::Text, 0, -1, 513),
    [] {
      // Element n is partition n, and its list holds loops 1..4. No single row shows a partition,
      // so RowPerElement is cleared.
      Field f = Column(CMD_zn, 1, 4, R::List, P::Shleifs, "SG_Shleifs", 4, "Шлейфы раздела {n}", 0, I::Digits, 1, 4,
                       514);
      // With this false, GridRow gives -1 for every element of the column.
      f.RowPerElement = false;
      return f;
    }(),
    Number(CMD_xo, R::Number1, P::Shleifs, "E_Shleif_ExitDelay", -1, 0, 0, "Задержка на выход", 3, 522),
    // Rele
    Column(CMD_rm, 1, 1, R::Number1, P::Rele, "SG_Reles", 1, "Тип реле", 0, I::None, 0, -1, 611, true),
    Choice(CMD_br, R::Number1, P::Rele, "CB_Rele_ActiveKTS", "Срабатывание по шлейфам КТС", 621),
    Choice(CMD_tb, R::Number1, P::Rele, "CB_Rele_ActiveTamper", "Срабатывание при взломе", 622),
    Column(CMD_rm, 1, 1, R::Number2, P::Rele, "SG_Reles", 2, "Время работы(сек.)", 3, I::Digits, 0, -1, 612, true),
    Column(CMD_rz, 1, 1, R::List, P::Rele, "SG_Reles", 3, "Разделы", 0, I::Digits, 1, 4, 613),
    // Keys
    [] {
      // User names may begin with the key's mode mark. The field rules skip that first character
      // before applying the Text filter.
      Field f = Column(CMD_ua, 1, 250, R::Text1, P::Keys, "SG_Keys", 1, "Пользователь", 10, I::Text, 0, -1, 711);
      f.ModeMark = true;
      return f;
    }(),
    Column(CMD_ua, 1, 250, R::Text2, P::Keys, "SG_Keys", 3, "Код управления", 12, I::HexStar, 0, -1, 713),
    Column(CMD_uz, 1, 250, R::List, P::Keys, "SG_Keys", 4, "Разделы", 0, I::Digits, 1, 4, 716),
    // SMS
    Edit(CMD_oa, 0, 0, R::Text1, P::SMS, "E_SMS_Name", -1, "Псевдоним", 10, I::Text, 801),
    Column(CMD_sn, 1, 9, R::Text2, P::SMS, "SG_SMS", 1, kPhone, 16, I::Phone, 0, -1, 811),
    Column(CMD_sn, 1, 9, R::Number1, P::SMS, "SG_SMS", 2, "Режим отправки сообщений", 0, I::None, 0, -1, 812, true),
    Choice(CMD_sg, R::Number1, P::SMS, "RB_SMS_ModeDouble", "Дублирование IP/CSD", 821),
    Choice(CMD_sk, R::Number1, P::SMS, "RB_SMS_Cyrillic", "Кодировка SMS", 831),
    // SMSK
    Column(CMD_su, 1, 9, R::Text2, P::SMSK, "SG_SMSK", 1, kPhone, 16, I::Phone, 0, -1, 911),
    Column(CMD_su, 1, 9, R::List, P::SMSK, "SG_SMSK", 2, "Набор ключей", 0, I::Digits, 1, 250, 912),
    // GSM
    Choice(CMD_ds, R::Number1, P::GSM, "CB_GSM_DataMode", "Способ передачи тревожных сообщений", 1011),
    Choice(CMD_dp, R::Number1, P::GSM, "CB_GSM_Protocol", "Протокол для соединения", 1012),
    Column(CMD_dn, 1, 9, R::Text2, P::GSM, "SG_GSM", 1, kPhone, 16, I::Phone, 0, -1, 1021),
    Column(CMD_dn, 1, 9, R::Number1, P::GSM, "SG_GSM", 2, "Режим выполнения звонков", 0, I::None, 0, -1, 1022, true),
    // PK4
    Edit(CMD_gi, 0, 0, R::Text1, P::PK4, "E_PK4_Ident", -1, "Идентификатор", 12, I::Hex, 1111, true),
    Edit(CMD_gk, 1, 4, R::Text1, P::PK4, "E_PK4_Key", 0, "Ключ шифрации, часть {n}", 16, I::Hex, 1112, true),
    Number(CMD_gd, R::Number1, P::PK4, "E_PK4_Duty1", -1, 0, 0, "Период сообщений \"дежурный режим\", тип 1", 3, 1121),
    Number(CMD_gd, R::Number2, P::PK4, "E_PK4_Duty2", -1, 0, 0, "Период сообщений \"дежурный режим\", тип 2", 3, 1122),
    Number(CMD_gt, R::Number1, P::PK4, "E_PK4_Answer", -1, 0, 0, "Ожидание ответа на переданное сообщение", 2, 1123),
    Number(CMD_gt, R::Number2, P::PK4, "E_PK4_NoAnswer", -1, 0, 0, "Максимальное число неответов на сообщение", 3,
           1124),
    // GPRS
    Choice(CMD_sm, R::Number1, P::GPRS, "RB_GPRS_ON", "GPRS", 1201),
    Edit(CMD_ga, 1, 2, R::Text1, P::GPRS, "E_GPRS_APN", 0, "APN-сервер SIM-карты №{n}", 20, I::None, 1211),
    Edit(CMD_gl, 1, 2, R::Text1, P::GPRS, "E_GPRS_Login", 0, "Логин SIM-карты №{n}", 20, I::None, 1212),
    Edit(CMD_gp, 1, 2, R::Text1, P::GPRS, "E_GPRS_Password", 0, "Пароль SIM-карты №{n}", 20, I::None, 1213),
    Edit(CMD_gs, 1, 6, R::Text1, P::GPRS, "E_GPRS_IP_Server", 0, "IP-адрес сервера №{n}", 0, I::None, 1222, true),
    Edit(CMD_gs, 1, 6, R::Text1, P::GPRS, "E_GPRS_DNS_Server", 0, "Имя сервера №{n}", 255, I::None, 1223),
    Number(CMD_gs, R::Number2, P::GPRS, "E_GPRS_Port", 0, 1, 6, "UDP-порт сервера №{n}", 5, 1224),
    // LAN
    Choice(CMD_ie, R::Number1, P::LAN, "RB_LAN_ETH", "Ethernet/Wi-Fi", 1302),
    Choice(CMD_ma, R::Text1, P::LAN, "E_LAN_Eth_MAC", "MAC-адрес Ethernet", 1304),
    Choice(CMD_mb, R::Text1, P::LAN, "E_LAN_WiFi_MAC", "MAC-адрес Wi-Fi", 1305),
    Edit(CMD_ip, 1, 1, R::Text1, P::LAN, "E_LAN_IP", -1, "IP-адрес", 0, I::None, 1313, true),
    Edit(CMD_ip, 3, 3, R::Text1, P::LAN, "E_LAN_Mask", -1, "Маска подсети", 0, I::None, 1314, true),
    Edit(CMD_ip, 2, 2, R::Text1, P::LAN, "E_LAN_GateWay", -1, "Шлюз сети", 0, I::None, 1315, true),
    Edit(CMD_ip, 4, 4, R::Text1, P::LAN, "E_LAN_DNS", -1, "DNS-сервер", 0, I::None, 1323, true),
    Edit(CMD_ws, 0, 0, R::Text1, P::LAN, "E_LAN_WiFi_Name", -1, "SSID", 32, I::None, 1330),
    Edit(CMD_wk, 0, 0, R::Text1, P::LAN, "E_LAN_WiFi_Pass", -1, "Пароль Wi-Fi", 32, I::None, 1331),
    Edit(CMD_gs, 7, 9, R::Text1, P::LAN, "E_LAN_IP_Server", 6, "IP-адрес сервера №{n}", 0, I::None, 1342, true),
    Edit(CMD_gs, 7, 9, R::Text1, P::LAN, "E_LAN_DNS_Server", 6, "Имя сервера №{n}", 255, I::None, 1343),
    Number(CMD_gs, R::Number2, P::LAN, "E_LAN_Port", 6, 7, 9, "UDP-порт сервера №{n}", 5, 1344),
};

}  // namespace

// The whole table in table order; the field rules build one sub-check per unchecked field from it.
std::span<const Field> Fields() { return kFields; }

namespace {

// The table's rows of each item, in table order: the rule lists look up a
// field for every element they name (a thousand for the keys alone), and an
// item has a few rows among the table's many.
// Laid out flat, item by item (a counting sort), so building it allocates nothing.
struct ItemRows {
  // Prefix sums of the row counts: the rows of item i lie in Rows[Start[i] .. Start[i+1]). CMD_gs
  // has six rows (IP form, name and port on GPRS and on LAN), so its two bounds differ by 6.
  std::array<std::size_t, kCommandCount + 1> Start{};  // rows of item i: Rows[Start[i] .. Start[i + 1])
  // Sized for every field. An entry whose item lies outside 0..kCommandCount-1 is left out, and
  // its slot stays null past every span.
  std::array<const Field*, kFields.size()> Rows{};
  ItemRows() {
    // First pass: count each item's rows into Start[item + 1], leaving Start[0] at 0.
    for (const Field& f : kFields)
      if (f.Item >= 0 && f.Item < kCommandCount) ++Start[static_cast<std::size_t>(f.Item) + 1];
    // The running sum turns the counts into each item's first position.
    for (std::size_t i = 1; i <= kCommandCount; ++i) Start[i] += Start[i - 1];
    // Fill cursor per item, counting the rows already placed.
    std::array<std::size_t, kCommandCount> next{};
    for (const Field& f : kFields)
      if (f.Item >= 0 && f.Item < kCommandCount) {
        const auto item = static_cast<std::size_t>(f.Item);
        // Rows keep table order within each item, so FieldOf returns the same first match as a
        // scan of kFields would.
        Rows[Start[item] + next[item]++] = &f;
      }
  }
  // Precondition: 0 <= item < kCommandCount, which FieldOf checks before calling.
  std::span<const Field* const> Of(int item) const {
    const auto i = static_cast<std::size_t>(item);
    return {Rows.data() + Start[i], Start[i + 1] - Start[i]};
  }
};

const ItemRows& RowsOfItems() {
  // Built once, on the first lookup.
  static const ItemRows rows;
  return rows;
}

}  // namespace

// Example: FieldOf(CMD_gs, 3, Text1) finds E_GPRS_IP_Server before E_GPRS_DNS_Server, since both
// show elements 1..6. Element 8 finds E_LAN_IP_Server instead.
const Field* FieldOf(int item, int element, RecordField value) {
  // Without this guard, Of would index past Start.
  if (item < 0 || item >= kCommandCount) return nullptr;
  for (const Field* f : RowsOfItems().Of(item))
    if (f->Shows(item, element, value)) return f;
  // Also reached when the item's fields show other elements or other record values.
  return nullptr;
}

// A linear scan of the whole table that ignores the record value. It returns the first field in
// table order whose element range covers the element.
const Field* FieldOfElement(int item, int element) {
  for (const Field& f : kFields)
    if (f.Item == item && element >= f.ElementLow && element <= f.ElementHigh) return &f;
  return nullptr;
}

// Single controls match by their exact name, numbered controls by prefix plus number. Example:
// E_Common_PhoneNumber2 on Common has the prefix E_Common_PhoneNumber and the suffix 2. Element 2
// minus base 0 is 2, so it matches.
const Field* FieldOfControl(PageId page, std::string_view control) {
  for (const Field& f : kFields) {
    if (f.Page != page) continue;
    // The exact test keeps a single control such as E_LAN_IP from claiming E_LAN_IP_Server1 by
    // prefix.
    if (f.NumberBase < 0 ? control == f.Control : control.starts_with(f.Control)) {
      if (f.NumberBase < 0) return &f;
      // The number is compared as a decimal string, so a suffix such as "01" or an empty suffix
      // matches no element.
      const std::string_view number = control.substr(f.Control.size());
      // For LAN servers with base 6, the suffixes 1..3 stand for elements 7..9; E_LAN_IP_Server4
      // matches nothing.
      for (int e = f.ElementLow; e <= f.ElementHigh; ++e)
        if (number == std::to_string(e - f.NumberBase)) return &f;
    }
  }
  return nullptr;
}

// Example: E_LAN_IP_Server with base 6 gives E_LAN_IP_Server2 for element 8. With base -1,
// including every grid column, the name is Control unchanged.
std::string ControlName(const Field& field, int element) {
  std::string name(field.Control);
  if (field.NumberBase >= 0) name += std::to_string(element - field.NumberBase);
  return name;
}

// No field showing the value means the rule list and this table disagree, which is reported by
// throwing. The rule lists call this while they are built, so the error comes at the first use of
// the list.
std::string ControlOf(PageId page, int item, int element, RecordField value) {
  const Field* field = FieldOf(item, element, value);
  // A field of another page counts as missing too, so a check cannot name a control outside its
  // own page.
  if (field == nullptr || field->Page != page)
    throw std::logic_error("no field of page " + std::to_string(static_cast<int>(page)) + " shows item " +
                           std::to_string(item) + " element " + std::to_string(element));
  return ControlName(*field, element);
}

// Example: SG_Keys elements 1..250 fall in rows 1..250, and element e of SG_SMS falls in row e.
// Single controls and the partitions' loop lists give -1.
int GridRow(const Field& field, int element) {
  return field.IsGrid() && field.RowPerElement ? element - field.ElementLow + 1 : -1;
}

// Only the first "{n}" is replaced. Its number is the element minus NumberBase, or the element
// itself when the base is -1. The LAN server caption for element 8, base 6, shows №2, and the
// partitions column for element 3 shows 3.
std::string Caption(const Field& field, int element) {
  std::string caption(field.CaptionUtf8);
  const std::size_t at = caption.find("{n}");
  if (at != std::string::npos) caption.replace(at, 3, std::to_string(element - std::max(field.NumberBase, 0)));
  return caption;
}

namespace {

// Unlike the field rules' own slot, Text2 maps to slot 1 here: only Number2 reads the limits of
// slot 2.
int Slot(const Field& field) { return field.Value == RecordField::Number2 ? 2 : 1; }

}  // namespace

// The field's own Min..Max when Min <= Max; otherwise the command table's limits of the item's
// slot, taking entry 0 as the low end. The Keys partitions list, with 1 and 4, gives 1..4; the
// loop delay column, with 0 and -1, defers to the command table.
int RangeLow(const Field& field) {
  return field.Min <= field.Max ? field.Min : CommandLimit(field.Item, Slot(field), 0);
}
// Same choice as RangeLow, with entry 2 of the command table's limits as the high end.
int RangeHigh(const Field& field) {
  return field.Min <= field.Max ? field.Max : CommandLimit(field.Item, Slot(field), 2);
}

// The words shown in the field rules' recommendations. The switch names every class, so the empty
// return after it is reached only for a value outside the enum.
std::string_view FilterDescription(InputClass cls) {
  switch (cls) {
    case InputClass::None: return "любые символы, кроме \";\" и \"$\"";
    case InputClass::TextWithSpace: return "пробел, цифры, латинские и русские буквы";
    case InputClass::Text: return "цифры, буквы и знаки с кодами от 41h до FFh, без пробела";
    case InputClass::Phone: return "цифры и знаки \"#\", \"*\", \"+\"";
    case InputClass::Digits: return "цифры";
    case InputClass::Hex: return "шестнадцатеричные цифры (0..9, A..F)";
    case InputClass::HexStar: return "шестнадцатеричные цифры (0..9, A..F) и \"*\"";
  }
  return {};
}

}  // namespace orv::rules
