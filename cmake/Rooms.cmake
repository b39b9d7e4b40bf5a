# The rooms of the code base and what each may use.
#
# A room is a set of source folders (or, for the few shared headers that every room needs, single
# files) built as one object library. Rooms are listed lowest first; a room may include its own
# headers and those of the rooms it names under USES, never a room above it. The AAX revision keeps
# its differing files under aax/ at the path of the file they replace (aax/processor/X.cpp replaces
# processor/X.cpp), so they belong to the same room.
#
# OMBREL_ROOMS            the rooms in build order
# OMBREL_ROOM_<room>_FILES  path patterns (relative to the source root, CMake regex, matched from
#                         the start); the first room whose pattern matches a file owns it
# OMBREL_ROOM_<room>_USES the rooms it may include

set(OMBREL_ROOMS base dsp platform undo processor presets toolkit panels editor)

# Names and value helpers that every room needs: parameter ids, the state-list text codec, the
# plug-in identity, relaxed atomics and the alive token.
set(OMBREL_ROOM_base_FILES
    "processor/ParameterIds\\." "processor/StateLists\\." "processor/StateKeys\\.h$"
    "processor/PluginIdentity\\.h$" "processor/RelaxedAtomic\\.h$" "processor/AliveToken\\.h$")
set(OMBREL_ROOM_base_USES)

# DSP blocks: plain buffers in, plain buffers out; no processor, no parameter tree.
set(OMBREL_ROOM_dsp_FILES "processor/dsp/")
set(OMBREL_ROOM_dsp_USES)

# Our stand-ins for the platform's services.
set(OMBREL_ROOM_platform_FILES "platform/")
set(OMBREL_ROOM_platform_USES base)

# The undo history: the processor creates and owns it, so it sits below the processor and knows
# it only as a juce::AudioProcessor with a parameter tree.
set(OMBREL_ROOM_undo_FILES "presets/UndoHistoryManager\\.")
set(OMBREL_ROOM_undo_USES base platform)

set(OMBREL_ROOM_processor_FILES "processor/")
set(OMBREL_ROOM_processor_USES base dsp platform undo)

set(OMBREL_ROOM_presets_FILES "presets/")
set(OMBREL_ROOM_presets_USES base dsp platform undo processor)

# The widgets know nothing of the processor or the presets.
set(OMBREL_ROOM_toolkit_FILES "ui/toolkit/")
set(OMBREL_ROOM_toolkit_USES base platform)

set(OMBREL_ROOM_panels_FILES "ui/panels/")
set(OMBREL_ROOM_panels_USES base dsp platform undo processor toolkit)

set(OMBREL_ROOM_editor_FILES "ui/editor/")
set(OMBREL_ROOM_editor_USES base dsp platform undo processor presets toolkit panels)

# Which room owns a path relative to the source root; empty when none does (tests, tools, ...).
function(ombrel_room_of path out_var)
    string(REGEX REPLACE "^aax/" "" path "${path}")
    foreach(room IN LISTS OMBREL_ROOMS)
        foreach(pattern IN LISTS OMBREL_ROOM_${room}_FILES)
            if(path MATCHES "^${pattern}")
                set(${out_var} "${room}" PARENT_SCOPE)
                return()
            endif()
        endforeach()
    endforeach()
    set(${out_var} "" PARENT_SCOPE)
endfunction()
