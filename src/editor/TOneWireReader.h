#pragma once
// The iButton (1-Wire) reader. The owfs C library does the work in a helper
// process (orvcfg-1wire, installed in ../libexec/orvcfg from the program's
// folder, or beside the program in the build tree), so that an adapter that never
// answers can neither freeze the window nor keep the program from quitting:
// the window only ever writes a request and reads replies as they come.
//
// While a code editor is the target, a timer polls the bus; a fob (family 1)
// that appears is typed into the editor as the operator would type it: End,
// twelve Backspaces, the twelve digits of ROM bytes 6..1 last digit first,
// Enter. A fob that stays is typed once; it is typed again after it has been
// missing from TOneWireSeenList::kCountdown polls.
//
// The adapter comes from the reader port of the settings: 0 is the USB
// adapter, N the N-th serial port (/dev/ttyUSB<N-1> when it exists, else
// /dev/ttyS<N-1>). ORV_1WIRE_OPTIONS, when set, gives the whole owfs option
// string instead (for example --fake=01.123456789ABC for a simulated fob).
// ORV_1WIRE_HELPER names the helper program to use instead. Without the helper or the library, or when the adapter
// cannot be opened, the reader stays inactive and nothing else changes.

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <memory>

#include "editor/TOneWireSeenList.h"

class QWidget;

namespace orv {

class TOneWireReader : public QObject {
  Q_OBJECT
 public:
  enum class State { Inactive, Starting, Ready };

  explicit TOneWireReader(QObject* parent = nullptr);
  ~TOneWireReader() override;

  // The owfs options for a reader port (ORV_1WIRE_OPTIONS wins when set).
  static QString OptionsForPort(int port);
  static QString HelperPath();
  // The helper for a program in programDir: the installed one when it is
  // there and executable, else the one beside the program.
  static QString HelperPathFor(const QString& programDir);

  // Closes the reader and opens it again on the port (also the first opening).
  void Reload(int port);
  void Release();
  State CurrentState() const { return state_; }
  qint64 HelperProcessId() const { return helper_ ? helper_->processId() : 0; }

  // The editor that receives fobs; the seen-device list is emptied. Null: none.
  void SetTarget(QWidget* editor);
  QWidget* Target() const { return target_.data(); }

  void SetPollInterval(int ms) { timer_.setInterval(ms); }
  const TOneWireSeenList& Seen() const { return seen_; }

  // Types a fob's code into the editor (End, 12 Backspaces, the code reversed, Enter).
  static void TypeFob(QWidget* editor, const OneWireRom& rom);

 signals:
  void StateChanged(orv::TOneWireReader::State state);
  void Polled();  // after every reply to a poll

 private:
  void Poll();
  void ReadReplies();
  void HelperEnded();
  // Kills a helper that floods or breaks the one-reply-per-poll rule; the reader becomes inactive.
  void EndBrokenHelper();
  void UpdateTimer();

  std::unique_ptr<QProcess> helper_;
  State state_ = State::Inactive;
  QPointer<QWidget> target_;
  QTimer timer_;
  TOneWireSeenList seen_;
  int awaiting_ = 0;  // polls sent and not answered yet
  int discard_ = 0;   // of those, replies that belong to an earlier target
};

}  // namespace orv
