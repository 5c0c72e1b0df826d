#pragma once
// The command table: one constant row per configuration item. Everything
// else (the device object, the reader, the writer, the page checks) is
// driven by it.

#include <cstdint>
#include <string_view>

namespace orv {

enum class ValueKind : std::uint8_t { None = 0, Number = 1, String = 2, Text = 3, List = 4 };

struct CommandRow {
  std::string_view Code;  // empty in rows 0 and 65
  std::int16_t IndexLow;
  std::int16_t IndexHigh;
  ValueKind Kind1;
  std::int32_t Min1, Default1, Max1;
  ValueKind Kind2;
  std::int32_t Min2, Default2, Max2;
  std::string_view Comment;  // UTF-8; kept for reference, never written or shown

  bool IsArray() const { return IndexHigh != IndexLow; }
  int ElementCount() const { return IsArray() ? IndexHigh - IndexLow + 1 : 1; }
};

// Row indices: the identity of an item inside the program.
enum Cmd : std::uint8_t {
  CMD_NONE = 0,
  CMD_Orvella,
  CMD_fe,
  CMD_ks,
  CMD_pw /* !! */,
  CMD_oa,
  CMD_cm,
  CMD_ca,
  CMD_sk,
  CMD_ci,
  CMD_lf,
  CMD_rc,
  CMD_bv,
  CMD_im,
  CMD_se,
  CMD_sa,
  CMD_sd,
  CMD_sc,
  CMD_sp,
  CMD_al,
  CMD_om,
  CMD_el,
  CMD_la,
  CMD_lm,
  CMD_xo,
  CMD_rm,
  CMD_rz,
  CMD_br,
  CMD_sn,
  CMD_su,
  CMD_dn,
  CMD_ua,
  CMD_ph,
  CMD_sm,
  CMD_ga,
  CMD_gl,
  CMD_gp,
  CMD_gs,
  CMD_gd,
  CMD_gt,
  CMD_gi,
  CMD_gk,
  CMD_ie,
  CMD_ip,
  CMD_cb,
  CMD_dp,
  CMD_lc,
  CMD_ds,
  CMD_es,
  CMD_em,
  CMD_sg,
  CMD_zn,
  CMD_ez,
  CMD_uz,
  CMD_ms,
  CMD_tb,
  CMD_ma,
  CMD_mb,
  CMD_ws,
  CMD_wk,
  CMD_ct,
  CMD_mc,
  CMD_rf,
  CMD_rd,
  CMD_pr,
  CMD_END,  // row 65: no code
};

inline constexpr int kCommandCount = 66;
inline constexpr std::size_t kLineWidth = 45;

extern const CommandRow kCommandTable[kCommandCount];

// Rows outside 0..65 give row 0.
inline const CommandRow& CommandAt(int row) { return kCommandTable[(row >= 0 && row < kCommandCount) ? row : 0]; }

// Min (which 0), Default (1) or Max (2) of value 1 or 2 of a row; 0 otherwise.
std::int32_t CommandLimit(int row, int valueNumber, int which);

}  // namespace orv
