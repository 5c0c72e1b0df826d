/*
 * Decides the text and the stay-area of every tool tip in the application. One application-wide
 * event filter catches each ToolTip event, swallows it while the hint switch is off, and otherwise
 * asks My_onShowHint. That handler tries the page control's tabs, then grid cells and headers
 * through a per-column list kept in a dynamic property, then item and tab tool tips of other
 * views, and finally the nearest tool tip up the parent chain. A proxy style sets the pause before
 * a hint, and file-wide state holds the filter, the page control and the switch.
 */
#include "ui/HintDisplay.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QVariant>
#include <climits>
#include <optional>

#include "ui/HintTexts.h"
#include "ui/THintWindow.h"

namespace orv::ui {
namespace {

// Written only by ApplyHintSwitch; it starts true so hints show before the switch first reports.
bool g_shown = true;  // the hint switch as last applied

// The style of the whole application, with the pause before a hint.
class HintStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return kHintPauseMs;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// A guarded pointer: once the page control is destroyed it reads as null and the tab branch of
// My_onShowHint is skipped.
QPointer<QTabWidget> g_pages;

// What a column's editor says, or no value when the column has no editor.
std::optional<QString> ColumnHint(const QAbstractItemView* grid, int column) {
  // An empty cell area or a header gap gives -1, which means no column hint, so the grid's own
  // hint is used.
  if (column < 0) return std::nullopt;
  const QVariantList hints = grid->property(kColumnHintsProperty).toList();
  if (column >= hints.size()) return std::nullopt;
  const QVariant& entry = hints.at(column);
  // An invalid entry marks a column without an editor, which also falls back to the grid's own
  // hint.
  if (!entry.isValid()) return std::nullopt;
  // A string entry is returned as it is, empty included, so an editor with an empty tip shows
  // nothing instead of the grid's hint.
  if (entry.typeId() == QMetaType::QString) return entry.toString();
  bool isNumber = false;
  const int number = entry.toInt(&isNumber);
  if (!isNumber) return std::nullopt;
  const QString text = HintText(number);
  // A number missing from the table still gives an engaged, empty result: the column has an
  // editor, so nothing shows rather than the grid's hint.
  return text.isNull() ? QString() : text;
}

void SetColumnEntry(QAbstractItemView* grid, int column, const QVariant& entry) {
  if (!grid || column < 0) return;
  QVariantList hints = grid->property(kColumnHintsProperty).toList();
  while (hints.size() <= column) hints.append(QVariant());
  // The list is first padded with invalid entries, e.g. setting column 3 on an empty list gives
  // [invalid, invalid, invalid, entry], so the skipped columns count as having no editor.
  hints[column] = entry;
  // toList returns a copy, so the changed list must be written back to the property.
  grid->setProperty(kColumnHintsProperty, hints);
}

// The grid a widget belongs to: the view itself, its cell area or its column header.
QTableView* GridOf(QWidget* w, bool* isHeader) {
  *isHeader = false;
  // A widget that is itself a table view counts as its own grid, never as a header.
  if (auto* grid = qobject_cast<QTableView*>(w)) return grid;
  auto* grid = w ? qobject_cast<QTableView*>(w->parentWidget()) : nullptr;
  if (!grid) return nullptr;
  if (w == grid->viewport()) return grid;
  if (w == grid->horizontalHeader()) {
    *isHeader = true;
    return grid;
  }
  // The vertical header belongs to the grid but yields no column, so it falls through to the
  // grid's own hint.
  if (w == grid->verticalHeader()) return grid;
  return nullptr;
}

// The first tool tip from the control up to its window: the control's own hint.
QString OwnHint(QWidget* control, QRect* area, QWidget** owner) {
  for (QWidget* w = control; w; w = w->parentWidget()) {
    if (!w->toolTip().isEmpty()) {
      *owner = w;
      // The area is the owner's rectangle in the control's coordinates, so leaving the widget that
      // carries the tip renews the hint.
      if (area) *area = QRect(control->mapFrom(w, QPoint(0, 0)), w->size());
      return w->toolTip();
    }
    // The walk stops at the window, so a dialog never shows a tip from the window behind it.
    if (w->isWindow()) break;
  }
  return QString();
}

class HintFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!g_shown) {
      QToolTip::hideText();
      // Swallowed while the switch is off, so the widget's default tool-tip handling cannot show
      // it either.
      return true;
    }
    auto* help = static_cast<QHelpEvent*>(event);
    QRect area;
    const QString text = My_onShowHint(widget, help->pos(), &area);
    if (text.isEmpty()) {
      QToolTip::hideText();
      // An empty text hides any tip still up and stops the event, so default handling cannot show
      // a tip the handler turned down.
      event->ignore();
      return true;
    }
    // Shown until the pointer leaves the area: no automatic hiding.
    QToolTip::showText(help->globalPos(), text, widget, area, INT_MAX);
    return true;
  }
};

// Owned by qApp; the destroyed connection resets it so EnsureHintFilter can install a new filter
// for a later application object.
HintFilter* g_filter = nullptr;

}  // namespace

