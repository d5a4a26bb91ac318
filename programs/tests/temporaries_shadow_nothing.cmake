# Fails when a temporary object defines a function or variable that one of
# the libraries also defines. The linker takes the temporary and never pulls
# the library's member in, so the real definition is silently lost: no
# duplicate-symbol error, only a program (and tests) that run the stand-in.
#
#   cmake -DNM=<nm> -DTEMPORARIES=<a.o|b.o> -DLIBRARIES=<x.a|y.a> -P <this file>

cmake_minimum_required(VERSION 3.25)

foreach(var NM TEMPORARIES LIBRARIES)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not given")
  endif()
endforeach()
string(REPLACE "|" ";" temporaries "${TEMPORARIES}")
string(REPLACE "|" ";" libraries "${LIBRARIES}")

# The strong external definitions of files, one mangled name a line
# (POSIX format: "name type value size"). Weak ones (inline functions,
# templates) may repeat by design.
function(strong_definitions out)
  set(names)
  foreach(file ${ARGN})
    execute_process(COMMAND ${NM} -P -g --defined-only ${file} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${NM} cannot read ${file}")
    endif()
    string(REGEX MATCHALL "(^|\n)[^ \n]+ [TDBR]( |\n)" found "${listing}")
    foreach(entry ${found})
      string(STRIP "${entry}" entry)
      string(REGEX REPLACE " [TDBR]$" "" entry "${entry}")
      list(APPEND names "${entry}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

strong_definitions(stand_ins ${temporaries})
strong_definitions(real ${libraries})
if(NOT real)
  message(FATAL_ERROR "no definition read from the libraries")
endif()

set(shadowed)
foreach(name ${stand_ins})
  if(name IN_LIST real)
    execute_process(COMMAND c++filt "${name}" OUTPUT_VARIABLE readable OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE no_filter)
    if(no_filter OR NOT readable)
      set(readable "${name}")
    endif()
    list(APPEND shadowed "${readable}")
  endif()
endforeach()
if(shadowed)
  list(JOIN shadowed "\n  " lines)
  message(FATAL_ERROR "temporaries stand in for functions a library defines; delete them:\n  ${lines}")
endif()
list(LENGTH stand_ins count)
message(STATUS "${count} temporary definitions, none defined by a library")
