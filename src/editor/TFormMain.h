#pragma once
// The main window: the page control PagesParam with one tab per group of
// items, the status line, the bottom buttons, the start-up file's name from
// the command line, the status line's armed (read-only) state, the reset to
// defaults, the load/store/check cycle over the pages with the validation
// protocol. Pages see it as their PageHost; the focus behaviour shared by
// every page is TFocusHighlight's, the remembered page area TPageArea's;
// opening (the start-up file's too) and saving are ConfigOpener's and
// ConfigSaver's (src/files/qt), started here.

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/PageHost.h"
#include "editor/rules/SubCheck.h"
#include "files/Settings.h"
#include "files/qt/ConfigOpener.h"
#include "format/TLexPipe.h"
#include "model/T_Command.h"
#include "model/T_Command_DEVICE.h"

class QAbstractItemModel;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QTabWidget;

namespace orv {

namespace ui {
class TStatusLine;
class TFormErrorMessage;
class TFormOkMessage;
}  // namespace ui

class ConfigSaver;
class TFileListPanel;
class TFormDialogSetKeyConfig;
class RemovableDrives;
class SettingsStore;
class TDialogConfig;
class TOneWireReader;
class TDebugTextPage;
class TFocusHighlight;
class TPage;
class TPageArea;
class TPageScroll;
class TUpDown;

struct TFormMainOptions {
  QStringList Arguments;     // the command line without the program's name
  QString WorkingDirectory;  // where config.ini and config.cry are looked for; empty: the current one
  QString SettingsFile;      // an INI file for the settings; empty: the user's settings
};

class TFormMain : public QWidget, public PageHost {
  Q_OBJECT
 public:
  static QString TitlePrefix();  // "Конфигуратор УОО ... =>   "
  // Status line kinds.
  static constexpr int kStatusDefault = ConfigOpener::kStatusDefault;
  static constexpr int kStatusSaved = ConfigOpener::kStatusSaved;
  static constexpr int kStatusDevice = ConfigOpener::kStatusDevice;
  // The page whose size sets the frame when no page area is remembered: the
  // largest page in both directions.
  static constexpr rules::PageId kFramePage = rules::PageId::GPRS;

  explicit TFormMain(TFormMainOptions options = {}, QWidget* parent = nullptr);
  ~TFormMain() override;

  // The program's own folder, ending in "/", stored before any window exists.
  static void SetProgramDirectory(const QString& dir);
  static QString ProgramDirectory();

  T_Command_DEVICE& Device() override { return device_; }
  T_Command_DEVICE& ScratchDevice() { return scratch_; }
  // The settings record, read at creation, and the store it is kept in (the
  // settings dialog edits the one and writes the other).
  Settings& CurrentSettings() { return settings_; }
  SettingsStore& CurrentSettingsStore() { return *settingsStore_; }
  // The page, built (and drawn from the configuration) on the first call.
  TPage* Page(rules::PageId id);
  // The page when it has been built, else null.
  TPage* BuiltPage(rules::PageId id) const { return pages_[static_cast<int>(id)].get(); }
  void BuildAllPages();
  QTabWidget* Pages() const { return pagesParam_; }
  ui::TFormErrorMessage& ErrorWindow();
  ui::TFormOkMessage& OkWindow();
  // The iButton reader, opened on the settings' port when the window is built.
  TOneWireReader& OneWireReader() override { return *oneWire_; }
  // Closes the reader and opens it on the port (the settings dialog calls it on "Применить").
  void ReopenOneWireReader(int port);
  // Opens the reader on the settings' port unless it has been opened already.
  void OpenOneWireReader();
  // How long after the window is first shown the reader is opened.
  static constexpr int kOneWireStartDelayMs = 300;
  // The pages whose building alone takes most of a frame are built ahead,
  // one at a time, while the window is idle after start-up, so that their
  // first visit is as quick as a later one: the first this long after the
  // window is first shown, each next one kBuildAheadGapMs later.
  static constexpr rules::PageId kBuiltAhead[] = {rules::PageId::GPRS, rules::PageId::LAN, rules::PageId::Keys};
  static constexpr int kBuildAheadDelayMs = 1000;
  static constexpr int kBuildAheadGapMs = 100;
  // The status line across the top of the Common page (placed there by that page).
  QLabel* StatusLine() const override;

