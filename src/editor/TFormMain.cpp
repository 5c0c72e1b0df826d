#include "editor/TFormMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "ProgramInfo.h"
#include "crypto/qt/TFormDialogSetKeyConfig.h"
#include "editor/CommonPage.h"
#include "editor/GPRSPage.h"
#include "editor/GsmPage.h"
#include "editor/IndicPage.h"
#include "editor/KeysPage.h"
#include "editor/LANPage.h"
#include "editor/ModePage.h"
#include "editor/PK4Page.h"
#include "editor/RelePage.h"
#include "editor/ShleifsPage.h"
#include "editor/SmsPage.h"
#include "editor/SmskPage.h"
#include "editor/TDebugTextPage.h"
#include "editor/TFieldMark.h"
#include "editor/TFocusHighlight.h"
#include "editor/TOneWireReader.h"
#include "editor/TPage.h"
#include "editor/TPageArea.h"
#include "editor/TPageScroll.h"
#include "editor/TUpDown.h"
#include "editor/rules/AllRules.h"
#include "editor/rules/MainTabs.h"
#include "files/FilePlatform.h"
#include "files/RemovableDrives.h"
#include "files/qt/ConfigOpener.h"
#include "files/qt/ConfigSaver.h"
#include "files/qt/QtSettingsStore.h"
#include "files/qt/TDialogConfig.h"
#include "files/qt/TFileListPanel.h"
#include "format/ConfigReader.h"
#include "report/qt/ReportPrinting.h"
#include "ui/ButtonFace.h"
#include "ui/HintDisplay.h"
#include "ui/HintTable.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"
#include "ui/TFormOkMessage.h"
#include "ui/TSaveChangesQuestion.h"
#include "ui/TStatusLine.h"
#include "ui/TTextLabel.h"
#include "ui/TextCodec.h"

