; The Windows installer: the program folder of scripts/windows into
; "Program Files\Wolkenbote", a Start-menu entry and an uninstaller.
;   makensis -DVERSION=0.94 -DSOURCE=<program folder> -DOUTFILE=<setup.exe> wolkenbote.nsi
; Installed there, the program keeps "wolke.ini", the log and the APRS file
; in %APPDATA%\Wolkenbote\ (the program folder is not the user's to write).
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"

Name "Wolkenbote ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Wolkenbote"
InstallDirRegKey HKLM "Software\Wolkenbote" "InstallDir"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Wolkenbote"

!insertmacro MUI_PAGE_LICENSE "${SOURCE}\LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "Wolkenbote"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Wolkenbote ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "Wolkenbote developers"

Section "Wolkenbote"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Wolkenbote"
  CreateShortcut "$SMPROGRAMS\Wolkenbote\Wolkenbote.lnk" "$INSTDIR\wolkenbote.exe"
  CreateShortcut "$SMPROGRAMS\Wolkenbote\Wolkenbote entfernen.lnk" "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "Software\Wolkenbote" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Wolkenbote"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Wolkenbote developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\wolkenbote.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The user's settings and files in %APPDATA%\Wolkenbote\ stay: they are the
; user's, not the program's.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Wolkenbote\Wolkenbote.lnk"
  Delete "$SMPROGRAMS\Wolkenbote\Wolkenbote entfernen.lnk"
  RMDir "$SMPROGRAMS\Wolkenbote"
  !include "${FILELIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Wolkenbote"
SectionEnd
