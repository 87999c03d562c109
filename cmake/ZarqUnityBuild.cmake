# Unity builds for the project's JUCE code.
#
# Every source file of a library or test binary includes the JUCE module headers (about 100 000
# lines), and most of its compile time goes to them: parsing them and optimising the inline JUCE
# code the file uses. Compiled in batches, a batch of eight files costs about one and a half times
# one file. zarq_unity_build(<target>) batches a target's .cpp files by folder, at most
# ZARQ_UNITY_BATCH_SIZE files a batch and the folder's files spread evenly over its batches, so a
# file's `using namespace` and file-local names meet only its neighbours' (one effect's tests, one
# effect's classes), and a change recompiles one batch.
#
# The batch files are written here rather than by CMake's UNITY_BUILD, which includes the members
# by absolute path: a batch's text would then differ from one checkout to the next and ccache
# (CCACHE_BASEDIR, scripts/build.sh) could not share its objects between them. Ours include the
# members by their path in the source tree, found through the source directory on the include
# path, which ccache rewrites to a relative one.
#
# Two files of a batch must not both define the same name at file scope (in an unnamed namespace,
# or static), and no file may leave a macro defined that changes the next one. A file that cannot
# meet this, or that must set macros before it includes JUCE, is compiled alone:
# zarq_unity_exclude(<files...>), in the CMakeLists.txt that makes its target, before
# zarq_unity_build.

option(ZARQ_UNITY_BUILD "Compile the libraries' and tests' sources in batches (unity build)" ON)
set(ZARQ_UNITY_BATCH_SIZE 8 CACHE STRING "Most source files in one unity batch")

# Call after the target's sources are given (add_library/add_executable); sources added later are
# compiled alone.
function(zarq_unity_build target)
    if(NOT ZARQ_UNITY_BUILD)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(kept "")
    set(folders "")
    foreach(source IN LISTS sources)
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
        get_source_file_property(alone "${path}" ZARQ_UNITY_ALONE)
        string(FIND "${path}" "${CMAKE_SOURCE_DIR}/" in_tree)
        if(NOT path MATCHES "\\.cpp$" OR alone OR NOT in_tree EQUAL 0)
            list(APPEND kept "${source}")
            continue()
        endif()
        get_filename_component(folder "${path}" DIRECTORY)
        string(MD5 key "${folder}")
        if(NOT DEFINED files_${key})
            list(APPEND folders ${key})
            set(folder_${key} "${folder}")
        endif()
        list(APPEND files_${key} "${path}")
    endforeach()

    foreach(key IN LISTS folders)
        list(LENGTH files_${key} count)
        math(EXPR batches "(${count} + ${ZARQ_UNITY_BATCH_SIZE} - 1) / ${ZARQ_UNITY_BATCH_SIZE}")
        math(EXPR per_batch "(${count} + ${batches} - 1) / ${batches}")
        file(RELATIVE_PATH name "${CMAKE_SOURCE_DIR}" "${folder_${key}}")
        string(MAKE_C_IDENTIFIER "${name}" name)
        set(index 0)
        set(batch 0)
        set(content "")
        foreach(path IN LISTS files_${key})
            file(RELATIVE_PATH member "${CMAKE_SOURCE_DIR}" "${path}")
            string(APPEND content "#include \"${member}\"\n")
            math(EXPR index "${index} + 1")
            math(EXPR left "${index} % ${per_batch}")
            if(left EQUAL 0 OR index EQUAL count)
                set(unity "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}/${name}_${batch}.cpp")
                # Written only when its text changes, so a new configure recompiles nothing.
                file(CONFIGURE OUTPUT "${unity}"
                     CONTENT "// Unity batch of ${target} (cmake/ZarqUnityBuild.cmake).\n${content}"
                     @ONLY)
                list(APPEND kept "${unity}")
                set(content "")
                math(EXPR batch "${batch} + 1")
            endif()
        endforeach()
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${kept})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    # A test fixture in an unnamed namespace is the test classes' base: harmless in a source file,
    # and what the compiler warns of when it meets it in an included file.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# Files of the targets made in the calling CMakeLists.txt, given relative to it.
function(zarq_unity_exclude)
    foreach(file IN LISTS ARGN)
        if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
            message(WARNING "zarq_unity_exclude: ${file} does not exist (renamed or removed?)")
        endif()
    endforeach()
    set_source_files_properties(${ARGN} PROPERTIES ZARQ_UNITY_ALONE ON)
endfunction()
