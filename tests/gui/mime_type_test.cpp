// The file type the package installs for enciphered configurations
// (packaging/ru.volmar.orvcfg.mime.xml), read by Qt's MIME database from a
// data folder of the test's own: ".cry" names in either letter case, and the
// signature line at the start that the program itself accepts, whatever the
// name; plain configurations and other devices' files are not claimed.

#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include "crypto/CryptoFile.h"
#include "model/Cp1251.h"

namespace {

const QString kType = "application/x-orvcfg-cry";

}  // namespace

class MimeTypeTest : public QObject {
  Q_OBJECT

  QTemporaryDir data_;
  QTemporaryDir files_;
  int written_ = 0;

  QString Write(const QString& name, const std::string& bytes) {
    const QString path = files_.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) return {};
    return path;
  }

  // A file as the device's tool writes it: signature line, device name and
  // identifier, then bytes that stand for the cipher section.
  static std::string CryBytes(const std::string& signatureLine) {
    std::string bytes = signatureLine + "\r\n" + orv::W("Орвела 4") + std::string(12, ' ') + "0123456789";
    for (int i = 0; i < 300; ++i) bytes.push_back(char((i * 37 + 11) & 0xFF));
    return bytes;
  }

 private slots:
  void initTestCase() {
    // The database is built on first use, from the data folders named now.
    const QString packages = data_.filePath("mime/packages");
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(
        QFile::copy(ORV_FIXTURES_DIR "/../../packaging/ru.volmar.orvcfg.mime.xml", packages + "/ru.volmar.orvcfg.xml"));
    qputenv("XDG_DATA_HOME", data_.filePath("home").toUtf8());
    qputenv("XDG_DATA_DIRS", data_.path().toUtf8());
    QVERIFY(QMimeDatabase().mimeTypeForName(kType).isValid());
  }

  void byName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("claimed");
    QTest::newRow(".cry") << "object 12.cry" << true;
    QTest::newRow(".CRY") << "CONFIG.CRY" << true;
    QTest::newRow("config.ini") << "config.ini" << false;
    QTest::newRow(".cry.ini") << "old.cry.ini" << false;
  }
  void byName() {
    QFETCH(QString, name);
    QFETCH(bool, claimed);
    QCOMPARE(QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name() == kType, claimed);
  }

  void byContent_data() {
    QTest::addColumn<QByteArray>("signature");  // the first line, code page 1251
    QTest::addColumn<bool>("claimed");
    const std::string upper = "\xD3\xCE\xCE \xCE\xD0\xC2\xC5\xCB\xC0 4 IP/GPRS";  // УОО ОРВЕЛА 4 IP/GPRS
    QTest::newRow("as written") << QByteArray::fromStdString(upper) << true;
    QTest::newRow("after blanks") << QByteArray::fromStdString("   " + upper) << true;
    QTest::newRow("after a tab and blanks") << QByteArray::fromStdString("\t  " + upper + "  ") << true;
    QTest::newRow("another device") << QByteArray::fromStdString(orv::W("УОО ОРВЕЛА 3 GSM")) << false;
    QTest::newRow("plain configuration") << QByteArray::fromStdString(orv::W("Orvella-Config v.3.0")) << false;
  }
  void byContent() {
    QFETCH(QByteArray, signature);
    QFETCH(bool, claimed);
    const std::string line = signature.toStdString();
    // The program's own rule for the signature line decides what must be claimed.
    QCOMPARE(orv::CrySignatureMatches(line), claimed);
    const QString path = Write("download-" + QString::number(++written_), CryBytes(line));
    QVERIFY(!path.isEmpty());
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
    QVERIFY2((type.name() == kType) == claimed, qPrintable(type.name()));
  }
};

QTEST_MAIN(MimeTypeTest)
#include "mime_type_test.moc"
