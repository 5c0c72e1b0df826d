// The print flow of B_Print: the identifier kept as stored, the print
// dialog through the modal wrapper, the preview, printing to a PDF printer,
// a printer that cannot start the document, and the print module: where it
// is looked for, a missing or broken one, and the window program itself
// not linking Qt PrintSupport.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "model/Cp1251.h"
#include "report/qt/ReportPrinting.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"

using namespace orv;

namespace {

QString PdfText(const QString& path, const QStringList& extra = {}) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"),
          extra + QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfTitle(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {path});
  p.waitForFinished();
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
    if (line.startsWith(QStringLiteral("Title:"))) return line.mid(6).trimmed();
  return {};
}

// An answer for the print dialog: print to a PDF file, then close with result.
ui::TestAnswer PrintToPdf(const QString& path, int result) {
  return [path, result](QDialog& dialog) {
    auto* print = qobject_cast<QPrintDialog*>(&dialog);
    if (!print) return -1;
    print->printer()->setOutputFormat(QPrinter::PdfFormat);
    print->printer()->setOutputFileName(path);
    return result;
  };
}

// Answers the message that follows a print to a file, keeping its texts.
void AnswerWritten(QStringList* texts) {
  ui::QueueTestAnswer([texts](QDialog& dialog) {
    for (const QLabel* l : dialog.findChildren<QLabel*>())
      if (l->isVisibleTo(&dialog)) *texts << l->text();
    return 1;
  });
}

}  // namespace

class ReportPrintTest : public QObject {
  Q_OBJECT

 private:
  static std::string FactoryIdentifier() {
    T_Command_DEVICE factory;
    factory.ResetToDefaults();
    return factory.Get_gi();
  }
  T_Command_DEVICE device_;
  int unloads_ = 0;
  std::function<void()> unload_ = [this] {
    ++unloads_;
    device_.Set_oa(W("Склад"));  // what the pages store comes before the print
  };
  QTemporaryDir dir_;

 private slots:
  void initTestCase() { qputenv("ORV_PRINT_MODULE", ORV_PRINT_MODULE_PATH); }

  void init() {
    device_.ResetToDefaults();
    unloads_ = 0;
    ui::ClearTestAnswers();
  }
  void cleanup() {
    QCOMPARE(ui::PendingTestAnswers(), 0);
    qputenv("ORV_PRINT_MODULE", ORV_PRINT_MODULE_PATH);
  }

  void theModuleIsLookedForWhereItIsInstalledThenBesideTheProgram() {
    QCOMPARE(report::PrintModuleCandidates(QStringLiteral("/opt/x/bin")),
             (QStringList{QStringLiteral("/opt/x/lib/orvcfg/orvcfg-print.so"),
                          QStringLiteral("/opt/x/bin/orvcfg-print.so")}));
    // The build tree: the module is built beside the window program.
    const QString built = QFileInfo(QStringLiteral(ORV_PRINT_MODULE_PATH)).absoluteFilePath();
    QCOMPARE(report::PrintModuleCandidates(QFileInfo(QStringLiteral(ORV_GUI_PROGRAM)).absolutePath()).last(), built);
  }

  // A module asked by a program of another revision refuses before it
  // builds a printer or shows anything.
  void theModuleRefusesARequestOfAnotherRevision() {
    QLibrary module(QStringLiteral(ORV_PRINT_MODULE_PATH));
    const auto print = reinterpret_cast<report::PrintEntry>(module.resolve(report::kPrintEntryName));
    QVERIFY2(print, qPrintable(module.errorString()));
    report::PrintRequest request;
    request.execModal = [](QDialog&) { return int(QDialog::Accepted); };
    request.paint = [](QPainter&, QPagedPaintDevice&) {};
    request.reportFailure = [] {};
    request.revision = report::kPrintModuleRevision + 1;
    QCOMPARE(print(&request), int(report::kPrintRefused));
    QCOMPARE(print(nullptr), int(report::kPrintRefused));
  }

  void onlyTheModuleLinksQtPrintSupport() {
    const auto libraries = [](const QString& file) {
      QProcess ldd;
      ldd.start(QStringLiteral("ldd"), {file});
      ldd.waitForFinished();
      return QString::fromLocal8Bit(ldd.readAllStandardOutput());
    };
    const QString program = libraries(QStringLiteral(ORV_GUI_PROGRAM));
    QVERIFY2(program.contains(QStringLiteral("libQt6Widgets")), qPrintable(program));
    QVERIFY2(!program.contains(QStringLiteral("PrintSupport")), qPrintable(program));
    QVERIFY(libraries(QStringLiteral(ORV_PRINT_MODULE_PATH)).contains(QStringLiteral("libQt6PrintSupport")));
  }

