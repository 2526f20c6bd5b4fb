# Sanitizers for every target of the build tree, as the compiler's comma-separated
# list, e.g. -DHALVERN_SANITIZER=address,undefined or -DHALVERN_SANITIZER=thread
# (scripts/test.sh runs the tests both ways).
set(HALVERN_SANITIZER "" CACHE STRING "Sanitizers for every target: thread, or address,undefined, or empty for none")
option(HALVERN_UNCHECKED_MODELS
    "Compile the generated models without UndefinedBehaviorSanitizer (a tree whose other code has it)" OFF)
# Options for the framework's own translation units (cmake/Framework.cmake), and
# for the generated models' (dsp/CMakeLists.txt).
set(HALVERN_FRAMEWORK_SANITIZER_OPTIONS)
set(HALVERN_MODEL_SANITIZER_OPTIONS)
if(HALVERN_SANITIZER)
    # A finding must fail the test that made it, not scroll past in its log: no
    # check may recover and carry on. Line tables are all a report needs.
    add_compile_options(-fsanitize=${HALVERN_SANITIZER} -fno-sanitize-recover=all -fno-omit-frame-pointer -g1)
    add_link_options(-fsanitize=${HALVERN_SANITIZER})

    string(REPLACE "," ";" sanitizers "${HALVERN_SANITIZER}")
    if("undefined" IN_LIST sanitizers)
        # Undefined behaviour inside the framework is not ours to fix, and its
        # checks would double the longest compile (juce_gui_basics): our code
        # and the generated models are checked, the framework is not.
        set(unchecked -fno-sanitize=undefined)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            # g++ leaves float-to-int conversions out of "undefined"; a NaN level
            # or rate cast to int is exactly the kind of fault to catch here.
            add_compile_options(-fsanitize=float-cast-overflow)
            list(APPEND unchecked -fno-sanitize=float-cast-overflow)
        endif()
        list(APPEND HALVERN_FRAMEWORK_SANITIZER_OPTIONS ${unchecked})
        # The fuzz tree: clang's UBSan checks on the generated models cost it a
        # twenty-minute compile, and the fuzz inputs reach the models only as a
        # few blocks of parameter values; the gcc tree runs every model test
        # under UBSan.
        if(HALVERN_UNCHECKED_MODELS)
            set(HALVERN_MODEL_SANITIZER_OPTIONS ${unchecked})
        endif()
    endif()
    if("address" IN_LIST sanitizers AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # With -fsanitize=address, g++ 12 sees uninitialised reads in libstdc++'s
        # std::regex, which Faust's control map brings into every model user.
        # The unsanitized tree keeps this warning for our code.
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
endif()