namespace orv {
namespace {

using rules::PageId;

using rules::kTabs;
using rules::TabRow;

struct ButtonRow {
  const char* name;
  int tag;  // index into the caption table; also the picture tag - 1
  int hint;
};

constexpr ButtonRow kButtons[] = {
    {"B_Open", 1, 10}, {"B_Print", 2, 11},   {"B_SaveToDevice", 3, 12},
    {"B_Save", 4, 13}, {"B_Default", 6, 14}, {"B_Config", 7, 15},
};

// The key a letter is typed with, as its Latin letter on the usual Russian
// keyboard (ЙЦУКЕН over QWERTY), so that Alt with the same key answers
// whichever of the two layouts is active.
QChar KeyPosition(QChar letter) {
  static const QString cyrillic = QStringLiteral("ЙЦУКЕНГШЩЗФЫВАПРОЛДЯЧСМИТЬ");
  static const QString latin = QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNM");
  const QChar upper = letter.toUpper();
  const int i = cyrillic.indexOf(upper);
  if (i >= 0) return latin[i];
  return latin.contains(upper) ? upper : QChar();
}

// The bottom buttons' mnemonic letters, from their captions.
constexpr std::pair<const char*, const char*> kButtonMnemonics[] = {
    {"B_Open", "О"}, {"B_Print", "П"}, {"B_SaveToDevice", "В"}, {"B_Save", "С"}, {"B_Default", "У"}, {"B_Config", "Н"},
};

QString& ProgramDir() {
  static QString dir;
  return dir;
}

}  // namespace

QString TFormMain::TitlePrefix() {
  return ui::FromUtf8("Конфигуратор УОО \"Орвела IP/GPRS\" v." ORV_PROGRAM_VERSION "   =>   ");
}

void TFormMain::SetProgramDirectory(const QString& dir) { ProgramDir() = dir; }
QString TFormMain::ProgramDirectory() { return ProgramDir(); }

TFormMain::TFormMain(TFormMainOptions options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  FormCreate();
}

// The message windows are built when first needed and then kept for the
// run: building them (faces, layout) is a sixth of the start-up time, and
// most sessions start without a message.
ui::TFormErrorMessage& TFormMain::ErrorWindow() {
  if (!errorWindow_) errorWindow_ = std::make_unique<ui::TFormErrorMessage>(this);
  return *errorWindow_;
}

ui::TFormOkMessage& TFormMain::OkWindow() {
  if (!okWindow_) okWindow_ = std::make_unique<ui::TFormOkMessage>(this);
  return *okWindow_;
}

ConfigSaver& TFormMain::Saver() {
  if (!saver_) {
    removableDrives_ = SystemRemovableDrives();
    saver_ = std::make_unique<ConfigSaver>(
        this, device_, settings_, ConfigSaver::Editor{[this] { UnLoad_All(); }, [this] { return Check_All(); }},
        ErrorWindow(), OkWindow(), *removableDrives_, DefaultFilePlatform());
  }
  return *saver_;
}

ConfigOpener& TFormMain::Opener() {
  if (!opener_) {
    opener_ = std::make_unique<ConfigOpener>(
        this, device_,
        ConfigOpener::Editor{
            [this](const std::string& text) { SetDebugText(text); },
            [this](const std::string& text) { LoadConfigurationText(text); }, [this] { Redraw_All(); },
            [this](const QString& path, int kind, bool modified, const QString& date, const QString& version) {
              FormatStaticTextStatus(path, kind, modified, date, version);
            },
            [this](const QString& path) { SetTitlePath(path); },
            [this] {
              pagesParam_->hide();
              pagesParam_->show();
            },
            [this] { return MayDiscardEdits(); }},
        [this]() -> ui::TFormErrorMessage& { return ErrorWindow(); },
        [this]() -> TFormDialogSetKeyConfig& {
          if (!keyDialog_) keyDialog_ = std::make_unique<TFormDialogSetKeyConfig>(this);
          return *keyDialog_;
        });
  }
  return *opener_;
}

// Shows the pages and the bottom buttons, or hides them while the file list
// covers the window. The device button comes back only while it is enabled,
// so the armed state survives a cancelled choice.
void TFormMain::ButtonVisible(bool visible) {
  pagesParam_->setVisible(visible);
  for (QPushButton* b : {bOpen_, bPrint_, bSave_, bDefault_, bConfig_}) b->setVisible(visible);
  bSaveToDevice_->setVisible(visible && bSaveToDevice_->isEnabled());
}

void TFormMain::B_OpenClick() {
  if (!settings_.ListModeOpenSave) {
    Opener().OpenFileDirectly();
    return;
  }
  if (!fileList_) {
    fileList_ = new TFileListPanel(scratch_, Opener(), this);
    fileList_->hide();
    // The list is coloured on focus like the pages' controls: yellow while
    // it has the focus, its normal colour while a key is asked for.
    if (auto* list = fileList_->findChild<QWidget*>("ListFileConfig")) WatchControl(list, std::nullopt);
    // In the place of the pages and the bottom buttons, in the same frame.
    viewStack_->addWidget(fileList_);
    fileList_->hide();
    connect(fileList_, &TFileListPanel::Finished, this, [this] { ButtonVisible(true); });
    connect(fileList_, &TFileListPanel::OpenDirectlyRequested, this, [this] {
      ButtonVisible(true);
      Opener().OpenFileDirectly();
    });
  }
  fileList_->OpenFileList(QString::fromStdString(settings_.ListPathSave));
  ButtonVisible(false);
  fileList_->raise();
  fileList_->ShowList();
}

void TFormMain::B_PrintClick() {
  // A file printed to goes beside the configuration shown, under its name.
  report::PrintConfigurationReport(
      device_, [this] { UnLoad_All(); }, this, titlePath_);
}

void TFormMain::B_SaveClick() { SaveToFile(); }

// A configuration saved to a file is that file's from now on: the title and
// the status line name it as they name an opened one, with no edits pending.
bool TFormMain::SaveToFile() {
  if (!Saver().SaveToFile()) return false;
  const QString path = Saver().SavedPath();
  FormatStaticTextStatus(path, kStatusSaved, false,
                         QLocale::system().toString(QFileInfo(path).lastModified().date(), QLocale::ShortFormat),
                         ui::FromCp1251(device_.Get_Version()));
  SetTitlePath(path);
  return true;
}

void TFormMain::B_SaveToDeviceClick() {
  if (armed_) return;  // the button is hidden and disabled while the device is armed
  // What the device holds now is what the window shows.
  if (Saver().SaveToDevice()) SetModified(false);
}

void TFormMain::B_ConfigClick() {
  if (!dialogConfig_) {
    dialogConfig_ = std::make_unique<TDialogConfig>(
        settings_, *settingsStore_, [this](int port) { ReopenOneWireReader(port); }, this);
  }
  ui::ExecModal(*dialogConfig_);
}

TFormMain::~TFormMain() {
  // The fields stop reporting their leaving: the widgets going down move the
  // focus, and the pages are gone by then.
  for (const auto& [control, page] : leaveChecked_) {
    control->removeEventFilter(this);
    disconnect(control, &QObject::destroyed, this, nullptr);
  }
  leaveChecked_.clear();
  // Pages hold pointers into the widgets; drop them before the widgets go.
  for (auto& page : pages_) page.reset();
  focus_->Forget();
}

void TFormMain::FormCreate() {
  setObjectName("FormMain");
  focus_ = std::make_unique<TFocusHighlight>(this,
                                             [this](PageId page, QWidget* control) { Event_EnterPage(page, control); });
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  // Settings: hints are shown unless the settings hide them. The store stays
  // open for the settings dialog.
  if (options_.SettingsFile.isEmpty())
    settingsStore_ = std::make_unique<QtSettingsStore>();
  else
    settingsStore_ = std::make_unique<QtSettingsStore>(options_.SettingsFile);
  settings_ = LoadSettings(*settingsStore_);
  ui::SetHintsHidden(settings_.HideHint);

  // The fixed-size frame holds one area in which the editor view (the pages
  // over the bottom buttons) and the file list lie on top of each other: the
  // frame is as large as the larger of the two whichever is shown, so
  // hiding the pages (before start-up loading, during the reset, for the
  // file list) never changes its size.
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // fixed-size frame
  viewStack_ = new QStackedLayout;
  viewStack_->setStackingMode(QStackedLayout::StackAll);
  layout->addLayout(viewStack_);
  auto* editorView = new QWidget;
  editorView->setObjectName("P_Editor");
  auto* editorLayout = new QVBoxLayout(editorView);
  editorLayout->setContentsMargins(0, 0, 0, 0);
  pagesParam_ = new QTabWidget;
  pagesParam_->setObjectName("PagesParam");
  QSizePolicy keepPlace = pagesParam_->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  pagesParam_->setSizePolicy(keepPlace);
  pagesParam_->hide();  // shown at the end of start-up loading
  // The pages scroll when the screen has no room for them, so the frame fits
  // the screen's available area and the buttons below stay in view.
  pageScroll_ = new TPageScroll(pagesParam_);
  editorLayout->addWidget(pageScroll_);
  auto* buttons = new QWidget;
  buttons->setObjectName("P_Buttons");
  editorLayout->addWidget(buttons);
  viewStack_->addWidget(editorView);

  staticTextStatus_ = new ui::TStatusLine;
  staticTextStatus_->setObjectName("StaticTextStatus");
  BuildButtons(buttons);
  // The row keeps its height while its buttons are hidden for the file list.
  buttons->setFixedHeight(buttons->sizeHint().height());
  oneWire_ = new TOneWireReader(this);
  BuildTabs();
  pageArea_ = std::make_unique<TPageArea>(*settingsStore_, *this);
  ApplyRememberedPageArea();
  // With no page area remembered for this font, the frame takes its size
  // from the page that sets it (the largest in both directions), built now
  // instead of on its first visit, so the frame keeps one size from the
  // first start. Building every page would double the start-up time.
  if (!pageArea_->Remembered().isValid()) Page(kFramePage);
  // Wide enough for every shown tab without scrolling, and for the
  // remembered page area (an explicit minimum width hides the pages' own).
  // Measured before the first page is built: every page's minimum is then
  // the remembered area whatever the page holds, so its controls need not
  // be measured here.
  int width = std::max(760, pagesParam_->tabBar()->sizeHint().width() + 16);
  if (pageArea_->Remembered().isValid()) width = std::max(width, pagesParam_->minimumSizeHint().width());
  pagesParam_->setMinimumWidth(width);
  // The first tab is on screen from the start.
  Page(PageId::Common);
  connect(pagesParam_, &QTabWidget::currentChanged, this, &TFormMain::TabShown);

  // Ctrl+Tab / Ctrl+Shift+Tab and Ctrl+PgDn / Ctrl+PgUp step through the
  // visible tabs from whatever control has the focus (the tab control's own
  // keys walk into hidden tabs and never reach it from a drop-down list):
  // the keys are taken before any control of the window sees them.
  qApp->installEventFilter(this);
  BuildMnemonics();
}

// Alt+letter: the bottom buttons by the letters above, then each tab by the
// first letter of its caption whose key is still free; the texts stay as
// they are.
void TFormMain::BuildMnemonics() {
  QSet<QChar> used;
  for (const auto& [name, letter] : kButtonMnemonics) {
    auto* button = findChild<QPushButton*>(QString::fromLatin1(name));
    const QChar key = KeyPosition(QString::fromUtf8(letter)[0]);
    if (!button || key.isNull()) continue;
    mnemonics_.push_back({key, QString::fromUtf8(letter)[0], button, -1});
    used.insert(key);
  }
  for (int i = 0; i < pagesParam_->count(); ++i) {
    for (QChar c : pagesParam_->tabText(i)) {
      const QChar key = KeyPosition(c);
      if (key.isNull() || used.contains(key)) continue;
      used.insert(key);
      mnemonics_.push_back({key, c.toUpper(), nullptr, i});
      break;
    }
  }
}

bool TFormMain::Mnemonic(const QKeyEvent& key) {
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return false;
  const QString text = key.text();
  QChar typed = text.size() == 1 ? text[0] : QChar();
  if (KeyPosition(typed).isNull() && key.key() < 0x10000) typed = QChar(char16_t(key.key()));
  const QChar position = KeyPosition(typed);
  if (position.isNull()) return false;
  for (const MnemonicKey& m : mnemonics_) {
    if (m.key != position) continue;
    if (m.button) {
      if (!m.button->isVisible() || !m.button->isEnabled()) return false;
      m.button->setFocus(Qt::ShortcutFocusReason);
      m.button->click();
      return true;
    }
    if (!pagesParam_->isVisible() || !pagesParam_->isTabVisible(m.tab) || !pagesParam_->isTabEnabled(m.tab)) return false;
    pagesParam_->setCurrentIndex(m.tab);
    return true;
  }
  return false;
}

QString TFormMain::MnemonicOf(const QWidget* target) const {
  for (const MnemonicKey& m : mnemonics_)
    if (m.button == target || (m.tab >= 0 && pagesParam_->widget(m.tab) == target)) return m.letter;
  return {};
}

// The tab step a key press asks for: 1, -1, or 0 for any other key.
int TFormMain::TabStepOf(const QKeyEvent& key) {
  const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::ControlModifier) {
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_PageDown) return 1;
    if (key.key() == Qt::Key_PageUp) return -1;
  }
  if (mods == (Qt::ControlModifier | Qt::ShiftModifier) &&
      (key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Tab))
    return -1;
  return 0;
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    const auto it = leaveChecked_.find(watched);
    // The window losing activation (a message window opening) or a menu of
    // the field itself is not the operator leaving the field.
    if (it != leaveChecked_.end() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      CheckOnLeave(it->second, static_cast<QWidget*>(watched));
  }
  if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    if (type == QEvent::KeyPress && Mnemonic(*static_cast<QKeyEvent*>(event))) return true;
    if (const int step = TabStepOf(*static_cast<QKeyEvent*>(event))) {
      if (type == QEvent::ShortcutOverride) {
        event->accept();  // no shortcut of a control takes it: the key press comes here
        return false;
      }
      StepTab(step);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TFormMain::StepTab(int step) {
  if (!pagesParam_->isVisible()) return;  // the file list covers the pages
  const int count = pagesParam_->count();
  int i = pagesParam_->currentIndex();
  for (int n = 0; n < count; ++n) {
    i = (i + step + count) % count;
    if (pagesParam_->isTabVisible(i) && pagesParam_->isTabEnabled(i)) {
      pagesParam_->setCurrentIndex(i);
      return;
    }
  }
}

void TFormMain::BuildButtons(QWidget* row) {
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (const ButtonRow& b : kButtons) {
    auto* button = new QPushButton;
    button->setObjectName(b.name);
    button->setFixedSize(120, 64);
    ui::SetButtonFace(button, b.tag, ui::FaceLayout::PictureAbove);  // picture above the caption
    ui::Set_Hint(button, b.hint);
    layout->addWidget(button);
    if (b.tag == 1) bOpen_ = button;
    if (b.tag == 2) bPrint_ = button;
    if (b.tag == 3) bSaveToDevice_ = button;
    if (b.tag == 4) bSave_ = button;
    if (b.tag == 6) bDefault_ = button;
    if (b.tag == 7) bConfig_ = button;
  }
  connect(bPrint_, &QPushButton::clicked, this, &TFormMain::B_PrintClick);
  connect(bSave_, &QPushButton::clicked, this, &TFormMain::B_SaveClick);
  connect(bSaveToDevice_, &QPushButton::clicked, this, &TFormMain::B_SaveToDeviceClick);
  connect(bConfig_, &QPushButton::clicked, this, &TFormMain::B_ConfigClick);
  connect(bOpen_, &QPushButton::clicked, this, &TFormMain::B_OpenClick);
  connect(bDefault_, &QPushButton::clicked, this, &TFormMain::B_DefaultClick);
}

void TFormMain::BuildTabs() {
  std::map<std::string, QWidget*> tabs;
  for (const TabRow& t : kTabs) {
    auto* tab = new QWidget;
    tab->setObjectName(t.name);
    if (t.hint) ui::Set_Hint(tab, t.hint);
    pagesParam_->addTab(tab, ui::FromUtf8(t.caption));
    tabs[t.name] = tab;
  }
  for (const char* hidden : rules::kHiddenTabs)
    pagesParam_->setTabVisible(pagesParam_->indexOf(tabs[hidden]), false);

  // The "Текст" page: the text read last.
  tabDebug_ = tabs["TabDebug"];
  debugPage_ = new TDebugTextPage(tabDebug_);

  // Every editable page is built when its tab is first shown (or a check
  // goes to one of its controls): until then the edited configuration holds
  // its values, so Redraw_All and UnLoad_All pass it by and Check_All runs
  // its rules on the configuration alone. Building all twelve pages with
  // their grids up front would triple the start-up time.
  const auto slot = [&](PageId id, auto make) {
    const int i = static_cast<int>(id);
    pageTabs_[i] = tabs[std::string(rules::InfoOf(id).ObjectName)];
    makePage_[i] = make;
  };
  slot(PageId::Common, [this](QWidget* tab) { return std::unique_ptr<TPage>(new TCommonPage(*this, tab)); });
  slot(PageId::Mode, [this](QWidget* tab) { return std::unique_ptr<TPage>(new TModePage(*this, tab)); });
  slot(PageId::Indic, [this](QWidget* tab) { return std::unique_ptr<TPage>(new TIndicPage(*this, tab)); });
  slot(PageId::Shleifs, [this](QWidget* tab) { return std::unique_ptr<TPage>(new TShleifsPage(*this, tab)); });
  slot(PageId::Rele, [this](QWidget* tab) { return std::unique_ptr<TPage>(new TRelePage(*this, tab)); });
  slot(PageId::Keys, [this](QWidget* tab) {
    OpenOneWireReader();  // the page's code editor is the reader's only target
    return std::unique_ptr<TPage>(new TKeysPage(*this, tab));
  });
  slot(PageId::SMS, [this](QWidget* tab) { return std::unique_ptr<TPage>(new TSmsPage(*this, tab)); });
  slot(PageId::SMSK, [this](QWidget* tab) { return std::unique_ptr<TPage>(new TSmskPage(*this, tab)); });
  slot(PageId::GSM, [this](QWidget* tab) { return std::unique_ptr<TPage>(new TGsmPage(*this, tab)); });
  slot(PageId::PK4, [this](QWidget* tab) { return std::unique_ptr<TPage>(new TPK4Page(*this, tab)); });
  slot(PageId::GPRS, [this](QWidget* tab) { return std::unique_ptr<TPage>(new TGPRSPage(*this, tab)); });
  slot(PageId::LAN, [this](QWidget* tab) { return std::unique_ptr<TPage>(new TLANPage(*this, tab)); });
}

TPage* TFormMain::Page(PageId id) {
  const int i = static_cast<int>(id);
  if (!pages_[i] && makePage_[i]) {
    // A tab on screen shows the new controls at once when it is shown again
    // (a layout would show them only on the next pass of the event loop).
    QWidget* tab = pageTabs_[i];
    const bool onScreen = tab->isVisible();
    if (onScreen) tab->hide();
    ++loading_;  // building and drawing a page is no edit
    pages_[i] = makePage_[i](tab);
    // A page smaller than the page area keeps its compact layout at the
    // top-left; the room left over stays at its bottom and right.
    if (QLayout* layout = tab->layout()) layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    pages_[i]->Redraw();
    WatchForEdits(tab);
    // A grid has no label: a screen reader names it by its page.
    for (QAbstractItemView* view : tab->findChildren<QAbstractItemView*>())
      if (view->accessibleName().isEmpty() && view->inherits("orv::grid::TStringGrid"))
        view->setAccessibleName(pagesParam_->tabText(pagesParam_->indexOf(tab)));
    --loading_;
    if (onScreen) tab->show();
  }
  return pages_[i].get();
}

void TFormMain::BuildAllPages() {
  for (PageId id : rules::kRedrawOrder) Page(id);
}

void TFormMain::ReopenOneWireReader(int port) {
  settings_.PortTM = port;
  oneWireOpened_ = true;
  oneWire_->Reload(port);
}

void TFormMain::OpenOneWireReader() {
  if (!oneWireOpened_) ReopenOneWireReader(settings_.PortTM);
}

QLabel* TFormMain::StatusLine() const { return staticTextStatus_; }

void TFormMain::NotifyIPChannelSwitched(bool on) {
  for (const auto& page : pages_)
    if (page) page->IPChannelSwitched(on);
}

void TFormMain::NotifyKeyCaptionChanged(int key) {
  for (const auto& page : pages_)
    if (page) page->KeyCaptionChanged(key);
}

void TFormMain::NotifySmsControlRuleDrawn(int rule) {
  for (const auto& page : pages_)
    if (page) page->SmsControlRuleDrawn(rule);
}

void TFormMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // The frame has its final size here (the hidden pages keep their place),
  // and the window is not on the screen yet: it appears where it stays.
  FitToScreen();
  PlaceOnScreen();
  FormShow();
  // The iButton reader on the settings' port. Its helper process loads the
  // 1-Wire library and opens the adapter, which is no reason to keep the
  // window from coming up; the Keys page opens it at once when built first.
  QTimer::singleShot(kOneWireStartDelayMs, this, &TFormMain::OpenOneWireReader);
  QTimer::singleShot(kBuildAheadDelayMs, this, [this] { BuildAhead(0); });
}

