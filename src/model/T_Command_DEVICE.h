/*
 * Declares the device configuration: one vector of T_Command per command table row, sized in the
 * constructor from the table and reached either by file element number through Element or by
 * position through ElementAt. Generated Get_/Set_ pairs and hand-written accessors map each item
 * to a row, an element number and a slot; some of them check or shift the value when writing. The
 * Limit_ helpers pass bounds through from the command table. List items appear as PartitionSet and
 * KeySet bit sets, and a key's Text1 is split into a type mark and a name.
 */
#pragma once
// One complete device configuration: an array of elements per command table
// row, factory values, typed access per item, and the text functions that the
// pages, the checks and the report share. Accessors never fail: an element,
// key, loop or partition number out of range reads 0, false or an empty text
// and is ignored on writing.

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "model/CommandTable.h"
#include "model/T_Command.h"

namespace orv {

using PartitionSet = std::uint8_t;  // bit p: partition p (1..4 used)
using KeySet = std::bitset<256>;    // bit k: key k (1..250 used)

// Bounds the loop numbers that LoopPartition and AssignLoopToPartition accept, and the factory
// loop table.
inline constexpr int kLoops = 4;
// Limits which bits SetListPartitions and PartitionSetText read; ListPartitions still accepts list
// values up to 7.
inline constexpr int kPartitions = 4;
// Limits the keys that SetSmsKeySet and KeySetText walk; SmsKeySet reads list values up to 255.
inline constexpr int kKeys = 250;
inline constexpr int kPhones = 9;
inline constexpr int kSims = 2;

class T_Command_DEVICE {
 public:
  // Elements start at the command table's defaults, not at the factory values; ResetToDefaults
  // sets the factory values.
  T_Command_DEVICE();

  // Brings every element back to table defaults, then writes the factory values over them.
  void ResetToDefaults();

  // Access by row and element number as in the file (IndexLow for single items).
  T_Command* Element(int row, int elementNumber);
  // Returns nullptr in the same cases as the non-const lookup.
  const T_Command* Element(int row, int elementNumber) const;
  // Access by row and position 0..ElementCount-1 (the reader and writer).
  T_Command& ElementAt(int row, int position) { return rows_[row][position]; }
  // No bounds check: row must be 0..kCommandCount-1 and position 0..ElementCount(row)-1.
  const T_Command& ElementAt(int row, int position) const { return rows_[row][position]; }
  // No bounds check on row.
  int ElementCount(int row) const { return static_cast<int>(rows_[row].size()); }

  // Reads 0 for a missing element or a slot other than 1 or 2.
  std::int32_t Number(int row, int elementNumber, int slot) const;
  // Ignored for a missing element or a slot other than 1 or 2.
  void SetNumber(int row, int elementNumber, int slot, std::int32_t value);
  // Returns a copy; a missing element gives an empty text.
  std::string Text(int row, int elementNumber, int slot) const;
  void SetText(int row, int elementNumber, int slot, const std::string& value);

  // valueNumber is 1 or 2, and which is passed through unchanged.
  static std::int32_t Limit(int row, int valueNumber, int which) { return CommandLimit(row, valueNumber, which); }

  // Compares every element of every row, including element numbers and list counts, through
  // T_Command's defaulted ==.
  bool operator==(const T_Command_DEVICE&) const = default;

// Single items are addressed at their row's IndexLow.
#define ORV_TEXT1(name, row)                                                       \
  std::string Get_##name() const { return Text(row, CommandAt(row).IndexLow, 1); } \
  void Set_##name(const std::string& v) { SetText(row, CommandAt(row).IndexLow, 1, v); }
// The caller passes the element number as written in the file.
#define ORV_TEXT1_AT(name, row)                                   \
  std::string Get_##name(int i) const { return Text(row, i, 1); } \
  void Set_##name(int i, const std::string& v) { SetText(row, i, 1, v); }
#define ORV_NUM1(name, row)                                                           \
  std::int32_t Get_##name() const { return Number(row, CommandAt(row).IndexLow, 1); } \
  void Set_##name(std::int32_t v) { SetNumber(row, CommandAt(row).IndexLow, 1, v); }
// A static bound of value 1 or 2 of a row, such as Limit_ca(which).
#define ORV_LIMIT(name, row, value) \
  static std::int32_t Limit_##name(int which) { return CommandLimit(row, value, which); }
// Any non-zero stored value reads true; writing stores 1 or 0.
#define ORV_FLAG_NZ(name, row)                                                     \
  bool Get_##name() const { return Number(row, CommandAt(row).IndexLow, 1) != 0; } \
  void Set_##name(bool v) { SetNumber(row, CommandAt(row).IndexLow, 1, v ? 1 : 0); }
// Only a stored 1 reads true, so a stored 2 reads false; writing stores 1 or 0.
#define ORV_FLAG_EQ1(name, row)                                                    \
  bool Get_##name() const { return Number(row, CommandAt(row).IndexLow, 1) == 1; } \
  void Set_##name(bool v) { SetNumber(row, CommandAt(row).IndexLow, 1, v ? 1 : 0); }

