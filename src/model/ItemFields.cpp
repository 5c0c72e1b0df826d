/*
 * Builds, once, a per-row description of every configuration item's JSON values. A hand-written
 * entry table names each value's field, slot and form, and Build copies the entries into an array
 * indexed by command table row. While copying, Build takes the bounds of every number field from
 * that row of the command table, and keeps an element noun only for rows the table marks as
 * arrays. FieldsOf, FieldIndex and FieldOfSlot all read that one shared array through All. The two
 * predicates answer, per row, how a number and a text are written together.
 */
#include "model/ItemFields.h"

#include <array>

#include "model/CommandTable.h"

namespace orv {
namespace {

// Upper bound of the entries of the partition lists (rz, uz) and of zn's loop list, so those lists
// accept values 1..4.
constexpr std::int32_t kPartitions = 4;
// Upper bound of the key numbers in su's list: 1..250.
constexpr std::int32_t kKeyNumbers = 250;

// One row's description: the command table row, the noun for one element, and up to three fields.
// Unused fields stay default-constructed with an empty Name, which is where Build stops copying.
struct Entry {
  int Row;
  std::string_view Element;
  std::array<ItemField, 3> Fields;
};

// Bounds of Number fields are filled in from the command table below; the
// entries name the bounds of list values only.
ItemField N(std::string_view name, std::uint8_t slot, std::string_view description) {
  return {name, slot, FieldForm::Number, 0, 0, description};
}
ItemField T(std::string_view name, std::uint8_t slot, std::string_view description) {
  return {name, slot, FieldForm::Text, 0, 0, description};
}
ItemField D(std::string_view name, std::uint8_t slot, std::string_view description) {
  return {name, slot, FieldForm::DottedText, 0, 0, description};
}
ItemField P(std::string_view name, std::uint8_t slot, std::string_view description) {
  return {name, slot, FieldForm::Phone, 0, 0, description};
}
// A list is always slot 1, and its entries run from 1 to max; for example, L("keys", 250, ...)
// gives Min 1, Max 250. Build never overwrites these bounds, because it only fills Number fields.
ItemField L(std::string_view name, std::int32_t max, std::string_view description) {
  return {name, 1, FieldForm::List, 1, max, description};
}

// Rows that no entry names keep a zero-initialised ItemFields in Build: Count 0 and an empty
// Element.
const Entry kEntries[] = {
    {CMD_Orvella, {}, {T("version", 1, "the configuration's version text")}},
    {CMD_ks, "key", {T("key", 1, "element 1: the file key; element 2: the old key, for a key change")}},
    {CMD_pw, {}, {T("password", 1, "the remote-control password")}},
    {CMD_oa, {}, {T("name", 1, "the device's name")}},
    {CMD_cm, {}, {N("mode", 1, "SIM card choice: 1 symmetric, 2 reserved"),
                  N("returnDelay", 2, "minutes before returning to the main SIM card")}},
    {CMD_ca, {}, {N("attempts", 1, "attempts to send a message")}},
    {CMD_sk, {}, {N("encoding", 1, "SMS encoding")}},
    {CMD_ci, {}, {N("armWithoutGprs", 1, "1: arming is allowed without a GPRS connection")}},
    {CMD_lf, {}, {N("log", 1, "1: the device keeps a log file")}},
    {CMD_rc, {}, {N("smsControl", 1, "control of the device by SMS")}},
    {CMD_bv, {}, {N("volume", 1, "the buzzer's volume")}},
    {CMD_im, {}, {N("mode", 1, "indication: 0 always on, 1 off after 30 s")}},
    {CMD_se, {}, {N("periodic", 1, "1: traps are sent periodically")}},
    {CMD_sa, {}, {D("address", 1, "the SNMP manager's IP address"), N("port", 2, "the SNMP manager's port")}},
    {CMD_sd, {}, {N("period", 1, "the trap period, minutes")}},
    {CMD_sc, {}, {D("community", 1, "the SNMP community")}},
    {CMD_sp, {}, {N("port", 1, "the SNMP agent's port")}},
    {CMD_al, {}, {N("sensitivity", 1, "the accelerometer's sensitivity")}},
    {CMD_om, {}, {N("period", 1, "hours between duty messages, 0: none")}},
    {CMD_el, {}, {N("time", 1, "seconds the external indicator works")}},
    {CMD_la, "loop", {T("name", 1, "the loop's name")}},
    {CMD_lm, "loop", {N("type", 1, "the loop's type"), N("delay", 2, "the alarm delay, seconds")}},
    {CMD_xo, {}, {N("delay", 1, "the exit delay, seconds")}},
    {CMD_rm, {}, {N("mode", 1, "the relay's mode"), N("time", 2, "the relay's time, seconds")}},
    {CMD_rz, {}, {L("partitions", kPartitions, "the partitions the relay serves")}},
    {CMD_br, {}, {N("panicLoops", 1, "1: the relay reacts to panic loops")}},
    {CMD_sn, "phone", {N("type", 1, "the phone's type"), P("phone", 2, "the phone number")}},
    {CMD_su, "phone", {L("keys", kKeyNumbers, "the keys whose events go to the phone"),
                       P("phone", 2, "the phone number")}},
    {CMD_dn, "phone", {N("type", 1, "the set of messages dialled"), P("phone", 2, "the phone number")}},
    {CMD_ua, "key", {{{"type", 1, FieldForm::KeyType, 0, 2, "the key's type: 0 plain, 1 duress (\"!\"), 2 patrol (\"*\")"},
                      {"name", 1, FieldForm::KeyName, 0, 0, "the key's user name"},
                      {"code", 2, FieldForm::KeyCode, 0, 0, "the key's code, twelve characters, as the window shows it"}}}},
    {CMD_ph, "sim", {P("phone", 1, "the SIM card's phone number")}},
    {CMD_sm, {}, {N("mode", 1, "how messages are sent")}},
    {CMD_ga, "sim", {D("apn", 1, "the GPRS access point")}},
    {CMD_gl, "sim", {D("login", 1, "the GPRS login")}},
    {CMD_gp, "sim", {D("password", 1, "the GPRS password")}},
    {CMD_gs, "server", {D("address", 1, "the server's IP address or host name (1-3 SIM card 1, 4-6 SIM card 2, 7-9 LAN)"),
                        N("port", 2, "the server's port")}},
    {CMD_gd, {}, {N("period1", 1, "duty messages without acknowledgement, seconds between them"),
                  N("period2", 2, "duty messages with acknowledgement, seconds between them")}},
    {CMD_gt, {}, {N("answerTimeout", 1, "seconds to wait for an answer"),
                  N("unanswered", 2, "unanswered messages before the channel changes")}},
    {CMD_gi, {}, {T("id", 1, "the identifier, twelve hexadecimal digits")}},
    {CMD_gk, "part", {T("key", 1, "a part of the cipher key, hexadecimal digits")}},
    {CMD_ie, {}, {N("mode", 1, "work over LAN")}},
    {CMD_ip, "address", {D("address", 1, "1 the device, 2 the gateway, 3 the network mask, 4 the DNS server")}},
    {CMD_cb, "sim", {N("period", 1, "hours between balance requests, 0: none"),
                     P("request", 2, "the balance request code")}},
    {CMD_dp, {}, {N("protocol", 1, "the data call protocol"), N("option", 2, "the line's second value, shown by no page")}},
    {CMD_lc, {}, {N("repeats", 1, "alarm repetitions per loop, 0: unlimited")}},
    {CMD_ds, {}, {N("mode", 1, "how alarm messages are dialled")}},
    {CMD_es, {}, {N("relayReset", 1, "1: disarming first resets a siren relay")}},
    {CMD_em, {}, {N("entryMessage", 1, "1: the entry message is formed")}},
    {CMD_sg, {}, {N("duplicate", 1, "1: the SMS channel duplicates GPRS/CSD")}},
    {CMD_zn, "partition", {L("loops", kPartitions, "the loops of the partition")}},
    {CMD_ez, {}, {N("partition", 1, "the partition of the external indicator")}},
    {CMD_uz, "key", {L("partitions", kPartitions, "the partitions the key controls")}},
    {CMD_ms, {}, {N("mainSim", 1, "the main SIM card: 0 SIM card 1, 1 SIM card 2")}},
    {CMD_tb, {}, {N("tamperRelay", 1, "1: the relay reacts to the tamper sensor")}},
    {CMD_ma, {}, {T("mac", 1, "the Ethernet interface's MAC address")}},
    {CMD_mb, {}, {T("mac", 1, "the Wi-Fi interface's MAC address")}},
    {CMD_ws, {}, {T("ssid", 1, "the Wi-Fi network's name")}},
    {CMD_wk, {}, {T("password", 1, "the Wi-Fi network's password")}},
    {CMD_ct, "sim", {N("threshold", 1, "the balance threshold")}},
    {CMD_mc, {}, {N("channel", 1, "the main channel: 0 Ethernet, 1 GPRS, 2 radio")}},
    {CMD_rf, {}, {N("radio", 1, "1: the radio channel is used")}},
    {CMD_rd, {}, {N("radioMode", 1, "radio channel: 0 reserve, 1 duplicate")}},
    {CMD_pr, {}, {N("reserveSignal", 1, "how the signal to change to the reserve is found")}},
};

// `all{}` zero-initialises every row, so each Count starts at 0 before the entries are copied in.
std::array<ItemFields, kCommandCount> Build() {
  std::array<ItemFields, kCommandCount> all{};
  for (const Entry& e : kEntries) {
    ItemFields& f = all[e.Row];
    // The noun is dropped for rows the command table does not mark as arrays, so a single item
    // always reports an empty Element.
    f.Element = CommandAt(e.Row).IsArray() ? e.Element : std::string_view();
    for (const ItemField& field : e.Fields) {
      // The first default-constructed slot ends the row, so one- and two-field entries copy only
      // their named fields.
      if (field.Name.empty()) break;
      // Fields keep their entry order, and FieldIndex returns this order; for ua, "type" is 0,
      // "name" is 1 and "code" is 2.
      ItemField& out = f.Fields[f.Count++];
      out = field;
      // Text, dotted text, phone and key forms keep their 0..0 bounds; lists keep the 1..max
      // bounds from L.
      if (out.Form != FieldForm::Number) continue;
      const CommandRow& r = CommandAt(e.Row);
      // The slot picks which pair of bounds applies; for gs, "address" is slot 1 and "port" is
      // slot 2, so the port takes Min2 and Max2.
      out.Min = out.Slot == 1 ? r.Min1 : r.Min2;
      out.Max = out.Slot == 1 ? r.Max1 : r.Max2;
      // A negative minimum means the reader applies no range rule; the
      // field that shows the value (the SNMP agent's port) still takes no
      // more than the table's maximum, and a file holds no sign.
      if (out.Min < 0) out.Min = 0;
    }
  }
  return all;
}

// The array is built on the first call, and C++ guarantees that this static initialisation runs
// once even with concurrent callers. Every later call returns the same array, so pointers from
// FieldOfSlot and views from FieldsOf stay valid for the rest of the program.
const std::array<ItemFields, kCommandCount>& All() {
  static const std::array<ItemFields, kCommandCount> all = Build();
  return all;
}

}  // namespace

// A row outside 0..kCommandCount-1 is answered with row 0's fields rather than failing; for
// example, row -1 reads row 0.
const ItemFields& FieldsOf(int row) { return All()[static_cast<std::size_t>(row >= 0 && row < kCommandCount ? row : 0)]; }

// The answer comes from the value kinds in the command table, not from a list of rows.
bool NumberOnlyWithText(int row) {
  const CommandRow& r = CommandAt(row);
  return r.Kind1 == ValueKind::Number && r.Kind2 == ValueKind::String;
}

// Only dn drops its text when its number is 0.
bool ZeroNumberDropsText(int row) { return row == CMD_dn; }

// A linear search over at most three fields that returns the first match. An out-of-range row
// searches row 0's fields, through FieldsOf.
int FieldIndex(int row, std::string_view name) {
  const ItemFields& f = FieldsOf(row);
  for (int i = 0; i < f.Count; ++i)
    if (f.Fields[i].Name == name) return i;
  return -1;
}

// The KeyType field is skipped because it shares slot 1 with the key's name, so for ua slot 1
// gives "name" and slot 2 gives "code". For other rows, the first field with that slot wins; a
// list is slot 1, so su slot 1 gives "keys".
const ItemField* FieldOfSlot(int row, int slot) {
  const ItemFields& f = FieldsOf(row);
  for (int i = 0; i < f.Count; ++i)
    if (f.Fields[i].Slot == slot && f.Fields[i].Form != FieldForm::KeyType) return &f.Fields[i];
  return nullptr;
}

}  // namespace orv
