# Fails when a file includes a header of a room above its own (see Rooms.cmake).
#
#   cmake -DSOURCE_ROOT=<tree> [-DSTAMP=<file>] -P CheckRoomIncludes.cmake
#
# Run by the build before any room compiles, so an upward include stops the build with the line
# that made it, and by a test on a small tree with such an include.

include("${CMAKE_CURRENT_LIST_DIR}/Rooms.cmake")

if(NOT SOURCE_ROOT)
    message(FATAL_ERROR "CheckRoomIncludes: SOURCE_ROOT is not set")
endif()

set(globs "${SOURCE_ROOT}/aax/*")
foreach(folder IN LISTS OMBREL_ROOM_FOLDERS)
    list(APPEND globs "${SOURCE_ROOT}/${folder}*")
endforeach()
file(GLOB_RECURSE candidates RELATIVE "${SOURCE_ROOT}" ${globs})
list(REMOVE_DUPLICATES candidates)

set(violations "")
foreach(file IN LISTS candidates)
    if(NOT file MATCHES "\\.(h|hpp|cpp)$")
        continue()
    endif()
    ombrel_room_of("${file}" room)
    if(room STREQUAL "")
        continue()
    endif()
    set(allowed ${room} ${OMBREL_ROOM_${room}_USES})

    file(STRINGS "${SOURCE_ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS includes)
        string(REGEX MATCH "\"([^\"]+)\"" _ "${line}")
        set(target "${CMAKE_MATCH_1}")
        ombrel_room_of("${target}" target_room)
        if(target_room STREQUAL "")
            continue()
        endif()
        list(FIND allowed "${target_room}" found)
        if(found EQUAL -1)
            string(APPEND violations "  ${file} (${room}) includes ${target} (${target_room})\n")
        endif()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Includes across room boundaries (a room may use only the rooms below it, "
                        "see cmake/Rooms.cmake):\n${violations}")
endif()

if(STAMP)
    file(TOUCH "${STAMP}")
endif()
