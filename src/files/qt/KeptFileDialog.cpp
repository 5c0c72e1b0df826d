#include "files/qt/KeptFileDialog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLineEdit>

namespace orv {
namespace {

// The folder the last of the program's file dialogs was in when it closed;
// empty until one has closed.
QString& LastFolder() {
  static QString folder;
  return folder;
}

}  // namespace

KeptFileDialog::KeptFileDialog(QWidget* parent, std::function<void(QFileDialog&)> setUp)
    : parent_(parent), setUp_(std::move(setUp)) {}

KeptFileDialog::~KeptFileDialog() = default;

QFileDialog& KeptFileDialog::Prepare() {
  if (!dialog_) {
    // A new dialog starts where Qt puts it: the folder a file dialog was
    // last in, or the current folder.
    dialog_ = std::make_unique<QFileDialog>(parent_);
    if (setUp_) setUp_(*dialog_);
  } else if (used_) {
    // No file chosen, no name typed (an empty selectFile leaves Qt's name
    // field as it was); the folder is chosen after, so that the side bar
    // marks it as in a new dialog.
    for (QAbstractItemView* view : dialog_->findChildren<QAbstractItemView*>()) view->clearSelection();
    if (!LastFolder().isEmpty()) dialog_->setDirectory(LastFolder());
    if (auto* name = dialog_->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->clear();
  }
  used_ = true;
  return *dialog_;
}

void KeptFileDialog::Finished() {
  if (dialog_) LastFolder() = dialog_->directory().absolutePath();
}

}  // namespace orv
