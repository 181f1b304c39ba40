; The Windows installer: measure.exe, its two commands and README.txt.
; Started normally it installs for this user alone and needs no administrator rights (the user's
; own programs folder, HKCU, the user's Start menu); started elevated it installs for every user
; (Program Files, HKLM, the common Start menu). /S installs silently; the uninstaller, registered
; under Apps, removes silently with /S too.
; cmake/windows_installer.cmake runs makensis with VERSION, STAGE (the installed files), SOURCE
; (this folder), ICON (the program's icon) and OUTFILE defined.

Unicode true
; A 64-bit installer for a 64-bit program; the 32-bit stub would also need a 32-bit Windows layer.
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT measure
!define PUBLISHER "measure maintainers"
!define UNINSTALLER uninstall.exe
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
; Windows' status for a program that must be run elevated.
!define ERROR_ELEVATION_REQUIRED 740

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

; The files the program consists of, once for installing and once for removing.
!macro ProgramFiles Action
  !insertmacro ${Action} measure.exe
  !insertmacro ${Action} measure-stimuli.exe
  !insertmacro ${Action} measure-threshold.exe
  !insertmacro ${Action} README.txt
!macroend
!macro InstallFile Name
  File "${STAGE}/${Name}"
!macroend
!macro RemoveFile Name
  Delete "$INSTDIR\${Name}"
!macroend

; 1: the install for every user; 0: this user's.
Var AllUsers
Var ScopeText

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "$(Welcome)"
!insertmacro MUI_PAGE_WELCOME
!define MUI_DIRECTORYPAGE_TEXT_TOP "$ScopeText"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\measure.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the one for systems in neither language.
!insertmacro MUI_LANGUAGE English
!insertmacro MUI_LANGUAGE Japanese

LangString Welcome ${LANG_ENGLISH} "measure ${VERSION} measures, by the method of constant stimuli, up to which strength of a green layer the strawberries of a strawberry tart still look red-purple.$\r$\n$\r$\nThe program saves nothing: copy the answers (Ctrl+C) after each set.$\r$\n$\r$\n$_CLICK"
LangString Welcome ${LANG_JAPANESE} "measure ${VERSION} は、イチゴのタルトの写真に緑の層を重ね、どの強さまでイチゴが赤紫色に見えるかを恒常法で測定するプログラムです。$\r$\n$\r$\nこのプログラムは何も保存しません。試行が終わるたびに回答をコピー（Ctrl+C）してください。$\r$\n$\r$\n$_CLICK"
LangString ForThisUser ${LANG_ENGLISH} "measure will be installed for you alone; no administrator rights are needed. To install it for every user of this computer, run the installer as administrator."
LangString ForThisUser ${LANG_JAPANESE} "measure をこのユーザーだけにインストールします。管理者権限は不要です。このコンピューターのすべてのユーザーにインストールするには、管理者としてインストーラーを実行してください。"
LangString ForEveryUser ${LANG_ENGLISH} "measure will be installed for every user of this computer."
LangString ForEveryUser ${LANG_JAPANESE} "measure をこのコンピューターのすべてのユーザーにインストールします。"
LangString NeedsAdministrator ${LANG_ENGLISH} "measure is installed for every user of this computer. Run the uninstaller as administrator to remove it."
LangString NeedsAdministrator ${LANG_JAPANESE} "measure はこのコンピューターのすべてのユーザーにインストールされています。削除するには、管理者としてアンインストーラーを実行してください。"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductName "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileDescription "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} LegalCopyright "${PUBLISHER}"

; The scope follows the rights the process has: an elevated one (or an administrator's where UAC
; is off) installs for every user. The token's elevation, not the membership of the
; Administrators group, which a non-elevated administrator has too.
!define TOKEN_QUERY 8
!define TokenElevation 20
!macro IsElevated Result
  StrCpy ${Result} 0
  System::Call 'kernel32::GetCurrentProcess() p .r8'
  System::Call 'advapi32::OpenProcessToken(p r8, i ${TOKEN_QUERY}, *p .r8) i .r9'
  ${If} $9 <> 0
    System::Call 'advapi32::GetTokenInformation(p r8, i ${TokenElevation}, *i 0 r9, i 4, *i) i .r7'
    ${If} $7 <> 0
      StrCpy ${Result} $9
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r8)'
  ${EndIf}
!macroend

!macro UseScope Every
  StrCpy $AllUsers ${Every}
  ${If} $AllUsers = 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
!macroend

Function .onInit
  !insertmacro IsElevated $0
  ${If} $0 <> 0
    !insertmacro UseScope 1
    StrCpy $ScopeText "$(ForEveryUser)"
  ${Else}
    !insertmacro UseScope 0
    StrCpy $ScopeText "$(ForThisUser)"
  ${EndIf}
  ; /D= on the command line sets the folder before this runs; otherwise an earlier install of
  ; the same scope is updated where it is.
  ${If} $INSTDIR == ""
    ReadRegStr $INSTDIR SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${EndIf}
  ${If} $INSTDIR == ""
    ${If} $AllUsers = 1
      StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
    ${EndIf}
  ${EndIf}
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  !insertmacro ProgramFiles InstallFile
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\measure.exe" "" "$INSTDIR\measure.exe" 0 SW_SHOWNORMAL "" \
    "イチゴの色の恒常性の錯視の閾値の測定（恒常法）"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\measure.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The uninstaller removes the install it belongs to: the machine's when HKLM names its folder.
Function un.onInit
  ; This runs from a copy of the uninstaller in a temporary folder of its own (~nsu*.tmp), which
  ; NSIS has Windows delete at its next start, the folder before the file; asked once more, the
  ; emptied folder goes too.
  ${GetFileName} "$EXEDIR" $0
  StrCpy $0 $0 4
  ${If} $EXEDIR != $INSTDIR
  ${AndIf} $0 == "~nsu"
    RMDir /REBOOTOK "$EXEDIR"
  ${EndIf}
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    !insertmacro UseScope 1
    !insertmacro IsElevated $1
    ${If} $1 = 0
      MessageBox MB_ICONSTOP "$(NeedsAdministrator)" /SD IDOK
      SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
      Quit
    ${EndIf}
  ${Else}
    !insertmacro UseScope 0
  ${EndIf}
FunctionEnd

Section Uninstall
  !insertmacro ProgramFiles RemoveFile
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only when empty: files someone put beside the program stay.
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