  // Texts of single items.
  ORV_TEXT1(Version, CMD_Orvella)
  ORV_TEXT1(oa, CMD_oa)
  ORV_TEXT1(pw, CMD_pw)  // "!!": remote-control password
  ORV_TEXT1(sc, CMD_sc)
  ORV_TEXT1(gi, CMD_gi)
  ORV_TEXT1(ws, CMD_ws)
  ORV_TEXT1(wk, CMD_wk)
  std::string Get_ma() const { return Text(CMD_ma, 0, 1); }
  // Get_ma, Get_mb and the hand-written single-item accessors below (cm, rc, mc, pr, ie, ms, rf,
  // rd, sa, gd, gt) pass element number 0, not IndexLow, so they find their element only where the
  // row's IndexLow is 0.
  std::string Get_mb() const { return Text(CMD_mb, 0, 1); }

  // Texts of array items.
  ORV_TEXT1_AT(ks, CMD_ks)
  ORV_TEXT1_AT(ph, CMD_ph)
  ORV_TEXT1_AT(ga, CMD_ga)
  ORV_TEXT1_AT(gl, CMD_gl)
  ORV_TEXT1_AT(gp, CMD_gp)
  ORV_TEXT1_AT(la, CMD_la)
  ORV_TEXT1_AT(gk, CMD_gk)
  ORV_TEXT1_AT(ip, CMD_ip)  // 1 address, 2 gateway, 3 mask, 4 DNS

  // Balance check per SIM: request mode and text.
  std::int32_t Get_cb1(int sim) const { return Number(CMD_cb, sim, 1); }
  // The SIM card number is used directly as the element number.
  void Set_cb1(int sim, std::int32_t v) { SetNumber(CMD_cb, sim, 1, v); }
  std::string Get_cb2(int sim) const { return Text(CMD_cb, sim, 2); }
  void Set_cb2(int sim, const std::string& v) { SetText(CMD_cb, sim, 2, v); }
  // Bounds of cb's number, value 1.
  ORV_LIMIT(cb, CMD_cb, 1)
  std::int32_t Get_ct(int sim) const { return Number(CMD_ct, sim, 1); }
  void Set_ct(int sim, std::int32_t v) { SetNumber(CMD_ct, sim, 1, v); }
  ORV_LIMIT(ct, CMD_ct, 1)

  // Phones: type and number.
  std::int32_t Get_sn1(int i) const { return Number(CMD_sn, i, 1); }
  // The phone number i is used directly as the element number of sn, as for dn and su below.
  void Set_sn1(int i, std::int32_t v) { SetNumber(CMD_sn, i, 1, v); }
  std::string Get_sn2(int i) const { return Text(CMD_sn, i, 2); }
  void Set_sn2(int i, const std::string& v) { SetText(CMD_sn, i, 2, v); }
  std::int32_t Get_dn1(int i) const { return Number(CMD_dn, i, 1); }
  void Set_dn1(int i, std::int32_t v) { SetNumber(CMD_dn, i, 1, v); }
  std::string Get_dn2(int i) const { return Text(CMD_dn, i, 2); }
  void Set_dn2(int i, const std::string& v) { SetText(CMD_dn, i, 2, v); }
  std::string Get_su2(int i) const { return Text(CMD_su, i, 2); }
  void Set_su2(int i, const std::string& v) { SetText(CMD_su, i, 2, v); }
  // The keys in su's list as bits; see SmsKeySet in the implementation for the 1..255 rule.
  KeySet SmsKeySet(int phone) const;
  // Keeps at most the five lowest set keys among 1..kKeys.
  void SetSmsKeySet(int phone, const KeySet& keys);

