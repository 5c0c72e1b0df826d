// The loops page ("Шлейфы") in the real window: loading, the type rules that lock and
// repair delay and partition, storing, the page checks with their answers,
// and random sequences of edits after which the grid and the configuration
// still agree.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTest>

#include "editor/ShleifsPage.h"
#include "editor/grid/GridEditors.h"
#include "editor/rules/ShleifRules.h"
#include "model/Cp1251.h"
#include "model/OptionCatalogues.h"
#include "support/GridDriver.h"
#include "support/MainWindowHarness.h"
#include "ui/HintDisplay.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"
#include "ui/TextCodec.h"

using orv::TFormMain;
using orv::grid::EditorKind;
using orv::grid::TStringGrid;
using orv::testing::AnswerAndRecord;
using orv::testing::ChooseInCell;
using orv::testing::MainWindowHarness;
using orv::testing::TypeInCell;

namespace {

// Answers queued for the error dialog: kFix goes to the failing control, and kDefault applies the
// default the dialog offers, as the delay and exit-delay tests show.
constexpr int kFix = orv::ui::TFormErrorMessage::kResultFix;
constexpr int kDefault = orv::ui::TFormErrorMessage::kResultContinue;

// Fixture: writes the configuration, starts the window, shows the loops tab and finds its grid.
// The default configuration is the single line ks1-k.
struct LoopsPage {
  MainWindowHarness h;
  TFormMain* form = nullptr;
  TStringGrid* grid = nullptr;

  explicit LoopsPage(const char* config = "ks1-k\r\n") {
    h.WriteConfig("config.ini", config);
    form = &h.Start();
    form->Pages()->setCurrentWidget(h.Find<QWidget>("Tab_Shleifs"));
    grid = h.Find<TStringGrid>("SG_Shleifs");
  }
  orv::T_Command_DEVICE& Device() { return form->Device(); }
  // A cell counts as editable when the grid returns an editor for it. Locked cells return none.
  bool Editable(int col, int row) const { return grid->CellEditor(col, row) != nullptr; }
};

QString TypeName(int code) {
  // Converts the catalogue text for a loop type from CP1251 and passes it through NameOf, so that
  // it compares like for like with NameOf of a grid cell.
  return orv::testing::NameOf(QString::fromStdString(orv::Cp1251ToUtf8(orv::LoopTypeText(code))));
}

// The grid row, its colour, its editors and the stored loop agree.
QString Disagreement(LoopsPage& z, int r) {
  // Lists every mismatch for loop r, joined by commas, or returns an empty string when all agree.
  // Only delay types show and keep a delay. Types without a partition show none and store 0. A
  // partition of 0 shows as an empty cell.
  const orv::T_Command_DEVICE& d = z.Device();
  const int type = d.Get_lm1(r);
  const bool delay = orv::IsDelayLoopType(type);
  const bool noPart = orv::IsLoopTypeWithoutPartition(type);
  QStringList wrong;
  if (orv::testing::NameOf(z.grid->Cell(1, r)) != TypeName(type)) wrong << "type text";
  if (z.grid->Cell(2, r) != (delay ? QString::number(d.Get_lm2(r)) : QString())) wrong << "delay text";
  if (!delay && d.Get_lm2(r) != 0) wrong << "stored delay of a type without delay";
  if (z.Editable(2, r) != delay) wrong << "delay editability";
  const int p = d.LoopPartition(r);
  if (z.grid->Cell(4, r) != (noPart || p == 0 ? QString() : QString::number(p))) wrong << "partition text";
  if (noPart && p != 0) wrong << "stored partition of a type without partition";
  // A mismatch exists when editability equals noPart: the partition cell must be editable exactly
  // when the type has a partition.
  if (z.Editable(4, r) == noPart) wrong << "partition editability";
  if (!z.Editable(1, r) || !z.Editable(3, r)) wrong << "type or name editability";
  if (z.grid->Cell(3, r) != QString::fromStdString(orv::Cp1251ToUtf8(d.Get_la(r)))) wrong << "name";
  // The colour as drawn: a pixel of the row's number cell, which is never the current cell.
  const QImage image = z.grid->viewport()->grab().toImage();
  const QRect cell = z.grid->CellRect(0, r);
  // Samples one pixel inside the cell's lower-left corner, away from its borders, and compares it
  // with the colour SHL_GetColorType gives for the stored type.
  if (QColor(image.pixel(cell.left() + 1, cell.bottom() - 1)) != orv::grid::SHL_GetColorType(type)) wrong << "colour";
  return wrong.join(", ");
}

}  // namespace

