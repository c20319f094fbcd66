# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build tree makes vandrel_<version>_amd64.deb with the
# two programs, the icons (installed by src/ui), the desktop entry, the AppStream metadata, the
# MIME types of the files the program opens, the manual pages and the documentation Debian asks
# for.
include(GNUInstallDirs)

# The reverse-DNS id names the desktop entry, the AppStream component and the window's desktop
# file name alike (src/app/main.cpp).
set(VANDREL_APP_ID io.github.vandrel.Vandrel)
# Who answers for the package, "Name <address>". No default: a package is signed by a person or a
# team, never by a made-up address; cpack refuses to run without one (cmake/CPackChecks.cmake).
set(VANDREL_PACKAGE_MAINTAINER "" CACHE STRING
    "The Maintainer field of the Debian package, \"Name <address>\" (required to package)")
set(vandrel_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/vandrel)
set(vandrel_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(vandrel_packaging_out ${PROJECT_BINARY_DIR}/packaging)

# Manual pages and the changelog carry the project's version; Debian wants both compressed
# (gzip -n: no time stamp, so that the same sources give the same package).
find_program(VANDREL_GZIP gzip REQUIRED)
set(vandrel_compressed)
foreach(source man/vandrel.1 man/vandrel-run.1 changelog)
    configure_file(${vandrel_packaging}/${source} ${vandrel_packaging_out}/${source} @ONLY)
    add_custom_command(
        OUTPUT ${vandrel_packaging_out}/${source}.gz
        COMMAND ${VANDREL_GZIP} -9 -n -c ${vandrel_packaging_out}/${source}
                > ${vandrel_packaging_out}/${source}.gz
        DEPENDS ${vandrel_packaging_out}/${source}
        VERBATIM)
    list(APPEND vandrel_compressed ${vandrel_packaging_out}/${source}.gz)
endforeach()
add_custom_target(vandrel_package_docs ALL DEPENDS ${vandrel_compressed})

install(FILES ${vandrel_packaging_out}/man/vandrel.1.gz ${vandrel_packaging_out}/man/vandrel-run.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${vandrel_packaging}/vandrel.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
if(VANDREL_BUILD_GUI)
    install(FILES ${vandrel_packaging}/${VANDREL_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${vandrel_packaging}/${VANDREL_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    option(VANDREL_PACKAGE_SCREENSHOT "Take the AppStream screenshot of the window (needs Xvfb)" OFF)
    if(VANDREL_PACKAGE_SCREENSHOT AND TARGET vandrel)
        include(${CMAKE_CURRENT_LIST_DIR}/Screenshot.cmake)
    endif()
    if(TARGET vandrel)
        include(${CMAKE_CURRENT_LIST_DIR}/UserGuide.cmake)
    endif()
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${vandrel_packaging}/copyright
        DESTINATION ${vandrel_doc_dir})
install(FILES ${vandrel_packaging_out}/changelog.gz DESTINATION ${vandrel_doc_dir})

# A stripped install (as CPack makes it) drops the compilers' notes too, as Debian's own
# packages do; plain strip keeps them.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(program vandrel vandrel-run)
            set(binary \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/\${program}\")
            if(EXISTS \"\${binary}\")
                execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                                --remove-section=.note \"\${binary}\" COMMAND_ERROR_IS_FATAL ANY)
            endif()
        endforeach()
    endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vandrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vandrel developers")
set(CPACK_PACKAGE_CONTACT "${VANDREL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VANDREL_PACKAGE_MAINTAINER}")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackChecks.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Vandrel models how the Pb isotope composition of a population of U-Th-Pb
systems evolves when their U/Pb (mu) and Th/U (kappa) ratios are raised or
lowered at a time T2 after a first growth stage from T1, and shows the result
on thirteen charts against a reference growth curve, isochrons and measured
samples.

The package holds the desktop program vandrel and the headless runner
vandrel-run, which runs the same model from scripts and writes the whole run
as JSON.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is worked out by dpkg-shlibdeps from the libraries the binaries link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
