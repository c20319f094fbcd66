# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file of a lower layer includes a header of a higher one, when a layer below the
# window includes Qt, or when src holds a folder that is no layer (so a new folder is placed in
# the order before it is used). The layers, from the bottom:
#   model < plots, files < sheets < samples < session < ui < app
# plots and files stand side by side on the model; sheets may use files (the guarded file
# reader), samples the sheets and files (the atomic writer); session, ui and app may use all
# that lies below them, and nothing below the window includes Qt.
# Usage: cmake -DSOURCE_DIR=<the src folder> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(layers model plots files sheets samples session ui app)
set(may_include_model "")
set(may_include_plots model)
set(may_include_files model)
set(may_include_sheets model files)
set(may_include_samples model files sheets)
set(may_include_session model plots files sheets samples)
set(may_include_ui model plots files sheets samples session)
set(may_include_app model plots files sheets samples session ui)
set(without_qt model plots files sheets samples session)

set(faults "")
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(folder ${folders})
    if(IS_DIRECTORY ${SOURCE_DIR}/${folder} AND NOT folder IN_LIST layers)
        string(APPEND faults "\n  ${folder}/ is in no layer")
    endif()
endforeach()

# A layer whose folder does not exist yet has no files, and its rules apply once it does.
foreach(layer ${layers})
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
            if(layer IN_LIST without_qt
               AND line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]+|Qt[A-Za-z]*/|qcustomplot)")
                string(APPEND faults "\n  ${source} includes Qt: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes against the layering:${faults}")
endif()
message(STATUS "The layers include downwards only.")
