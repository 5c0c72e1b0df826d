/*
 * A QTableWidget in which row 0 is hidden and drawn instead by THeaderRow, so the titles stay put
 * while the rows scroll. TCellDelegate draws every data cell, and TGridItem answers screen-reader
 * roles through AccessibleName and AccessibleDescription. Editors are found per cell in a flat
 * vector and per column in a ColumnSlot, which holds either one editor or a list. Enter, Space or
 * a double click runs SG_Open_Edit, which calls BeforeOpen, then Tune, then the editor's Open.
 * Changing the current cell closes any open editor that is not a drop-down list.
 */
#include "editor/grid/TStringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include "ui/HintDisplay.h"

namespace orv::grid {
namespace {

// "abc|def" gives "abc"; a text without a bar is returned whole.
QString NamePart(const QString& text) {
  const auto bar = text.indexOf(QLatin1Char('|'));
  return bar < 0 ? text : text.left(bar);
}

// The drawing rule of every grid cell: fill with the cell's brush, then the
// text before the first "|" 2 pixels below the top, clipped to the cell,
// centred or (type columns) half a "8" from the left.
class TCellDelegate : public QStyledItemDelegate {
 public:
  explicit TCellDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  // The order matters: the clip and fill come first, then the PaintCellText hook may draw the text
  // itself; when it returns true the default text is skipped.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    const int col = index.column();
    const int row = index.row();
    painter->save();
    painter->setClipRect(r);
    painter->fillRect(r, grid_->CellBrush(col, row));
    painter->setFont(grid_->font());
    painter->setPen(QApplication::palette().color(QPalette::WindowText));
    if (grid_->PaintCellText && grid_->PaintCellText(*painter, r, col, row)) {
      painter->restore();
      return;
    }
    const QString name = NamePart(index.data(Qt::DisplayRole).toString());
    const QFontMetrics fm(grid_->font());
    // Left-aligned columns start half a "8" in, from row 1 on. Otherwise the text is centred: an
    // 80-pixel cell with 40-pixel text starts 20 in. A text wider than the cell gets a negative
    // offset and is cut by the clip.
    const int x = grid_->LeftAligned(col) && row > 0 ? r.left() + fm.horizontalAdvance(QLatin1Char('8')) / 2
                                                     : r.left() + (r.width() - fm.horizontalAdvance(name)) / 2;
    // The baseline sits at top + 2 + ascent, so the text's top is 2 pixels below the cell's top.
    painter->drawText(QPoint(x, r.top() + 2 + fm.ascent()), name);
    painter->restore();
  }

 private:
  TStringGrid* grid_;
};

// Row 0 drawn as the grid's column header, which the view keeps in place:
// the titles stay in view however far the rows are scrolled. Drawn as the
// cells are (button colour, centred text, grid lines); its sections cannot
// be clicked or dragged.
class THeaderRow : public QHeaderView {
 public:
  explicit THeaderRow(TStringGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionsMovable(false);
    setSectionResizeMode(QHeaderView::Fixed);
  }

 protected:
  // The section's text is read from the row 0 item, not from the header's model data.
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    painter->save();
    painter->setClipRect(rect);
    painter->fillRect(rect, grid_->CellBrush(logicalIndex, 0));
    QStyleOptionViewItem option;
    option.initFrom(grid_);
    // The line colour comes from the style's table grid-line hint, so the header's lines match
    // those Qt draws between cells.
    const QColor line =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, grid_)));
    painter->setPen(line);
    // Lines are drawn only on the right and bottom edges, as the cells' grid lines are.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setFont(grid_->font());
    painter->setPen(QApplication::palette().color(QPalette::WindowText));
    const QString name = NamePart(grid_->Cell(logicalIndex, 0));
    const QFontMetrics fm(grid_->font());
    painter->drawText(
        QPoint(rect.left() + (rect.width() - fm.horizontalAdvance(name)) / 2, rect.top() + 2 + fm.ascent()), name);
    painter->restore();
  }

 private:
  TStringGrid* grid_;
};

}  // namespace

namespace {

// A cell that tells a screen reader its column and row by name, and its text
// and hint by description, never a masked text.
class TGridItem : public QTableWidgetItem {
 public:
  QVariant data(int role) const override {
    if (role == Qt::AccessibleTextRole || role == Qt::AccessibleDescriptionRole) {
      // The cast holds because only the TStringGrid constructor places TGridItem cells.
      if (const auto* grid = static_cast<const TStringGrid*>(tableWidget())) {
        const int r = row(), c = column();
        return role == Qt::AccessibleTextRole ? grid->AccessibleName(c, r) : grid->AccessibleDescription(c, r);
      }
    }
    // Every other role keeps the item's stored data.
    return QTableWidgetItem::data(role);
  }
};

// Like NamePart, this gives the text before the first bar, or the whole text when there is no bar.
QString ShownPart(const QString& text) { return text.section(QLatin1Char('|'), 0, 0); }

}  // namespace

