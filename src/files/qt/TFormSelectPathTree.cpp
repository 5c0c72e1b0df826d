#include "files/qt/TFormSelectPathTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "files/RemovableDrives.h"
#include "files/qt/PathBytes.h"

namespace orv {
namespace {

constexpr QDir::Filters kFolders = QDir::Dirs | QDir::NoDotAndDotDot;

// Returns false both for a folder without sub-folders and for one that cannot be read.
bool HasSubFolder(const QString& folder) {
  QDirIterator it(folder, kFolders);
  return it.hasNext();  // the scan stops at the first one
}

}  // namespace

#ifdef Q_OS_WIN
// Windows: one root per drive letter that holds a volume, of the kind that
// the system gives the drive; a removable drive is one that the device list
// names (a card reader without a card has no volume and is left out).
QList<TFormSelectPathTree::Root> TFormSelectPathTree::SystemRoots() {
  // Drive names in this list are compared with PathBytes of roots such as "C:/".
  const std::vector<std::string> removable = SystemRemovableDrives()->List();
  QList<Root> roots;
  for (const QFileInfo& drive : QDir::drives()) {
    const QString root = drive.absoluteFilePath();  // "C:/"
    if (!QStorageInfo(root).isReady()) continue;
    RootKind kind;
    switch (GetDriveTypeW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(root).utf16()))) {
      case DRIVE_REMOTE: kind = RootKind::Network; break;
      case DRIVE_CDROM: kind = RootKind::Optical; break;
      case DRIVE_RAMDISK: kind = RootKind::Other; break;
      case DRIVE_REMOVABLE:
      case DRIVE_FIXED:
        // Both system types are settled by the device list: a listed drive that the system calls
        // fixed is still removable, and an unlisted removable one counts as fixed.
        kind = std::find(removable.begin(), removable.end(), PathBytes(root)) != removable.end() ? RootKind::Removable
                                                                                                 : RootKind::Fixed;
        break;
      // Drive types not handled above (unknown, or no root directory) are left out.
      default: continue;
    }
    roots.push_back({root, kind});
  }
  return roots;
}
#else
QList<TFormSelectPathTree::Root> TFormSelectPathTree::SystemRoots() {
  static const QStringList network{"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "9p"};
  static const QStringList optical{"iso9660", "udf"};
  static const QStringList memory{"tmpfs", "ramfs"};
  const std::vector<std::string> removable = SystemRemovableDrives()->List();
  // "/" is always the first root and counts as fixed; the loop skips the root volume, so it is not
  // added twice.
  QList<Root> roots{{"/", RootKind::Fixed}};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady() || volume.isRoot()) continue;
    const QString type = QString::fromLatin1(volume.fileSystemType());
    RootKind kind;
    // The file system type is tested before the removable list, so a network, optical or memory
    // mount is never marked removable even if the list names it.
    if (network.contains(type))
      kind = RootKind::Network;
    else if (optical.contains(type))
      kind = RootKind::Optical;
    else if (memory.contains(type))
      kind = RootKind::Other;
    else if (std::find(removable.begin(), removable.end(), PathBytes(volume.rootPath())) !=
             removable.end())
      kind = RootKind::Removable;
    else if (volume.device().startsWith("/dev/"))
      kind = RootKind::Fixed;
    else
      continue;  // the kernel's own file systems (proc, sysfs, cgroup ...) hold no configurations
    roots.push_back({volume.rootPath(), kind});
  }
  return roots;
}
#endif

// The public constructor only supplies the system's roots; the second constructor takes any root
// list.
TFormSelectPathTree::TFormSelectPathTree(QWidget* parent) : TFormSelectPathTree(SystemRoots(), parent) {}

