#include "editor/TOneWireReader.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

#include "ProgramInfo.h"

namespace orv {
namespace {

constexpr int kDefaultPollMs = 100;
// The longest reply line taken from the helper. A listing names a few
// devices of 17 characters each; anything near this is a broken helper.
constexpr qint64 kMaxReplyBytes = 64 * 1024;

// The editor may close (and go) on any key it is sent.
void SendKey(const QPointer<QWidget>& target, int key, const QString& text = {}) {
  if (!target) return;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &press);
  if (!target) return;
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &release);
}

}  // namespace

TOneWireReader::TOneWireReader(QObject* parent) : QObject(parent) {
  timer_.setInterval(kDefaultPollMs);
  connect(&timer_, &QTimer::timeout, this, &TOneWireReader::Poll);
}

TOneWireReader::~TOneWireReader() {
  timer_.stop();
  if (helper_) {
    helper_->disconnect(this);
    helper_->kill();
    helper_->waitForFinished(1000);
  }
}

QString TOneWireReader::OptionsForPort(int port) {
  const QByteArray given = qgetenv("ORV_1WIRE_OPTIONS");
  if (!given.isEmpty()) return QString::fromLocal8Bit(given);
  if (port <= 0) return "-u";
  const QString usb = "/dev/ttyUSB" + QString::number(port - 1);
  if (QFileInfo::exists(usb)) return "--device=" + usb;
  return "--device=/dev/ttyS" + QString::number(port - 1);
}

QString TOneWireReader::HelperPath() {
  const QByteArray given = qgetenv("ORV_1WIRE_HELPER");
  if (!given.isEmpty()) return QString::fromLocal8Bit(given);
  return HelperPathFor(QCoreApplication::applicationDirPath());
}

// The installed place (bin/../libexec/orvcfg) comes first: a package puts the
// helper only there, and a stray orvcfg-1wire beside a program in a shared
// bin folder must not win over the one installed with it. In the build tree
// that place does not exist, and the helper lies beside the program.
QString TOneWireReader::HelperPathFor(const QString& programDir) {
  const QString installed = QDir::cleanPath(programDir + "/" ORV_HELPER_FROM_BIN "/orvcfg-1wire");
  if (QFileInfo(installed).isExecutable()) return installed;
  return QDir::cleanPath(programDir + "/orvcfg-1wire");
}

void TOneWireReader::Reload(int port) {
  Release();
  const QString program = HelperPath();
  if (!QFileInfo(program).isExecutable()) return;
  helper_ = std::make_unique<QProcess>();
  helper_->setProcessChannelMode(QProcess::SeparateChannels);
  helper_->setStandardErrorFile(QProcess::nullDevice());  // owfs reports its own troubles there
  connect(helper_.get(), &QProcess::readyReadStandardOutput, this, &TOneWireReader::ReadReplies);
  connect(helper_.get(), &QProcess::finished, this, &TOneWireReader::HelperEnded);
  connect(helper_.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) HelperEnded();
  });
  state_ = State::Starting;
  helper_->start(program, {OptionsForPort(port)});
  emit StateChanged(state_);
}

void TOneWireReader::Release() {
  timer_.stop();
  awaiting_ = discard_ = 0;
  if (helper_) {
    // The helper may be stuck inside the library; it is killed, never waited for politely.
    helper_->disconnect(this);
    if (helper_->state() != QProcess::NotRunning) {
      helper_->kill();
      helper_->waitForFinished(1000);
    }
    helper_.reset();
  }
  if (state_ != State::Inactive) {
    state_ = State::Inactive;
    emit StateChanged(state_);
  }
}

void TOneWireReader::HelperEnded() {
  if (!helper_) return;
  // Ending by itself means no library or no adapter: the reader stays inactive.
  helper_->disconnect(this);
  helper_.release()->deleteLater();
  timer_.stop();
  awaiting_ = discard_ = 0;
  if (state_ != State::Inactive) {
    state_ = State::Inactive;
    emit StateChanged(state_);
  }
}

void TOneWireReader::SetTarget(QWidget* editor) {
  seen_.Clear();
  target_ = editor;
  discard_ = awaiting_;
  UpdateTimer();
}

void TOneWireReader::UpdateTimer() {
  if (state_ == State::Ready && target_) {
    if (!timer_.isActive()) timer_.start();
  } else {
    timer_.stop();
  }
}

void TOneWireReader::Poll() {
  if (state_ != State::Ready || !target_ || !helper_) return UpdateTimer();
  if (awaiting_ > 0) return;  // one request at a time: a slow bus is not flooded
  ++awaiting_;
  helper_->write("poll\n");
}

void TOneWireReader::ReadReplies() {
  while (helper_ && helper_->canReadLine()) {
    const QByteArray raw = helper_->readLine(kMaxReplyBytes);
    if (!raw.endsWith('\n')) return EndBrokenHelper();  // a line longer than any reply
    const QString line = QString::fromLatin1(raw).trimmed();
    if (line == "ready") {
      state_ = State::Ready;
      emit StateChanged(state_);
      UpdateTimer();
      continue;
    }
    if (!line.startsWith("devices")) continue;  // "absent" and "failed" end the helper
    // One listing answers one poll; a helper that sends more is not to be trusted.
    if (awaiting_ == 0) return EndBrokenHelper();
    --awaiting_;
    if (discard_ > 0) {
      --discard_;
      continue;
    }
    if (!target_) continue;
    std::vector<OneWireRom> found;
    for (const QString& word : line.mid(7).split(' ', Qt::SkipEmptyParts))
      if (auto rom = RomFromListing(word.toStdString())) found.push_back(*rom);
    for (const OneWireRom& rom : seen_.Poll(found)) {
      if (!target_) break;
      TypeFob(target_, rom);
      QApplication::beep();
    }
    emit Polled();
  }
  // Output that never ends a line would otherwise pile up in memory.
  if (helper_ && helper_->bytesAvailable() >= kMaxReplyBytes) EndBrokenHelper();
}

void TOneWireReader::EndBrokenHelper() {
  if (!helper_) return;
  helper_->kill();
  helper_->waitForFinished(1000);
  HelperEnded();  // called from the helper's own signal: it is deleted later, not here
}

void TOneWireReader::TypeFob(QWidget* editor, const OneWireRom& rom) {
  QPointer<QWidget> target = editor;
  const QString code = QString::fromStdString(FobCode(rom));
  SendKey(target, Qt::Key_End);
  for (int i = 0; i < 12 && target; ++i) SendKey(target, Qt::Key_Backspace);
  for (qsizetype i = code.size() - 1; i >= 0 && target; --i) {
    const QChar c = code[i];
    SendKey(target, c.isDigit() ? Qt::Key_0 + (c.unicode() - '0') : Qt::Key_A + (c.unicode() - 'A'), QString(c));
  }
  if (target) SendKey(target, Qt::Key_Return, "\r");
}

}  // namespace orv
