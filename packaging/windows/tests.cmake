# The test suite of the Windows build (scripts/windows test): every test
# program cross-built and run by ctest through Wine (the build's
# CMAKE_CROSSCOMPILING_EMULATOR, packaging/windows/wine-run), offscreen.
#
# The one place that says what is left out on Windows, and why.
#   Folders of tests/:
set(WOLKE_WINDOWS_LEFT_OUT_FOLDERS
  # The real program on pseudo-terminals the tests open themselves, the
  # service, /proc: Linux only. tests/windows/e2e_under_wine.sh runs the real
  # wolkenbote.exe on the simulator instead.
  e2e
  # systemd's unit files and the Debian package.
  service_units
  package
  # The simulator opens a pseudo-terminal; it is the Linux build's.
  tools
)
#   Test sources, by file name: what they test needs Linux throughout.
set(WOLKE_WINDOWS_LEFT_OUT_SOURCES
  # The service's systemd watchdog and sd_notify socket.
  service_watch_test.cpp
  # A pseudo-terminal the test opens itself as the station's line
  # (tests/support/pty_station.h) or the Linux simulator.
  serial_line_test.cpp
  main_window_port_failure_test.cpp
  raw_recording_test.cpp
  # The service's journal lines on standard error, caught with glibc's
  # open_memstream; the service is Linux only.
  journal_prompter_test.cpp
  message_language_test.cpp
  # udev's /dev/serial/by-id links, made by the test as symbolic links.
  serial_port_names_test.cpp
  port_setup_dialog_test.cpp
  # Pseudo-terminals the tests open and drop as the station's line.
  flapping_line_test.cpp
  # Device files, their Unix groups and modes, a child run as another user.
  port_failure_test.cpp
  # A broker of the test's own on POSIX sockets, speaking MQTT 3.1.1 only.
  mosquitto_client_test.cpp
)
#   Test cases, as GoogleTest filter patterns:
set(WOLKE_WINDOWS_LEFT_OUT_TESTS
  # sd_notify to a datagram socket of the test's own: systemd only.
  "SystemdNotifier.*"
  # A full disk made with a file size limit (setrlimit), which Windows lacks.
  "OutputCommandsTest.FullDiskLeavesEveryOldFileWholeAndNothingBehind"
  "OutputCommandsTest.LogFileStartsWithItsHeaderOnceSpaceIsBack"
  "OutputScheduleTest.FullDiskLeavesEveryOldFileWholeAndNothingBehind"
  "OutputScheduleTest.LogFileStartsWithItsHeaderOnceSpaceIsBack"
  "SettingsFolder.SaveThatFailsHalfWayKeepsTheOldFile"
  "MqttPasswordTest.AFailedWriteSaysWhyAndKeepsTheOldFile"
  # A symbolic link to the settings file: QFile::link makes a shortcut
  # (.lnk) on Windows, which is no second name of the same file.
  "MqttClientId.IsOneOfTheSettingsFilesOwnUnlessChosen"
  "MqttClientId.ANewFileStillToBeMadeHasTheSameIdOnceItIsThere"
  # A folder locked by its Unix mode.
  "FolderChooserTest.OpensOnTheFolderOrItsNearestExistingParent"
  # Unix modes of the password file ("chmod 600"); Windows keeps it in the
  # user's own folder.
  "MqttPasswordTest.TheDialogsFileIsTheOwnersAloneFromItsFirstByte"
  "MqttPasswordTest.AHandWrittenFileLosesItsLineEndAndIsWarnedAboutWhenOthersMayReadIt"
  "MqttDialogTest.OkInTheMainWindowConnectsAtOnceAndKeepsThePasswordOutOfTheSettings"
  "UploadKeyTest.EachNetworkHasItsOwnFileReadableByItsOwnerOnly"
  "UploadKeyTest.AFileOthersMayReadIsWarnedAbout"
  "UploadsDialogTest.ThroughTheMainWindowTheSettingsTakeEffectAndTheKeyGoesToItsOwnFile"
  # Unix paths: "/" as the one root and separator. On Windows the chooser
  # hands back "C:\..." and its drive list holds the drives.
  "ChosenFolderPath.NoTrailingSeparatorButTheRoot"
  "FolderListLines.PathFromTheRootThenSubfolders"
  "FolderChooserTest.*"
  "SettingsDialogTest.WinGtFoldersThroughTheChooser"
  "SettingsDialogTest.WinGtPastedTextIsNoNumber"
  "SettingsDialogTest.AMissingFolderOpensTheChooserOnItsParent"
  "SettingsDialogTest.LogOkAppliesAllOrNothing"
  "SettingsDialogTest.AprsOkAppliesChoiceAndFolder"
  "SettingsDialogTest.AprsUnreadableFileIsReportedAndTheDialogOpens"
  "SettingsThroughTheDialogs.ReachTheFileAndTheNextStartsOutputs"
  "DialogsLanguageTest.EveryTextFollowsALanguageSwitchAtOnce"
  "TextFile.JoinPathAddsOneSeparator"
  "HistoryWindowTest.TheRangeShownGoesToTheTable"
  # The Linux defaults: ~/wingt/..., the XDG folders of an installed program.
  # Windows has c:\wingt\... and %APPDATA% (windows_places_test.cpp).
  "Cases/SettingsLoad.Reads/NoFile"
  "Cases/SettingsLoad.Reads/EmptyFile"
  "SettingsFolder.NoFileSavesEveryKeyInOrder"
  "SettingsFolder.SaveRewritesOnlyItsOwnKeys"
  "Folders/DataFolderMade.*"
  "WinGtFileTest.MissingDefaultFoldersAreMadeButNoFolderTheUserChose"
  # $XDG_CACHE_HOME for the history's cache; Windows has its own cache folder.
  "HistoryWindowTest.ASecondWindowOpensFromTheCacheAndTheLogFolderGetsNoFile"
  # A name too long for the system is "not there" on Windows, not "unknown".
  "TextFile.PresenceTellsAbsentFromUnexaminable"
  "WinGtFileTest.UnexaminablePreviousReadFileIsReportedAndWritingGoesOn"
  # Windows names a time zone in full ("W. Europe Standard Time"), not "CET".
  "TimeTicks.FallOnCalendarBoundariesAcrossAChangeOfTheClocks"
  # The test's zone is an IANA name in TZ ("Europe/Berlin"), which the
  # Windows C library does not read: its clock changes fall elsewhere.
  "CwopPacket.RainAcrossMidnightDaylightSavingAndAReset"
  "CwopOutputTest.ThePacketOfTheSnapshotAndTheGustAfterFiveMinutesOfWind"
  "CwopOutputTest.FromTheStationsGroupsToAPacketAnotherParserReads"
  # The packets are read back by the Linux build's node (npm js-aprs-fap),
  # which a Windows program cannot start.
  "CwopSend.PacketsAsAnotherParserReadsThem"
  # Pixel widths of texts: Wine's font rasterizer measures Liberation Sans
  # other than FreeType does on Linux, and its font chooser lists other faces.
  "DialogsLanguageTest.CaptionsFitTheFixedDialogsInGermanAndEnglish"
  "ProfileDialog.CaptionsAndSizesAreTheFixedOnes"
  "FontColourDialog.*"
  "MainWindowLanguage.EnglishTextsFitTheirPlaces"
  "PanelLayout.*"
  "WindRoseDrawing.*"
  # Not a Linux need: under Wine the context menu's own loop does not return
  # (the test hangs until ctest's timeout). Cause not found yet; to be fixed.
  "MainWindowTest.ContextMenuTargetsThePanelUnderTheClick"
)
#   ctest tests that are not test programs:
set(WOLKE_WINDOWS_LEFT_OUT_CHECKS
  # The catalogue against the sources: the same sources as on Linux, checked there.
  translations_complete
  # ldd on the lean service program, which is Linux only.
  core_links_no_window_library
)