void TFormMain::BuildAhead(std::size_t next) {
  if (next >= std::size(kBuiltAhead)) return;
  Page(kBuiltAhead[next]);
  QTimer::singleShot(kBuildAheadGapMs, this, [this, next] { BuildAhead(next + 1); });
}

void TFormMain::FitToScreen() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen || !layout()) return;
  const QRect area = screen->availableGeometry();
  // The window manager's frame, once known; none before the window is mapped.
  const QSize decoration = (frameGeometry().size() - size()).expandedTo(QSize(0, 0));
  fittedDecoration_ = decoration;
  // What the rest of the window takes beside the pages: its margins, and
  // below the pages the row of buttons.
  const QMargins margins = layout()->contentsMargins();
  QWidget* buttons = bOpen_->parentWidget();
  const int below = buttons->sizeHint().height() + std::max(0, buttons->parentWidget()->layout()->spacing());
  pageScroll_->SetLimit(
      QSize(std::max(1, area.width() - decoration.width() - margins.left() - margins.right()),
            std::max(1, area.height() - decoration.height() - margins.top() - margins.bottom() - below)));
  // The new size asked for goes up the layouts now, not on the next pass of the event loop.
  buttons->parentWidget()->layout()->invalidate();
  viewStack_->invalidate();
  layout()->invalidate();
  layout()->activate();
}

