# A Polish format whose conversions do not match its arguments must not
# build: compiles format_cases.cpp with the project's compiler and options,
# once for the case that must build and once for each case that must not.
#
#   cmake -DCOMPILER=… -DOPTIONS=…(;-separated) -DINCLUDE=<platform folder> -P format_check.cmake
set(cases ${CMAKE_CURRENT_LIST_DIR}/format_cases.cpp)
set(last_case 7)

function(compile case result output)
  execute_process(
    COMMAND ${COMPILER} ${OPTIONS} -I${INCLUDE} -DCASE=${case} -fsyntax-only ${cases}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${status} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

compile(0 status out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the formats that match their arguments do not build:\n${out}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "the formats that match their arguments build with warnings:\n${out}")
endif()
foreach(case RANGE 1 ${last_case})
  compile(${case} status out)
  if(status EQUAL 0)
    message(FATAL_ERROR "case ${case} of format_cases.cpp builds, though a conversion is wrong:\n${out}")
  endif()
  # It must fail for its format, not for something else.
  if(NOT out MATCHES "-Wformat|-Werror=format")
    message(FATAL_ERROR "case ${case} of format_cases.cpp fails, but not for its format:\n${out}")
  endif()
endforeach()
message(STATUS "a wrong conversion in a Polish format does not build (${last_case} cases)")