# The simulator is the Linux build's: tests that wait for it to be built wait
# for nothing here.
add_custom_target(wx200-sim)

list(JOIN WOLKE_WINDOWS_LEFT_OUT_TESTS ":" wolke_windows_filter)

# One ctest test per program: each Wine start costs a good part of a second,
# so the cases run in the program that holds them rather than one process each.
function(wolke_windows_test name)
  add_test(NAME ${name} COMMAND ${name} --gtest_filter=-${wolke_windows_filter})
  # No LANG of a locale the machine lacks: Wine would then take file names
  # for ASCII and fail on "März.2001.txt".
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

function(wolke_windows_sources out)
  set(kept)
  foreach(source ${ARGN})
    get_filename_component(file ${source} NAME)
    if(NOT file IN_LIST WOLKE_WINDOWS_LEFT_OUT_SOURCES)
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# Every kind of test program (tests/CMakeLists.txt: with the windows, window
# free, core) is made by wolke_add_test_on; here with the sources kept.
function(wolke_add_test_on support name)
  wolke_windows_sources(sources ${ARGN})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${support})
  wolke_warnings(${name})
  wolke_windows_test(${name})
endfunction()

# The real program under Wine beside the Linux build, on the simulator
# (scripts/windows e2e; part of scripts/windows test). It has a Wine prefix
# of its own (mapping COM1 restarts the prefix's server) and runs alone.
set(WOLKE_LINUX_BUILD "" CACHE PATH "The Linux build (build/), for its simulator and the files to compare with")
if(WOLKE_LINUX_BUILD)
  add_test(NAME windows_e2e_under_wine
    COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/e2e_under_wine.sh ${WOLKE_LINUX_BUILD}/bin
            ${CMAKE_BINARY_DIR}/dist/Wolkenbote-${PROJECT_VERSION} ${CMAKE_SOURCE_DIR}/packaging/windows/wine-run
            ${CMAKE_BINARY_DIR})
  set_tests_properties(windows_e2e_under_wine PROPERTIES TIMEOUT 300 RUN_SERIAL ON LABELS e2e_under_wine)
  # A missing and a busy COM port, an unwritable read folder, MQTT on loopback.
  add_test(NAME windows_faults_under_wine
    COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/faults_under_wine.sh ${WOLKE_LINUX_BUILD}/bin
            ${CMAKE_BINARY_DIR}/dist/Wolkenbote-${PROJECT_VERSION} ${CMAKE_SOURCE_DIR}/packaging/windows/wine-run
            ${CMAKE_BINARY_DIR})
  set_tests_properties(windows_faults_under_wine PROPERTIES TIMEOUT 300 RUN_SERIAL ON LABELS e2e_under_wine)
endif()
