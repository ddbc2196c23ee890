# A layer is a folder of the source tree compiled into one library (or, at the top, a program). Its
# headers are included by their path from the top ("files/FolderWalk.h"), but the top of the tree is
# on no include path: each layer puts on its own path a folder holding a link to its own folder only.
# A target therefore sees its own headers and those of the layers it links, and an include that
# reaches up to a layer above fails to build.
function (thorne_layer_headers target folder)
    set (view ${CMAKE_BINARY_DIR}/layers/${target})
    get_filename_component (parent ${view}/${folder} DIRECTORY)
    file (MAKE_DIRECTORY ${parent})
    if (NOT EXISTS ${view}/${folder})
        file (CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
    endif()

    # Every result that reports a failure (Outcome and the like) is [[nodiscard]]: one dropped is a
    # failure that could show as success, so it does not build.
    target_compile_options (${target} PRIVATE -Werror=unused-result)

    get_target_property (type ${target} TYPE)
    if (type STREQUAL "EXECUTABLE")
        target_include_directories (${target} PRIVATE ${view})
    else()
        target_include_directories (${target} PUBLIC ${view})
    endif()
endfunction()

function (thorne_add_layer target folder)
    add_library (${target} STATIC ${ARGN})
    thorne_layer_headers (${target} ${folder})
endfunction()
