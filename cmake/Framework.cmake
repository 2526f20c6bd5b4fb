# Links framework modules into targets. The framework's headers count as
# system headers and its own sources compile without warnings, so the
# project's warning flags apply to our code alone.

# Every module the framework's package defines, whether a target names it or
# pulls it in through another module.
file(GLOB HALVERN_FRAMEWORK_MODULE_DIRS LIST_DIRECTORIES true "${JUCE_MODULES_DIR}/juce_*")
set(HALVERN_FRAMEWORK_MODULES)
foreach(module_dir IN LISTS HALVERN_FRAMEWORK_MODULE_DIRS)
    get_filename_component(module_name "${module_dir}" NAME)
    if(TARGET ${module_name})
        set_target_properties(${module_name} PROPERTIES SYSTEM ON)
        list(APPEND HALVERN_FRAMEWORK_MODULES ${module_name})
    endif()
endforeach()

# Quiets the framework's own sources where target compiles them, and leaves
# out the sanitizer checks that are the framework's business (cmake/Sanitizers.cmake).
function(halvern_quiet_framework target)
    get_target_property(target_dir ${target} SOURCE_DIR)
    foreach(module IN LISTS HALVERN_FRAMEWORK_MODULES)
        get_target_property(module_sources ${module} INTERFACE_SOURCES)
        if(module_sources)
            set_source_files_properties(${module_sources} DIRECTORY "${target_dir}"
                PROPERTIES COMPILE_OPTIONS "-w;${HALVERN_FRAMEWORK_SANITIZER_OPTIONS}")
        endif()
    endforeach()
endfunction()

# The framework's recommended flags put -O3 after the build type's own level,
# which would undo the sanitized trees' light optimisation (scripts/test.sh).
add_library(halvern_framework_config INTERFACE)
if(NOT HALVERN_SANITIZER)
    target_link_libraries(halvern_framework_config INTERFACE juce::juce_recommended_config_flags)
endif()

# A static library linked into the plug-in module, which exports nothing but its
# entry points.
function(halvern_module_library target)
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
endfunction()

function(halvern_link_framework target)
    target_link_libraries(${target} PRIVATE ${ARGN} halvern_framework_config)
    # Debian's framework draws images with the system's PNG and JPEG libraries,
    # which only the framework's own app and plug-in targets link by themselves.
    if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        target_link_libraries(${target} PRIVATE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    endif()
    target_compile_definitions(${target} PRIVATE
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        JUCE_STANDALONE_APPLICATION=1
        JUCE_USE_CURL=0
        JUCE_WEB_BROWSER=0
        JUCE_MODAL_LOOPS_PERMITTED=1)
    halvern_quiet_framework(${target})
endfunction()

# Compiles the named modules (and those they need) once, into a static library
# for every program of the tree that shares this configuration; those programs
# take its include folders and definitions and link it.
function(halvern_framework_library target)
    add_library(${target} STATIC)
    halvern_link_framework(${target} ${ARGN})
    target_include_directories(${target} SYSTEM INTERFACE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} INTERFACE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
endfunction()

# What the build's own tools, the DSP tests and the model benchmark use.
halvern_framework_library(halvern_framework_basics juce::juce_audio_basics juce::juce_graphics)

# What the VST3 host tests use (tests/host). Defined before every other target,
# as this Ninja starts the compiles that are ready in the order of definition:
# its longest compiles then no longer end the build alone.
if(HALVERN_BUILD_HOST_TESTS)
    halvern_framework_library(halvern_host_framework juce::juce_audio_processors)
    target_compile_definitions(halvern_host_framework PRIVATE JUCE_PLUGINHOST_VST3=1)
endif()

# The plug-in's shared code: the framework's plug-in targets define the
# module settings themselves.
function(halvern_link_plugin_framework target)
    target_link_libraries(${target} PRIVATE ${ARGN} halvern_framework_config)
    halvern_quiet_framework(${target})
endfunction()

# Builds target against the plug-in's shared code (tests, benchmarks, fuzzers).
# The framework is already compiled into that library, so the target takes its
# include directories and definitions instead of linking the modules again.
function(halvern_use_plugin_shared_code target)
    target_link_libraries(${target} PRIVATE HalvernLevelwright halvern_models)
    target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:HalvernLevelwright,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:HalvernLevelwright,COMPILE_DEFINITIONS>)
endfunction()
