# The rooms of the code base and what each may use.
#
# A room is one source folder, named after it, built as one object library. Rooms are listed lowest
# first; a room may include its own headers and those of the rooms it names under USES, never a
# room above it. The AAX revision keeps its differing files under aax/ at the path of the file they
# replace (aax/processor/X.cpp replaces processor/X.cpp), so they belong to the same room.
#
# OMBREL_ROOMS               the rooms in build order
# OMBREL_ROOM_<room>_FOLDER  the room's folder, relative to the source root; a file belongs to the
#                            room of the deepest folder that holds it (processor/dsp/ is dsp, the
#                            rest of processor/ is processor)
# OMBREL_ROOM_<room>_USES    the rooms it may include

set(OMBREL_ROOMS base dsp platform undo processor presets toolkit panels editor)

# Names and value helpers that every room needs: parameter ids, the state tree's keys and its
# number-list codec, the plug-in identity, relaxed atomics and the alive token.
set(OMBREL_ROOM_base_FOLDER "base/")
set(OMBREL_ROOM_base_USES)

# DSP blocks: plain buffers in, plain buffers out; no processor, no parameter tree.
set(OMBREL_ROOM_dsp_FOLDER "processor/dsp/")
set(OMBREL_ROOM_dsp_USES)

# Our stand-ins for the platform's services.
set(OMBREL_ROOM_platform_FOLDER "platform/")
set(OMBREL_ROOM_platform_USES base)

# The undo history: the processor creates and owns it, so it sits below the processor and knows
# it only as a juce::AudioProcessor with a parameter tree.
set(OMBREL_ROOM_undo_FOLDER "undo/")
set(OMBREL_ROOM_undo_USES base platform)

set(OMBREL_ROOM_processor_FOLDER "processor/")
set(OMBREL_ROOM_processor_USES base dsp platform undo)

set(OMBREL_ROOM_presets_FOLDER "presets/")
set(OMBREL_ROOM_presets_USES base dsp platform undo processor)

# The widgets know nothing of the processor or the presets.
set(OMBREL_ROOM_toolkit_FOLDER "ui/toolkit/")
set(OMBREL_ROOM_toolkit_USES base platform)

set(OMBREL_ROOM_panels_FOLDER "ui/panels/")
set(OMBREL_ROOM_panels_USES base dsp platform undo processor toolkit)

set(OMBREL_ROOM_editor_FOLDER "ui/editor/")
set(OMBREL_ROOM_editor_USES base dsp platform undo processor presets toolkit panels)

# Which room owns a path relative to the source root: the room of the deepest folder holding it;
# empty when none does (tests, tools, ...). A file aax/<path> belongs to the room of <path>.
function(ombrel_room_of path out_var)
    string(REGEX REPLACE "^aax/" "" path "${path}")
    set(owner "")
    set(owner_length 0)
    foreach(room IN LISTS OMBREL_ROOMS)
        set(folder "${OMBREL_ROOM_${room}_FOLDER}")
        string(LENGTH "${folder}" length)
        string(SUBSTRING "${path}" 0 ${length} start)
        if(start STREQUAL folder AND length GREATER owner_length)
            set(owner "${room}")
            set(owner_length ${length})
        endif()
    endforeach()
    set(${out_var} "${owner}" PARENT_SCOPE)
endfunction()

# The folders that hold rooms, for globbing sources; aax/ holds the AAX revision's replacements.
set(OMBREL_ROOM_FOLDERS)
foreach(room IN LISTS OMBREL_ROOMS)
    list(APPEND OMBREL_ROOM_FOLDERS "${OMBREL_ROOM_${room}_FOLDER}")
endforeach()
