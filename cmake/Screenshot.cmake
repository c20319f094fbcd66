# SPDX-License-Identifier: GPL-3.0-or-later
# The screenshot of the AppStream metadata: the built program's real window on a virtual X server
# (xvfb-run), saved as packaging/screenshots/main-window.png in the build tree and installed with
# the documentation; taken again only when the program changes. Builds for packaging ask for it
# (VANDREL_PACKAGE_SCREENSHOT, set by scripts/package.sh); other builds start no X server.
find_program(VANDREL_XVFB_RUN xvfb-run REQUIRED)
find_program(VANDREL_XWININFO xwininfo REQUIRED)

find_package(Qt6 REQUIRED COMPONENTS Gui)
add_executable(vandrel_window_picture ${PROJECT_SOURCE_DIR}/packaging/screenshot/window_picture.cpp)
target_link_libraries(vandrel_window_picture PRIVATE Qt6::Gui)

set(vandrel_screenshot ${PROJECT_BINARY_DIR}/packaging/screenshots/main-window.png)
add_custom_command(
    OUTPUT ${vandrel_screenshot}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging/screenshots
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/screenshot/take_screenshot.sh $<TARGET_FILE:vandrel>
            $<TARGET_FILE:vandrel_window_picture> ${vandrel_screenshot}
    DEPENDS vandrel vandrel_window_picture ${PROJECT_SOURCE_DIR}/packaging/screenshot/take_screenshot.sh
    COMMENT "Taking the screenshot of the main window under Xvfb"
    VERBATIM)
add_custom_target(vandrel_screenshot ALL DEPENDS ${vandrel_screenshot})
install(FILES ${vandrel_screenshot} DESTINATION ${vandrel_doc_dir}/screenshots)