  // Start-up: picks the file named on the command line (or config.ini, else
  // config.cry) and has the opener open it; runs once, when the window is
  // first shown.
  void FormShow();

  // Puts the text (cp1251) on the "Текст" page, resets the edited
  // configuration, reads the text into it and redraws all pages.
  void LoadConfigurationText(const std::string& cp1251);
  void SetTitlePath(const QString& path);
  // Puts a text read (cp1251) on the "Текст" page without reading it into
  // the edited configuration (the file list's candidate files).
  void SetDebugText(const std::string& cp1251);
  // The text read last, as the "Текст" page shows it.
  const QString& DebugText() const;
  // The "Текст" page's text box, filled with the text read last.
  QPlainTextEdit* Memo1();

  void Redraw_All();
  void UnLoad_All();
  bool Check_All();
  // The validation protocol over one page's sub-checks: the error window for
  // a failure; "Установить \"по-умолчанию\"" stores the default, redraws the
  // sub-check's page and goes on; "Исправить" goes to its control; else stop.
  bool RunPageCheck(const rules::SubChecks& checks) override;
  // To the next (step 1) or previous (-1) visible tab, wrapping.
  void StepTab(int step);
  static int TabStepOf(const QKeyEvent& key);
  // The Alt+letter of a bottom button or a tab's page (upper case), or "".
  QString MnemonicOf(const QWidget* target) const;
  // Steps forward through the visible pages (wrapping) to the page, then focuses the control.
  void GotoItem(QWidget* page, QWidget* control);

  void FormatStaticTextStatus(const QString& path, int kind, bool modified, const QString& date,
                              const QString& version);
  bool Armed() const { return armed_; }
  // Unsaved edits: set by any change of a page's control, cleared by opening,
  // saving and the reset; shown on the status line and in the title.
  bool Modified() const { return modified_; }
  void SetModified(bool modified);
  // With unsaved edits, asks "Сохранить изменения?": true when they may go
  // (saved, or not to be saved), false when the operator refused.
  bool MayDiscardEdits();
  // Saves to a file the operator chooses; the title and the status line then name it.
  bool SaveToFile();

  void B_DefaultClick();
  void B_OpenClick();
  void ButtonVisible(bool visible);
  void B_PrintClick();
  void B_SaveClick();
  void B_SaveToDeviceClick();
  void B_ConfigClick();

  // Focus behaviour (TFocusHighlight). Pages register their controls and
  // labels here; a control outside the pages (the file list) is registered
  // without a page.
  void WatchControl(QWidget* control, std::optional<rules::PageId> page, bool secret = false) override;
  void WatchLabel(QLabel* label) override;
  void Event_UpDownMouseDown(TUpDown* arrows) override;
  // Effects of one page on another, passed to every page built so far.
  void NotifyIPChannelSwitched(bool on) override;
  void NotifyKeyCaptionChanged(int key) override;
  void NotifySmsControlRuleDrawn(int rule) override;

  // The page enter handlers (Event_EnterCommon, Event_EnterMode, ...): record
  // the page's last-focus slot, unmask on Common and IP/UDP, then highlight.
  void Event_EnterPage(rules::PageId page, QWidget* control);

