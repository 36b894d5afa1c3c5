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
    # One precompiled Qt header for every Qt library (their flags are the
    # same): each of its copies takes about 300 MB of the build folder.
    get_property(pch GLOBAL PROPERTY LIGNOVA_PCH_QT)
    if(pch)
      target_precompile_headers(${name} REUSE_FROM ${pch})
    else()
      target_precompile_headers(${name} PRIVATE <QtWidgets/QtWidgets>)
      set_property(GLOBAL PROPERTY LIGNOVA_PCH_QT ${name})
    endif()
  endif()
endfunction()

# lignova_datos_prueba(<target>)
# The test program finds its fixtures (pruebas::DatosPrueba) in the tests/data
# folder of the sources that define it, also when started outside ctest.
function(lignova_datos_prueba name)
  target_compile_definitions(${name} PRIVATE LIGNOVA_DATOS_PRUEBA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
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
  lignova_datos_prueba(${name})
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

# lignova_e2e_tests(<name> [QT] [SOURCES ...] DEPS ... [NEEDS ...] [DEFINITIONS ...])
# The end-to-end tests of a folder (tests/e2e/*Test.cpp unless SOURCES names
# them): one test executable that runs the build's real programs. It is built
# after the engine, its library and the generated data (NEEDS adds other
# targets) and knows them as LIGNOVA, FERRISCA_DLL8, TABLAS_PROGRAMA (the
# tables folder as the build generated it, never a program folder that a user
# may have run), FUENTES_LIGNOVA (the tree) and BINARIOS_LIGNOVA (the build
# folder); DEFINITIONS adds the folder's own.
function(lignova_e2e_tests name)
  cmake_parse_arguments(E "QT" "" "SOURCES;DEPS;NEEDS;DEFINITIONS" ${ARGN})
  if(NOT E_SOURCES)
    file(GLOB E_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/*Test.cpp)
  endif()
  if(NOT E_SOURCES)
    return()
  endif()
  set(qt)
  if(E_QT)
    set(qt QT)
  endif()
  lignova_tests(${name} ${qt} LABEL e2e SOURCES ${E_SOURCES} DEPS ${E_DEPS})
  add_dependencies(${name} lignova ferriscadll8 tablas_programa datos_programa ${E_NEEDS})
  target_compile_definitions(${name} PRIVATE
    LIGNOVA="$<TARGET_FILE:lignova>"
    FERRISCA_DLL8="$<TARGET_FILE:ferriscadll8>"
    TABLAS_PROGRAMA="${LIGNOVA_TABLAS}"
    FUENTES_LIGNOVA="${PROJECT_SOURCE_DIR}"
    BINARIOS_LIGNOVA="${CMAKE_BINARY_DIR}"
    ${E_DEFINITIONS})
endfunction()