  // SIM selection mode (1 or 2) and its period.
  std::int32_t Get_cm1() const { return Number(CMD_cm, 0, 1); }
  // Any value other than 1 or 2 leaves the stored mode unchanged.
  void Set_cm1(std::int32_t v) {
    if (v == 1 || v == 2) SetNumber(CMD_cm, 0, 1, v);
  }
  std::int32_t Get_cm2() const { return Number(CMD_cm, 0, 2); }
  // Stored without a range check; Limit_cm2 gives the bounds.
  void Set_cm2(std::int32_t v) { SetNumber(CMD_cm, 0, 2, v); }
  ORV_LIMIT(cm2, CMD_cm, 2)

  std::int32_t Get_rc() const { return Number(CMD_rc, 0, 1); }
  // Values outside 0..2 are ignored.
  void Set_rc(std::int32_t v) {
    if (v >= 0 && v <= 2) SetNumber(CMD_rc, 0, 1, v);
  }
  std::int32_t Get_mc() const { return Number(CMD_mc, 0, 1); }
  // Values outside 0..2 are ignored.
  void Set_mc(std::int32_t v) {
    if (v >= 0 && v <= 2) SetNumber(CMD_mc, 0, 1, v);
  }
  std::int32_t Get_pr() const { return Number(CMD_pr, 0, 1); }
  // Values outside 0..1 are ignored.
  void Set_pr(std::int32_t v) {
    if (v >= 0 && v <= 1) SetNumber(CMD_pr, 0, 1, v);
  }
  std::int32_t Get_ie() const { return Number(CMD_ie, 0, 1); }
  // Unlike the setters above, an out-of-range value is not ignored but stored as 0.
  void Set_ie(std::int32_t v) { SetNumber(CMD_ie, 0, 1, (v >= 0 && v <= 2) ? v : 0); }
  // Leading SIM card as 1..2 (stored as 0..1).
  std::int32_t Get_ms() const { return Number(CMD_ms, 0, 1) + 1; }
  // 1 is stored as 0 and 2 as 1, and other values are ignored; Get_ms adds 1, so a stored 0 reads
  // 1.
  void Set_ms(std::int32_t v) {
    if (v == 1 || v == 2) SetNumber(CMD_ms, 0, 1, v - 1);
  }

  // The generated number setters store without a range check; the matching Limit_ helpers give the
  // bounds.
  ORV_NUM1(ca, CMD_ca)
  ORV_LIMIT(ca, CMD_ca, 1)
  ORV_NUM1(om, CMD_om)
  ORV_LIMIT(om, CMD_om, 1)
  ORV_NUM1(xo, CMD_xo)
  ORV_LIMIT(xo, CMD_xo, 1)
  ORV_NUM1(el, CMD_el)
  ORV_LIMIT(el, CMD_el, 1)
  ORV_NUM1(sd, CMD_sd)
  ORV_LIMIT(sd, CMD_sd, 1)
  ORV_NUM1(sp, CMD_sp)
  ORV_LIMIT(sp, CMD_sp, 1)
  ORV_NUM1(al, CMD_al)
  ORV_NUM1(bv, CMD_bv)
  ORV_NUM1(im, CMD_im)
  ORV_NUM1(lc, CMD_lc)
  ORV_NUM1(ds, CMD_ds)
  ORV_NUM1(dp, CMD_dp)
  ORV_NUM1(ez, CMD_ez)