  // Leaving a field of a page: the field is marked (TFieldMark) when its
  // value breaks its field's rules or a sub-check of its page naming it, and
  // the mark is cleared when it no longer does. The configuration is left as
  // it was: the page is stored into it for the check, then it is put back.
  void CheckOnLeave(rules::PageId page, QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void FormCreate();
  ConfigSaver& Saver();
  ConfigOpener& Opener();
  void BuildTabs();
  void BuildButtons(QWidget* row);
  void ClearToDefaults();
  void TabShown(int index);
  void BuildAhead(std::size_t next);
  // Widgets from a page's tab up to the window: the depth of its layout requests.
  static constexpr int kLayoutLevels = 8;
  // Centres the frame on the available desktop, or puts it at the area's
  // top-left corner when it is larger.
  void PlaceOnScreen();
  // Limits the page area to what the screen's available area leaves beside
  // the rest of the frame (the pages scroll beyond it).
  void FitToScreen();
  // The remembered page area (TPageArea) as every page's minimum; the area
  // of the pages built so far, remembered when the window closes.
  void ApplyRememberedPageArea();
  void RememberPageArea();
  QString Resolve(const QString& path) const;
  void BuildMnemonics();
  // Alt+letter: presses the button or shows the tab it belongs to.
  bool Mnemonic(const QKeyEvent& key);
  void ShowStatus();
  void ShowTitle();
  // Connects the change signals of the controls under root to the modified flag.
  void WatchForEdits(QWidget* root);

  TFormMainOptions options_;
  std::unique_ptr<SettingsStore> settingsStore_;
  Settings settings_;
  T_Command readerScratch_;
  TLexPipe lexer_;
  T_Command_DEVICE device_;
  T_Command_DEVICE scratch_;
  std::array<std::unique_ptr<TPage>, rules::kPageCount> pages_;
  std::array<QWidget*, rules::kPageCount> pageTabs_{};
  std::array<bool, rules::kPageCount> pageShown_{};  // its tab has been current
  std::array<std::function<std::unique_ptr<TPage>(QWidget*)>, rules::kPageCount> makePage_;
  std::unique_ptr<TFocusHighlight> focus_;
  std::map<QObject*, rules::PageId> leaveChecked_;  // the page fields checked on leaving

  QTabWidget* pagesParam_ = nullptr;
  TPageScroll* pageScroll_ = nullptr;  // around the page control
  QSize fittedDecoration_;             // the window manager's frame the fit was made for
  bool refitting_ = false;
  ui::TStatusLine* staticTextStatus_ = nullptr;
  TDebugTextPage* debugPage_ = nullptr;  // a child of its tab
  QWidget* tabDebug_ = nullptr;
  QPushButton* bOpen_ = nullptr;
  QPushButton* bPrint_ = nullptr;
  QPushButton* bSaveToDevice_ = nullptr;
  QPushButton* bSave_ = nullptr;
  QPushButton* bDefault_ = nullptr;
  QPushButton* bConfig_ = nullptr;
  std::unique_ptr<RemovableDrives> removableDrives_;
  std::unique_ptr<ConfigSaver> saver_;
  std::unique_ptr<TFormDialogSetKeyConfig> keyDialog_;
  std::unique_ptr<ConfigOpener> opener_;
  QStackedLayout* viewStack_ = nullptr;  // the editor view and the file list, on top of each other
  TFileListPanel* fileList_ = nullptr;   // a child of the window, made on the first list opening
  std::unique_ptr<TDialogConfig> dialogConfig_;
  std::unique_ptr<ui::TFormErrorMessage> errorWindow_;
  std::unique_ptr<ui::TFormOkMessage> okWindow_;
  TOneWireReader* oneWire_ = nullptr;  // a child of the window
  std::unique_ptr<TPageArea> pageArea_;
  bool oneWireOpened_ = false;
  bool shown_ = false;
  bool armed_ = false;
  bool modified_ = false;
  int loading_ = 0;  // above 0 while pages are built or drawn from the configuration
  struct StatusInputs {
    int kind = kStatusDefault;
    QString date;
    QString version;
  } status_;
  QString titlePath_;
  QSet<QAbstractItemModel*> watchedModels_;
  struct MnemonicKey {
    QChar key;     // the key's Latin letter (KeyPosition)
    QChar letter;  // as in the caption
    QPushButton* button;
    int tab;
  };
  std::vector<MnemonicKey> mnemonics_;
};

}  // namespace orv
