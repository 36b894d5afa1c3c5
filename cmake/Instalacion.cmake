# What an installation holds, all under the prefix:
#   lib/lignova/    the program folder: lignova, lignova2008, quillarw, palmetta,
#                   FerriscaDLL8 (libferriscadll8.so and its window part), Tamberlin
#                   (libtamberlin.so) with the component ABI (libcomponentesabi.so),
#                   the tables folder TABLAS/ and the cabinet of its section tables TABLAS4.CAB, the help pages and manuals ayuda/, the list of
#                   everything installed (INSTALADOS.TXT) and the uninstaller desinstala
#   bin/            links to the four programs
#   share/lignova/ejemplos/            the example structures
#   share/applications/, share/icons/hicolor/scalable/apps/, share/mime/packages/
#                   the desktop entries of the three window programs, their icons
#                   and the file type of the structures (.kse)
# The list marks the program folder as an installation, which never takes a
# user's files (platform/base/CarpetasUsuario.h): every user's layout goes under
# $XDG_DATA_HOME/lignova/, root's too.
include(GNUInstallDirs)
set(CARPETA_INSTALADA ${CMAKE_INSTALL_LIBDIR}/lignova)
set(PROGRAMAS_INSTALADOS lignova lignova2008 quillarw palmetta)
set(BIBLIOTECAS_INSTALADAS ferriscadll8 ferriscadll8_ventanas tamberlin componentes_abi)
set(CARPETA_ICONOS ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(CARPETA_ESCRITORIO ${CMAKE_INSTALL_DATADIR}/applications)
# Every folder the rules below install into.
set(CARPETAS_DESTINO ${CMAKE_INSTALL_BINDIR} ${CARPETA_INSTALADA}/TABLAS ${CARPETA_INSTALADA}/ayuda
  ${CMAKE_INSTALL_DATADIR}/lignova/ejemplos ${CARPETA_ESCRITORIO} ${CARPETA_ICONOS}
  ${CMAKE_INSTALL_DATADIR}/mime/packages)

# 1. Before anything is copied: the folders (and the folders above them, up to
#    the prefix) that do not exist yet are the installation's own, for the
#    uninstaller; so are those an earlier installation here listed.
install(CODE "set(CARPETAS_DESTINO \"${CARPETAS_DESTINO}\")\nset(CARPETA_INSTALADA \"${CARPETA_INSTALADA}\")")
install(CODE [[
  set(LIGNOVA_RAIZ "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(LIGNOVA_CARPETAS_PROPIAS "")
  foreach(_c IN LISTS CARPETAS_DESTINO)
    while(NOT _c STREQUAL "")
      if(NOT IS_DIRECTORY "${LIGNOVA_RAIZ}/${_c}")
        list(APPEND LIGNOVA_CARPETAS_PROPIAS "${_c}")
      endif()
      get_filename_component(_c "${_c}" DIRECTORY)
    endwhile()
  endforeach()
  if(EXISTS "${LIGNOVA_RAIZ}/${CARPETA_INSTALADA}/INSTALADOS.TXT")
    file(STRINGS "${LIGNOVA_RAIZ}/${CARPETA_INSTALADA}/INSTALADOS.TXT" _anteriores REGEX "^C ")
    foreach(_l IN LISTS _anteriores)
      string(SUBSTRING "${_l}" 2 -1 _c)
      list(APPEND LIGNOVA_CARPETAS_PROPIAS "${_c}")
    endforeach()
  endif()
  list(REMOVE_DUPLICATES LIGNOVA_CARPETAS_PROPIAS)
]])

# The programs and libraries go in without their debugging information, as
# with `cmake --install --strip`, however the installation is started.
install(CODE [[
  if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)
    set(CMAKE_INSTALL_DO_STRIP 1)
  endif()
]])

# 2. The programs and libraries, which find one another beside themselves, in
# the build folder too: the build's own search path would otherwise be padded
# with empty entries, and an empty entry makes the loader look for the C++
# runtime in whatever folder the program was started from.
set_target_properties(${PROGRAMAS_INSTALADOS} ${BIBLIOTECAS_INSTALADAS} PROPERTIES INSTALL_RPATH "$ORIGIN"
  BUILD_WITH_INSTALL_RPATH ON)
# The engine needs nothing beside itself to start (its C++ runtime is linked in,
# the library it opens is opened by its path), nor do the library's two parts
# (the window part is opened by its path too): with a search path the loader
# first looks for the C library, the C++ runtime and each Qt library in eleven
# folders under the program's, a failing open and stat in each.
set_target_properties(lignova ferriscadll8 ferriscadll8_ventanas PROPERTIES INSTALL_RPATH "")
install(TARGETS ${PROGRAMAS_INSTALADOS} ${BIBLIOTECAS_INSTALADAS}
  RUNTIME DESTINATION ${CARPETA_INSTALADA}
  LIBRARY DESTINATION ${CARPETA_INSTALADA})
install(DIRECTORY ${LIGNOVA_TABLAS} DESTINATION ${CARPETA_INSTALADA}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# The cabinet of the section tables, which each user's first start unpacks
# into that user's tables folder.
install(FILES ${CMAKE_BINARY_DIR}/data/TABLAS4.CAB DESTINATION ${CARPETA_INSTALADA}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ayuda/ DESTINATION ${CARPETA_INSTALADA}/ayuda)
# The user manuals the build set as PDF (tools/manuales) go with the help pages.
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/ayuda/ DESTINATION ${CARPETA_INSTALADA}/ayuda FILES_MATCHING PATTERN "*.pdf")
install(PROGRAMS ${PROJECT_SOURCE_DIR}/data/desinstala DESTINATION ${CARPETA_INSTALADA})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lignova/ejemplos
  FILES_MATCHING PATTERN "*.kse" PATTERN "generador" EXCLUDE PATTERN "tests" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/data/iconos/lignova2008.svg ${PROJECT_SOURCE_DIR}/data/iconos/quillarw.svg
  ${PROJECT_SOURCE_DIR}/data/iconos/palmetta.svg DESTINATION ${CARPETA_ICONOS})
