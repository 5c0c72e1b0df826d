#include "report/ReportTable.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orv::report {

namespace {
constexpr int kRulePen = 2;
}

void ReportTable::Add(int width, std::string text, bool newRow, FontStyle style) {
  if (newRow || rows_.empty()) rows_.emplace_back();
  const int clamped = width < 0 ? 0 : width > 255 ? 255 : width;
  rows_.back().push_back({static_cast<std::uint8_t>(clamped), std::move(text), style});
}

const std::vector<ReportCell>* ReportTable::GridRow() const {
  if (rows_.size() >= 2) return &rows_[1];
  if (!rows_.empty()) return &rows_[0];
  return nullptr;
}

int ReportTable::GridCharacters() const {
  int sum = 0;
  if (const auto* row = GridRow())
    for (const ReportCell& cell : *row) sum += cell.width;
  return sum;
}

std::vector<int> ReportTable::ColumnWidths(const ReportCanvas& canvas) const {
  std::vector<int> widths;
  if (const auto* grid = GridRow())
    for (const ReportCell& cell : *grid) widths.push_back(cell.width);
  // A column is widened, as the SMS key lists widen theirs, until each of its
  // texts fits with a quarter character on either side; titles are above the frame.
  const double C = canvas.CharWidth();
  const double X = canvas.ColumnsWidth(1);
  for (std::size_t r = HasTitle() ? 1 : 0; r < rows_.size(); ++r)
    for (std::size_t i = 0; i < rows_[r].size() && i < widths.size(); ++i) {
      const ReportCell& cell = rows_[r][i];
      if (cell.text.empty() || X <= 0) continue;
      const double needed = canvas.TextWidth(cell.style, cell.text) + C / 2;
      widths[i] = std::max({widths[i], static_cast<int>(cell.width), static_cast<int>(std::ceil(needed / X - 1e-9))});
    }
  return widths;
}

TableSize ReportTable::SizeOf(const ReportCanvas& canvas, const std::vector<int>& widths) const {
  return {canvas.ColumnsWidth(std::accumulate(widths.begin(), widths.end(), 0)), RowCount() * canvas.LineHeight()};
}

TableSize ReportTable::Size(const ReportCanvas& canvas) const { return SizeOf(canvas, ColumnWidths(canvas)); }

TableSize ReportTable::Draw(ReportCanvas& canvas, double x, double y) const {
  const double L = canvas.LineHeight();
  const double C = canvas.CharWidth();
  // The column widths once: the size follows from them.
  const std::vector<int> widths = ColumnWidths(canvas);
  const TableSize size = SizeOf(canvas, widths);
  const double width = size.width;
  const int rowCount = RowCount();
  if (!canvas.Drawing() || rowCount == 0) return size;
  // The width of column i of a row: the grid's (widened) column, or the
  // cell's own past the grid's columns.
  const auto columnWidth = [&](std::size_t i, const ReportCell& cell) {
    return i < widths.size() ? widths[i] : static_cast<int>(cell.width);
  };

  // Grey bands on every second row, from the third row of the list on.
  for (int k = 3; k <= rowCount; k += 2) canvas.Rectangle(x, y + (k - 1) * L, x + width, y + k * L, 0, kSilver);

  for (int k = 1; k <= rowCount; ++k) {
    const bool title = k == 1 && HasTitle();
    int left = 0;
    const auto& row = rows_[k - 1];
    for (std::size_t i = 0; i < row.size(); ++i) {
      canvas.TextOut(x + left * C + C / 4, y + k * L, row[i].style, row[i].text);
      left += title ? row[i].width : columnWidth(i, row[i]);
    }
    if (k < rowCount) canvas.Line(x, y + k * L, x + width - 2, y + k * L, kRulePen);
  }

  const double frameTop = HasTitle() ? y + L : y;
  const double frameBottom = y + size.height;
  int left = 0;
  for (int w : widths) {
    canvas.Line(x + left * C, frameTop, x + left * C, frameBottom, kRulePen);
    left += w;
  }
  canvas.Rectangle(x, frameTop, x + width, frameBottom, kRulePen, std::nullopt);
  return size;
}

}  // namespace orv::report