  void aMissingOrBrokenModuleIsReportedAndTheIdentifierStillStored_data() {
    QTest::addColumn<QString>("module");      // empty: a file of `content` in the scratch folder
    QTest::addColumn<QByteArray>("content");  // empty too: no file at all
    QTest::addColumn<QString>("said");        // what the error window says besides the module's name
    QTest::newRow("missing") << QString() << QByteArray() << dir_.filePath(QStringLiteral("orvcfg-print.so"));
    QTest::newRow("not a library") << QString() << QByteArray("not a shared object\n")
                                   << QStringLiteral("orvcfg-print.so");
    QTest::newRow("no print entry") << QStringLiteral(ORV_ENTRYLESS_MODULE_PATH) << QByteArray()
                                    << QStringLiteral("нет точки входа orv_print_report");
    QTest::newRow("another revision") << QStringLiteral(ORV_REFUSING_MODULE_PATH) << QByteArray()
                                      << QStringLiteral("от другой версии программы");
  }
  void aMissingOrBrokenModuleIsReportedAndTheIdentifierStillStored() {
    QFETCH(QString, module);
    QFETCH(QByteArray, content);
    QFETCH(QString, said);
    if (module.isEmpty()) {
      module = dir_.filePath(QStringLiteral("orvcfg-print.so"));
      QFile::remove(module);
      if (!content.isEmpty()) {
        QFile f(module);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
      }
    }
    qputenv("ORV_PRINT_MODULE", module.toLocal8Bit());
    QString shown;
    ui::QueueTestAnswer([&](QDialog& dialog) {
      if (auto* error = qobject_cast<ui::TFormErrorMessage*>(&dialog))
        for (auto* label : error->findChildren<QLabel*>()) shown += label->text() + '\n';
      return int(ui::TFormErrorMessage::kResultFix);
    });
    report::PrintConfigurationReport(device_, unload_, nullptr);
    QVERIFY2(shown.contains(QStringLiteral("модуль печати orvcfg-print")), qPrintable(shown));
    QVERIFY2(shown.contains(said), qPrintable(shown));
    QCOMPARE(unloads_, 1);
    QCOMPARE(device_.Get_gi(), FactoryIdentifier());  // printed in its display form, kept as stored
  }

  void cancelPrintsNothingAndKeepsTheIdentifierAsStored() {
    QString seenPreviewButton;
    ui::QueueTestAnswer([&](QDialog& dialog) {
      if (auto* b = dialog.findChild<QPushButton*>(QStringLiteral("B_PrintPreview"))) seenPreviewButton = b->text();
      return int(QDialog::Rejected);
    });
    report::PrintConfigurationReport(device_, unload_, nullptr);
    QCOMPARE(unloads_, 1);
    QCOMPARE(device_.Get_gi(), FactoryIdentifier());  // printed in its display form, kept as stored
    QCOMPARE(seenPreviewButton, QStringLiteral("Просмотр..."));
  }

