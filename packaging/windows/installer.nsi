; The Windows installer of orvcfg.exe and orvcfg-cli.exe: per machine, into
; Program Files\orvcfg, with a Start menu shortcut, the ".cry" file type and
; an uninstaller that Windows lists under its installed programs.
;   makensis -INPUTCHARSET UTF8 -DVERSION=A.B.C.D -DPROGRAMS=DIR -DOUTFILE=SETUP.exe installer.nsi
; DIR holds orvcfg.exe, orvcfg-cli.exe and README.txt (absolute paths: makensis
; works in this script's folder). "SETUP.exe /S" installs silently,
; "uninstall.exe /S" removes silently. An earlier installation is removed by
; its own uninstaller first, so a newer version never leaves an older one's
; files behind.

Unicode true
Target amd64-unicode

!ifndef VERSION | PROGRAMS | OUTFILE
  !error "give -DVERSION=A.B.C.D -DPROGRAMS=DIR -DOUTFILE=FILE"
!endif

!define PRODUCT "Конфигуратор УОО Орвела 4 IP/GPRS"
; File names cannot hold "/": the shortcut's name has the division slash
; (U+2215), which looks the same.
!define SHORTCUT "$SMPROGRAMS\Конфигуратор УОО Орвела 4 IP∕GPRS.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\orvcfg"
!define PROGID "orvcfg.cry"
!define CLASSES "Software\Classes"
; SHChangeNotify's event for a changed file association.
!define SHCNE_ASSOCCHANGED 0x08000000

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\orvcfg"
RequestExecutionLevel admin
ManifestDPIAware true
ManifestSupportedOS all
SetCompressor /SOLID lzma
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "orvcfg.ico"
!define MUI_UNICON "orvcfg.ico"
!define MUI_ABORTWARNING
; The standard titles put the program's long name in the nominative and run
; past the title's lines.
!define MUI_WELCOMEPAGE_TITLE "Установка конфигуратора УОО Орвела 4 IP/GPRS"
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_TITLE "Конфигуратор УОО Орвела 4 IP/GPRS установлен"
!define MUI_FINISHPAGE_TITLE_3LINES

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка: ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "© 2026 The orvcfg developers"

; Machine-wide: all users' Start menu, the 64-bit registry, an administrator.
!macro MachineWide
  SetShellVarContext all
  SetRegView 64
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_ICONSTOP "Нужны права администратора." /SD IDOK
    SetErrorLevel 740  ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
!macroend

Function .onInit
  !insertmacro MachineWide
  ; Installed already: the same folder again.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro MachineWide
FunctionEnd

Section
  ; An earlier installation: its own uninstaller removes what it installed
  ; (it waits, working in its folder, when given _?=).
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    DetailPrint "Удаление прежней версии из $0"
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "${PROGRAMS}\orvcfg.exe"
  File "${PROGRAMS}\orvcfg-cli.exe"
  File "${PROGRAMS}\README.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "${SHORTCUT}" "$INSTDIR\orvcfg.exe" "" "$INSTDIR\orvcfg.exe" 0

  ; The ".cry" file type: opened by orvcfg.exe, shown with its icon.
  WriteRegStr HKLM "${CLASSES}\.cry" "" "${PROGID}"
  WriteRegStr HKLM "${CLASSES}\.cry\OpenWithProgids" "${PROGID}" ""
  WriteRegStr HKLM "${CLASSES}\${PROGID}" "" "Зашифрованная конфигурация УОО Орвела 4 IP/GPRS"
  WriteRegStr HKLM "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\orvcfg.exe,0"
  WriteRegStr HKLM "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\orvcfg.exe" "%1"'
  WriteRegStr HKLM "${CLASSES}\Applications\orvcfg.exe" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr HKLM "${CLASSES}\Applications\orvcfg.exe\SupportedTypes" ".cry" ""
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'

  ; Windows' list of installed programs.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvcfg.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put there, file by file: the folder goes only
; when nothing else is left in it. The programs' settings (the registry key
; the window program writes) stay.
Section "Uninstall"
  Delete "$INSTDIR\orvcfg.exe"
  Delete "$INSTDIR\orvcfg-cli.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "${SHORTCUT}"

  ; ".cry" is left to any other program that claimed it since.
  ReadRegStr $0 HKLM "${CLASSES}\.cry" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue HKLM "${CLASSES}\.cry" ""
  ${EndIf}
  DeleteRegValue HKLM "${CLASSES}\.cry\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKLM "${CLASSES}\.cry\OpenWithProgids"
  DeleteRegKey /ifempty HKLM "${CLASSES}\.cry"
  DeleteRegKey HKLM "${CLASSES}\${PROGID}"
  DeleteRegKey HKLM "${CLASSES}\Applications\orvcfg.exe"
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