void EnsureHintFilter() {
  if (g_filter || !qApp) return;
  g_filter = new HintFilter;
  g_filter->setParent(qApp);
  qApp->installEventFilter(g_filter);
  QObject::connect(g_filter, &QObject::destroyed, [] { g_filter = nullptr; });
}

void InstallHintDisplay() {
  EnsureHintFilter();
  // Only a widget application gets the style; a core application gets the filter alone.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  // Checked so repeated calls do not stack proxies; the new proxy wraps a fresh base style of the
  // current style's name.
  if (!dynamic_cast<HintStyle*>(QApplication::style()))
    QApplication::setStyle(new HintStyle(QStyleFactory::create(QApplication::style()->name())));
}

void InstallShowHintHandler(QTabWidget* pageControl) {
  EnsureHintFilter();
  g_pages = pageControl;
}

QString My_onShowHint(QWidget* control, const QPoint& pos, QRect* area) {
  if (!control) return QString();

  // Over a tab of the page control: the hint of that tab's page.
  if (g_pages && control == g_pages->tabBar()) {
    QTabBar* bar = g_pages->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
      if (!bar->isTabVisible(i)) continue;
      const QRect rect = bar->tabRect(i);
      if (!rect.contains(pos)) continue;
      if (area) *area = rect;
      QWidget* page = g_pages->widget(i);
      // A tab without a page gives an empty text, and the search ends here instead of trying the
      // bar's own tip.
      return page ? page->toolTip() : QString();
    }
  }

  // Over a grid: the hint of the column's editor, when the column has one.
  bool isHeader = false;
  if (QTableView* grid = GridOf(control, &isHeader)) {
    int column = -1;
    QRect cell;
    if (control == grid->viewport()) {
      const QModelIndex index = grid->indexAt(pos);
      if (index.isValid()) {
        column = index.column();
        cell = grid->visualRect(index);
      }
    } else if (isHeader) {
      QHeaderView* header = grid->horizontalHeader();
      // The position is mapped to the logical column, so a moved column keeps its own entry in the
      // hint list.
      column = header->logicalIndexAt(pos);
      // The section's rectangle in header coordinates: a column starting 100 px into the scrolled
      // header and 80 px wide gives (100, 0, 80, header height).
      if (column >= 0)
        cell = QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
    }
    if (const auto hint = ColumnHint(grid, column)) {
      if (area) *area = cell;
      return *hint;
    }
    QWidget* owner = nullptr;
    const QString own = OwnHint(control, area, &owner);
    // The grid's own hint renews cell by cell like the column hints.
    if (area && owner == grid && cell.isValid()) *area = cell;
    return own;
  }

  // Other lists and tab bars keep their items' own tool tips.
  if (auto* view = control->parentWidget() ? qobject_cast<QAbstractItemView*>(control->parentWidget()) : nullptr;
      view && control == view->viewport()) {
    const QModelIndex index = view->indexAt(pos);
    const QString itemTip = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
    if (!itemTip.isEmpty()) {
      if (area) *area = view->visualRect(index);
      return itemTip;
    }
  }
  // Tabs of any other tab bar show their own tip, held within that tab's rectangle.
  if (auto* bar = qobject_cast<QTabBar*>(control)) {
    const int tab = bar->tabAt(pos);
    if (tab >= 0 && !bar->tabToolTip(tab).isEmpty()) {
      if (area) *area = bar->tabRect(tab);
      return bar->tabToolTip(tab);
    }
  }

  QWidget* owner = nullptr;
  // Everything else falls back to the first tool tip from the control up to its window.
  return OwnHint(control, area, &owner);
}

void SetColumnHint(QAbstractItemView* grid, int column, int hintNumber) { SetColumnEntry(grid, column, hintNumber); }

void SetColumnHintText(QAbstractItemView* grid, int column, const QString& text) {
  // A null text is stored as an empty string so the entry stays a valid string: an editor without
  // a tip suppresses the grid's hint instead of reverting to it.
  SetColumnEntry(grid, column, text.isNull() ? QString("") : text);
}

void SetColumnEditor(QAbstractItemView* grid, int column, const QWidget* editor) {
  if (!editor) {
    ClearColumnHint(grid, column);
    return;
  }
  // The help-context number written by Set_Hint takes precedence over the editor's current tip
  // text.
  const QVariant number = editor->property(kHelpContextProperty);
  if (number.isValid())
    SetColumnHint(grid, column, number.toInt());
  else
    SetColumnHintText(grid, column, editor->toolTip());
}

void ClearColumnHint(QAbstractItemView* grid, int column) { SetColumnEntry(grid, column, QVariant()); }

void ApplyHintSwitch(bool hidden, bool suspended) {
  g_shown = !hidden && !suspended;
  THintWindow::SetHidden(hidden);
}

void ReleaseSharedHint() {
  // Checked first so taking the hint down never creates the shared window.
  if (SharedHintWindowExists()) SharedHintWindow().ReleaseHint();
}

}  // namespace orv::ui