void TFormMain::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A window manager adds its frame after the window is mapped: fit again
  // with it, and put the frame back inside the area.
  if (!shown_ || refitting_) return;
  const QSize decoration = (frameGeometry().size() - size()).expandedTo(QSize(0, 0));
  if (decoration == fittedDecoration_) return;
  refitting_ = true;
  FitToScreen();
  PlaceOnScreen();
  refitting_ = false;
}

void TFormMain::PlaceOnScreen() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // Centred on the available desktop; a frame larger than the area starts
  // at its top-left corner, so its title and its top-left part stay in reach.
  const QSize frame = frameGeometry().size().expandedTo(size());
  move(area.left() + std::max(0, (area.width() - frame.width()) / 2),
       area.top() + std::max(0, (area.height() - frame.height()) / 2));
}

void TFormMain::closeEvent(QCloseEvent* event) {
  if (!MayDiscardEdits()) {
    event->ignore();
    return;
  }
  RememberPageArea();
  QWidget::closeEvent(event);
}

void TFormMain::ApplyRememberedPageArea() {
  const QSize area = pageArea_->Read();
  if (!area.isValid()) return;
  for (QWidget* tab : pageTabs_)
    if (tab) tab->setMinimumSize(area);
}

void TFormMain::RememberPageArea() {
  QSize area;
  bool all = true;
  for (int i = 0; i < rules::kPageCount; ++i) {
    if (!makePage_[i]) continue;
    if (pages_[i])
      area = area.expandedTo(pageTabs_[i]->sizeHint());
    else
      all = false;
  }
  pageArea_->Remember(area, all);
}

