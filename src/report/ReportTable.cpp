#include "report/ReportTable.h"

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

TableSize ReportTable::Draw(ReportCanvas& canvas, double x, double y) const {
  const double L = canvas.LineHeight();
  const double C = canvas.CharWidth();
  const double width = canvas.ColumnsWidth(GridCharacters());
  const int rowCount = RowCount();
  const TableSize size{width, rowCount * L};
  if (!canvas.Drawing() || rowCount == 0) return size;

  // Grey bands on every second row, from the third row of the list on.
  for (int k = 3; k <= rowCount; k += 2) canvas.Rectangle(x, y + (k - 1) * L, x + width, y + k * L, 0, kSilver);

  for (int k = 1; k <= rowCount; ++k) {
    int left = 0;
    for (const ReportCell& cell : rows_[k - 1]) {
      canvas.TextOut(x + left * C + C / 4, y + k * L, cell.style, cell.text);
      left += cell.width;
    }
    if (k < rowCount) canvas.Line(x, y + k * L, x + width - 2, y + k * L, kRulePen);
  }

  const double frameTop = HasTitle() ? y + L : y;
  const double frameBottom = y + size.height;
  if (const auto* grid = GridRow()) {
    int left = 0;
    for (const ReportCell& cell : *grid) {
      canvas.Line(x + left * C, frameTop, x + left * C, frameBottom, kRulePen);
      left += cell.width;
    }
  }
  canvas.Rectangle(x, frameTop, x + width, frameBottom, kRulePen, std::nullopt);
  return size;
}

}  // namespace orv::report
