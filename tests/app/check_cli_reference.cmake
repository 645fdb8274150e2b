# Fails when a file in data/ no longer matches what tarvo-cli-reference makes
# from the command line's definition (scripts/update-cli-docs mends it).
#
#   -DTOOL=<tarvo-cli-reference> -DKIND=man|bash|zsh -DFILE=<the copy in data/>
execute_process(COMMAND ${TOOL} ${KIND} OUTPUT_VARIABLE made RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} ${KIND} failed with status ${status}")
endif()
file(READ "${FILE}" kept)
if(NOT made STREQUAL kept)
  message(FATAL_ERROR "${FILE} is out of date with the command line's definition; "
                      "run scripts/update-cli-docs")
endif()