  void acceptedDialogPrintsTheNamedJob() {
    const QString pdf = dir_.filePath(QStringLiteral("printed.pdf"));
    device_.Set_gi("1A2B3C4D5E6F");
    ui::QueueTestAnswer(PrintToPdf(pdf, QDialog::Accepted));
    QStringList written;
    AnswerWritten(&written);
    report::PrintConfigurationReport(device_, unload_, nullptr);
    QVERIFY(QFile::exists(pdf));
    // The operator is told where the file went.
    QCOMPARE(ui::PendingTestAnswers(), 0);
    QVERIFY2(written.join('\n').contains(QDir::toNativeSeparators(pdf)), qPrintable(written.join('\n')));
    QCOMPARE(PdfTitle(pdf), QStringLiteral("УОО ОРВЕЛА 4 IP/GPRS   (Склад 1A2B-3C4D-5E6F)"));
    const QString text = PdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("Конфигурация устройства:(\"Склад\"/1A2B-3C4D-5E6F)")));
    QVERIFY(text.contains(QStringLiteral("Дата печати:")));
  }

  void printingToAFileProposesANameWithoutASlashAndKeepsTheJobName() {
    // Qt's dialog proposes an output file from the document name on X11 only.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) QSKIP("needs an X display (run under Xvfb)");
    device_.Set_gi("1A2B3C4D5E6F");
    QString proposed, jobName;
    ui::QueueTestAnswer([&](QDialog& dialog) {
      if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) proposed = edit->text();
      jobName = qobject_cast<QPrintDialog*>(&dialog)->printer()->docName();
      return int(QDialog::Rejected);
    });
    report::PrintConfigurationReport(device_, unload_, nullptr);
    QVERIFY2(!proposed.isEmpty(), "the print dialog shows no output file field");
    const QFileInfo file(proposed);
    QCOMPARE(file.fileName(), QStringLiteral("УОО ОРВЕЛА 4 IP_GPRS   (Склад 1A2B-3C4D-5E6F).pdf"));
    QVERIFY2(file.dir().exists(), qPrintable(proposed));
    QCOMPARE(jobName, QStringLiteral("УОО ОРВЕЛА 4 IP/GPRS   (Склад 1A2B-3C4D-5E6F)"));
  }

  // Printing to a file proposes the configuration's own folder and name.
  void printingToAFileProposesTheConfigurationsFolderAndName() {
    const QString config = dir_.filePath(QStringLiteral("site1.ini"));
    QString proposed;
    bool field = false;
    ui::QueueTestAnswer([&](QDialog& dialog) {
      if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
        field = true;
        proposed = edit->text();
      }
      return int(QDialog::Rejected);
    });
    report::PrintConfigurationReport(device_, unload_, nullptr, config);
    if (!field) QSKIP("the system's print dialog has no file field of Qt's");
    QCOMPARE(proposed, dir_.filePath(QStringLiteral("site1.pdf")));
    QCOMPARE(report::ProposedReportFile(QString()), QString());
  }

  void previewShowsTheReportAndItsPrintButtonPrints() {
    const QString pdf = dir_.filePath(QStringLiteral("previewed.pdf"));
    ui::QueueTestAnswer(PrintToPdf(pdf, report::kPrintDialogPreview));
    int previewPages = 0;
    bool pageSetupShown = true;
    bool fitToWidth = false;
    QSize previewSize;
    ui::QueueTestAnswer([&](QDialog& dialog) {
      auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
      if (!preview) return -1;
      previewSize = preview->size();
      auto* widget = preview->findChild<QPrintPreviewWidget*>();
      if (widget) {
        widget->updatePreview();
        previewPages = widget->pageCount();
        fitToWidth = widget->zoomMode() == QPrintPreviewWidget::FitToWidth;
      }
      for (QAction* a : preview->findChildren<QAction*>())
        if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Page setup"))
          pageSetupShown = a->isVisible();
      auto* print = preview->findChild<QAction*>(QStringLiteral("B_PreviewPrint"));
      if (!print) return -2;
      print->trigger();  // closes the preview for the flow to print
      return preview->result();
    });
    QStringList written;
    AnswerWritten(&written);
    report::PrintConfigurationReport(device_, unload_, nullptr);
    QVERIFY(previewPages >= 2);  // the settings and the 250 keys do not fit on one page
    QVERIFY(!pageSetupShown);
    // Readable at once: most of the screen, a page as wide as the view.
    QVERIFY(fitToWidth);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(previewSize.width() >= area.width() * 8 / 10 && previewSize.height() >= area.height() * 8 / 10,
             qPrintable(QStringLiteral("%1x%2").arg(previewSize.width()).arg(previewSize.height())));
    QVERIFY(!written.isEmpty());
    QVERIFY(QFile::exists(pdf));
    QVERIFY(PdfText(pdf).contains(QStringLiteral("Ключи:")));
  }

  // While the print dialog waits for the operator, the preview is built and
  // its pages drawn: "Просмотр..." then shows those pages, unless the
  // operator changed what lays them out (the page turned), when a new
  // preview is made for the printer as chosen.
  void thePreviewIsReadyWhileThePrintDialogWaitsAndFollowsItsChoices_data() {
    QTest::addColumn<bool>("turnThePage");
    QTest::newRow("nothing changed") << false;
    QTest::newRow("the page turned") << true;
  }
  void thePreviewIsReadyWhileThePrintDialogWaitsAndFollowsItsChoices() {
    QFETCH(bool, turnThePage);
    const QString pdf = dir_.filePath(QStringLiteral("ahead.pdf"));
    QPrintPreviewDialog* builtAhead = nullptr;
    int pagesDrawnAhead = -1;
    int drawnAgain = 0;  // the report drawn on the preview built ahead after that
    ui::QueueTestAnswer([&](QDialog& dialog) {
      dialog.show();
      if (!QTest::qWaitForWindowExposed(&dialog)) return -1;
      const bool built = QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* p = qobject_cast<QPrintPreviewDialog*>(w)) builtAhead = p;
        return builtAhead != nullptr;
      });
      if (!built || builtAhead->isVisible()) return -2;
      if (auto* pages = builtAhead->findChild<QPrintPreviewWidget*>()) pagesDrawnAhead = pages->pageCount();
      QObject::connect(builtAhead, &QPrintPreviewDialog::paintRequested, builtAhead, [&] { ++drawnAgain; });
      PrintToPdf(pdf, 0)(dialog);
      if (turnThePage) static_cast<QPrintDialog&>(dialog).printer()->setPageOrientation(QPageLayout::Landscape);
      dialog.hide();
      return report::kPrintDialogPreview;
    });
    QPrintPreviewDialog* shown = nullptr;
    QStringList checkedOrientation;
    QPageLayout::Orientation pagesOrientation = QPageLayout::Portrait;
    ui::QueueTestAnswer([&](QDialog& dialog) {
      shown = qobject_cast<QPrintPreviewDialog*>(&dialog);
      if (!shown) return -1;
      auto* pages = shown->findChild<QPrintPreviewWidget*>();
      if (!pages) return -2;
      for (QAction* a : shown->findChildren<QAction*>())
        if (a->actionGroup() && a->isChecked() &&
            (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Portrait") ||
             a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Landscape")))
          checkedOrientation << a->text();
      pagesOrientation = pages->orientation();
      if (pages->pageCount() < 2) return -3;
      return int(QDialog::Accepted);
    });
    QStringList written;
    AnswerWritten(&written);
    report::PrintConfigurationReport(device_, unload_, nullptr);
    QVERIFY(builtAhead != nullptr);
    QVERIFY(pagesDrawnAhead >= 2);  // the settings and the 250 keys do not fit on one page
    const char* orientation = turnThePage ? "Landscape" : "Portrait";
    QCOMPARE(checkedOrientation, QStringList{QCoreApplication::translate("QPrintPreviewDialog", orientation)});
    QCOMPARE(pagesOrientation, turnThePage ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (turnThePage) {
      QVERIFY(shown != builtAhead);  // a new preview, its pages drawn for the turned page
    } else {
      QCOMPARE(shown, builtAhead);
      QCOMPARE(drawnAgain, 0);  // showing it did not draw the report again
    }
    QVERIFY(QFile::exists(pdf));
    QVERIFY(PdfText(pdf).contains(QStringLiteral("Ключи:")));
  }

  void thePreviewButtonOpensThePreviewAndClosingItPrintsNothing() {
    const QString pdf = dir_.filePath(QStringLiteral("closed.pdf"));
    int dialogResult = 0;
    ui::QueueTestAnswer([&](QDialog& dialog) {
      PrintToPdf(pdf, 0)(dialog);
      auto* button = dialog.findChild<QPushButton*>(QStringLiteral("B_PrintPreview"));
      if (!button) return -1;
      button->click();
      return dialogResult = dialog.result();
    });
    bool previewShown = false;
    ui::QueueTestAnswer([&](QDialog& dialog) {
      previewShown = qobject_cast<QPrintPreviewDialog*>(&dialog) != nullptr;
      return int(QDialog::Rejected);
    });
    report::PrintConfigurationReport(device_, unload_, nullptr);
    QCOMPARE(dialogResult, report::kPrintDialogPreview);
    QVERIFY(previewShown);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(device_.Get_gi(), FactoryIdentifier());  // printed in its display form, kept as stored
  }

  void aPrinterThatCannotStartIsReported() {
    const QString pdf = dir_.filePath(QStringLiteral("no/such/folder/x.pdf"));
    ui::QueueTestAnswer(PrintToPdf(pdf, QDialog::Accepted));
    bool errorShown = false;
    ui::QueueTestAnswer([&](QDialog& dialog) {
      errorShown = qobject_cast<ui::TFormErrorMessage*>(&dialog) != nullptr;
      return ui::TFormErrorMessage::kResultFix;
    });
    report::PrintConfigurationReport(device_, unload_, nullptr);
    QVERIFY(errorShown);
    QVERIFY(!QFile::exists(pdf));
  }
};

QTEST_MAIN(ReportPrintTest)
#include "report_print_test.moc"
