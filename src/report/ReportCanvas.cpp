#include "report/ReportCanvas.h"

#include <cmath>

#include "model/Cp1251.h"

namespace orv::report {

ReportCanvas::ReportCanvas(ReportTarget& target) : target_(target), metrics_(target.Metrics()) {
  // A device that reports no resolution would make every conversion divide
  // by zero; treat it as the screen's 96 pixels per inch.
  if (!(metrics_.dpiX > 0)) metrics_.dpiX = 96;
  if (!(metrics_.dpiY > 0)) metrics_.dpiY = 96;
  lineHeight_ = UnitsY(target_.TextHeight(FontStyle::Regular, W("Рр")));
  charWidth_ = UnitsX(target_.TextWidth(FontStyle::Regular, "0"));
  usableWidth_ = UnitsX(metrics_.printableWidth - 2.0 * metrics_.offsetX);
  usableHeight_ = UnitsY(metrics_.printableHeight - 2.0 * metrics_.offsetY);
}

int ReportCanvas::DeviceX(double x) const {
  return static_cast<int>(std::lround(x * metrics_.dpiX / kUnitsPerInch)) + metrics_.offsetX;
}

int ReportCanvas::DeviceY(double y) const {
  return static_cast<int>(std::lround(y * metrics_.dpiY / kUnitsPerInch)) + metrics_.offsetY;
}

double ReportCanvas::TextWidth(FontStyle style, const std::string& text) const {
  return UnitsX(target_.TextWidth(style, text));
}

double ReportCanvas::ColumnsWidth(int characters) const {
  if (characters <= 0) return 0;
  return TextWidth(FontStyle::Regular, std::string(static_cast<std::size_t>(characters), 'X'));
}

void ReportCanvas::TextOut(double x, double y, FontStyle style, const std::string& text) {
  if (drawing_ && !text.empty()) target_.TextOut(DeviceX(x), DeviceY(y), style, text);
}

void ReportCanvas::Line(double x1, double y1, double x2, double y2, int penWidth) {
  if (drawing_) target_.Line(DeviceX(x1), DeviceY(y1), DeviceX(x2), DeviceY(y2), penWidth);
}

void ReportCanvas::Rectangle(double x1, double y1, double x2, double y2, int penWidth, std::optional<Colour> fill) {
  if (drawing_) target_.Rectangle(DeviceX(x1), DeviceY(y1), DeviceX(x2), DeviceY(y2), penWidth, fill);
}

double ReportCanvas::PageCheck(double y, double height) {
  if (y + height < usableHeight_) return y;
  target_.NewPage();
  ++pages_;
  return 0;
}

}  // namespace orv::report
