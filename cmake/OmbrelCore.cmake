# The plug-in's own code, built room by room (see Rooms.cmake).
#
# ombrel_add_core(<name> REVISION <0|1>)
#   One object library per room, <name>_<room>, compiled with OMBREL_AAX_REVISION=<revision> and
#   linked only to the rooms it uses; <name> is a static library of all of them for the tests,
#   benchmarks and tools; <name>_ROOM_TARGETS (set in the caller's scope) lists the object
#   libraries, for a plug-in target that compiles JUCE itself and takes our objects directly.
#
#   REVISION 1 builds the AAX revision from the same tree: a file aax/<path> replaces <path>, and a
#   source under aax/ without a common counterpart joins the room of its path. The two revisions are
#   never linked into one binary.

include("${CMAKE_CURRENT_LIST_DIR}/Rooms.cmake")

# Every build checks the includes before any room compiles.
set(ombrel_checked_globs "${PROJECT_SOURCE_DIR}/aax/*.h" "${PROJECT_SOURCE_DIR}/aax/*.cpp")
set(ombrel_source_globs)
foreach(folder IN LISTS OMBREL_ROOM_FOLDERS)
    list(APPEND ombrel_checked_globs "${PROJECT_SOURCE_DIR}/${folder}*.h" "${PROJECT_SOURCE_DIR}/${folder}*.cpp")
    list(APPEND ombrel_source_globs "${PROJECT_SOURCE_DIR}/${folder}*.cpp")
endforeach()
file(GLOB_RECURSE ombrel_checked_files CONFIGURE_DEPENDS ${ombrel_checked_globs})
list(REMOVE_DUPLICATES ombrel_checked_files)
set(ombrel_room_stamp "${CMAKE_BINARY_DIR}/room-includes.stamp")
add_custom_command(OUTPUT "${ombrel_room_stamp}"
    COMMAND "${CMAKE_COMMAND}" -DSOURCE_ROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${ombrel_room_stamp}
            -P "${CMAKE_CURRENT_LIST_DIR}/CheckRoomIncludes.cmake"
    DEPENDS ${ombrel_checked_files} "${CMAKE_CURRENT_LIST_DIR}/Rooms.cmake"
            "${CMAKE_CURRENT_LIST_DIR}/CheckRoomIncludes.cmake"
    COMMENT "Checking that every room includes only the rooms below it"
    VERBATIM)
add_custom_target(ombrel_room_check DEPENDS "${ombrel_room_stamp}")

function(ombrel_add_core name)
    cmake_parse_arguments(arg "" "REVISION" "" ${ARGN})
    if(NOT arg_REVISION MATCHES "^[01]$")
        message(FATAL_ERROR "ombrel_add_core(${name}): REVISION must be 0 or 1")
    endif()

    file(GLOB_RECURSE common_sources CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}" ${ombrel_source_globs})
    list(REMOVE_DUPLICATES common_sources)
    set(sources ${common_sources})
    if(arg_REVISION EQUAL 1)
        file(GLOB_RECURSE revision_sources CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
             "${PROJECT_SOURCE_DIR}/aax/*.cpp")
        foreach(source IN LISTS revision_sources)
            string(REGEX REPLACE "^aax/" "" replaced "${source}")
            list(REMOVE_ITEM sources "${replaced}")
            list(APPEND sources "${source}")
        endforeach()
    endif()

    foreach(room IN LISTS OMBREL_ROOMS)
        set(room_sources_${room})
    endforeach()
    foreach(source IN LISTS sources)
        ombrel_room_of("${source}" room)
        if(room STREQUAL "")
            continue()   # a stand-in outside every room (aax/shim) is built by its own target
        endif()
        list(APPEND room_sources_${room} "${PROJECT_SOURCE_DIR}/${source}")
    endforeach()

    set(room_targets)
    foreach(room IN LISTS OMBREL_ROOMS)
        set(target ${name}_${room})
        if(room_sources_${room})
            add_library(${target} OBJECT ${room_sources_${room}})
            set(scope PUBLIC)
            target_link_libraries(${target} PRIVATE ombrel_warnings)
            # Hidden by default: the plug-in module exports only its entry points, so a host that
            # loads several modules never binds one module's symbols to another's.
            set_target_properties(${target} PROPERTIES
                POSITION_INDEPENDENT_CODE ON
                CXX_VISIBILITY_PRESET hidden
                VISIBILITY_INLINES_HIDDEN ON)
            add_dependencies(${target} ombrel_room_check)
            list(APPEND room_targets ${target})
        else()
            add_library(${target} INTERFACE)
            set(scope INTERFACE)
        endif()
        target_include_directories(${target} ${scope} "${PROJECT_SOURCE_DIR}")
        target_compile_definitions(${target} ${scope} OMBREL_AAX_REVISION=${arg_REVISION})
        target_link_libraries(${target} ${scope} ombrel_juce_headers)
        foreach(used IN LISTS OMBREL_ROOM_${room}_USES)
            target_link_libraries(${target} ${scope} ${name}_${used})
        endforeach()
    endforeach()
    # The widgets draw the embedded art; the AAX revision carries a shorter list.
    if(arg_REVISION EQUAL 1)
        set(resources ombrel_aax_resources)
    else()
        set(resources ombrel_resources)
    endif()
    target_link_libraries(${name}_toolkit PUBLIC ${resources})

    set(objects)
    foreach(target IN LISTS room_targets)
        list(APPEND objects $<TARGET_OBJECTS:${target}>)
    endforeach()
    add_library(${name} STATIC ${objects})
    foreach(room IN LISTS OMBREL_ROOMS)
        target_link_libraries(${name} PUBLIC ${name}_${room})
    endforeach()

    set(${name}_ROOM_TARGETS ${room_targets} PARENT_SCOPE)
    set(${name}_RESOURCES ${resources} PARENT_SCOPE)
endfunction()
