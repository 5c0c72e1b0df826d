# The core tests in the Windows build, run under Wine. The files left out
# below test what has no Windows side or cannot run there, each for the
# reason given; the command-line tool itself is checked on Windows by
# scripts/windows-test.sh, which compares its output with the Linux build's.
set(_posix_only
  # They run orvcfg-cli as a child through fork and exec (tests/support/CliRun).
  "/tests/cli/"
  "/tests/editor/check_command_test\\.cpp$"
  "/tests/crypto/crypto_cli_test\\.cpp$"
  "/tests/report/report_pdf_test\\.cpp$"
  "/tests/support/CliRun\\.cpp$"
  # The Linux adapter of removable drives (mountinfo and sysfs).
  "/tests/files/linux_removable_drives_test\\.cpp$"
  # POSIX owners, modes, mount namespaces and flock of the Linux safe save.
  "/tests/files/safe_save_on_system_test\\.cpp$"
  # Built on FIFOs, devices, symbolic links and names that are not UTF-8, and
  # on the POSIX platform's doubles (setrlimit): the same rules on Windows
  # are tested with Windows' own kinds of file in tests/windows/.
  "/tests/files/read_file_test\\.cpp$"
  "/tests/files/replace_file_test\\.cpp$"
  "/tests/files/safe_save_test\\.cpp$"
  # The window's folder list: FIFOs, links and byte names as above; the
  # window's Windows build is planned, not built.
  "/tests/files/file_list_test\\.cpp$"
)
foreach(_pattern IN LISTS _posix_only)
  list(FILTER _core_tests EXCLUDE REGEX "${_pattern}")
  list(FILTER _support EXCLUDE REGEX "${_pattern}")
endforeach()

add_executable(core_tests ${_core_tests} ${_support})
target_include_directories(core_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/app)
target_link_libraries(core_tests PRIVATE orvcore GTest::gtest GTest::gtest_main)
# Wine shows the build machine's root as drive Z:.
target_compile_definitions(core_tests PRIVATE ORV_FIXTURES_DIR="Z:${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
                                              ORV_NO_GCRYPT=1)
target_link_options(core_tests PRIVATE -static)
# One CTest test for the whole program: every Wine start costs a fraction of a second.
add_test(NAME core_tests_windows COMMAND core_tests --gtest_brief=1)
set_tests_properties(core_tests_windows PROPERTIES LABELS "core;windows" TIMEOUT 600)

if(ORV_GUI)
  include(${CMAKE_CURRENT_SOURCE_DIR}/gui/windows_gui_tests.cmake)
endif()
