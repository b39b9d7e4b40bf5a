# How JUCE is built for this project.
#
# JUCE's modules are compiled twice, never into one binary together:
#   - inside the plug-in's shared-code target (product configuration), and
#   - as ombrel_juce_host, for the tests, benchmarks and tools, which also host VST3 plug-ins and
#     run the message loop synchronously.
# The project's own code (ombrel_core) sees only JUCE's headers, so one compiled copy of it links
# with either. The two configurations differ only in flags that add functions, never in the
# layout of a class.

set(OMBREL_JUCE_MODULES
    juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
    juce_audio_basics juce_audio_formats juce_audio_processors juce_dsp)

add_library(ombrel_juce_settings INTERFACE)
target_compile_definitions(ombrel_juce_settings INTERFACE
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_DSP_USE_STATIC_FFTW=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)
target_include_directories(ombrel_juce_settings INTERFACE "${OMBREL_FFTW3_INCLUDE}")
target_link_libraries(ombrel_juce_settings INTERFACE
    juce::juce_recommended_config_flags
    "${OMBREL_FFTW3F_STATIC}" PNG::PNG JPEG::JPEG ZLIB::ZLIB)

# JUCE's headers and module flags without its sources.
add_library(ombrel_juce_headers INTERFACE)
target_include_directories(ombrel_juce_headers INTERFACE "${JUCE_MODULES_DIR}")
target_compile_definitions(ombrel_juce_headers INTERFACE JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1 LINUX=1)
# JUCE's module targets tell their own sources a debug build by DEBUG; everything else that sees
# JUCE's headers must agree, or the debug and release halves refuse to link together.
target_compile_definitions(ombrel_juce_headers INTERFACE $<$<CONFIG:Debug>:DEBUG=1 _DEBUG=1>)
foreach(module IN LISTS OMBREL_JUCE_MODULES)
    target_compile_definitions(ombrel_juce_headers INTERFACE JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
target_link_libraries(ombrel_juce_headers INTERFACE ombrel_juce_settings)

# Product configuration: linked privately into the plug-in's shared-code target, which compiles it.
add_library(ombrel_juce_product_modules INTERFACE)
foreach(module IN LISTS OMBREL_JUCE_MODULES)
    target_link_libraries(ombrel_juce_product_modules INTERFACE juce::${module})
endforeach()
target_link_libraries(ombrel_juce_product_modules INTERFACE ombrel_juce_settings)

# Host configuration: a static library for everything that is not the plug-in module.
add_library(ombrel_juce_host STATIC)
foreach(module IN LISTS OMBREL_JUCE_MODULES)
    target_link_libraries(ombrel_juce_host PRIVATE juce::${module})
endforeach()
set(ombrel_juce_host_definitions JUCE_PLUGINHOST_VST3=1 JUCE_MODAL_LOOPS_PERMITTED=1 JUCE_STANDALONE_APPLICATION=1)
target_compile_definitions(ombrel_juce_host PUBLIC ${ombrel_juce_host_definitions})
target_link_libraries(ombrel_juce_host
    PUBLIC ombrel_juce_headers
    PRIVATE juce::juce_recommended_config_flags)
target_link_libraries(ombrel_juce_host INTERFACE
    ${CMAKE_DL_LIBS} pthread rt)
set_target_properties(ombrel_juce_host PROPERTIES POSITION_INDEPENDENT_CODE ON)
pkg_check_modules(OMBREL_X11_DEPS REQUIRED IMPORTED_TARGET freetype2 fontconfig)
target_link_libraries(ombrel_juce_host PUBLIC PkgConfig::OMBREL_X11_DEPS)
target_link_libraries(ombrel_juce_product_modules INTERFACE PkgConfig::OMBREL_X11_DEPS)

# Warnings: JUCE's recommended set, as errors, for the project's own code only.
add_library(ombrel_warnings INTERFACE)
target_link_libraries(ombrel_warnings INTERFACE juce::juce_recommended_warning_flags)
target_compile_options(ombrel_warnings INTERFACE -Werror)
