# Compiles SOURCE once per case: case 0 must compile (the cases are not refused for a missing
# header or flag), each case 1..CASES must fail to compile.
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
foreach(dir ${INCLUDES})
  list(APPEND flags "-I${dir}")
endforeach()
foreach(case RANGE 0 ${CASES})
  execute_process(COMMAND ${CXX} -std=c++20 -fPIC -fsyntax-only ${flags} -DREFUSAL_CASE=${case} ${SOURCE}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(case EQUAL 0 AND NOT rc EQUAL 0)
    message(FATAL_ERROR "the accepted case does not compile:\n${err}")
  elseif(case GREATER 0 AND rc EQUAL 0)
    message(FATAL_ERROR "case ${case} compiles, but must be refused")
  endif()
endforeach()
message(STATUS "case 0 compiles; cases 1..${CASES} are refused")
