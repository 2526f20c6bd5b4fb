# Generates a model class from a Faust source at build time. The generated
# header lives in the build tree only.
#
# The generator writes its command line into the model (the "compile_options"
# metadata), so it runs in the source folder with paths relative to it: an
# absolute path there would make every checkout build a different binary.
#
# faust_generate_model(<output-header-variable>
#     SOURCE <file.dsp> CLASS <class name> [OPTIONS <extra faust options>...])
set(FAUST_ARCHITECTURE_FILE "${CMAKE_SOURCE_DIR}/dsp/architectureFile.h")
set(FAUST_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")

function(faust_generate_model out_var)
    cmake_parse_arguments(ARG "" "SOURCE;CLASS" "OPTIONS;DEPENDS" ${ARGN})
    get_filename_component(source "${ARG_SOURCE}" ABSOLUTE)
    get_filename_component(source_dir "${source}" DIRECTORY)
    file(GLOB faust_libraries "${source_dir}/*.lib")
    file(RELATIVE_PATH source_relative "${CMAKE_SOURCE_DIR}" "${source}")
    file(RELATIVE_PATH source_dir_relative "${CMAKE_SOURCE_DIR}" "${source_dir}")
    file(RELATIVE_PATH architecture_relative "${CMAKE_SOURCE_DIR}" "${FAUST_ARCHITECTURE_FILE}")
    set(header "${FAUST_GENERATED_DIR}/${ARG_CLASS}.h")
    add_custom_command(
        OUTPUT "${header}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${FAUST_GENERATED_DIR}"
        COMMAND "${FAUST_COMPILER}" -double -cn "${ARG_CLASS}" -scn dspFaust
                -a "${architecture_relative}" -I "${source_dir_relative}" ${ARG_OPTIONS}
                -o "${header}" "${source_relative}"
        WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
        DEPENDS "${source}" ${faust_libraries} "${FAUST_ARCHITECTURE_FILE}" ${ARG_DEPENDS}
        COMMENT "Generating ${ARG_CLASS} from ${ARG_SOURCE}"
        VERBATIM)
    set(${out_var} "${header}" PARENT_SCOPE)
endfunction()
