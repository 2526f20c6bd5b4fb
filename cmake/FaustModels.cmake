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

# Adds a generated model class to a library: the class is compiled once, in a
# source of its own that defines its factory function (dsp/ModelSource.cpp.in),
# so that the library's users need neither the generated header nor its code.
#
# halvern_add_model(<library> FACTORY <function in halvern::models>
#     SOURCE <file.dsp> CLASS <class name> [OPTIONS ...] [DEPENDS ...])
set(HALVERN_MODEL_SOURCE_TEMPLATE "${CMAKE_SOURCE_DIR}/dsp/ModelSource.cpp.in")

function(halvern_add_model library)
    cmake_parse_arguments(ARG "" "FACTORY;CLASS" "" ${ARGN})
    faust_generate_model(header CLASS ${ARG_CLASS} ${ARG_UNPARSED_ARGUMENTS})
    set(MODEL_CLASS ${ARG_CLASS})
    set(MODEL_FACTORY ${ARG_FACTORY})
    set(source "${FAUST_GENERATED_DIR}/${ARG_CLASS}.cpp")
    configure_file("${HALVERN_MODEL_SOURCE_TEMPLATE}" "${source}" @ONLY)
    target_sources(${library} PRIVATE "${source}" "${header}")
endfunction()

# A library of model classes (halvern_add_model), for users that include
# dsp/Models.h or declare the factories themselves.
function(halvern_add_model_library library)
    add_library(${library} STATIC)
    halvern_module_library(${library})
    target_link_libraries(${library} PUBLIC halvern_model_base)
    target_include_directories(${library} SYSTEM PRIVATE "${FAUST_GENERATED_DIR}")
    target_compile_options(${library} PRIVATE ${HALVERN_MODEL_SANITIZER_OPTIONS})
endfunction()
