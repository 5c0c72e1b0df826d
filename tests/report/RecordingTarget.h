#pragma once
// A drawing target that records what the report draws, with simple fixed
// metrics: every character is the same width, every text the same height.

#include <algorithm>
#include <string>
#include <vector>

#include "model/Cp1251.h"
#include "report/ReportTarget.h"

namespace orv::report::testing {

struct DrawnText {
  int page, x, y;
  FontStyle style;
  std::string text;  // UTF-8, for readable expectations
};

struct DrawnShape {
  enum Kind { Line, Rect } kind;
  int page, x1, y1, x2, y2, pen;
  bool filled;
  Colour fill;
};

class RecordingTarget : public ReportTarget {
 public:
  DeviceMetrics metrics{250, 250, 2000, 2800, 25, 25};  // 250 dpi: one pixel per unit
  int charWidth = 23;
  int textHeight = 46;
  int page = 0;
  std::vector<DrawnText> texts;
  std::vector<DrawnShape> shapes;

  DeviceMetrics Metrics() override { return metrics; }
  int TextWidth(FontStyle, const std::string& text) override { return charWidth * static_cast<int>(text.size()); }
  int TextHeight(FontStyle, const std::string&) override { return textHeight; }
  void TextOut(int x, int y, FontStyle style, const std::string& text) override {
    texts.push_back({page, x, y, style, Cp1251ToUtf8(text)});
  }
  void Line(int x1, int y1, int x2, int y2, int pen) override {
    shapes.push_back({DrawnShape::Line, page, x1, y1, x2, y2, pen, false, {}});
  }
  void Rectangle(int x1, int y1, int x2, int y2, int pen, std::optional<Colour> fill) override {
    shapes.push_back({DrawnShape::Rect, page, x1, y1, x2, y2, pen, fill.has_value(), fill.value_or(Colour{})});
  }
  void NewPage() override { ++page; }

  // The first text equal to (or, with prefix, beginning with) the given text.
  const DrawnText* Find(const std::string& utf8, bool prefix = false) const {
    for (const DrawnText& t : texts)
      if (prefix ? t.text.rfind(utf8, 0) == 0 : t.text == utf8) return &t;
    return nullptr;
  }
  // The texts on one row (same page and bottom), left to right, within [xFrom, xTo).
  std::vector<std::string> Row(const DrawnText& anchor, int xFrom = -1000000, int xTo = 1000000) const {
    std::vector<const DrawnText*> row;
    for (const DrawnText& t : texts)
      if (t.page == anchor.page && t.y == anchor.y && t.x >= xFrom && t.x < xTo) row.push_back(&t);
    std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->x < b->x; });
    std::vector<std::string> out;
    for (auto* t : row) out.push_back(t->text);
    return out;
  }
};

}  // namespace orv::report::testing
