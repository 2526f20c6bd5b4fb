# Generates a model class from a Faust source at build time. The generated
# header lives in the build tree only.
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
    set(header "${FAUST_GENERATED_DIR}/${ARG_CLASS}.h")
    add_custom_command(
        OUTPUT "${header}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${FAUST_GENERATED_DIR}"
        COMMAND "${FAUST_COMPILER}" -double -cn "${ARG_CLASS}" -scn dspFaust
                -a "${FAUST_ARCHITECTURE_FILE}" -I "${source_dir}" ${ARG_OPTIONS}
                -o "${header}" "${source}"
        DEPENDS "${source}" ${faust_libraries} "${FAUST_ARCHITECTURE_FILE}" ${ARG_DEPENDS}
        COMMENT "Generating ${ARG_CLASS} from ${ARG_SOURCE}"
        VERBATIM)
    set(${out_var} "${header}" PARENT_SCOPE)
endfunction()
