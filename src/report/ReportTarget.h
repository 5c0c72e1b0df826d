#pragma once
// The drawing target of the configuration report: a page canvas in device
// pixels. The layout works in report units and converts at drawing time; a
// printer, a PDF file or a recording test double implements this interface.
// Texts are cp1251.

#include <cstdint>
#include <optional>
#include <string>

namespace orv::report {

enum class FontStyle : std::uint8_t { Regular, Bold, BoldUnderline };

struct Colour {
  std::uint8_t red, green, blue;
  bool operator==(const Colour&) const = default;
};

inline constexpr Colour kSilver{192, 192, 192};

// Page set-up of the device, all in device pixels.
struct DeviceMetrics {
  double dpiX = 0;  // logical pixels per inch
  double dpiY = 0;
  int printableWidth = 0;  // the printable area
  int printableHeight = 0;
  int offsetX = 0;  // the non-printable margin (physical offset)
  int offsetY = 0;
};

class ReportTarget {
 public:
  virtual ~ReportTarget() = default;

  virtual DeviceMetrics Metrics() = 0;
  // Text extent in the report font ("Courier New", 11 points) of the style.
  virtual int TextWidth(FontStyle style, const std::string& text) = 0;
  virtual int TextHeight(FontStyle style, const std::string& text) = 0;

  // Left-aligned text on a transparent background, its bottom at y.
  virtual void TextOut(int x, int y, FontStyle style, const std::string& text) = 0;
  virtual void Line(int x1, int y1, int x2, int y2, int penWidth) = 0;
  // penWidth 0 draws no outline; no fill leaves the inside untouched.
  virtual void Rectangle(int x1, int y1, int x2, int y2, int penWidth, std::optional<Colour> fill) = 0;
  virtual void NewPage() = 0;
};

}  // namespace orv::report