  ORV_FLAG_NZ(ci, CMD_ci)
  ORV_FLAG_NZ(lf, CMD_lf)
  ORV_FLAG_NZ(es, CMD_es)
  ORV_FLAG_NZ(br, CMD_br)
  ORV_FLAG_NZ(tb, CMD_tb)
  ORV_FLAG_NZ(em, CMD_em)
  ORV_FLAG_EQ1(se, CMD_se)
  ORV_FLAG_EQ1(sg, CMD_sg)
  ORV_FLAG_EQ1(sk, CMD_sk)
  ORV_FLAG_EQ1(sm, CMD_sm)
  bool Get_rf() const { return Number(CMD_rf, 0, 1) == 1; }
  // Read-only, like Get_rf: only a stored 1 reads true.
  bool Get_rd() const { return Number(CMD_rd, 0, 1) == 1; }

  // SNMP trap address and port.
  std::string Get_sa() const { return Text(CMD_sa, 0, 1); }
  // No conversion: the caller passes the address in its stored, comma-separated form.
  void Set_sa(const std::string& v) { SetText(CMD_sa, 0, 1, v); }
  // The trap port is value 2 of the same element.
  std::int32_t Get_sa2() const { return Number(CMD_sa, 0, 2); }
  void Set_sa2(std::int32_t v) { SetNumber(CMD_sa, 0, 2, v); }
  ORV_LIMIT(sa2, CMD_sa, 2)

  // GPRS standby periods and wait time / no-answer count.
  std::int32_t Get_gd1() const { return Number(CMD_gd, 0, 1); }
  // Both periods are values of one element, stored without a range check.
  void Set_gd1(std::int32_t v) { SetNumber(CMD_gd, 0, 1, v); }
  std::int32_t Get_gd2() const { return Number(CMD_gd, 0, 2); }
  void Set_gd2(std::int32_t v) { SetNumber(CMD_gd, 0, 2, v); }
  ORV_LIMIT(gd1, CMD_gd, 1)
  ORV_LIMIT(gd2, CMD_gd, 2)
  std::int32_t Get_gt1() const { return Number(CMD_gt, 0, 1); }
  // Timeout and count are values of one element, stored without a range check.
  void Set_gt1(std::int32_t v) { SetNumber(CMD_gt, 0, 1, v); }
  std::int32_t Get_gt2() const { return Number(CMD_gt, 0, 2); }
  void Set_gt2(std::int32_t v) { SetNumber(CMD_gt, 0, 2, v); }
  ORV_LIMIT(gt1, CMD_gt, 1)
  ORV_LIMIT(gt2, CMD_gt, 2)

  // Loops: type and delay.
  std::int32_t Get_lm1(int loop) const { return Number(CMD_lm, loop, 1); }
  // The loop number is used directly as the element number of lm.
  void Set_lm1(int loop, std::int32_t v) { SetNumber(CMD_lm, loop, 1, v); }
  std::int32_t Get_lm2(int loop) const { return Number(CMD_lm, loop, 2); }
  void Set_lm2(int loop, std::int32_t v) { SetNumber(CMD_lm, loop, 2, v); }
  // Bounds of the alarm delay, value 2.
  ORV_LIMIT(lm2, CMD_lm, 2)
  std::string LoopTypeName(int loop) const;

  // Relay: mode and time.
  std::int32_t Get_rm1(int relay) const { return Number(CMD_rm, relay, 1); }
  // The relay number is used directly as the element number of rm.
  void Set_rm1(int relay, std::int32_t v) { SetNumber(CMD_rm, relay, 1, v); }
  std::int32_t Get_rm2(int relay) const { return Number(CMD_rm, relay, 2); }
  void Set_rm2(int relay, std::int32_t v) { SetNumber(CMD_rm, relay, 2, v); }
  // Bounds of the relay time, value 2.
  ORV_LIMIT(rm2, CMD_rm, 2)
  std::string RelayModeName(int relay) const;

  // The partitions in rz's list for the relay, as bits 1..4.
  PartitionSet RelayPartitions(int relay) const;
  // Rewrites the list in ascending order from position 1.
  void SetRelayPartitions(int relay, PartitionSet set);
  // The partitions in uz's list for the key.
  PartitionSet KeyPartitions(int key) const;
  // Rewrites the key's list in ascending order from position 1.
  void SetKeyPartitions(int key, PartitionSet set);

