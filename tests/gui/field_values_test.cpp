// The table of fields against the real window, and values the window is given:
// every field of the table is on its page under its name with its limit,
// filter and hint; every control a check names is there; a file opened and
// saved keeps every value whole (orvcfg-cli normalize's bytes), and a value
// beyond its field's rules is the window's finding as it is check's, and
// "Исправить" goes to its field.

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "editor/TFieldMark.h"
#include "editor/TInputFilter.h"
#include "editor/grid/GridEditors.h"
#include "editor/rules/AllRules.h"
#include "editor/rules/FieldTable.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"
#include "support/CliRun.h"
#include "support/MainWindowHarness.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"
#include "ui/TextCodec.h"

using orv::TFormMain;
using orv::testing::MainWindowHarness;
namespace rules = orv::rules;

namespace {

// A file that passes every check, with the identifier, key parts and
// addresses in the full forms the network pages store an empty one in: what
// each case adds to.
QByteArray Passing() {
  QByteArray text = "ks1-secret\r\n!!-12345\r\ngi-000000000000\r\n";
  for (int i = 1; i <= 4; ++i) text += "gk" + QByteArray::number(i) + "-0000000000000000\r\n";
  for (int i = 1; i <= 4; ++i) text += "ip" + QByteArray::number(i) + "-000,000,000,000\r\n";
  for (int i = 1; i <= 9; ++i) text += "gs" + QByteArray::number(i) + "-000,000,000,000.10001\r\n";
  return text;
}
const QByteArray kPassing = Passing();

QWidget* PageTab(TFormMain& form, rules::PageId page) {
  return form.findChild<QWidget*>(QString::fromUtf8(rules::InfoOf(page).ObjectName.data(),
                                                    static_cast<int>(rules::InfoOf(page).ObjectName.size())));
}

QString Utf8(const std::string& s) { return QString::fromStdString(s); }

// The fields of one check line: page, control, message, recommendation.
// The lines of two configurations' bytes, so that a difference names its line.
void CompareLines(const std::string& actual, const std::string& expected) {
  const QStringList a = QString::fromStdString(orv::Cp1251ToUtf8(actual)).split("\r\n");
  const QStringList e = QString::fromStdString(orv::Cp1251ToUtf8(expected)).split("\r\n");
  for (int i = 0; i < std::min(a.size(), e.size()); ++i) QCOMPARE(a[i], e[i]);
  QCOMPARE(a.size(), e.size());
}

QStringList FirstCheckLine(const std::string& out) {
  return QString::fromStdString(out.substr(0, out.find('\n'))).split('\t');
}

}  // namespace

class FieldValuesTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { orv::ui::ClearTestAnswers(); }

  void everyTableFieldIsOnItsPageWithItsLimitFilterAndHint() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    form.BuildAllPages();
    for (const rules::Field& f : rules::Fields()) {
      QWidget* tab = PageTab(form, f.Page);
      QVERIFY(tab);
      const QString what = QString::fromUtf8(f.Control.data(), static_cast<int>(f.Control.size()));
      QWidget* carrier = nullptr;  // the line edit that takes the typing
      if (f.IsGrid()) {
        auto* grid = tab->findChild<orv::grid::TStringGrid*>(what);
        QVERIFY2(grid, qPrintable(what));
        if (f.MaxLength == 0) continue;  // chosen from lists, nothing typed
        auto* editor = orv::grid::SG_Edit_Get(orv::grid::EditorKind::MaskEdit, grid, f.Column);
        QVERIFY2(editor, qPrintable(what + " column " + QString::number(f.Column)));
        auto* edit = dynamic_cast<orv::grid::TGridMaskEdit*>(editor);
        QVERIFY(edit);
        QCOMPARE(edit->Limit(), f.MaxLength);
        QCOMPARE(int(edit->InputClass()), int(f.Filter));
        carrier = editor->HintWidget();
      } else {
        for (int e = f.ElementLow; e <= f.ElementHigh; ++e) {
          const QString name = Utf8(rules::ControlName(f, e));
          QWidget* control = tab->findChild<QWidget*>(name);
          QVERIFY2(control, qPrintable(name));
          QCOMPARE(control->property("helpContext").toInt(), f.Hint);
          if (f.MaxLength == 0) continue;  // an address field of its own form
          if (auto* masked = qobject_cast<QLineEdit*>(control); masked && !masked->inputMask().isEmpty()) {
            // A hex field of fixed groups: its mask holds its digits.
            QCOMPARE(int(masked->inputMask().count('h')), f.MaxLength);
            continue;
          }
          auto* filter = control->findChild<orv::TInputFilter*>();
          QVERIFY2(filter, qPrintable(name));
          QCOMPARE(filter->Limit(), f.MaxLength);
          QCOMPARE(int(filter->Class()), int(f.Filter));
          QCOMPARE(static_cast<QLineEdit*>(control)->maxLength(), 32767);  // no cut of a loaded value
        }
        continue;
      }
      QCOMPARE(carrier->property("helpContext").toInt(), f.Hint);
    }
  }

  void everyControlACheckNamesIsOnItsPage() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    form.BuildAllPages();
    for (rules::PageId page : rules::kCheckOrder) {
      QWidget* tab = PageTab(form, page);
      for (const rules::SubChecks* list : rules::ChecksOfPage(page)) {
        for (const rules::SubCheck& c : *list) {
          const QString name = Utf8(c.Control);
          QWidget* control = tab->objectName() == name ? tab : tab->findChild<QWidget*>(name);
          QVERIFY2(control, qPrintable(tab->objectName() + ": " + name));
          if (c.Row >= 0) {
            auto* view = qobject_cast<QAbstractItemView*>(control);
            QVERIFY2(view && view->model(), qPrintable(name));
            QVERIFY(c.Row < view->model()->rowCount() && c.Column < view->model()->columnCount());
          }
        }
      }
    }
  }

  // Values within their fields' rules, odd as they may be: the window shows
  // and saves them whole, as orvcfg-cli normalize writes them.
  void openAndSaveKeepsValuesWithinTheRules_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::newRow("keys at 32 characters") << QByteArray("ks1-Ключ key 0123456789 abcdefghijkl\r\n"
                                                         "ks2-ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\r\n");
    QTest::newRow("phones of every admitted sign") << QByteArray("ph1-+#*0123456789012\r\nph2-*\r\ncb2-0.#*+\r\n");
    QTest::newRow("agent port 0") << QByteArray("sp-0\r\n");
    QTest::newRow("numbers at their bounds")
        << QByteArray("xo-1\r\nel-999\r\nsd-65535\r\nca-20\r\ncm-2.120\r\ngd-900.10\r\ngt-60.100\r\n");
    QTest::newRow("names at their limits") << QByteArray("la1-Шлейф_1234\r\noa-АБВГДЕЁЖЗИ\r\n"
                                                         "ua1-!Директор1.0000000000AB\r\nua2-Кладовщик2.000000000000\r\n");
    QTest::newRow("lists at their bounds") << QByteArray("zn1-1,2,3,4\r\nuz250-1,4\r\nsu9-1,250.+79990001122\r\n"
                                                         "rz1-4\r\n");
    QTest::newRow("network texts at their limits")
        << QByteArray("sm-1\r\nga1-internet,mts,ru,1234\r\ngl2-u\r\ngp1-p,a,s,s\r\nsc-cccccccccccccccc\r\n"
                      "ie-2\r\nws-wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\r\nwk-k e y?\r\n");
  }
  void openAndSaveKeepsValuesWithinTheRules() {
    QFETCH(QByteArray, lines);
    MainWindowHarness h;
    const QString path = h.Path("config.ini");
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray::fromStdString(orv::Utf8ToCp1251((kPassing + lines).toStdString())));
    }
    const orv::test::CliRun check = orv::test::RunCli({"check", path.toStdString()});
    QCOMPARE(QString::fromStdString(check.out), QString());
    const orv::test::CliRun normalize = orv::test::RunCli({"normalize", path.toStdString()});
    QCOMPARE(normalize.exit, 0);

    TFormMain& form = h.Start({path});
    form.BuildAllPages();
    const QString target = h.Path("saved.ini");
    QStringList shown;
    orv::testing::AnswerSaveDialog(target, &shown);
    QTest::mouseClick(h.Find<QPushButton>("B_Save"), Qt::LeftButton);
    QCOMPARE(shown, (QStringList{"save dialog", "orv::ui::TFormOkMessage"}));
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const std::string bytes = saved.readAll().toStdString();
    CompareLines(bytes, normalize.out);
    if (QTest::currentTestFailed()) return;
  }

  // Values beyond their fields' rules: the save stops at the finding check
  // prints first, with check's texts, and "Исправить" goes to the field.
  void openAndSaveReportsWhatCheckReports_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::newRow("key with signs its filter refuses") << QByteArray("ks1-Ключ№1«x»\r\n");
    QTest::newRow("old key with signs its filter refuses") << QByteArray("ks2-Old_key#2-ё\r\n");
    QTest::newRow("key of 40 characters") << QByteArray("ks1-0123456789012345678901234567890123456789\r\n");
    QTest::newRow("password of 8 characters") << QByteArray("!!-12345678\r\n");
    QTest::newRow("SIM phone of 23 characters") << QByteArray("ph1-+7999123456789012345678\r\n");
    QTest::newRow("balance request with a letter") << QByteArray("cb2-0.*100#A\r\n");
    QTest::newRow("community of 18 characters") << QByteArray("sc-public_community_1\r\n");
    QTest::newRow("loop name of 11 characters") << QByteArray("la2-Склад_номер\r\n");
    QTest::newRow("partition 5 of the relay") << QByteArray("rz1-1,5\r\n");
    QTest::newRow("key name with a blank") << QByteArray("ua12-Иван Петр.000000000000\r\n");
    QTest::newRow("key code of a letter not hex") << QByteArray("ua3-Иван.00000000000Z\r\n");
    QTest::newRow("key partition 9") << QByteArray("uz7-9\r\n");
    QTest::newRow("SMS name with a blank") << QByteArray("oa-Склад 5\r\n");
    QTest::newRow("SMS phone with letters") << QByteArray("sn4-1.+7999ABC\r\n");
    QTest::newRow("SMS-by-key key 251") << QByteArray("su2-251.+79991234567\r\n");
    QTest::newRow("dial phone of 17 digits") << QByteArray("dn9-1.12345678901234567\r\n");
    QTest::newRow("APN of 21 characters") << QByteArray("sm-1\r\nga2-internet,operator,ru1\r\n");
    QTest::newRow("Wi-Fi name of 33 characters") << QByteArray("ie-2\r\nws-wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\r\n");
    QTest::newRow("identifier of 13 digits") << QByteArray("gi-0123456789ABC\r\n");
  }
  void openAndSaveReportsWhatCheckReports() {
    QFETCH(QByteArray, lines);
    MainWindowHarness h;
    const QString path = h.Path("config.ini");
    const std::string text = orv::Utf8ToCp1251((kPassing + lines).toStdString());
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray::fromStdString(text));
    }
    const orv::test::CliRun check = orv::test::RunCli({"check", path.toStdString()});
    QCOMPARE(check.exit, 1);
    const QStringList first = FirstCheckLine(check.out);
    QCOMPARE(first.size(), 4);
    orv::T_Command_DEVICE d;
    orv::LoadConfigurationText(d, text);
    const std::vector<rules::Failure> failures = rules::FailingSubChecksOfAllPages(d);
    QVERIFY(!failures.empty());
    const rules::SubCheck& target = failures.front().Check;
    QCOMPARE(Utf8(target.Control), first[1]);

    TFormMain& form = h.Start({path});
    form.BuildAllPages();
    QList<QStringList> shown;
    orv::testing::AnswerAndRecord(orv::ui::TFormErrorMessage::kResultFix, &shown);
    QTest::mouseClick(h.Find<QPushButton>("B_Save"), Qt::LeftButton);
    QCOMPARE(shown.size(), 1);  // the error window only: no save dialog
    QVERIFY2(shown[0].contains(first[2]), qPrintable(shown[0].join(" | ") + " // " + first[2]));
    QVERIFY2(shown[0].contains(first[3]), qPrintable(shown[0].join(" | ") + " // " + first[3]));
    QWidget* focus = h.FocusAfterModal();
    QVERIFY(focus);
    QCOMPARE(focus->objectName(), first[1]);
    if (target.Row >= 0) {
      auto* view = qobject_cast<QAbstractItemView*>(focus);
      QVERIFY(view);
      QCOMPARE(view->currentIndex().row(), target.Row);
      QCOMPARE(view->currentIndex().column(), target.Column);
    }
    // The value is kept as it was loaded.
    form.UnLoad_All();
    CompareLines(orv::ConfigurationBytes(form.Device()), orv::ConfigurationBytes(d));
  }

  // Leaving a field whose value breaks its field's rules or its page's check
  // marks it with the check's message; mending it clears the mark; leaving
  // changes nothing in the configuration.
  void leavingAFieldMarksABrokenValueUntilItIsMended() {
    MainWindowHarness h;
    const QString path = h.Path("config.ini");
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray::fromStdString(orv::Utf8ToCp1251((kPassing + "ph1-+7999123456789012345678\r\n").toStdString())));
    }
    const QStringList first = FirstCheckLine(orv::test::RunCli({"check", path.toStdString()}).out);
    QCOMPARE(first.value(1), QString("E_Common_PhoneNumber1"));
    TFormMain& form = h.Start({path});
    const std::string loaded = orv::ConfigurationBytes(form.Device());
    auto* phone = h.Find<QLineEdit>("E_Common_PhoneNumber1");
    auto* other = h.Find<QLineEdit>("E_Common_PhoneNumber2");
    auto* password = h.Find<QLineEdit>("E_Common_Password");
    const QString hint = phone->toolTip();
    QVERIFY(!hint.isEmpty());

    orv::testing::Enter(phone);
    orv::testing::Enter(other);
    QVERIFY(orv::TFieldMark::Of(phone));
    QCOMPARE(phone->toolTip(), first[2]);
    QVERIFY(!orv::TFieldMark::Of(other));  // a value within the rules is not marked
    QCOMPARE(orv::ConfigurationBytes(form.Device()), loaded);

    orv::testing::Enter(phone);
    phone->selectAll();
    orv::testing::TypeText(phone, "+79990001122");
    orv::testing::Enter(other);
    QVERIFY(!orv::TFieldMark::Of(phone));
    QCOMPARE(phone->toolTip(), hint);

    // The page's own check marks too: a password of two characters.
    orv::testing::Enter(password);
    password->selectAll();
    orv::testing::TypeText(password, "12");
    orv::testing::Enter(other);
    QVERIFY(orv::TFieldMark::Of(password));
    QVERIFY2(password->toolTip().contains(orv::ui::FromUtf8("длину 5")), qPrintable(password->toolTip()));
    // Loading another configuration takes the marks of the old values away.
    form.LoadConfigurationText(kPassing.toStdString());
    QVERIFY(!orv::TFieldMark::Of(password));
  }

  // Typing and pasting still stop at a field's limit and filter.
  void typingStopsAtTheLimitAndFilter() {
    MainWindowHarness h;
    h.Start({"missing.ini"});
    auto* key = h.Find<QLineEdit>("E_Common_KEY");
    orv::testing::Enter(key);
    orv::testing::TypeText(key, QString(40, 'k'));
    QCOMPARE(key->text(), QString(32, 'k'));
    key->clear();
    orv::testing::TypeText(key, orv::ui::FromUtf8("Ключ№1#x"));
    QCOMPARE(key->text(), orv::ui::FromUtf8("Ключ1x"));
    auto* password = h.Find<QLineEdit>("E_Common_Password");
    password->clear();
    password->insert("12 345678");  // pasted: cleaned, then cut at five
    QCOMPARE(password->text(), QString("12345"));
    // A loaded value longer than the limit is shown whole; pasting or typing
    // into it adds nothing, deleting works as ever.
    auto* phone = h.Find<QLineEdit>("E_Common_PhoneNumber1");
    const QString loaded = "+7999123456789012345";
    phone->setText(loaded);
    QCOMPARE(phone->text(), loaded);
    phone->setCursorPosition(3);
    phone->insert("9");
    QCOMPARE(phone->text(), loaded);
    orv::testing::Enter(phone);
    phone->setCursorPosition(int(loaded.size()));
    orv::testing::TypeText(phone, "5");
    QCOMPARE(phone->text(), loaded);
    QTest::keyClick(phone, Qt::Key_Backspace);
    QCOMPARE(phone->text(), loaded.left(loaded.size() - 1));
  }
};

QTEST_MAIN(FieldValuesTest)
#include "field_values_test.moc"