TFormSelectPathTree::TFormSelectPathTree(const QList<Root>& roots, QWidget* parent) : QDialog(parent) {
  setObjectName("TFormSelectPathTree");
  setWindowTitle(QStringLiteral("Выбор папки для размещения файлов конфигурации"));
  TV_Path = new QTreeWidget(this);
  TV_Path->setObjectName("TV_Path");
  TV_Path->setHeaderHidden(true);
  TV_Path->setIndentation(24);
  TV_Path->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TV_Path->setSortingEnabled(true);
  TV_Path->sortByColumn(0, Qt::AscendingOrder);
  TV_Path->setIconSize(QSize(16, 16));
  StaticText_TempPath = new QLabel(QStringLiteral("<none>"), this);
  StaticText_TempPath->setObjectName("StaticText_TempPath");
  // Plain text keeps folder names that contain markup characters from being read as rich text.
  StaticText_TempPath->setTextFormat(Qt::PlainText);
  BtnOK = new QPushButton(QStringLiteral("Применить"), this);
  BtnOK->setObjectName("BtnOK");
  BtnOK->setDefault(true);
  BtnCancel = new QPushButton(QStringLiteral("Отказаться"), this);
  BtnCancel->setObjectName("BtnCancel");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TV_Path);
  layout->addWidget(StaticText_TempPath);
  layout->addLayout(buttons);
  resize(420, 480);

  // Both icons are fetched once and reused for every child node created on expansion.
  closedFolder_ = style()->standardIcon(QStyle::SP_DirClosedIcon);
  openFolder_ = style()->standardIcon(QStyle::SP_DirOpenIcon);

  connect(TV_Path, &QTreeWidget::itemExpanded, this, &TFormSelectPathTree::TV_PathExpanding);
  connect(TV_Path, &QTreeWidget::itemSelectionChanged, this, &TFormSelectPathTree::TV_PathChange);
  connect(BtnOK, &QPushButton::clicked, this, [this] { done(kResultOk); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { done(kResultCancel); });
  FormCreate(roots);
}

void TFormSelectPathTree::FormCreate(const QList<Root>& roots) {
  for (const Root& root : roots) {
    QStyle::StandardPixmap icon = QStyle::SP_DriveHDIcon;
    switch (root.kind) {
      case RootKind::Removable:
        icon = QStyle::SP_DriveFDIcon;
        break;
      case RootKind::Fixed:
        icon = QStyle::SP_DriveHDIcon;
        break;
      case RootKind::Network:
        icon = QStyle::SP_DriveNetIcon;
        break;
      case RootKind::Optical:
        icon = QStyle::SP_DriveCDIcon;
        break;
      case RootKind::Other:
        icon = QStyle::SP_ComputerIcon;
        break;
    }
    auto* node = new QTreeWidgetItem(TV_Path, QStringList{root.path});
    node->setIcon(0, style()->standardIcon(icon));
    // The indicator lets the user expand a root without scanning it now; expansion later decides
    // whether it stays.
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  }
}

QString TFormSelectPathTree::NodePath(const QTreeWidgetItem* node) {
  QStringList parts;
  // For example, root "/" > "home" > "u" gives "/home/u/", and root "C:/" > "Data" gives
  // "C:/Data/".
  for (const QTreeWidgetItem* n = node; n; n = n->parent()) parts.prepend(n->text(0));
  QString path;
  for (const QString& part : parts) {
    path += part;
    if (!path.endsWith('/')) path += '/';
  }
  return path;
}

void TFormSelectPathTree::TV_PathExpanding(QTreeWidgetItem* node) {
  // Old children are deleted on every expansion, so expanding again lists the folder afresh and
  // picks up folders created in the meantime.
  qDeleteAll(node->takeChildren());
  const QString folder = NodePath(node);
  QDir dir(folder);
  const QStringList names = dir.entryList(kFolders, QDir::Name);
  for (const QString& name : names) {
    auto* child = new QTreeWidgetItem(node, QStringList{name});
    QIcon icon = closedFolder_;
    icon.addPixmap(openFolder_.pixmap(16, 16), QIcon::Selected);
    child->setIcon(0, icon);
    // The folder path already ends in "/", so appending the name gives the child's full path.
    child->setChildIndicatorPolicy(HasSubFolder(folder + name) ? QTreeWidgetItem::ShowIndicator
                                                               : QTreeWidgetItem::DontShowIndicator);
  }
  // A folder that cannot be listed (or has no sub-folders) shows no children.
  if (names.isEmpty()) node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void TFormSelectPathTree::TV_PathChange() {
  const QList<QTreeWidgetItem*> selected = TV_Path->selectedItems();
  // When the selection becomes empty, the label keeps the last path.
  if (!selected.isEmpty()) StaticText_TempPath->setText(NodePath(selected.first()));
}

QString TFormSelectPathTree::Path() const { return StaticText_TempPath->text(); }

void TFormSelectPathTree::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The focus is set after the base class shows the dialog, so it starts on "Отказаться" rather
  // than in the tree.
  BtnCancel->setFocus();
}

}  // namespace orv

#include "moc_TFormSelectPathTree.cpp"
