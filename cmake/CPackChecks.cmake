# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it makes a package: a package without a real Maintainer is refused.
if(NOT CPACK_DEBIAN_PACKAGE_MAINTAINER MATCHES "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
    message(FATAL_ERROR
        "The package needs a maintainer, \"Name <address>\", and has "
        "\"${CPACK_DEBIAN_PACKAGE_MAINTAINER}\": configure with "
        "-DVANDREL_PACKAGE_MAINTAINER=\"Name <address>\" (scripts/package.sh takes it from "
        "VANDREL_MAINTAINER or from git config user.name and user.email).")
endif()
