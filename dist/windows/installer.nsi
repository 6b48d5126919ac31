; The Windows installer of Grimhollow String Editor, made by
; dist/windows/build with makensis -DVERSION=... -DPROGRAM_FOLDER=...
; -DOUTFILE=... -DUNINSTALLER=... -DICON=...: the program folder into Program Files, a
; Start menu entry, an uninstaller (whose presence tells the program that
; it is installed, so its settings go to %APPDATA%\GHStrings), and on
; request the converter's folder in the user's PATH. Silent with /S.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "WinMessages.nsh"

!define PRODUCT "Grimhollow String Editor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\GHStrings"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\GHStrings"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "2026 Grimhollow fans"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\ghstrings.exe"
!insertmacro MUI_PAGE_LICENSE "${PROGRAM_FOLDER}\licences\ghstrings.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Japanese"

Section "!${PRODUCT}" SectionProgram
  SectionIn RO
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${PROGRAM_FOLDER}\*.*"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\ghstrings.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ghstrings.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Off unless chosen (or given /PATH on a silent install's command line).
Section /o "Converter (ghstrings-cli) in PATH" SectionPath
  ReadRegStr $0 HKCU "Environment" "Path"
  StrCmp $0 "" 0 +3
    WriteRegExpandStr HKCU "Environment" "Path" "$INSTDIR"
    Goto added
  WriteRegExpandStr HKCU "Environment" "Path" "$0;$INSTDIR"
  added:
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "AddedToPath" 1
  SendMessage ${HWND_BROADCAST} ${WM_WININICHANGE} 0 "STR:Environment" /TIMEOUT=5000
SectionEnd

LangString DESC_Program ${LANG_ENGLISH} "The editor, the converter, the interface catalogues and the French, Russian and English spelling dictionaries."
LangString DESC_Program ${LANG_FRENCH} "L'éditeur, le convertisseur, les catalogues de l'interface et les dictionnaires français, russe et anglais."
LangString DESC_Program ${LANG_JAPANESE} "エディター、コンバーター、インターフェースのカタログ、フランス語・ロシア語・英語のスペル辞書。"
LangString DESC_Path ${LANG_ENGLISH} "Lets a command prompt or a build script run ghstrings-cli by its name."
LangString DESC_Path ${LANG_FRENCH} "Permet de lancer ghstrings-cli par son nom depuis une invite de commandes ou un script."
LangString DESC_Path ${LANG_JAPANESE} "コマンドプロンプトやビルドスクリプトから ghstrings-cli を名前で実行できるようにします。"
!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} $(DESC_Program)
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionPath} $(DESC_Path)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  ; A silent install takes the PATH entry when asked with /PATH.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/PATH" $1
  IfErrors +2
    SectionSetFlags ${SectionPath} ${SF_SELECTED}
FunctionEnd

Section "Uninstall"
  SetShellVarContext all
  ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "AddedToPath"
  IntCmp $0 1 0 pathDone pathDone
    ReadRegStr $1 HKCU "Environment" "Path"
    ${un.WordReplace} $1 ";$INSTDIR" "" "+" $1
    ${un.WordReplace} $1 "$INSTDIR" "" "+" $1
    StrCmp $1 "" 0 +3
      DeleteRegValue HKCU "Environment" "Path"
      Goto pathWritten
    WriteRegExpandStr HKCU "Environment" "Path" $1
    pathWritten:
    SendMessage ${HWND_BROADCAST} ${WM_WININICHANGE} 0 "STR:Environment" /TIMEOUT=5000
  pathDone:
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\languages"
  RMDir /r "$INSTDIR\translations"
  RMDir /r "$INSTDIR\dictionaries"
  RMDir /r "$INSTDIR\licences"
  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\qt.conf"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