// The column title comes from row 0 and the row number from column 0. With the title "Name" and
// the number cell "3", the result is "Name, " then the row label and "3". An empty number cell
// falls back to the row index, and an empty title leaves just the row part.
QString TStringGrid::AccessibleName(int col, int row) const {
  const QString column = ShownPart(Cell(col, 0)).trimmed();
  if (row == 0) return column;
  const QString number = ShownPart(Cell(0, row)).trimmed();
  const QString rowName = QStringLiteral("строка ") + (number.isEmpty() ? QString::number(row) : number);
  return column.isEmpty() ? rowName : column + QStringLiteral(", ") + rowName;
}

QString TStringGrid::AccessibleDescription(int col, int row) const {
  QStringList parts;
  // Only unmasked data cells contribute their text; header and number cells give only their hint.
  if (row > 0 && col > 0 && !(CellMasked && CellMasked(col, row))) {
    const QString text = ShownPart(Cell(col, row));
    if (!text.isEmpty()) parts << text;
  }
  const QRect cell = CellRect(col, row);
  // An invalid rectangle skips the hint. Otherwise the hint is looked up at the cell's centre in
  // viewport coordinates, which CellRect also uses for row 0.
  if (cell.isValid()) {
    const QString hint = ui::My_onShowHint(viewport(), cell.center());
    if (!hint.isEmpty()) parts << hint;
  }
  return parts.join(QStringLiteral(". "));
}

TStringGrid::TStringGrid(int rows, int cols, QWidget* parent) : QTableWidget(rows, cols, parent) {
  columns_.resize(static_cast<std::size_t>(cols));
  // The editor references form one flat vector indexed by row * columnCount() + col, so the row
  // and column counts must stay as constructed.
  cellEditors_.assign(static_cast<std::size_t>(rows * cols), nullptr);
  setHorizontalHeader(new THeaderRow(this));
  verticalHeader()->hide();
  // Qt's own editing is off; editors open only through SG_Open_Edit.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setItemDelegate(new TCellDelegate(this));
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Every row is the font height plus 6 pixels and cannot be resized.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      auto* item = new TGridItem;
      // The header row and the number column are fixed: never current, never selected.
      item->setFlags(r == 0 || c == 0 ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      setItem(r, c, item);
    }
  // Row 0 is shown by the header, which stays in place; the cells scroll below it.
  horizontalHeader()->setFixedHeight(verticalHeader()->defaultSectionSize());
  // Row 0 is hidden because the header draws it.
  if (rows > 0) setRowHidden(0, true);
  // The first data cell starts as current.
  if (rows > 1 && cols > 1) setCurrentCell(1, 1);
  // Selecting another cell hides the open text editor or check list (SG_SelectCell).
  connect(this, &QTableWidget::currentCellChanged, this, [this] { HideOpenEditors(); });
}

TStringGrid::~TStringGrid() = default;

QTableWidgetItem* TStringGrid::Item(int col, int row) const {
  // The arguments are (col, row), the reverse of Qt's order; out of range gives null, so Cell
  // returns an empty text.
  return row >= 0 && row < rowCount() && col >= 0 && col < columnCount() ? item(row, col) : nullptr;
}

QString TStringGrid::Cell(int col, int row) const {
  const QTableWidgetItem* it = Item(col, row);
  return it ? it->text() : QString();
}

void TStringGrid::SetCell(int col, int row, const QString& text) {
  if (QTableWidgetItem* it = Item(col, row)) {
    // The header draws from the row 0 items, so it is repainted itself.
    if (row == 0) horizontalHeader()->viewport()->update();
    // Setting an unchanged text causes no repaint, so the cell's rectangle is updated directly.
    if (it->text() == text)
      viewport()->update(visualItemRect(it));  // written again: repaint in the row's colour
    else
      it->setText(text);
  }
}

TGridEditor* TStringGrid::CellEditor(int col, int row) const {
  // Row 0 never has a cell editor, so header cells give null, as do cells out of range.
  if (row < 1 || row >= rowCount() || col < 0 || col >= columnCount()) return nullptr;
  return cellEditors_[static_cast<std::size_t>(row * columnCount() + col)];
}

void TStringGrid::SetCellEditor(int col, int row, TGridEditor* editor) {
  if (row < 1 || row >= rowCount() || col < 0 || col >= columnCount()) return;
  cellEditors_[static_cast<std::size_t>(row * columnCount() + col)] = editor;
}

TGridEditor* TStringGrid::ColumnEditor(int col) const {
  return col >= 0 && col < columnCount() ? columns_[static_cast<std::size_t>(col)].Editor : nullptr;
}

void TStringGrid::SetColumnEditor(int col, TGridEditor* editor) {
  if (col < 0 || col >= columnCount()) return;
  // A slot holds either one editor or a list: setting an editor drops the list, and
  // CreateColumnList clears the editor.
  columns_[static_cast<std::size_t>(col)].List.reset();
  columns_[static_cast<std::size_t>(col)].Editor = editor;
}

