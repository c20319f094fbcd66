# SPDX-License-Identifier: GPL-3.0-or-later
# Help > User guide: README.md's user sections as HTML (python3-markdown's markdown_py), made
# twice: the one installed in the documentation folder, whose screenshot lies beside it under
# screenshots/; and a copy beside the built program, which a build tree opens, with the
# screenshot from the sources' docs/ folder.
find_program(VANDREL_MARKDOWN markdown_py REQUIRED)
set(vandrel_guide_script ${CMAKE_CURRENT_LIST_DIR}/MakeUserGuide.cmake)
set(vandrel_guide_installed ${PROJECT_BINARY_DIR}/packaging/user-guide.html)
# The program's folder in the build tree (src/app sets no output folder of its own).
set(vandrel_guide_beside_program ${PROJECT_BINARY_DIR}/src/app/user-guide.html)
foreach(guide installed beside_program)
    if(guide STREQUAL installed)
        set(image screenshots/main-window.png)
    else()
        set(image ${PROJECT_SOURCE_DIR}/docs/main-window.png)
    endif()
    add_custom_command(
        OUTPUT ${vandrel_guide_${guide}}
        COMMAND ${CMAKE_COMMAND} -DREADME=${PROJECT_SOURCE_DIR}/README.md
                -DMARKDOWN=${VANDREL_MARKDOWN} -DIMAGE=${image} -DOUTPUT=${vandrel_guide_${guide}}
                -P ${vandrel_guide_script}
        DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${vandrel_guide_script}
        COMMENT "Making the user guide ${vandrel_guide_${guide}} from README.md"
        VERBATIM)
endforeach()
add_custom_target(vandrel_user_guide ALL DEPENDS ${vandrel_guide_installed}
                                                 ${vandrel_guide_beside_program})
add_dependencies(vandrel vandrel_user_guide)
install(FILES ${vandrel_guide_installed} DESTINATION ${vandrel_doc_dir})
# Without the build's own screenshot, the page shows the one kept with the sources.
if(NOT VANDREL_PACKAGE_SCREENSHOT)
    install(FILES ${PROJECT_SOURCE_DIR}/docs/main-window.png
            DESTINATION ${vandrel_doc_dir}/screenshots)
endif()
