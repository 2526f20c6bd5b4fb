# Everything comes from the distribution's packages (scripts/install-deps.sh).
find_package(JUCE CONFIG REQUIRED)

find_program(FAUST_COMPILER faust REQUIRED)
find_path(FAUST_INCLUDE_DIR faust/dsp/dsp.h REQUIRED)

if(HALVERN_BUILD_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()

if(HALVERN_BUILD_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