  // 0 when the loop is in no partition list or out of range.
  int LoopPartition(int loop) const;
  // Moves the loop: it is removed from every partition first, and a partition below 1 leaves it in
  // none.
  void AssignLoopToPartition(int loop, int partition);

  // Keys: Text1 is an optional type mark ("!" duress, "*" patrol) and the
  // name, 10 characters at most; Text2 is the code.
  int KeyType(int key) const;
  // Keeps the name and replaces the mark; types other than 1 and 2 remove it.
  void SetKeyType(int key, int type);
  std::string KeyName(int key) const;
  // Keeps the current mark.
  void SetKeyName(int key, const std::string& name);
  // The key number padded to three digits, with the name added when the key has one.
  std::string KeyLabel(int key) const;
  // The stored code itself, not a copy (the key checks read all 250 at every check).
  const std::string& KeyCode(int key) const;
  // Pads a short non-empty code to 12 characters with '0'.
  void SetKeyCode(int key, const std::string& code);

  // Monitoring-station servers: three per SIM card (sim 1..2), three over LAN.
  std::string ServerAddress(int sim, int server) const { return Text(CMD_gs, ServerElement(sim, server), 1); }
  // Writes the address as given, to the element that ServerElement picks.
  void SetServerAddress(int sim, int server, const std::string& v) {
    SetText(CMD_gs, ServerElement(sim, server), 1, v);
  }
  // The port is value 2 of the same element.
  std::int32_t ServerPort(int sim, int server) const { return Number(CMD_gs, ServerElement(sim, server), 2); }
  void SetServerPort(int sim, int server, std::int32_t v) { SetNumber(CMD_gs, ServerElement(sim, server), 2, v); }
  std::string LanServerAddress(int server) const { return Text(CMD_gs, LanServerElement(server), 1); }
  // LAN servers 1..3 are elements 7..9.
  void SetLanServerAddress(int server, const std::string& v) { SetText(CMD_gs, LanServerElement(server), 1, v); }
  std::int32_t LanServerPort(int server) const { return Number(CMD_gs, LanServerElement(server), 2); }
  void SetLanServerPort(int server, std::int32_t v) { SetNumber(CMD_gs, LanServerElement(server), 2, v); }
  // Bounds of the server port, value 2, shared by the SIM and LAN servers.
  ORV_LIMIT(gs2, CMD_gs, 2)

#undef ORV_TEXT1
#undef ORV_TEXT1_AT
#undef ORV_NUM1
#undef ORV_LIMIT
#undef ORV_FLAG_NZ
#undef ORV_FLAG_EQ1

 private:
  // Servers 1..3 of SIM card 1 are elements 1..3, and those of SIM card 2 are elements 4..6; for
  // example, sim 2, server 1 gives (2-1)*3+1 = 4. Numbers out of range give -1.
  static int ServerElement(int sim, int server) {
    return (sim >= 1 && sim <= 2 && server >= 1 && server <= 3) ? (sim - 1) * 3 + server : -1;
  }
  // Server 2 gives element 8; numbers out of range give -1.
  static int LanServerElement(int server) { return (server >= 1 && server <= 3) ? 6 + server : -1; }
  // Reads list values 1..7 as bits.
  PartitionSet ListPartitions(int row, int elementNumber) const;
  // Writes only partitions 1..kPartitions.
  void SetListPartitions(int row, int elementNumber, PartitionSet set);

  // Indexed by command table row; position = element number - IndexLow.
  std::vector<T_Command> rows_[kCommandCount];
};

// Shared text functions (cp1251 text).
std::string PadNumber(std::int64_t value, int width, char fill);
// Returns true only when regrouping changed the grouped text; without regrouping it always returns
// false.
bool NormalizeGroupedText(std::string& text, const std::string& allowed, char separator, bool regroup, int width,
                          int group, char fill);
// Returns a copy with every `from` replaced by `to`.
std::string ReplaceChar(const std::string& text, char from, char to);
// True for an empty text.
bool IsDigitsAndCommas(const std::string& text);
// Ranges of consecutive partitions are joined with "-", separate ones with ",".
std::string PartitionSetText(PartitionSet set);
// Comma-separated key numbers without ranges.
std::string KeySetText(const KeySet& set);

}  // namespace orv
