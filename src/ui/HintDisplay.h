#pragma once
// How hints appear: after the pointer rests kHintPauseMs on a control, and
// they stay until the pointer leaves it (no automatic hiding). Every tool tip
// of the program passes one application event filter, which honours the hint
// switch (HintTable.h) and gives page tabs and grid columns their own hints.
//
// Hooks for the pages:
//  - Page tabs: a page of the main window's page control carries its hint
//    like any control, Set_Hint(page, number). Over a tab, the hint shown is
//    the tool tip of that tab's page (hidden tabs are skipped).
//  - Grid columns: a QTableView / QTableWidget holds, in the dynamic property
//    kColumnHintsProperty ("columnHints"), a QVariantList with one entry per
//    column, telling what the column's editor says:
//      * an invalid QVariant (or no entry): the column has no editor, and the
//        grid's own hint shows (this is the rule for the "№" column 0);
//      * an int: the hint number of the column's editor (a number not in the
//        table, or 0, means an editor without a hint: nothing shows);
//      * a QString: the editor's hint text as it is (empty: nothing shows).
//    SetColumnHint / SetColumnHintText / SetColumnEditor / ClearColumnHint
//    write the entries. A column with an editor list uses its last editor.
//    The hint applies to the column's cells and to its header section.
//  - Every other control shows the first tool tip found from it up to its
//    window; items of other lists and tabs of other tab bars keep their own
//    tool tips (Qt::ToolTipRole, tabToolTip).

#include <QRect>
#include <QString>

class QAbstractItemView;
class QPoint;
class QTabWidget;
class QWidget;

namespace orv::ui {

inline constexpr int kHintPauseMs = 1000;
inline constexpr char kHelpContextProperty[] = "helpContext";
inline constexpr char kColumnHintsProperty[] = "columnHints";

// Program start: the 1000 ms pause before a hint (through the application
// style), no automatic hiding, and the hint filter.
void InstallHintDisplay();
// Installs the hint filter alone (done by every hint operation; idempotent).
void EnsureHintFilter();

// The main window's hint handler: tabs of pageControl show their page's hint.
// Grids are handled wherever they are. A later call replaces the page control.
void InstallShowHintHandler(QTabWidget* pageControl);

// The hint the handler shows for `control` at `pos` (control coordinates),
// or an empty text when nothing shows. *area receives the rectangle, in
// control coordinates, within which that hint stays; leaving it renews the hint.
QString My_onShowHint(QWidget* control, const QPoint& pos, QRect* area = nullptr);

// Grid column hook (see above).
void SetColumnHint(QAbstractItemView* grid, int column, int hintNumber);
void SetColumnHintText(QAbstractItemView* grid, int column, const QString& text);
void SetColumnEditor(QAbstractItemView* grid, int column, const QWidget* editor);  // the editor's current hint
void ClearColumnHint(QAbstractItemView* grid, int column);

// The hint switch's state (HintTable.h), given by the switch whenever it
// changes: pop-up hints show when neither hidden nor suspended; the shared
// hint window follows hidden alone.
void ApplyHintSwitch(bool hidden, bool suspended);
// Takes down the shared hint window (see THintWindow.h) if it exists.
void ReleaseSharedHint();

}  // namespace orv::ui