QString TFormMain::Resolve(const QString& path) const {
  const QDir base = options_.WorkingDirectory.isEmpty() ? QDir::current() : QDir(options_.WorkingDirectory);
  return QDir::cleanPath(base.absoluteFilePath(path));
}

void TFormMain::FormShow() {
  device_.ResetToDefaults();
  FormatStaticTextStatus({}, kStatusDefault, false, {}, {});
  pagesParam_->setTabVisible(pagesParam_->indexOf(tabDebug_), false);

  QString file;
  const QStringList& args = options_.Arguments;
  if (!args.isEmpty()) {
    if (args[0].compare(ui::FromUtf8("-debug"), Qt::CaseInsensitive) == 0) {
      pagesParam_->setTabVisible(pagesParam_->indexOf(tabDebug_), true);
      if (args.size() > 1) file = args[1];
    } else {
      file = args[0];
    }
  }
  if (file.isEmpty()) file = QFileInfo::exists(Resolve("config.ini")) ? "config.ini" : "config.cry";
  Opener().StartUpFile(Resolve(file));

  pagesParam_->show();
  ui::InstallShowHintHandler(pagesParam_);
  // The button faces were drawn unfocused when built and follow the focus by
  // themselves, so they need no second painting here.
}

void TFormMain::SetDebugText(const std::string& cp1251) {
  // The text box is filled at once only while its page can be seen.
  debugPage_->Set(cp1251, pagesParam_->isTabVisible(pagesParam_->indexOf(tabDebug_)));
}

