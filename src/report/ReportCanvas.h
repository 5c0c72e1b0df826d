#pragma once
// The report's own coordinates: positions and sizes in units of 1/250 inch,
// converted to device pixels only when drawing. Holds the page metrics of a
// print job and runs either the measuring or the drawing pass.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "report/ReportTarget.h"

namespace orv::report {

inline constexpr double kUnitsPerInch = 250.0;

class ReportCanvas {
 public:
  // Reads the page set-up and the font metrics from the target.
  explicit ReportCanvas(ReportTarget& target);

  // Unit to device coordinate (nearest whole pixel, origin included).
  int DeviceX(double x) const;
  int DeviceY(double y) const;
  double UnitsX(double pixels) const { return pixels * kUnitsPerInch / metrics_.dpiX; }
  double UnitsY(double pixels) const { return pixels * kUnitsPerInch / metrics_.dpiY; }

  double LineHeight() const { return lineHeight_; }  // L: height of "Рр"
  double CharWidth() const { return charWidth_; }    // C: width of "0"
  double UsableWidth() const { return usableWidth_; }
  double UsableHeight() const { return usableHeight_; }  // the page-break limit
  // Widths are asked of the target once per text and style: the measuring
  // and the drawing pass of every block ask for the same texts, and a target
  // shapes the whole text on every call.
  double TextWidth(FontStyle style, const std::string& text) const;
  double ColumnsWidth(int characters) const;  // as wide as that many "X"

  // Drawing does nothing while measuring.
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  bool Drawing() const { return drawing_; }
  void TextOut(double x, double y, FontStyle style, const std::string& text);
  void Line(double x1, double y1, double x2, double y2, int penWidth);
  void Rectangle(double x1, double y1, double x2, double y2, int penWidth, std::optional<Colour> fill);

  // y unchanged when a block of this height fits below it; otherwise a new
  // page is started and 0 returned.
  double PageCheck(double y, double height);
  int Pages() const { return pages_; }

 private:
  ReportTarget& target_;
  DeviceMetrics metrics_;
  double lineHeight_ = 0;
  double charWidth_ = 0;
  double usableWidth_ = 0;
  double usableHeight_ = 0;
  bool drawing_ = true;
  int pages_ = 1;
  mutable std::array<std::unordered_map<std::string, double>, 3> textWidths_;  // by FontStyle
  mutable std::vector<double> columnsWidths_;  // by characters; negative: not measured yet
};

}  // namespace orv::report
