# Runs lupdate over the program's sources into a copy of the translation and
# fails unless the copy comes out as committed, every text translated: a text
# that is new, changed or gone, or one left untranslated, means the committed
# file is out of date (cmake --build build --target update_translations).
#
# -D LUPDATE=<lupdate> TS=<committed .ts> COPY=<the copy> SOURCES=<list file>
#    INCLUDE=<source folder> OPTIONS=<lupdate's options, separated by |>
if(NOT LUPDATE OR NOT EXISTS "${LUPDATE}")
    message("lupdate not found (Debian package qt6-l10n-tools): skipped")
    return()
endif()
string(REPLACE "|" ";" options "${OPTIONS}")
file(COPY_FILE "${TS}" "${COPY}")
execute_process(COMMAND "${LUPDATE}" -I "${INCLUDE}" ${options} "@${SOURCES}" -ts "${COPY}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE said TIMEOUT 120)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${rc}):\n${said}")
endif()
file(READ "${COPY}" updated)
file(READ "${TS}" committed)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"(unfinished|vanished|obsolete)\"" open "${updated}")
if(open)
    string(REPLACE ";" "\n" open "${open}")
    message(FATAL_ERROR "Untranslated, vanished or obsolete texts in ${TS}:\n${open}\n${said}")
endif()
if(NOT updated STREQUAL committed)
    message(FATAL_ERROR "${TS} is not current: lupdate changed it (see ${COPY}).\n${said}")
endif()
message("${said}")
