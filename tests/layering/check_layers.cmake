# Fails when a file of a lower layer includes a header of a higher one, or when a layer below the
# window includes Qt. The layers: ui and app on top; plots, files and samples in the middle
# (samples may use files, for the atomic writer); model at the bottom.
# Usage: cmake -DSOURCE_DIR=<the src folder> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(layers model plots files samples ui app)
set(may_include_model "")
set(may_include_plots model)
set(may_include_files model)
set(may_include_samples model files)

set(faults "")
foreach(layer model plots files samples)
    file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${layer}/*.h
         ${SOURCE_DIR}/${layer}/*.cpp)
    foreach(source ${sources})
        file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${includes})
            if(line MATCHES "#[ \t]*include[ \t]*[\"<]([a-z_]+)/")
                set(other ${CMAKE_MATCH_1})
                if(other IN_LIST layers AND NOT other STREQUAL layer
                   AND NOT other IN_LIST may_include_${layer})
                    string(APPEND faults "\n  ${source} includes ${other}/: ${line}")
                endif()
            endif()
            if(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]+|Qt[A-Za-z]*/|qcustomplot)")
                string(APPEND faults "\n  ${source} includes Qt: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes against the layering:${faults}")
endif()
message(STATUS "The layers include downwards only.")