void TFormMain::LoadConfigurationText(const std::string& cp1251) {
  SetDebugText(cp1251);
  // The reader works on the bytes themselves, so every byte reaches it exactly as read.
  orv::LoadConfigurationText(device_, cp1251, lexer_, readerScratch_);
  Redraw_All();
}

const QString& TFormMain::DebugText() const { return debugPage_->Text(); }

QPlainTextEdit* TFormMain::Memo1() { return debugPage_->Memo1(); }

void TFormMain::SetTitlePath(const QString& path) {
  titlePath_ = path;
  ShowTitle();
}

// The usual modified mark, "*", leads the title while there are unsaved edits.
void TFormMain::ShowTitle() {
  setWindowTitle((modified_ ? QStringLiteral("*") : QString()) + TitlePrefix() +
                 (titlePath_.isEmpty() ? QString() : QDir::toNativeSeparators(titlePath_)));
}

void TFormMain::FormatStaticTextStatus(const QString& path, int kind, bool modified, const QString& date,
                                       const QString& version) {
  status_ = {kind, date, version};
  modified_ = modified;
  armed_ = !path.isEmpty() && QFileInfo::exists(QFileInfo(path).dir().filePath("lock.txt"));
  if (armed_) {
    ErrorWindow().SetMessages(
        ui::FromUtf8("Прибор находится во взятом состоянии, редактирование параметров невозможно"),
        ui::FromUtf8("Для изменения параметров работы прибора необходимо снять его с охраны"), false, true);
    ui::ExecModal(ErrorWindow());
    bSaveToDevice_->hide();
    bSaveToDevice_->setEnabled(false);
  } else {
    bSaveToDevice_->setVisible(true);
    bSaveToDevice_->setEnabled(true);
  }
  ShowStatus();
  ShowTitle();
}