class LoopsPageTest : public QObject {
  Q_OBJECT

 private slots:
  void loadsTheLoopsAndLocksCellsByType() {
    // Loop 1 gets type 1 with delay 30, loop 2 type 2, loop 3 type 16, and loop 4 type 14. Loop 2
    // is named Okno, the exit delay is 60, the repetition count is 12, and em is set.
    LoopsPage z(
        "lm1-1.30\r\nlm2-2.0\r\nlm3-16.60\r\nlm4-14.0\r\nzn1-1,2\r\nzn2-3\r\nla2-Okno\r\nxo-60\r\nlc-12\r\nem-1\r\n");
    QCOMPARE(z.grid->Cell(0, 0), orv::ui::FromUtf8("№"));
    QCOMPARE(z.grid->Cell(1, 0), orv::ui::FromUtf8("Тип шлейфа"));
    QCOMPARE(orv::testing::NameOf(z.grid->Cell(1, 1)), orv::ui::FromUtf8("охранный с задержкой"));
    QVERIFY(z.grid->Cell(1, 1).contains('|'));  // the cell holds the whole catalogue text
    QCOMPARE(z.grid->Cell(2, 1), QString("30"));
    QCOMPARE(z.grid->Cell(2, 2), QString());
    QVERIFY(!z.Editable(2, 2));
    QCOMPARE(z.grid->Cell(3, 2), QString("Okno"));
    QCOMPARE(z.grid->Cell(4, 1), QString("1"));  // zn<partition>-<loops>
    QCOMPARE(z.grid->Cell(4, 2), QString("1"));
    QCOMPARE(z.grid->Cell(4, 3), QString("2"));
    QCOMPARE(z.grid->Cell(4, 4), QString());  // ПАТРУЛЬ: no partition
    QVERIFY(!z.Editable(4, 4));
    QCOMPARE(z.h.Find<QLineEdit>("E_Shleif_ExitDelay")->text(), QString("60"));
    QVERIFY(z.h.Find<QCheckBox>("CB_Shleif_EnterEnable")->isChecked());
    // A stored repetition count of 10 or more shows "Все", and storing writes 0.
    QCOMPARE(z.h.Find<QComboBox>("CB_Shleif_AlarmRepeat")->currentText(), orv::ui::FromUtf8("Все"));
    z.form->UnLoad_All();
    QCOMPARE(z.Device().Get_lc(), 0);
    QCOMPARE(z.Device().Get_xo(), 60);
    QVERIFY(z.Device().Get_em());
    for (int r = 1; r <= 4; ++r) QVERIFY2(Disagreement(z, r).isEmpty(), qPrintable(Disagreement(z, r)));
  }

  void gridFitsItsRowsAndColumnsTheLetterWidths() {
    LoopsPage z;
    QCOMPARE(z.grid->height(), z.grid->RowsHeight());
    // Widths follow letter counts: 3 letters plus 2 pixels for the number, 14 for the delay, 10
    // for the name and 6 for the partition. The type column takes the rest, so the five sum to the
    // viewport width.
    QCOMPARE(z.grid->columnWidth(0), z.grid->LetterWidth(3) + 2);
    QCOMPARE(z.grid->columnWidth(2), z.grid->LetterWidth(14));
    QCOMPARE(z.grid->columnWidth(3), z.grid->LetterWidth(10));
    QCOMPARE(z.grid->columnWidth(4), z.grid->LetterWidth(6));
    int sum = 0;
    for (int c = 0; c < 5; ++c) sum += z.grid->columnWidth(c);
    QCOMPARE(sum, z.grid->viewport()->width());  // the type column takes the rest
    const QVariantList hints = z.grid->property(orv::ui::kColumnHintsProperty).toList();
    // The column hints property holds 511 to 514 for columns 1 to 4, and Tag holds 2.
    QCOMPARE(hints.value(1).toInt(), 511);
    QCOMPARE(hints.value(2).toInt(), 512);
    QCOMPARE(hints.value(3).toInt(), 513);
    QCOMPARE(hints.value(4).toInt(), 514);
    QCOMPARE(z.grid->Tag, 2);
  }

