# Helpers shared by the subsystem folders.

# lignova_library(<name> [QT] SOURCES ... DEPS ...)
# A static library of one subsystem folder; its folder is on the include path
# of whoever links it, addressed from the tree's top (#include "model/Clases.h").
function(lignova_library name)
  cmake_parse_arguments(L "QT" "" "SOURCES;DEPS" ${ARGN})
  if(NOT L_SOURCES)
    # A folder that has no code yet still names its target for those who link it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPS})
  if(L_QT)
    target_precompile_headers(${name} PRIVATE <QtWidgets/QtWidgets>)
  endif()
endfunction()

# lignova_tests(<name> [QT] LABEL unit|gui|e2e SOURCES ... DEPS ... ENV ...)
# One GoogleTest executable per folder; each test process gets a fresh temporary
# folder and registry store (platform/base/tests/Entorno). QT tests start with
# the application object on the offscreen platform.
function(lignova_tests name)
  cmake_parse_arguments(T "QT" "LABEL" "SOURCES;DEPS;ENV" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${name} PRIVATE ${T_DEPS} lignova_testmain_qt)
  else()
    target_link_libraries(${name} PRIVATE ${T_DEPS} lignova_testmain)
  endif()
  # gtest_discover_tests splits every list value of PROPERTIES into separate
  # arguments (escaped ';' included), so a list in ENVIRONMENT keeps only its
  # first variable: each property carries one variable.
  if(T_ENV)
    message(FATAL_ERROR "lignova_tests(${name}): ENV no llega a las pruebas descubiertas")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${T_LABEL}
      ENVIRONMENT "LIGNOVA_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
      ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
