# cmake -DTABLE=<libraries.txt> -DCHECKER=<check_includes.cmake> -DFIXTURE=<tree> -DWINDOWS=<ON|OFF> -P check_includes_test.cmake
# The check over a small tree of planted includes, against the build's own library table: it must
# fail and name exactly the includes that cross the layers.
cmake_minimum_required(VERSION 3.25)
get_filename_component(here ${TABLE} DIRECTORY)
set(report ${here}/planted-report.txt)
file(REMOVE ${report})
execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${TABLE} -DROOT=${FIXTURE} -DREPORT=${report} -P ${CHECKER}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with planted includes across the layers:\n${out}${err}")
endif()
if(NOT EXISTS ${report})
  message(FATAL_ERROR "the check failed without a report:\n${out}${err}")
endif()
file(STRINGS ${report} found)
set(expected
    "chart/planted_up.cpp: includes \"modelgen/translate/generate_model.h\" of tv_translate, which tv_chart does not link"
    "session/planted_up.cpp: includes \"host/progress_plan.h\" of tv_hostlogic, which tv_session does not link"
    "modelgen/model/planted_up.cpp: includes \"modelgen/graphics/emf_records.h\" of tv_graphics, which tv_model does not link"
    "exchange/planted_sideways.cpp: includes \"automation/class_table.h\" of tv_automation, which tv_exchange does not link"
    "platform/os/posix/planted_up.cpp: includes \"foundation/byte_order.h\" of tv_foundation, which tv_os does not link"
    "platform/os/planted_up.h: includes \"platform/cfile.h\" of tv_platform, which tv_os does not link")
list(SORT found)
# The host's win32/ is a library of the windows build only; natively its folder is nobody's.
if(WINDOWS)
  list(APPEND expected
       "host/planted_up.cpp: includes \"host/win32/addon_sink.h\" of tv_host, which tv_hostlogic does not link")
endif()
list(SORT expected)
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n  " found "${found}")
  string(REPLACE ";" "\n  " expected "${expected}")
  message(FATAL_ERROR "the check reported\n  ${found}\ninstead of\n  ${expected}")
endif()
message(STATUS "the planted includes across the layers are reported, and only they")
