# Checks one built plug-in binary, as a CTest test:
#   cmake -DNM=<nm> -DFORMAT=VST3|LV2 -DBINARY=<plug-in .so> -P CheckPluginBundle.cmake
#
# - Its dynamic symbol table defines the format's entry points and nothing else: no JUCE, no
#   project code, no embedded lilv, serd or sord that a host with its own copies could bind to.
# - LV2: the maker's address in the bundle's Turtle files is a mailto: URI; a bare address reads
#   as a path relative to the bundle.

cmake_minimum_required(VERSION 3.22)

foreach(var NM FORMAT BINARY)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckPluginBundle: ${var} is not set")
    endif()
endforeach()
if(NOT EXISTS "${BINARY}")
    message(FATAL_ERROR "No plug-in binary at ${BINARY}")
endif()

if(FORMAT STREQUAL "VST3")
    set(entry_points GetPluginFactory ModuleEntry ModuleExit)
elseif(FORMAT STREQUAL "LV2")
    set(entry_points lv2_descriptor lv2ui_descriptor)
else()
    message(FATAL_ERROR "CheckPluginBundle: unknown FORMAT '${FORMAT}'")
endif()
# Markers the linker defines in every shared object.
set(linker_symbols _init _fini __bss_start _edata _end)

execute_process(COMMAND "${NM}" -D --defined-only "${BINARY}"
                OUTPUT_VARIABLE table ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${BINARY}: ${errors}")
endif()

# Lines are "<address> <type> <name>[@version]".
string(REPLACE "\n" ";" lines "${table}")
set(names "")
set(unexpected "")
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[0-9a-fA-F]+ [A-Za-z] ([^@ ]+)")
        continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    list(APPEND names "${name}")
    if(NOT name IN_LIST entry_points AND NOT name IN_LIST linker_symbols)
        list(APPEND unexpected "${name}")
    endif()
endforeach()

set(failures "")
list(LENGTH unexpected unexpected_count)
if(unexpected_count GREATER 0)
    set(leaked ${unexpected})
    list(FILTER leaked INCLUDE REGEX "lilv|serd|sord|sratom")
    list(LENGTH leaked leaked_count)
    string(REPLACE ";" "\n  " shown "${unexpected}")
    list(APPEND failures "${unexpected_count} symbols besides the entry points are exported, ${leaked_count} of them from lilv, serd, sord or sratom:\n  ${shown}")
endif()
foreach(entry IN LISTS entry_points)
    if(NOT entry IN_LIST names)
        list(APPEND failures "the entry point ${entry} is not exported")
    endif()
endforeach()

if(FORMAT STREQUAL "LV2")
    get_filename_component(bundle "${BINARY}" DIRECTORY)
    file(GLOB turtle_files "${bundle}/*.ttl")
    if(NOT turtle_files)
        list(APPEND failures "no Turtle files in ${bundle}")
    endif()
    set(addresses 0)
    foreach(file IN LISTS turtle_files)
        file(STRINGS "${file}" mboxes REGEX "foaf:mbox")
        foreach(mbox IN LISTS mboxes)
            math(EXPR addresses "${addresses} + 1")
            if(NOT mbox MATCHES "foaf:mbox[ \t]+<mailto:[^<> \t]+@[^<> \t]+>")
                list(APPEND failures "${file}: the maker's address is not a mailto: URI: ${mbox}")
            endif()
        endforeach()
    endforeach()
    if(addresses EQUAL 0)
        list(APPEND failures "no foaf:mbox in the Turtle files of ${bundle}")
    endif()
endif()

if(failures)
    string(REPLACE ";" "\n" report "${failures}")
    message(FATAL_ERROR "${BINARY}:\n${report}")
endif()
list(LENGTH names count)
message(STATUS "${BINARY}: ${count} exported symbols, the ${FORMAT} entry points only")
