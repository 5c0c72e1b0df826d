#pragma once
// A framed table of the report: rows of cells, each cell a width in
// characters, a text and a font style. A first row with exactly one cell is
// a title, drawn in bold above the frame; the grid's columns are those of
// the second row.

#include <cstdint>
#include <string>
#include <vector>

#include "report/ReportCanvas.h"

namespace orv::report {

struct ReportCell {
  std::uint8_t width = 0;  // characters
  std::string text;
  FontStyle style = FontStyle::Regular;
};

struct TableSize {
  double width = 0;
  double height = 0;
};

class ReportTable {
 public:
  // Appends a cell to the last row, opening a new row first when asked (or
  // when there is no row yet).
  void Add(int width, std::string text, bool newRow, FontStyle style = FontStyle::Regular);
  void AddTitle(std::string text, int width = 40) { Add(width, std::move(text), true, FontStyle::Bold); }

  const std::vector<std::vector<ReportCell>>& Rows() const { return rows_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  bool HasTitle() const { return !rows_.empty() && rows_.front().size() == 1; }
  // The row whose cells give the grid's columns: the second row, or the
  // first when there is only one.
  const std::vector<ReportCell>* GridRow() const;
  int GridCharacters() const;

  // The grid's column widths in characters: the second row's, each widened
  // until every text of its column fits inside its rules.
  std::vector<int> ColumnWidths(const ReportCanvas& canvas) const;
  // Width and height of the table as drawn (the title line included).
  TableSize Size(const ReportCanvas& canvas) const;
  // Measures the table at (x, y) and, in the drawing pass, draws it.
  TableSize Draw(ReportCanvas& canvas, double x, double y) const;

 private:
  TableSize SizeOf(const ReportCanvas& canvas, const std::vector<int>& widths) const;

  std::vector<std::vector<ReportCell>> rows_;
};

}  // namespace orv::report
