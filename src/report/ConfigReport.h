#pragma once
// The printed form of a whole device configuration: a header, the file key,
// one block per group of settings, the key tables and the footer. Every
// block is measured first and moves whole to the next page when it does not
// fit on the rest of the current one.

#include <string>

#include "model/T_Command_DEVICE.h"
#include "report/ReportCanvas.h"
#include "report/ReportTable.h"

namespace orv::report {

// The identifier `gi` in its printed form: twelve hexadecimal digits in
// three groups of four joined by "-"; an empty identifier is all zeros.
std::string IdentifierDisplayForm(const std::string& gi);
// Brings `gi` of the configuration to that form (done before every print,
// even when the print is then cancelled).
void NormalizeIdentifierForPrint(T_Command_DEVICE& device);
// The name of the print job (cp1251).
std::string PrintJobName(const T_Command_DEVICE& device);

class ConfigReport {
 public:
  // printDate: the date for the footer, already in the system's short form (cp1251).
  ConfigReport(const T_Command_DEVICE& device, std::string printDate);

  // Lays out and draws the whole report on the target, starting new pages
  // as needed. Returns the number of pages.
  int Draw(ReportTarget& target);

 private:
  // A block of two tables side by side is placed in two steps: the first
  // table with the second beside it when that fits the usable width, then the
  // second alone below, as a block of its own, when it did not.
  enum class PairPart { Beside, Below };
  template <class BlockFn>
  double PlaceBlock(ReportCanvas& canvas, double y, BlockFn&& block);
  double Gap(ReportCanvas& canvas, double y, double height) const;

  double HeaderBlock(ReportCanvas& canvas, double y) const;
  double DeviceBlock(ReportCanvas& canvas, double y, PairPart part) const;
  double SignallingBlock(ReportCanvas& canvas, double y, PairPart part) const;
  double SnmpBlock(ReportCanvas& canvas, double y) const;
  double LoopsBlock(ReportCanvas& canvas, double y) const;
  double RelayBlock(ReportCanvas& canvas, double y) const;
  double SmsBlock(ReportCanvas& canvas, double y, PairPart part) const;
  double DialBlock(ReportCanvas& canvas, double y) const;
  double IpUdpBlock(ReportCanvas& canvas, double y, PairPart part) const;
  double GprsBlock(ReportCanvas& canvas, double y) const;
  double LanBlock(ReportCanvas& canvas, double y) const;
  double EthernetBlock(ReportCanvas& canvas, double y) const;
  double WiFiBlock(ReportCanvas& canvas, double y) const;
  double RadioBlock(ReportCanvas& canvas, double y) const;
  double KeyTables(ReportCanvas& canvas, double y) const;
  void Footer(ReportCanvas& canvas, double y) const;

  bool KeysEqual(int a, int b) const;
  // Whether key stands inside a "..." row of the table of keys first..last:
  // an inner key equal to both its neighbours.
  bool KeyFolded(int key, int first, int last) const;
  ReportTable KeyTable(int first, int last, bool withTitle) const;

  const T_Command_DEVICE& device_;
  std::string printDate_;
};

}  // namespace orv::report