void TFormMain::ShowStatus() {
  QString text;
  if (status_.kind == kStatusSaved)
    text = ui::FromUtf8("Конфигурация сохраненная (") + status_.version + ui::FromUtf8(") от ") + status_.date +
           ui::FromUtf8(" года ");
  else if (status_.kind == kStatusDevice)
    text = ui::FromUtf8("Конфигурация прибора (") + status_.version + ui::FromUtf8(") от ") + status_.date +
           ui::FromUtf8(" года ");
  else
    text = ui::FromUtf8("Конфигурация \"по-умолчанию\"");
  if (modified_) text += ui::FromUtf8(" (изменена)");
  QPalette p = staticTextStatus_->palette();
  if (armed_) {
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    text += ui::FromUtf8("(только чтение)");
  } else {
    p.setColor(QPalette::WindowText, QColor(0, 128, 0));
  }
  staticTextStatus_->setPalette(p);
  staticTextStatus_->SetStatusText(text);
}

void TFormMain::SetModified(bool modified) {
  if (modified == modified_) return;
  modified_ = modified;
  ShowStatus();
  ShowTitle();
}

void TFormMain::WatchForEdits(QWidget* root) {
  const auto edited = [this] {
    if (loading_ == 0) SetModified(true);
  };
  for (QLineEdit* e : root->findChildren<QLineEdit*>()) connect(e, &QLineEdit::textChanged, this, edited);
  for (QComboBox* c : root->findChildren<QComboBox*>())
    if (!c->isEditable()) connect(c, &QComboBox::currentIndexChanged, this, edited);
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
    if (b->isCheckable()) connect(b, &QAbstractButton::toggled, this, edited);
  for (QAbstractSlider* s : root->findChildren<QAbstractSlider*>())
    if (!qobject_cast<QScrollBar*>(s)) connect(s, &QAbstractSlider::valueChanged, this, edited);
  for (QAbstractItemView* v : root->findChildren<QAbstractItemView*>()) {
    QAbstractItemModel* model = v->model();
    if (!model || watchedModels_.contains(model)) continue;
    watchedModels_.insert(model);
    connect(model, &QAbstractItemModel::dataChanged, this, edited);
    connect(model, &QAbstractItemModel::rowsInserted, this, edited);
    connect(model, &QAbstractItemModel::rowsRemoved, this, edited);
  }
}

bool TFormMain::MayDiscardEdits() {
  if (!modified_) return true;
  switch (ui::TSaveChangesQuestion::Ask(this)) {
    case ui::TSaveChangesQuestion::kDiscard:
      return true;
    case ui::TSaveChangesQuestion::kSave:
      return SaveToFile();
    default:
      return false;
  }
}

void TFormMain::B_DefaultClick() {
  if (modified_) {
    // Unsaved edits: the question about them is the confirmation.
    if (!MayDiscardEdits()) return;
  } else {
    OkWindow().SetMessages(ui::FromUtf8("Вы хотите \"сбросить\" настройки в значение \"по-умолчанию\"?"),
                           ui::FromUtf8("(все введённые значения параметров будут потеряны)"), true);
    if (ui::ExecModal(OkWindow()) != ui::TFormOkMessage::kResultContinue) return;
  }
  pagesParam_->hide();
  device_.ResetToDefaults();
  if (keyDialog_) keyDialog_->SetKeyText({});  // the remembered key stays
  Redraw_All();
  FormatStaticTextStatus({}, kStatusDefault, false, {}, {});
  SetTitlePath({});
  pagesParam_->show();
}

void TFormMain::Redraw_All() {
  TFieldMark::ClearAll(pagesParam_);  // marks of the values shown before
  ++loading_;  // the configuration drawn is no edit
  for (PageId id : rules::kRedrawOrder)
    if (TPage* page = BuiltPage(id)) page->Redraw();
  --loading_;
}

void TFormMain::CheckOnLeave(PageId id, QWidget* control) {
  TPage* page = BuiltPage(id);
  if (!page || !control) return;
  const std::string name = control->objectName().toStdString();
  const T_Command_DEVICE kept = device_;
  page->UnLoad();
  QString message;
  for (const rules::SubChecks* list : rules::ChecksOfPage(id)) {
    for (const rules::Failure& f : rules::FailingSubChecks(*list, device_))
      if (f.Check.Control == name && f.Check.Row < 0) {
        message = ui::FromCp1251(f.Message);
        break;
      }
    if (!message.isEmpty()) break;
  }
  device_ = kept;
  if (message.isEmpty())
    TFieldMark::Clear(control);
  else
    TFieldMark::Set(control, message);
}

