find_package(GTest REQUIRED)

# orv_add_test(name SOURCES ... LIBS ... [GUI])
# One ctest entry per test program. Every test runs headless and with a private HOME and
# XDG_CONFIG_HOME (the test main makes a fresh temporary directory for them), so no test
# depends on the user's home or display.
function(orv_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  set(T_NAME ${name})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${T_NAME} PRIVATE orv_test_gui_main ${T_LIBS})
  else()
    target_link_libraries(${T_NAME} PRIVATE orv_test_main ${T_LIBS})
  endif()
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORV_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data"
    TIMEOUT 300)
endfunction()
