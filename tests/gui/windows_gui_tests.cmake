# The window's tests in the Windows build: each Qt Test program here, built
# with the static Qt for Windows and run under Wine with the offscreen
# platform (label "gui;windows"). The files left out test what has no
# Windows side, each for the reason given.
file(GLOB _gui_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
set(_posix_only
  # FIFOs, symbolic links and /dev/zero as files to open.
  config_opener_test main_window_test
  # The POSIX safe save's doubles (the Windows one is tested in tests/windows/).
  config_saver_test
  # The 1-Wire reader's helper and owfs exist on POSIX systems only.
  onewire_reader_test
  # The print module loaded as a shared library (linked in on Windows).
  report_print_test
  # The freedesktop file type database.
  mime_type_test
  # Run Linux programs (the built orvcfg, pdftotext) as children.
  program_test report_pdf_geometry_test
  # Compares the window's findings and saves with orvcfg-cli run as a child
  # (the Windows tool is compared with the Linux one by windows-test.sh).
  field_values_test
  # Qt's translations: the static Windows Qt is built without them.
  qt_translations_test
)
foreach(_name IN LISTS _posix_only)
  list(FILTER _gui_tests EXCLUDE REGEX "/${_name}\\.cpp$")
endforeach()

# The helpers, without the orvcfg-cli runner (fork and exec).
file(GLOB _gui_support CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/support/*.cpp ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
list(FILTER _gui_support EXCLUDE REGEX "/CliRun\\.cpp$")
add_library(gui_test_support STATIC ${_gui_support})
set_target_properties(gui_test_support PROPERTIES AUTOMOC ON)
target_include_directories(gui_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(gui_test_support PUBLIC orvgui Qt6::Test)

# Each runs through the Windows command interpreter, which sets Qt's
# variables: Wine passes no QT_* variable of the build machine to Windows
# programs. The offscreen platform draws with FreeType from one folder of
# fonts (Wine shows the build machine's root as drive Z:); Qt Test writes its
# report to the debugger instead of standard output when no console is
# attached, as under ctest, unless told otherwise.
set(_qt_env "set QT_QPA_PLATFORM=offscreen&&set QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/liberation&&set QT_FORCE_STDERR_LOGGING=1")
foreach(src IN LISTS _gui_tests)
  get_filename_component(name ${src} NAME_WE)
  add_executable(gui_${name} ${src})
  set_target_properties(gui_${name} PROPERTIES AUTOMOC ON)
  target_include_directories(gui_${name} PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(gui_${name} PRIVATE orvgui Qt6::Test gui_test_support)
  target_compile_definitions(gui_${name} PRIVATE ORV_FIXTURES_DIR="Z:${CMAKE_SOURCE_DIR}/tests/fixtures")
  target_link_options(gui_${name} PRIVATE -static)
  # A static Qt links only the default platform plugin (windows) by itself.
  qt_import_plugins(gui_${name} INCLUDE Qt6::QOffscreenIntegrationPlugin)
  add_test(NAME gui_${name}_windows COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} cmd /c "${_qt_env}&&gui_${name}.exe"
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(gui_${name}_windows PROPERTIES LABELS "gui;windows" TIMEOUT 300
                       ENVIRONMENT "ORV_MODAL_MUST_BE_ANSWERED=1")
endforeach()

# The real window on the suite's X server under Wine (scripts/windows-test.sh
# runs it beside the Linux build's and compares what they show).
add_executable(gui_window_on_screen_test ${CMAKE_CURRENT_LIST_DIR}/screen/window_on_screen_test.cpp)
set_target_properties(gui_window_on_screen_test PROPERTIES AUTOMOC ON)
target_link_libraries(gui_window_on_screen_test PRIVATE orvgui Qt6::Test gui_test_support)
target_compile_definitions(gui_window_on_screen_test PRIVATE ORV_FIXTURES_DIR="Z:${CMAKE_SOURCE_DIR}/tests/fixtures")
target_link_options(gui_window_on_screen_test PRIVATE -static)
