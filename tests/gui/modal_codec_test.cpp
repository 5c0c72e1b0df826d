// The modal wrapper's test answers and the code page 1251 boundary.
#include <QDialog>
#include <QPushButton>
#include <QtTest>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "model/Cp1251.h"
#include "ui/ModalRunner.h"
#include "ui/TextCodec.h"

using namespace orv::ui;

class ModalCodecTest : public QObject {
  Q_OBJECT
 private slots:
  // Drops answers a failed case left queued, so they cannot answer a later dialog.
  void cleanup() { ClearTestAnswers(); }

  void answersAreUsedInOrder() {
    QDialog dialog;
    // Fixed numbers and callbacks share one queue and are used first in, first out, one per
    // ExecModal call. After the last call, dialog.result() is 2, so a fixed answer also becomes
    // the dialog's result.
    QueueTestAnswer(4);
    QueueTestAnswer([](QDialog&) { return 1; });
    QueueTestAnswer(2);
    QCOMPARE(PendingTestAnswers(), 3);
    QCOMPARE(ExecModal(dialog), 4);
    QCOMPARE(ExecModal(dialog), 1);
    QCOMPARE(ExecModal(dialog), 2);
    QCOMPARE(PendingTestAnswers(), 0);
    QCOMPARE(dialog.result(), 2);
  }

  void answerSeesShownDialogThenItIsHidden() {
    QDialog dialog;
    auto* button = new QPushButton("x", &dialog);
    button->setObjectName("B");
    bool visibleInside = false;
    bool focusInside = false;
    QueueTestAnswer([&](QDialog& d) {
      // The callback runs while the dialog and its children are visible, so focus can be set
      // inside it. Once ExecModal returns, the dialog must be hidden again.
      visibleInside = d.isVisible() && button->isVisible();
      button->setFocus();
      focusInside = d.focusWidget() == button;
      return 7;
    });
    QCOMPARE(ExecModal(dialog), 7);
    QVERIFY(visibleInside);
    QVERIFY(focusInside);
    QVERIFY(!dialog.isVisible());
  }

  void answerMayCloseTheDialogItself() {
    QDialog dialog;
    QueueTestAnswer([](QDialog& d) {
      // The answer may close the dialog itself. ExecModal must still report 5 and leave the dialog
      // hidden.
      d.done(5);
      return d.result();
    });
    QCOMPARE(ExecModal(dialog), 5);
    QVERIFY(!dialog.isVisible());
  }

  void withoutAnswerTheRealLoopRuns() {
    // The suite makes unanswered windows fatal; this case wants the real loop.
    const QByteArray strict = qgetenv("ORV_MODAL_MUST_BE_ANSWERED");
    // isNull tells an unset variable from one set to empty, so only a previously set value is
    // restored. The restore comes before QCOMPARE because a failing QCOMPARE returns from the
    // function.
    qunsetenv("ORV_MODAL_MUST_BE_ANSWERED");
    QDialog dialog;
    // With no queued answer, the real loop runs; this zero-delay timer fires once the loop starts
    // and ends it with 3.
    QTimer::singleShot(0, &dialog, [&] { dialog.done(3); });
    const int result = ExecModal(dialog);
    if (!strict.isNull()) qputenv("ORV_MODAL_MUST_BE_ANSWERED", strict);
    QCOMPARE(result, 3);
  }