void TFormMain::UnLoad_All() {
  for (PageId id : rules::kUnLoadOrder)
    if (TPage* page = BuiltPage(id)) page->UnLoad();
}

// A page not built yet is checked by its rules alone: its values are the
// configuration's.
bool TFormMain::Check_All() {
  for (PageId id : rules::kCheckOrder) {
    if (TPage* page = BuiltPage(id)) {
      if (!page->Check()) return false;
    } else if (makePage_[static_cast<int>(id)]) {
      for (const rules::SubChecks* list : rules::ChecksOfPage(id))
        if (!RunPageCheck(*list)) return false;
    }
  }
  return true;
}

bool TFormMain::RunPageCheck(const rules::SubChecks& checks) {
  rules::CheckHooks hooks;
  hooks.Ask = [this](const rules::Failure& f) {
    ErrorWindow().SetErrorContinue(ui::FromCp1251(f.Message), ui::FromCp1251(f.Recommendation),
                                   f.Check.OffersDefault());
    switch (ui::ExecModal(ErrorWindow())) {
      case ui::TFormErrorMessage::kResultContinue:
        return rules::Answer::SetDefault;
      case ui::TFormErrorMessage::kResultFix:
        return rules::Answer::Fix;
      default:
        return rules::Answer::Stop;
    }
  };
  hooks.DefaultSet = [this](const rules::SubCheck& c) {
    if (TPage* page = BuiltPage(c.Page)) page->Redraw();
  };
  hooks.GoTo = [this](const rules::SubCheck& c) {
    TPage* page = Page(c.Page);
    if (!page) return;
    QWidget* control = page->Tab()->findChild<QWidget*>(QString::fromStdString(c.Control));
    if (auto* view = qobject_cast<QAbstractItemView*>(control); view && c.Row >= 0 && view->model())
      view->setCurrentIndex(view->model()->index(c.Row, std::max(c.Column, 0)));
    GotoItem(page->Tab(), control);
  };
  return rules::RunPageCheck(checks, device_, hooks);
}

void TFormMain::GotoItem(QWidget* page, QWidget* control) {
  const int target = pagesParam_->indexOf(page);
  const int count = pagesParam_->count();
  if (target >= 0) {
    for (int steps = 0; pagesParam_->currentIndex() != target && steps < count; ++steps) {
      int i = pagesParam_->currentIndex();
      do i = (i + 1) % count;
      while (!pagesParam_->isTabVisible(i) && i != pagesParam_->currentIndex());
      pagesParam_->setCurrentIndex(i);
    }
  }
  if (control) control->setFocus(Qt::OtherFocusReason);
}

void TFormMain::TabShown(int index) {
  const QScopedValueRollback<int> showing(loading_, loading_ + 1);  // showing a page is no edit
  QWidget* tab = pagesParam_->widget(index);
  for (int i = 0; i < rules::kPageCount; ++i) {
    if (!tab || pageTabs_[i] != tab) continue;
    const bool fresh = !pageShown_[i];
    pageShown_[i] = true;
    Page(static_cast<PageId>(i))->Show();
    // A page shown for the first time (built now, or built hidden for the
    // frame's size) changes the size hints from its tab up to the window.
    // Each level's layout request posts the next level's, one pass of the
    // event loop after the other, and a paint falls between them: the page
    // would be painted, laid out again and painted a second time. The chain
    // is run to its end here, before the first paint.
    if (fresh)
      for (int level = 0; level < kLayoutLevels; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
}

// Focus behaviour (TFocusHighlight) ---------------------------------------

void TFormMain::WatchControl(QWidget* control, std::optional<PageId> page, bool secret) {
  focus_->WatchControl(control, page, secret);
  if (page && qobject_cast<QLineEdit*>(control)) {
    leaveChecked_[control] = *page;  // its focus-out reaches eventFilter through the application's filter
    connect(control, &QObject::destroyed, this, [this, control] { leaveChecked_.erase(control); });
  }
}

void TFormMain::WatchLabel(QLabel* label) { focus_->WatchLabel(label); }

void TFormMain::Event_EnterPage(PageId id, QWidget* control) {
  TPage* page = BuiltPage(id);
  if (page) page->LastFocus = control;
  // Event_EnterCommon and Event_EnterPK4 unmask a masked field.
  if (id == PageId::Common || id == PageId::PK4) TFocusHighlight::Unmask(control);
  focus_->Enter(control);
  if (page) page->Entered(control);
}

void TFormMain::Event_UpDownMouseDown(TUpDown* arrows) { TFocusHighlight::UpDownMouseDown(arrows); }

}  // namespace orv
