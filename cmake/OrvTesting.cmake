find_package(GTest REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Test)
include(GoogleTest)

# orv_add_test(name SOURCES ... LIBS ... [GUI])
# One test program, one ctest entry per test case (named "<program>.<Suite>.<Case>"), so that
# results and timeouts are per case. Every test runs headless and with a private HOME and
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
  gtest_discover_tests(${T_NAME} TEST_PREFIX ${T_NAME}. TEST_LIST ${T_NAME}_CASES DISCOVERY_TIMEOUT 60)
  # The discovered cases get their properties here rather than through the PROPERTIES
  # argument, which splits a list value such as ENVIRONMENT into separate arguments.
  set(properties ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake)
  file(WRITE ${properties}
    "if(${T_NAME}_CASES)\n"
    "  set_tests_properties(\${${T_NAME}_CASES} PROPERTIES\n"
    "    ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;ORV_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data]==]\n"
    "    TIMEOUT 300)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties})
endfunction()