  void everyAssignedByteRoundTrips() {
    for (int b = 0; b < 256; ++b) {
      if (b == 0x98) continue;  // unassigned in code page 1251
      const std::string byte(1, static_cast<char>(b));
      // Each assigned byte must decode to exactly one character that encodes back to the same byte
      // with ok set, and must match the core's Cp1251ToUnicode.
      const QString text = FromCp1251(byte);
      QCOMPARE(text.size(), 1);
      QVERIFY2(IsCp1251(text.at(0)), qPrintable(QString::number(b, 16)));
      bool ok = false;
      QCOMPARE(ToCp1251(text, &ok), byte);
      QVERIFY(ok);
      // The same character as the core's own table.
      QCOMPARE(char32_t(text.at(0).unicode()), orv::Cp1251ToUnicode(static_cast<unsigned char>(b)));
    }
  }

#ifdef Q_OS_WIN
  // Qt for Windows converts no code page but the Unicode ones: the program's
  // table against the system's own converter for code page 1251.
  void agreesWithTheSystemsCodePage1251() {
    for (int b = 0; b < 256; ++b) {
      if (b == 0x98) continue;
      const char byte = static_cast<char>(b);
      wchar_t wide[4] = {};
      // With MB_ERR_INVALID_CHARS the call fails on a byte the system cannot decode, so a count of
      // 1 means the byte decoded cleanly.
      QCOMPARE(MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &byte, 1, wide, 4), 1);
      QCOMPARE(FromCp1251(std::string(1, byte)), QString(QChar(char16_t(wide[0]))));
    }
    for (char16_t u = 0x80; u < 0x2200; ++u) {
      const wchar_t c = u;
      char out[4] = {};
      BOOL defaulted = FALSE;
      // A character counts as part of the code page only if the system writes it as one byte,
      // without substituting a default, and not as 0x98. The loop checks 0x80 up to 0x21FF.
      const int n = WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, &c, 1, out, 4, nullptr, &defaulted);
      const bool systemHas = n == 1 && !defaulted && static_cast<unsigned char>(out[0]) != 0x98;
      QVERIFY2(IsCp1251(QChar(u)) == systemHas, qPrintable(QString::number(u, 16)));
      if (systemHas) QCOMPARE(ToCp1251(QString(QChar(u))), std::string(1, out[0]));
    }
  }
#else
  // The program's table against Qt's own converter for the code page.
  void agreesWithQtsWindows1251Converter() {
    QStringDecoder decoder("windows-1251");
    QVERIFY(decoder.isValid());
    for (int b = 0; b < 256; ++b) {
      if (b == 0x98) continue;
      const char byte = static_cast<char>(b);
      QCOMPARE(FromCp1251(std::string(1, byte)), decoder.decode(QByteArray(1, byte)));
    }
    for (char16_t u = 0x80; u < 0x2200; ++u) {
      QStringEncoder encoder("windows-1251");  // a fresh one: its error state sticks
      const QString c(QChar{u});
      const QByteArray qt = encoder.encode(c);
      const bool qtHas =
          !encoder.hasError() && qt.size() == 1 && static_cast<unsigned char>(qt[0]) != 0x98 && qt != "?";
      QVERIFY2(IsCp1251(c.at(0)) == qtHas, qPrintable(QString::number(u, 16)));
      if (qtHas) QCOMPARE(QByteArray::fromStdString(ToCp1251(c)), qt);
    }
  }
#endif

  void knownCharacters() {
    // Each of the four characters maps to the single byte listed in the same position.
    QCOMPARE(ToCp1251(QStringLiteral(u"Ёё€№")), std::string("\xA8\xB8\x88\xB9"));
    QCOMPARE(FromCp1251(std::string("\xCF\xF0\xE8\xE2\xE5\xF2")), QStringLiteral(u"Привет"));
  }

  void charactersOutsideTheCodePageAreRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Each character outside the code page becomes one "?" and clears ok. A surrogate pair, as in
    // the third row, still gives a single "?".
    QTest::newRow("latin u umlaut") << QStringLiteral(u"aüb") << QByteArray("a?b");
    QTest::newRow("cjk") << QStringLiteral(u"中") << QByteArray("?");
    QTest::newRow("outside the basic plane is one character")
        << QString::fromUtf8("x\xF0\x9F\x98\x80y") << QByteArray("x?y");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    QTest::newRow("c1 control of the unassigned byte") << QString(QChar(0x98)) << QByteArray("?");
  }
  void charactersOutsideTheCodePageAreRefused() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    bool ok = true;
    QCOMPARE(QByteArray::fromStdString(ToCp1251(text, &ok)), bytes);
    QVERIFY(!ok);
    QVERIFY(!IsCp1251(text));
  }

  // Byte 0x98 has no character, so it decodes to the replacement character U+FFFD.
  void unassignedByteReadsAsReplacement() { QCOMPARE(FromCp1251(std::string("\x98")), QString(QChar(0xFFFD))); }
};

QTEST_MAIN(ModalCodecTest)
#include "modal_codec_test.moc"
