# SPDX-License-Identifier: GPL-3.0-or-later
# Script mode: the user guide, the README's user sections (everything before the marker line
# that opens its developer part) as one HTML page.
#   cmake -DREADME=README.md -DMARKDOWN=markdown_py -DIMAGE=screenshots/main-window.png
#         -DOUTPUT=user-guide.html -P MakeUserGuide.cmake
# IMAGE is where the page finds the README's screenshot (docs/main-window.png) from its folder.
set(marker "<!-- The user guide ends here")
file(READ "${README}" text)
string(FIND "${text}" "${marker}" end)
if(end EQUAL -1)
    message(FATAL_ERROR "${README} has no line starting '${marker}', where the user guide ends")
endif()
string(SUBSTRING "${text}" 0 ${end} text)
string(REPLACE "](docs/main-window.png)" "](${IMAGE})" text "${text}")
file(WRITE "${OUTPUT}.md" "${text}")
# tables: the README's tables of options and constants; the rest is plain Markdown.
execute_process(COMMAND "${MARKDOWN}" -x tables -o html -e utf-8 "${OUTPUT}.md"
                OUTPUT_VARIABLE body COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${OUTPUT}.md")
file(WRITE "${OUTPUT}" "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>Vandrel user guide</title>
<style>
body { max-width: 52em; margin: 1em auto; padding: 0 1em; font-family: sans-serif; line-height: 1.45; }
pre { overflow-x: auto; padding: 0.5em; border: 1px solid #8888; }
table { border-collapse: collapse; }
th, td { border: 1px solid #8888; padding: 0.2em 0.5em; text-align: left; vertical-align: top; }
img { max-width: 100%; }
</style>
</head>
<body>
${body}
</body>
</html>
")