  void typesWithoutPartitionLockItAndOthersRepairIt() {
    LoopsPage z;
    // Runs the same check for both locking types. A partition set under a type that has one drops
    // to 0 and locks. Choosing a type with a partition again restores partition 1 and unlocks the
    // cell.
    for (const char* lockType : {"не используется", "ПАТРУЛЬ"}) {
      QVERIFY(ChooseInCell(z.grid, 1, 2, orv::ui::FromUtf8("охранный без задержки")));
      QVERIFY(ChooseInCell(z.grid, 4, 2, "3"));
      QCOMPARE(z.Device().LoopPartition(2), 3);
      QVERIFY(ChooseInCell(z.grid, 1, 2, orv::ui::FromUtf8(lockType)));
      QCOMPARE(z.grid->Cell(4, 2), QString());
      QVERIFY(!z.Editable(4, 2));
      QCOMPARE(z.Device().LoopPartition(2), 0);
      QVERIFY(!ChooseInCell(z.grid, 4, 2, "1"));  // the locked cell opens nothing
      QVERIFY(ChooseInCell(z.grid, 1, 2, orv::ui::FromUtf8("охранный КТС")));
      QCOMPARE(z.grid->Cell(4, 2), QString("1"));
      QCOMPARE(z.Device().LoopPartition(2), 1);
      QVERIFY(z.Editable(4, 2));
    }
  }

  // A delay type gives 90 to a loop without a delay. A delay that is already set survives a switch
  // between delay types. A type without a delay stores 0 and locks the cell.
  void delayTypesGetTheDefaultDelayOthersLoseIt() {
    LoopsPage z;
    QCOMPARE(z.Device().Get_lm2(3), 0);
    QVERIFY(ChooseInCell(z.grid, 1, 3, orv::ui::FromUtf8("охранный с задержкой")));
    QCOMPARE(z.grid->Cell(2, 3), QString("90"));
    QCOMPARE(z.Device().Get_lm2(3), 90);
    QVERIFY(TypeInCell(z.grid, 2, 3, "45"));
    QCOMPARE(z.Device().Get_lm2(3), 45);
    QVERIFY(ChooseInCell(z.grid, 1, 3, orv::ui::FromUtf8("охранный с фиксированной задержкой")));
    QCOMPARE(z.grid->Cell(2, 3), QString("45"));  // a delay that is set stays
    QVERIFY(ChooseInCell(z.grid, 1, 3, orv::ui::FromUtf8("охранный без задержки")));
    QCOMPARE(z.grid->Cell(2, 3), QString());
    QVERIFY(!z.Editable(2, 3));
    QCOMPARE(z.Device().Get_lm2(3), 0);
  }

  // An emptied delay cell stores and shows 0. Storing the whole page with UnLoad_All then turns
  // that 0 into the default, 90.
  void emptyDelayStoresZeroAndStoringThePageGivesTheDefault() {
    LoopsPage z("lm1-1.30\r\nks1-k\r\n");
    QVERIFY(TypeInCell(z.grid, 2, 1, ""));
    QCOMPARE(z.Device().Get_lm2(1), 0);
    QCOMPARE(z.grid->Cell(2, 1), QString("0"));
    z.form->UnLoad_All();
    QCOMPARE(z.Device().Get_lm2(1), 90);
    QCOMPARE(z.grid->Cell(2, 1), QString("90"));
  }

