# Packs the section tables of the program's tables folder into the cabinet
# TABLAS4.CAB that the main program installs at its first start (plain
# entry names, no folders). Run as: cmake -DTABLAS=<folder> -DCABINET=<file> -P EmpaquetaTablas.cmake
file(GLOB TABLAS_PERFILES RELATIVE ${TABLAS} ${TABLAS}/TABLAF* ${TABLAS}/TABLAE*)
if(NOT TABLAS_PERFILES)
  message(FATAL_ERROR "No hay tablas de perfiles en ${TABLAS}")
endif()
list(SORT TABLAS_PERFILES)
file(REMOVE ${CABINET})
execute_process(COMMAND ${GCAB} --create --nopath ${CABINET} ${TABLAS_PERFILES}
  WORKING_DIRECTORY ${TABLAS} RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "gcab no ha podido crear ${CABINET}")
endif()
