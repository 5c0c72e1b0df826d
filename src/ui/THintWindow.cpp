/*
 * Keeps one hint window for the run behind a guarded pointer, and shows each hint as a
 * word-wrapped, plain-text tooltip label that never takes focus or mouse input. Callers size a
 * hint with CalcHintRect and then show it at screen coordinates with ActivateHint; ReleaseHint
 * hides it. The hidden flag is static, so it is shared by every instance. While it is set,
 * ActivateHint only hides the window. SharedHintWindow builds the window on first call and
 * schedules its deletion when the application is about to quit.
 */
#include "ui/THintWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QToolTip>
#include <algorithm>

#include "ui/TextCodec.h"

namespace orv::ui {
namespace {

// The 6 and 2 pixels a caller adds to the measured text hold these margins.
constexpr int kMargin = 3;
// QPointer turns null once the window is deleted, so SharedHintWindow then builds a new one and
// SharedHintWindowExists reports false.
QPointer<THintWindow> g_window;
bool g_hidden = false;

}  // namespace

THintWindow::THintWindow(QWidget* parent)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("HintWindow"));
  // The hint must not take activation or clicks from the drop-down list it stands beside.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setContentsMargins(kMargin, 1, kMargin, 1);
  setPalette(QToolTip::palette());
  setFont(QToolTip::font());
  setAutoFillBackground(true);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(0);
}

QRect THintWindow::CalcHintRect(int maxWidth, const QString& text) const {
  // A height of 1 << 20 is tall enough that no text is cut, and max(maxWidth, 1) keeps a zero or
  // negative width from yielding an empty box. CR line ends are turned into LF first, as in
  // ActivateHint, so the measure matches what is shown.
  const QRect r = fontMetrics().boundingRect(QRect(0, 0, std::max(maxWidth, 1), 1 << 20),
                                             Qt::TextWordWrap | Qt::AlignLeft, CrToLineBreaks(text));
  return QRect(0, 0, r.width(), r.height());
}

void THintWindow::ActivateHint(const QRect& rect, const QString& text) {
  // An empty text also hides the window instead of showing an empty box.
  if (g_hidden || text.isEmpty()) {
    ReleaseHint();
    return;
  }
  setText(CrToLineBreaks(text));
  setGeometry(rect);
  show();
}

void THintWindow::ReleaseHint() { hide(); }

void THintWindow::SetHidden(bool hidden) { g_hidden = hidden; }

THintWindow& SharedHintWindow() {
  if (!g_window) {
    g_window = new THintWindow;
    // Without a QApplication the window is never scheduled for deletion.
    if (qApp) QObject::connect(qApp, &QCoreApplication::aboutToQuit, g_window.data(), &QObject::deleteLater);
  }
  return *g_window;
}

bool SharedHintWindowExists() { return !g_window.isNull(); }

}  // namespace orv::ui