  void escapeAndOutsideClicksKeepTheLoop() {
    LoopsPage z;
    QCOMPARE(z.Device().Get_lm1(1), 1);  // factory type of loop 1
    // Escape after a choice or typed text discards it: loop 1 keeps type 1 and delay 90, and no
    // name is stored.
    QVERIFY(ChooseInCell(z.grid, 1, 1, orv::ui::FromUtf8("УПРАВЛЕНИЕ"), Qt::Key_Escape));
    QCOMPARE(z.Device().Get_lm1(1), 1);
    QCOMPARE(z.grid->Cell(2, 1), QString("90"));
    QVERIFY(TypeInCell(z.grid, 3, 1, "Dver", Qt::Key_Escape));
    QCOMPARE(z.Device().Get_la(1), std::string());
    // A click on another cell stores the name typed so far into the edited loop.
    orv::grid::TGridEditor* name = orv::testing::OpenCell(z.grid, 3, 1);
    QVERIFY(name);
    orv::testing::TypeText(name->Widget(), "Dver");
    // The click lands on row 4's name cell, and only loop 1, the loop being edited, receives the
    // typed name.
    QTest::mouseClick(z.grid->viewport(), Qt::LeftButton, {}, z.grid->CellRect(3, 4).center());
    QCOMPARE(z.Device().Get_la(1), std::string("Dver"));
    QCOMPARE(z.Device().Get_la(4), std::string());
  }

