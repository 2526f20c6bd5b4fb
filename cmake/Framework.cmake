# Links framework modules into a console-type target (tests, tools). The
# framework's headers count as system headers and its own sources compile
# without warnings, so the project's warning flags apply to our code alone.
function(halvern_quiet_framework_module module)
    set_target_properties(${module} PROPERTIES SYSTEM ON)
endfunction()

function(halvern_link_framework target)
    set(modules ${ARGN})
    target_link_libraries(${target} PRIVATE ${modules} juce::juce_recommended_config_flags)
    target_compile_definitions(${target} PRIVATE
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        JUCE_STANDALONE_APPLICATION=1
        JUCE_USE_CURL=0
        JUCE_WEB_BROWSER=0
        JUCE_MODAL_LOOPS_PERMITTED=1)
    get_target_property(target_dir ${target} SOURCE_DIR)
    foreach(module IN LISTS modules)
        string(REPLACE "juce::" "" module_name "${module}")
        halvern_quiet_framework_module(${module_name})
        get_target_property(module_sources ${module_name} INTERFACE_SOURCES)
        if(module_sources)
            set_source_files_properties(${module_sources} DIRECTORY "${target_dir}"
                PROPERTIES COMPILE_OPTIONS "-w")
        endif()
    endforeach()
endfunction()