TGridEditorList* TStringGrid::ColumnList(int col) const {
  return col >= 0 && col < columnCount() ? columns_[static_cast<std::size_t>(col)].List.get() : nullptr;
}

TGridEditorList* TStringGrid::CreateColumnList(int col) {
  if (col < 0 || col >= columnCount()) return nullptr;
  ColumnSlot& slot = columns_[static_cast<std::size_t>(col)];
  slot.Editor = nullptr;
  slot.List = std::make_unique<TGridEditorList>();
  return slot.List.get();
}

// Editors come in column order, each column's single editor before its list; an editor held by
// several columns appears once for each.
std::vector<TGridEditor*> TStringGrid::AllEditors() const {
  std::vector<TGridEditor*> all;
  for (const ColumnSlot& slot : columns_) {
    if (slot.Editor) all.push_back(slot.Editor);
    if (slot.List)
      for (TGridEditor* e : slot.List->Editors()) all.push_back(e);
  }
  return all;
}

QColor TStringGrid::RowColor(int row) const {
  // Without a colour function, rows use the palette's Base colour.
  return rowColor_ ? rowColor_(row) : QApplication::palette().color(QPalette::Base);
}

QColor TStringGrid::CellBrush(int col, int row) const {
  if (row == 0) return QApplication::palette().color(QPalette::Button);
  // The current cell is highlighted only while the grid has the focus.
  if (hasFocus() && row == currentRow() && col == currentColumn()) return kCurrentCell;
  return RowColor(row);
}

QRect TStringGrid::CellRect(int col, int row) const {
  if (row == 0) {  // the header, above the cells: in the same (viewport) coordinates
    const QHeaderView* header = horizontalHeader();
    // The viewport begins below the header, so row 0 lies at a negative y: with a 20-pixel header
    // its rectangle starts at y = -20.
    return QRect(header->sectionViewportPosition(col), -header->height(), header->sectionSize(col), header->height());
  }
  return visualRect(model()->index(row, col));
}

int TStringGrid::RowsHeight() const {
  // With a 20-pixel header, rows 1 to 3 at 20 pixels each and a 1-pixel frame, the result is 20 +
  // 60 + 2 = 82.
  int h = horizontalHeader()->height();  // row 0
  for (int r = 1; r < rowCount(); ++r) h += rowHeight(r);
  // Qt draws one grid line inside each cell's bottom; the frame closes the grid.
  return h + 2 * frameWidth();
}

// Only the width of "Ж" is used; n = 0 gives 0.
int TStringGrid::LetterWidth(int n) const { return n * fontMetrics().horizontalAdvance(QString::fromUtf8("Ж")); }

void TStringGrid::SG_Open_Edit() {
  // BeforeOpen runs even when no editor opens.
  if (BeforeOpen) BeforeOpen();
  const int row = currentRow();
  const int col = currentColumn();
  TGridEditor* editor = CellEditor(col, row);
  // The check also covers having no current cell (row -1) and cells with no editor.
  if (row < 1 || !editor) return;
  // Without a Tune hook, or when it returns an empty text, the editor shows the cell text.
  const QString preload = Tune ? Tune(editor, col, row) : QString();
  editor->Open(col, row, preload);
  // The editor stands for the cell: a screen reader names it as the cell.
  if (QWidget* w = editor->Widget()) w->setAccessibleName(AccessibleName(col, row));
}

void TStringGrid::HideOpenEditors() {
  // Drop-down lists are skipped; any other editor that reports itself open is closed and the grid
  // takes the focus.
  for (TGridEditor* e : AllEditors())
    if (e->Kind() != EditorKind::DropDown && e->IsOpen()) e->Close(true);
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
  // Only Enter, Return and Space open an editor; other keys keep the table's navigation.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    SG_Open_Edit();
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  // The base handler runs first so the clicked cell is current before its editor opens.
  QTableWidget::mouseDoubleClickEvent(event);
  SG_Open_Edit();
}

QRect EditorGeometryOver(const TStringGrid& grid, const QWidget& editorParent, int col, int row) {
  const QRect r = grid.CellRect(col, row);
  // The rectangle is in viewport coordinates and is mapped into the editor's parent.
  const QPoint topLeft = grid.viewport()->mapTo(&editorParent, r.topLeft());
  return QRect(topLeft.x(), topLeft.y(), r.width() + 1, r.height() + 1);
}

void ShowHintOnEditorColumns(TStringGrid& grid, const TGridEditor& editor, QWidget* hintWidget) {
  // Column 0 is skipped; each column holding the editor, alone or in its list, gets the hint
  // widget through ui::SetColumnEditor.
  for (int col = 1; col < grid.ColCount(); ++col) {
    bool holds = grid.ColumnEditor(col) == &editor;
    if (const TGridEditorList* list = grid.ColumnList(col))
      for (const TGridEditor* e : list->Editors()) holds = holds || e == &editor;
    if (holds) ui::SetColumnEditor(&grid, col, hintWidget);
  }
}

}  // namespace orv::grid