install(FILES ${PROJECT_SOURCE_DIR}/data/escritorio/lignova-kse.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# 3. The links on the path and the desktop entries, which name the prefix.
install(CODE "set(LIGNOVA_PROGRAMAS \"${PROGRAMAS_INSTALADOS}\")
set(LIGNOVA_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
set(LIGNOVA_ESCRITORIO \"${CARPETA_ESCRITORIO}\")
set(LIGNOVA_PLANTILLAS \"${PROJECT_SOURCE_DIR}/data/escritorio\")")
install(CODE [[
  file(MAKE_DIRECTORY "${LIGNOVA_RAIZ}/${LIGNOVA_BINDIR}" "${LIGNOVA_RAIZ}/${LIGNOVA_ESCRITORIO}")
  file(RELATIVE_PATH _destino "${LIGNOVA_RAIZ}/${LIGNOVA_BINDIR}" "${LIGNOVA_RAIZ}/${CARPETA_INSTALADA}")
  foreach(_p IN LISTS LIGNOVA_PROGRAMAS)
    set(_enlace "${LIGNOVA_RAIZ}/${LIGNOVA_BINDIR}/${_p}")
    message(STATUS "Installing: ${_enlace}")
    file(CREATE_LINK "${_destino}/${_p}" "${_enlace}" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_enlace}")
  endforeach()
  foreach(_d lignova2008 quillarw palmetta)
    file(READ "${LIGNOVA_PLANTILLAS}/${_d}.desktop.in" _texto)
    string(REPLACE "@PREFIJO@" "${CMAKE_INSTALL_PREFIX}" _texto "${_texto}")
    set(_entrada "${LIGNOVA_RAIZ}/${LIGNOVA_ESCRITORIO}/${_d}.desktop")
    message(STATUS "Installing: ${_entrada}")
    file(WRITE "${_entrada}" "${_texto}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_entrada}")
  endforeach()
]])

# 4. Last: the list of everything installed, for the uninstaller and as the
#    mark of an installation. Folders deepest first.
install(CODE [[
  set(_lista "${LIGNOVA_RAIZ}/${CARPETA_INSTALADA}/INSTALADOS.TXT")
  file(RELATIVE_PATH _prefijo "${LIGNOVA_RAIZ}/${CARPETA_INSTALADA}" "${LIGNOVA_RAIZ}")
  set(_texto "# Lo instalado de Lignova, desde el prefijo; lo borra ${CARPETA_INSTALADA}/desinstala\nP ${_prefijo}\n")
  set(_ficheros ${CMAKE_INSTALL_MANIFEST_FILES})
  list(REMOVE_DUPLICATES _ficheros)
  set(_carpetas ${LIGNOVA_CARPETAS_PROPIAS})
  foreach(_f IN LISTS _ficheros)
    file(RELATIVE_PATH _r "${LIGNOVA_RAIZ}" "${_f}")
    if(IS_DIRECTORY "${_f}" AND NOT IS_SYMLINK "${_f}")
      list(APPEND _carpetas "${_r}")  # a folder that a directory rule names
    else()
      string(APPEND _texto "F ${_r}\n")
    endif()
  endforeach()
  string(APPEND _texto "F ${CARPETA_INSTALADA}/INSTALADOS.TXT\n")
  list(REMOVE_DUPLICATES _carpetas)
  list(SORT _carpetas ORDER DESCENDING)
  foreach(_c IN LISTS _carpetas)
    string(APPEND _texto "C ${_c}\n")
  endforeach()
  message(STATUS "Installing: ${_lista}")
  file(WRITE "${_lista}" "${_texto}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_lista}")
]])
