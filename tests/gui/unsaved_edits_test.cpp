// Unsaved edits: what sets and clears the modified flag, how the status line
// and the title show it, and the question before a close, an open or the
// reset would throw the edits away. Also the status line of a damaged file.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "format/ConfigWriter.h"
#include "support/MainWindowHarness.h"
#include "ui/ModalRunner.h"
#include "ui/TSaveChangesQuestion.h"
#include "ui/TStatusLine.h"
#include "ui/TextCodec.h"

using orv::TFormMain;
using orv::testing::MainWindowHarness;
using orv::ui::TSaveChangesQuestion;

namespace {

QString StatusText(TFormMain& form) { return form.findChild<QLabel*>("StaticTextStatus")->text(); }

const QString kModified = orv::ui::FromUtf8(" (изменена)");

// One edit of the kind named, made as the operator makes it.
void Edit(MainWindowHarness& h, const QString& kind) {
  if (kind == "typing") {
    auto* field = h.Find<QLineEdit>("E_Mode_SIM_CountConect");
    orv::testing::Enter(field);
    orv::testing::TypeText(field, "5");
  } else if (kind == "check box") {
    auto* box = h.Find<QCheckBox>("CB_Mode_LogEnable");
    h.Form().Pages()->setCurrentWidget(h.Form().findChild<QWidget*>("Tab_Mode"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
  } else if (kind == "drop-down list") {
    h.Form().BuildAllPages();
    auto* tab = h.Form().findChild<QWidget*>("Tab_Mode");
    h.Form().Pages()->setCurrentWidget(tab);
    QComboBox* list = nullptr;
    for (QComboBox* c : tab->findChildren<QComboBox*>())
      if (!list && c->isVisible() && c->isEnabled() && c->count() > 1) list = c;
    QVERIFY(list);
    orv::testing::Enter(list);
    QTest::keyClick(list, list->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
  }
}

// Answers the next question about unsaved edits; records that it was asked.
void AnswerQuestion(int answer, QStringList* asked) {
  orv::ui::QueueTestAnswer([answer, asked](QDialog& d) {
    *asked << d.objectName();
    return answer;
  });
}

}  // namespace

class UnsavedEditsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { orv::ui::ClearTestAnswers(); }

  // Any kind of edit sets the flag: " (изменена)" on the status line, the
  // usual "*" leading the title.
  void anEditSetsTheFlag_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("typing") << "typing";
    QTest::newRow("check box") << "check box";
    QTest::newRow("drop-down list") << "drop-down list";
  }
  void anEditSetsTheFlag() {
    QFETCH(QString, kind);
    MainWindowHarness h;
    TFormMain& form = h.Start();
    QVERIFY(!form.Modified());
    Edit(h, kind);
    QVERIFY(form.Modified());
    QCOMPARE(StatusText(form), orv::ui::FromUtf8("Конфигурация \"по-умолчанию\"") + kModified);
    QCOMPARE(form.windowTitle(), "*" + TFormMain::TitlePrefix());
  }

  // Opening a full configuration, building and visiting every page and
  // walking the focus through every control changes nothing.
  void loadingVisitingAndWalkingAreNoEdits() {
    MainWindowHarness h;
    const QString full = h.Path("full.ini");
    QVERIFY(QFile::copy(ORV_FIXTURES_DIR "/full.ini", full));
    TFormMain& form = h.Start({full});
    QTabWidget* tabs = form.Pages();
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      tabs->setCurrentIndex(i);
      QApplication::processEvents();
      for (QWidget* w : tabs->widget(i)->findChildren<QWidget*>()) {
        // The Tab key reaches a radio button of a group only when it is the chosen one.
        const auto* radio = qobject_cast<QRadioButton*>(w);
        if (radio && !radio->isChecked()) continue;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) orv::testing::Enter(w);
        QVERIFY2(!form.Modified(), qPrintable(tabs->tabText(i) + ": " + w->objectName()));
      }
    }
    QVERIFY(!StatusText(form).contains(kModified));
    QCOMPARE(form.windowTitle(), TFormMain::TitlePrefix() + QDir::toNativeSeparators(full));
  }

  // Saving to a file clears the flag, and the window then names that file
  // as it names an opened one.
  void saveNamesTheFileAndClearsTheFlag() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "ks1-key\r\ncb1-5.*100#\r\n");
    TFormMain& form = h.Start();
    Edit(h, "typing");
    QVERIFY(form.Modified());
    const QString target = h.Path("site1.ini");
    QStringList shown;
    orv::testing::AnswerSaveDialog(target, &shown);
    QTest::mouseClick(h.Find<QPushButton>("B_Save"), Qt::LeftButton);
    QCOMPARE(shown.size(), 2);
    QVERIFY(QFile::exists(target));
    QVERIFY(!form.Modified());
    QCOMPARE(form.windowTitle(), TFormMain::TitlePrefix() + QDir::toNativeSeparators(target));
    QVERIFY2(StatusText(form).startsWith(orv::ui::FromUtf8("Конфигурация сохраненная (")), qPrintable(StatusText(form)));
    QVERIFY(!StatusText(form).contains(kModified));
  }

  // Closing, opening another file and the reset ask about unsaved edits;
  // "Отказаться" keeps them and the window as it is, "Не сохранять" goes on
  // without saving, "Сохранить" saves first.
  void unsavedEditsAreAskedAbout_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");
    for (const char* action : {"close", "open", "reset"}) {
      QTest::addRow("%s, Отказаться", action) << action << int(TSaveChangesQuestion::kCancel) << false;
      QTest::addRow("%s, Не сохранять", action) << action << int(TSaveChangesQuestion::kDiscard) << true;
      QTest::addRow("%s, Сохранить", action) << action << int(TSaveChangesQuestion::kSave) << true;
    }
  }
  void unsavedEditsAreAskedAbout() {
    QFETCH(QString, action);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    MainWindowHarness h;
    h.WriteConfig("config.ini", "ks1-key\r\ncb1-5.*100#\r\n");
    const QString other = h.WriteConfig("other.ini", "ks1-key\r\ncb1-5.*100#\r\nca-9\r\n");
    TFormMain& form = h.Start();
    Edit(h, "typing");  // the SIM connection count becomes 5
    QStringList asked;
    if (action == "open") {
      // The file is chosen first; the question comes before it replaces the edits.
      orv::ui::QueueTestAnswer([other](QDialog& d) {
        auto* dialog = qobject_cast<QFileDialog*>(&d);
        if (!dialog) return 0;
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
          name->setText(other);
        else
          dialog->selectFile(other);  // the system's own dialog has no widgets of Qt's
        return int(QDialog::Accepted);
      });
    }
    AnswerQuestion(answer, &asked);
    const QString saved = h.Path("saved.ini");
    QStringList saveShown;
    if (answer == TSaveChangesQuestion::kSave) orv::testing::AnswerSaveDialog(saved, &saveShown);
    if (action == "close") {
      form.close();
      QCOMPARE(form.isVisible(), !goesOn);
    } else if (action == "open") {
      QVERIFY(!form.CurrentSettings().ListModeOpenSave);
      QTest::mouseClick(h.Find<QPushButton>("B_Open"), Qt::LeftButton);
      QCOMPARE(h.Find<QLineEdit>("E_Mode_SIM_CountConect")->text(), QString(goesOn ? "9" : "5"));
    } else {
      QTest::mouseClick(h.Find<QPushButton>("B_Default"), Qt::LeftButton);
      QCOMPARE(h.Find<QLineEdit>("E_Mode_SIM_CountConect")->text(), QString(goesOn ? "3" : "5"));
    }
    QCOMPARE(asked, QStringList{"FormSaveChanges"});
    // Closed without saving, the window keeps its edits (and is gone).
    if (action != "close" || answer != TSaveChangesQuestion::kDiscard) QCOMPARE(form.Modified(), !goesOn);
    if (answer == TSaveChangesQuestion::kSave) {
      QFile file(saved);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QVERIFY(file.readAll().contains("ca-5"));
    }
    orv::ui::ClearTestAnswers();
  }

  // Without edits nothing is asked: closing closes.
  void withoutEditsNothingIsAsked() {
    MainWindowHarness h;
    TFormMain& form = h.Start();
    form.close();
    QVERIFY(!form.isVisible());
    QCOMPARE(orv::ui::PendingTestAnswers(), 0);
  }

  // The question itself: titled with the program's name, its three answers,
  // and Enter or Escape give "Отказаться".
  void theQuestionTakesEnterAsTheSafeAnswer_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");  // clicked instead of a key when given
    QTest::addColumn<int>("answer");
    QTest::newRow("Enter") << int(Qt::Key_Return) << "" << int(TSaveChangesQuestion::kCancel);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << "" << int(TSaveChangesQuestion::kCancel);
    QTest::newRow("Сохранить") << 0 << "B_SaveChanges" << int(TSaveChangesQuestion::kSave);
    QTest::newRow("Не сохранять") << 0 << "B_DiscardChanges" << int(TSaveChangesQuestion::kDiscard);
  }
  void theQuestionTakesEnterAsTheSafeAnswer() {
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(int, answer);
    TSaveChangesQuestion question;
    QCOMPARE(question.text(), orv::ui::FromUtf8("Сохранить изменения?"));
    QVERIFY(!question.windowTitle().isEmpty());
    QStringList captions;
    for (QAbstractButton* b : question.buttons()) captions << b->text().remove('&');
    captions.sort();
    QCOMPARE(captions, (QStringList{orv::ui::FromUtf8("Не сохранять"), orv::ui::FromUtf8("Отказаться"),
                                    orv::ui::FromUtf8("Сохранить")}));
    QTimer::singleShot(0, &question, [&] {
      if (button.isEmpty())
        QTest::keyClick(question.focusWidget() ? question.focusWidget() : &question, Qt::Key(key));
      else
        question.findChild<QPushButton*>(button)->click();
    });
    const int result = question.exec();
    QCOMPARE(int(question.AnswerOf(result)), answer);
  }

  // A damaged file's version text (NUL bytes, far too long) is shown on one
  // line that never widens the window: elided, its NUL bytes visible.
  void aDamagedVersionTextNeverWidensTheWindow() {
    MainWindowHarness h;
    TFormMain& form = h.Start();
    const int width = form.width();
    // As a stick with zeroed sectors leaves a version text: NUL bytes, then far too long.
    const QString version = QString(3, QChar(0)) + QString(190, 'V');
    form.FormatStaticTextStatus(h.Path("config.ini"), TFormMain::kStatusSaved, false, "01.02.2026", version);
    QApplication::processEvents();
    auto* status = form.findChild<orv::ui::TStatusLine*>("StaticTextStatus");
    QVERIFY(status);
    QCOMPARE(form.width(), width);
    QVERIFY(status->sizeHint().width() <= form.width());
    QVERIFY(status->minimumSizeHint().width() <= form.width());
    const QString shown = status->Shown(status->contentsRect().width());
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));  // elided
    QVERIFY2(shown.contains(QChar(0x2400)), qPrintable(shown));  // NUL shown as its symbol
    QVERIFY(status->toolTip().contains(QString(190, 'V')));
  }
};

QTEST_MAIN(UnsavedEditsTest)
#include "unsaved_edits_test.moc"
