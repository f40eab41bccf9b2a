# Runs the table generator on TABLE and passes when it fails with a message
# that matches EXPECTED. A message check alone would also pass a generator
# that printed the message and went on to write the source.
execute_process(
  COMMAND ${GENERATOR} --table ${TABLE}
  RESULT_VARIABLE result
  ERROR_VARIABLE errors
  OUTPUT_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the generator accepted ${TABLE}")
endif()
if(NOT errors MATCHES "${EXPECTED}")
  message(FATAL_ERROR
          "the generator's message does not match '${EXPECTED}':\n${errors}")
endif()
message(STATUS "rejected as expected:\n${errors}")
