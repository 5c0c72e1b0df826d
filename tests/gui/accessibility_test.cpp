// What a screen reader is told: grid cells by column and row, their text in
// the description, and nothing of a masked key code.

#include <QAccessible>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include "editor/grid/TStringGrid.h"
#include "support/GridDriver.h"
#include "support/MainWindowHarness.h"
#include "ui/ModalRunner.h"

using orv::testing::MainWindowHarness;

namespace {

// Every text the accessibility interface of the cell gives.
QStringList AccessibleTexts(orv::grid::TStringGrid* grid, int col, int row) {
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
  QStringList texts;
  if (!table || !table->tableInterface()) return texts;
  QAccessibleInterface* cell = table->tableInterface()->cellAt(row, col);
  if (!cell) return texts;
  for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help,
                              QAccessible::Accelerator})
    texts << cell->text(t);
  return texts;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { orv::ui::ClearTestAnswers(); }

  // A key's code is read out while shown, and nowhere while "Скрывать коды"
  // draws it as stars.
  void maskedKeyCodesAreNotReadOut_data() {
    QTest::addColumn<bool>("hide");
    QTest::newRow("codes shown") << false;
    QTest::newRow("codes hidden") << true;
  }
  void maskedKeyCodesAreNotReadOut() {
    QFETCH(bool, hide);
    MainWindowHarness h;
    h.WriteConfig("config.ini", "ua1-Иванов.DEADBEEF0042\r\n");
    h.Start();
    auto* grid = h.Find<orv::grid::TStringGrid>("SG_Keys");
    auto* box = h.Find<QCheckBox>("CB_HideKeyCodes");
    QVERIFY(grid && box);
    h.Form().Pages()->setCurrentWidget(h.Form().findChild<QWidget*>("Tab_Keys"));
    if (box->isChecked() != hide) box->click();
    QCOMPARE(box->isChecked(), hide);
    int row = -1, col = -1;
    for (int r = 1; r < grid->RowCount() && row < 0; ++r)
      for (int c = 1; c < grid->ColCount(); ++c)
        if (grid->Cell(c, r).contains("BEEF") || grid->Cell(c, r).contains("FEEB")) row = r, col = c;
    QVERIFY2(row > 0, "the code is in the grid");
    const QStringList texts = AccessibleTexts(grid, col, row);
    QVERIFY(!texts.isEmpty());
    const QString all = texts.join('\n');
    const QString code = grid->Cell(col, row).section('|', 0, 0);
    QCOMPARE(all.contains(code), !hide);
    // The name is the column and the row, whatever the cell holds.
    QCOMPARE(texts[0], grid->AccessibleName(col, row));
    QVERIFY2(texts[0].contains(QString::number(row)), qPrintable(texts[0]));
    QVERIFY(!texts[0].contains(code));
  }

  // Every control the keyboard reaches on every page has a name a screen
  // reader can say (its own, or its label's).
  void everyControlHasAName() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "");
    h.Start();
    h.Form().BuildAllPages();
    QStringList unnamed;
    for (QWidget* w : h.Form().Pages()->findChildren<QWidget*>()) {
      if (!(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractScrollArea*>(w->parentWidget())) continue;
      // A grid's cell editors while closed, and its drop-down lists (windows of their own, named when opened).
      if (w->window() != &h.Form()) continue;
      QWidget* page = nullptr;
      for (int i = 0; i < h.Form().Pages()->count(); ++i)
        if (h.Form().Pages()->widget(i)->isAncestorOf(w)) page = h.Form().Pages()->widget(i);
      if (!page || !w->isVisibleTo(page)) continue;
      if (w->inherits("QTabBar") || w->inherits("QScrollBar")) continue;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      if (!a || a->text(QAccessible::Name).trimmed().isEmpty()) unnamed << w->metaObject()->className() + QString(" ") + w->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
  }

  // The four parts of the IP/UDP key have names of their own, and while the
  // key is hidden no accessible text gives its digits.
  void keyPartsAreNamedAndHiddenKeysNotReadOut() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "");
    h.Start();
    QSet<QString> names;
    for (int i = 1; i <= 4; ++i) {
      auto* part = h.Find<QLineEdit>(QStringLiteral("E_PK4_Key%1").arg(i));
      QVERIFY(part);
      names.insert(QAccessible::queryAccessibleInterface(part)->text(QAccessible::Name));
    }
    QCOMPARE(names.size(), 4);
    auto* hide = h.Find<QCheckBox>("CB_PK4_KeyHide");
    h.Form().Pages()->setCurrentWidget(h.Form().findChild<QWidget*>("Tab_PK4"));
    QVERIFY(h.Find<QPushButton>("B_PK4_KeyGenerate"));
    h.Find<QPushButton>("B_PK4_KeyGenerate")->click();
    if (!hide->isChecked()) hide->click();
    QVERIFY(hide->isChecked());
    orv::testing::Enter(hide);  // the focus away from the key
    auto* part = h.Find<QLineEdit>("E_PK4_Key1");
    const QString digits = part->text().remove('-').remove('_');
    QVERIFY(digits.size() >= 4);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(part);
    QStringList texts;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
      texts << a->text(t);
    if (QAccessibleTextInterface* text = a->textInterface()) texts << text->text(0, text->characterCount());
    texts << part->toolTip();
    QVERIFY2(!texts.join('\n').contains(digits.left(4)), qPrintable(texts.join(" | ")));
  }

  // A cell's editor, once open, is named as the cell it edits.
  void anOpenCellEditorIsNamedAsItsCell() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "");
    h.Start();
    auto* grid = h.Find<orv::grid::TStringGrid>("SG_Keys");
    h.Form().Pages()->setCurrentWidget(h.Form().findChild<QWidget*>("Tab_Keys"));
    orv::grid::TGridEditor* editor = orv::testing::OpenCell(grid, 1, 2);
    QVERIFY(editor && editor->Widget());
    QCOMPARE(editor->Widget()->accessibleName(), grid->AccessibleName(1, 2));
    QVERIFY(grid->AccessibleName(1, 2).contains("2"));
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
