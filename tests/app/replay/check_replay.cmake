# Runs `tarvo replay` once and compares what it printed, byte for byte.
#
#   -DTARVO=<program> -DSTATUS=<expected exit status>
#   -DSCENARIO=<file>           the scenario to run, or
#   -DDOC=<markdown> -DWORK=<dir> [-DEXAMPLE=<name>]
#                               the scenario and output shown in a document,
#                               in the blocks after the markers
#                               "<!-- example scenario -->" and
#                               "<!-- example output -->", or with a name,
#                               "<!-- example scenario NAME -->" and
#                               "<!-- example output NAME -->"
#   -DEXPECTED_STDOUT=<file>    (optional; empty output expected otherwise)
#   -DEXPECTED_STDERR=<file>    (optional; empty error output expected otherwise)

function(fenced_block text marker out)
  string(FIND "${text}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${DOC} has no ${marker}")
  endif()
  string(SUBSTRING "${text}" ${at} -1 rest)
  string(FIND "${rest}" "```" open)
  string(SUBSTRING "${rest}" ${open} -1 rest)
  string(FIND "${rest}" "\n" lineEnd)
  math(EXPR lineEnd "${lineEnd} + 1")
  string(SUBSTRING "${rest}" ${lineEnd} -1 rest)
  string(FIND "${rest}" "```" close)
  string(SUBSTRING "${rest}" 0 ${close} block)
  set(${out} "${block}" PARENT_SCOPE)
endfunction()

set(expected_out "")
set(expected_err "")
if(DEFINED DOC)
  set(name "")
  set(file_name "docs-example")
  if(DEFINED EXAMPLE)
    set(name " ${EXAMPLE}")
    set(file_name "docs-example-${EXAMPLE}")
  endif()
  file(READ "${DOC}" doc)
  fenced_block("${doc}" "<!-- example scenario${name} -->" scenario_text)
  fenced_block("${doc}" "<!-- example output${name} -->" expected_out)
  set(SCENARIO "${WORK}/${file_name}.json")
  file(WRITE "${SCENARIO}" "${scenario_text}")
endif()
if(DEFINED EXPECTED_STDOUT)
  file(READ "${EXPECTED_STDOUT}" expected_out)
endif()
if(DEFINED EXPECTED_STDERR)
  file(READ "${EXPECTED_STDERR}" expected_err)
endif()

execute_process(COMMAND "${TARVO}" replay "${SCENARIO}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)

set(failed FALSE)
if(NOT "${status}" STREQUAL "${STATUS}")
  message(SEND_ERROR "exit status ${status}, expected ${STATUS}")
  set(failed TRUE)
endif()
if(NOT "${out}" STREQUAL "${expected_out}")
  message(SEND_ERROR "standard output differs\n--- expected\n${expected_out}--- got\n${out}---")
  set(failed TRUE)
endif()
if(NOT "${err}" STREQUAL "${expected_err}")
  message(SEND_ERROR "standard error differs\n--- expected\n${expected_err}--- got\n${err}---")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "tarvo replay ${SCENARIO}: unexpected result")
endif()
