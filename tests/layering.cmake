# The layers: app -> windows (console, dialogs, recorder, extptt) -> engines (station) -> platform.
# Fails, naming the file, when a source includes a header of a layer above its own, or a window
# includes another window's header to reach into it, or a window is reached through a global
# pointer.
cmake_minimum_required(VERSION 3.25)

set(forbidden_platform "station/;console/;dialogs/;recorder/;extptt/;app/")
set(forbidden_station "console/;dialogs/;recorder/;extptt/;app/")
set(forbidden_console "dialogs/;recorder/;extptt/;app/")
set(forbidden_dialogs "console/;recorder/;extptt/;app/")
set(forbidden_recorder "console/;dialogs/;extptt/;app/")
set(forbidden_extptt "console/;dialogs/;recorder/;app/")

set(failures "")
foreach(layer platform station console dialogs recorder extptt)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^#include \"")
    foreach(line ${includes})
      foreach(above ${forbidden_${layer}})
        if(line MATCHES "^#include \"${above}")
          string(APPEND failures "${source}: ${line}\n")
        endif()
      endforeach()
    endforeach()
    if(NOT layer STREQUAL "platform")
      file(STRINGS "${source}" globals REGEX "^extern [A-Za-z]+\\* ")
      foreach(line ${globals})
        string(APPEND failures "${source}: a global window pointer: ${line}\n")
      endforeach()
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes across the layers:\n${failures}")
endif()
