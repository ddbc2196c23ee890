# JUCE describes each module as an interface library that adds the module's source to whatever links
# it, and the sources of every module it builds on too. Linking juce_gui_basics into one library and
# juce_core into another would compile juce_core twice and link two copies of it. This compiles the
# named modules, and only those, into one static library; the modules they build on come from the
# library that compiled them, which the caller links.

# The modules this project compiles itself, so that one module's dependencies on another are left to
# the libraries above.
set (THORNE_JUCE_MODULES juce_core juce_events juce_data_structures juce_graphics juce_gui_basics)

function (thorne_add_juce_modules target)
    add_library (${target} STATIC)
    set_target_properties (${target} PROPERTIES POSITION_INDEPENDENT_CODE TRUE)

    # Fuzzing steers by the coverage of this project's code; JUCE's own branches (its strings, and the
    # XML parser that checks each document) would only be noise, and tracing them took most of each
    # input's time. The sanitizers still check JUCE.
    if (THORNE_FUZZ)
        target_compile_options (${target} PRIVATE -fno-sanitize-coverage=trace-pc-guard,trace-cmp,indirect-calls,inline-8bit-counters,pc-table)
    endif()

    foreach (module ${ARGN})
        get_target_property (sources ${module} INTERFACE_SOURCES)
        get_target_property (definitions ${module} INTERFACE_COMPILE_DEFINITIONS)
        get_target_property (includes ${module} INTERFACE_INCLUDE_DIRECTORIES)
        get_target_property (libraries ${module} INTERFACE_LINK_LIBRARIES)

        # Quoted: the definitions hold generator expressions with lists inside.
        target_sources (${target} PRIVATE "${sources}")
        target_compile_definitions (${target} PUBLIC "${definitions}")
        target_include_directories (${target} PUBLIC "${includes}")

        foreach (library ${libraries})
            string (REGEX REPLACE "^juce::" "" name "${library}")
            if (NOT name IN_LIST THORNE_JUCE_MODULES)
                target_link_libraries (${target} PUBLIC ${library})
            endif()
        endforeach()
    endforeach()
endfunction()