  void twoControlLoopsOnOnePartitionFailOnTheFirstAndFixSelectsItsType() {
    // Loops 2 and 4 both have type 15 and are placed in partition 2. The check reports the first,
    // loop 2, and Fix selects its type cell and focuses the grid.
    LoopsPage z("lm2-15.0\r\nlm4-15.0\r\nzn1-1,3\r\nzn2-2,4\r\nks1-k\r\n");
    QCOMPARE(z.Device().LoopPartition(2), 2);  // factory keys control partition 1 only
    QCOMPARE(z.Device().LoopPartition(4), 2);
    QList<QStringList> shown;
    AnswerAndRecord(kFix, &shown);
    QVERIFY(!z.form->Check_All());
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].contains(orv::ui::FromUtf8("Для раздела задано больше одного управляющего шлейфа.")));
    // The dialog has no B_Default button, because this failure has no default to apply.
    QVERIFY(!shown[0].contains("B_Default"));
    QCOMPARE(z.form->Pages()->currentWidget(), z.h.Find<QWidget>("Tab_Shleifs"));
    QCOMPARE(z.grid->currentRow(), 2);
    QCOMPARE(z.grid->currentColumn(), 1);
    QVERIFY(z.grid->hasFocus());
  }

  void controlLoopFailsWithAnyArmingKeyOnItsPartition() {
    // Factory keys have no code, mode 0 and partition 1.
    LoopsPage z("lm3-15.0\r\nzn1-3\r\nks1-k\r\n");
    QList<QStringList> shown;
    AnswerAndRecord(kFix, &shown);
    QVERIFY(!z.form->Check_All());
    QVERIFY(shown.value(0).contains(orv::ui::FromUtf8("Для управления разделом задан ключ и управляющий шлейф.")));
    QCOMPARE(z.grid->currentRow(), 3);
    QCOMPARE(z.grid->currentColumn(), 1);
    // Drops any answers still queued, so the passing check runs with none left over.
    orv::ui::ClearTestAnswers();
    // The same loop moved to partition 2, which no key controls, passes.
    QVERIFY(ChooseInCell(z.grid, 4, 3, "2"));
    QVERIFY(z.form->Check_All());
  }

  void delayFailureOffersTheDefaultOrSelectsTheDelayCell() {
    LoopsPage z("lm4-16.0\r\nzn1-4\r\nks1-k\r\n");
    // Set_lm2 writes 0 straight into the device after loading, so the check sees a delay outside
    // 1..180. Fix selects the delay cell, and kDefault stores 90.
    z.Device().Set_lm2(4, 0);
    QList<QStringList> shown;
    AnswerAndRecord(kFix, &shown);
    QVERIFY(!z.form->Check_All());
    QVERIFY(shown.value(0).contains(
        orv::ui::FromUtf8("Задержка сработки по шлейфу может быть задана в диапазоне 1..180 секунд")));
    QVERIFY(shown.value(0).contains("B_Default"));
    QCOMPARE(z.grid->currentRow(), 4);
    QCOMPARE(z.grid->currentColumn(), 2);
    AnswerAndRecord(kDefault, &shown);
    QVERIFY(z.form->Check_All());
    QCOMPARE(z.Device().Get_lm2(4), 90);
    QCOMPARE(z.grid->Cell(2, 4), QString("90"));
  }

  void exitDelayOfZeroFailsAndTheDefaultRepairsIt() {
    LoopsPage z;
    // setText changes only the edit. UnLoad_All stores its 0 into xo, so that Check_All sees the
    // value.
    z.h.Find<QLineEdit>("E_Shleif_ExitDelay")->setText("0");
    z.form->UnLoad_All();
    QList<QStringList> shown;
    AnswerAndRecord(kDefault, &shown);
    QVERIFY(z.form->Check_All());
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].contains(orv::ui::FromUtf8("Недопустимая величина времени на выход.")));
    QVERIFY(shown[0].contains(orv::ui::FromUtf8("Время на выход может быть задано в диапазоне 1..180 секунд")));
    QCOMPARE(z.Device().Get_xo(), 90);
    QCOMPARE(z.h.Find<QLineEdit>("E_Shleif_ExitDelay")->text(), QString("90"));
    QVERIFY(z.form->Check_All());
    // "Исправить" goes to the edit.
    z.h.Find<QLineEdit>("E_Shleif_ExitDelay")->setText("");
    z.form->UnLoad_All();
    AnswerAndRecord(kFix, &shown);
    QVERIFY(!z.form->Check_All());
    QCOMPARE(QApplication::focusWidget(), z.h.Find<QWidget>("E_Shleif_ExitDelay"));
  }

  void randomEditsKeepGridColourEditorsAndConfigurationInAgreement_data() {
    QTest::addColumn<quint32>("seed");
    // Four fixed seeds make each random run repeatable, and each seed runs as its own data row.
    for (quint32 seed : {1u, 7u, 2024u, 99991u}) QTest::newRow(qPrintable(QString::number(seed))) << seed;
  }
  void randomEditsKeepGridColourEditorsAndConfigurationInAgreement() {
    QFETCH(quint32, seed);
    LoopsPage z("lm1-1.30\r\nlm2-14.0\r\nlm3-16.0\r\nlm4-15.0\r\nzn1-1,3\r\nzn2-4\r\nks1-k\r\n");
    QRandomGenerator rng(seed);
    QStringList types;
    for (const orv::CatalogueRow& row : orv::LoopTypes())
      types << orv::testing::NameOf(QString::fromStdString(orv::Cp1251ToUtf8(row.Text)));
    const int closeKeys[] = {Qt::Key_Return, Qt::Key_Return, Qt::Key_Escape};
    // Sixty steps, each on a random loop from 1 to 4. Two in five steps choose a type, one types a
    // delay, one picks a partition, and one stores the page. Two in three close with Return and
    // one with Escape.
    for (int step = 0; step < 60; ++step) {
      const int r = 1 + rng.bounded(4);
      const int closeKey = closeKeys[rng.bounded(3)];
      QString action;
      switch (rng.bounded(5)) {
        case 0:
        case 1:
          action = "type " + types[rng.bounded(types.size())];
          ChooseInCell(z.grid, 1, r, action.mid(5), closeKey);
          break;
        case 2:
          action = "delay";
          // The delay text is a number below 200 cut to 0 to 3 characters, so empty and
          // out-of-range values also occur. For example, 157 cut to two characters gives 15.
          TypeInCell(z.grid, 2, r, QString::number(rng.bounded(200)).left(rng.bounded(4)), closeKey);
          break;
        case 3:
          action = "partition";
          ChooseInCell(z.grid, 4, r, QString::number(1 + rng.bounded(4)), closeKey);
          break;
        default:
          action = "store page";
          z.form->UnLoad_All();
          break;
      }
      // After every step, all four rows must agree, and a failure names the step, its action and
      // row, and the row that disagrees.
      for (int row = 1; row <= 4; ++row) {
        const QString wrong = Disagreement(z, row);
        QVERIFY2(
            wrong.isEmpty(),
            qPrintable(QString("step %1 (%2 on row %3): row %4: %5").arg(step).arg(action).arg(r).arg(row).arg(wrong)));
      }
    }
  }
};

// Generates main, which creates the application and runs each private slot, once per data row
// where a _data function supplies rows.
QTEST_MAIN(LoopsPageTest)
#include "loops_page_test.moc"
