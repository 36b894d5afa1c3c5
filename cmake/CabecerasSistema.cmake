# The operating system is reached through platform/ alone: a source outside
# platform/ that includes a header of the system's interface (POSIX, Linux,
# sockets) stops the configure, naming the file and the header. Tests, fuzz
# targets and benchmarks may include them: they start programs, watch
# descriptors and measure the process as a harness does, and ship in no program.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# The system's headers by name: the POSIX ones a program here could want and
# the folders of the system's own (sys/, arpa/, netinet/, net/, linux/).
set(_LIGNOVA_CABECERAS_SISTEMA
  "(unistd|fcntl|dlfcn|signal|pwd|grp|poll|spawn|dirent|termios|netdb|pty|utmp|syslog|pthread|semaphore|sched|libgen|glob|fnmatch|wordexp|langinfo|utime|ftw|aio|mqueue)\\.h|(sys|arpa|netinet|net|linux)/[^>]+")

# Sources of the tree that the rule covers, relative to raiz.
function(_lignova_fuentes_producto raiz salida)
  file(GLOB_RECURSE fuentes LIST_DIRECTORIES false RELATIVE ${raiz} ${raiz}/*.cpp ${raiz}/*.h)
  set(propias)
  foreach(f IN LISTS fuentes)
    if(f MATCHES "^platform/" OR f MATCHES "(^|/)(tests|fuzz)/" OR f MATCHES "^bench/" OR
       f MATCHES "^(build[^/]*|\\.[^/]*)/" OR f MATCHES "_autogen/")
      continue()
    endif()
    list(APPEND propias ${f})
  endforeach()
  set(${salida} ${propias} PARENT_SCOPE)
endfunction()

function(lignova_comprueba_cabeceras_sistema raiz)
  _lignova_fuentes_producto(${raiz} fuentes)
  set(fallos)
  foreach(f IN LISTS fuentes)
    file(STRINGS ${raiz}/${f} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*<(${_LIGNOVA_CABECERAS_SISTEMA})>")
    foreach(l IN LISTS lineas)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>.*$" "\\1" cabecera "${l}")
      string(APPEND fallos "\n  ${f} incluye <${cabecera}>")
    endforeach()
  endforeach()
  if(fallos)
    message(FATAL_ERROR "Cabeceras del sistema fuera de platform/ (use una rutina de platform/base):${fallos}")
  endif()
endfunction()

# cmake -DRAIZ=<tree> -P CabecerasSistema.cmake checks the sources as they are
# now, without configuring.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  lignova_comprueba_cabeceras_sistema(${RAIZ})
endif()
