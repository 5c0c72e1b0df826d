# bench_crypto: libgcrypt's GOST 28147-89 as the baseline, and the test
# writer of enciphered files to build its input.
if(TARGET bench_crypto)
  find_library(ORV_GCRYPT_LIBRARY gcrypt REQUIRED)
  target_link_libraries(bench_crypto PRIVATE ${ORV_GCRYPT_LIBRARY})
  target_sources(bench_crypto PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/CryWriter.cpp)
  target_include_directories(bench_crypto PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()

# bench_report draws through Qt: it needs the report's painter library (built with the GUI).
if(TARGET bench_report)
  if(TARGET orvreportpaint)
    target_link_libraries(bench_report PRIVATE orvreportpaint)
  else()
    set_target_properties(bench_report PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endif()

# startup_baseline: the minimal Qt Widgets program that bench/startup.sh
# measures orvcfg's start-up against.
if(ORV_GUI)
  add_executable(startup_baseline ${CMAKE_CURRENT_SOURCE_DIR}/startup_baseline.cpp)
  target_link_libraries(startup_baseline PRIVATE Qt6::Widgets)
  target_include_directories(startup_baseline PRIVATE ${CMAKE_SOURCE_DIR}/src)
endif()

# make_cry: an enciphered copy of a file for bench/cli.sh (the test writer of ".cry" files).
add_executable(make_cry ${CMAKE_CURRENT_SOURCE_DIR}/make_cry.cpp ${CMAKE_SOURCE_DIR}/tests/support/CryWriter.cpp)
target_link_libraries(make_cry PRIVATE orvcore)
target_include_directories(make_cry PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# window_bench: the window's interactions on an X server, input through XTest
# (bench/window.sh). Needs Xlib; XTest itself is loaded at run time.
if(ORV_GUI AND NOT WIN32)
  find_package(X11)
  if(X11_FOUND)
    add_executable(window_bench ${CMAKE_CURRENT_SOURCE_DIR}/window_bench.cpp)
    target_link_libraries(window_bench PRIVATE orvgui X11::X11 ${CMAKE_DL_LIBS})
    target_include_directories(window_bench PRIVATE ${CMAKE_SOURCE_DIR}/src)
  endif()
endif()
