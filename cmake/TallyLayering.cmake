# The include layering check: a library's files include headers of that library and of the
# libraries it links, directly or through them, and of no other. The table the check reads is
# written from the targets once every folder is configured, so it is the CMake files' own
# dependencies and not a copy of them; each include is mapped to its library by its folder.

# Writes <build>/layering/libraries.txt, a line per tv_library: "name|folder,...|linked,...", the
# linked libraries closed over what they pass on; and registers the checks as tests.
function(tv_layering_check)
  get_property(libs GLOBAL PROPERTY TV_LIBRARIES)
  set(table "")
  foreach(lib ${libs})
    get_target_property(folders ${lib} TV_FOLDERS)
    # What the library links itself, then what those pass on to their users (PUBLIC); a library
    # linked PRIVATE is for linking only and lends its headers to nobody further up.
    set(reached "")
    set(todo ${lib})
    while(todo)
      list(POP_FRONT todo current)
      if(current STREQUAL lib)
        get_target_property(links ${current} LINK_LIBRARIES)
      else()
        get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
      endif()
      if(NOT links)
        continue()
      endif()
      foreach(dep ${links})
        if(TARGET ${dep} AND NOT dep IN_LIST reached AND dep IN_LIST libs)
          list(APPEND reached ${dep})
          list(APPEND todo ${dep})
        endif()
      endforeach()
    endwhile()
    list(SORT reached)
    string(REPLACE ";" "," folders "${folders}")
    string(REPLACE ";" "," reached "${reached}")
    string(APPEND table "${lib}|${folders}|${reached}\n")
  endforeach()
  set(out ${CMAKE_BINARY_DIR}/layering/libraries.txt)
  file(WRITE ${out} "${table}")

  set(here ${PROJECT_SOURCE_DIR}/cmake/layering)
  add_test(NAME layering.includes
           COMMAND ${CMAKE_COMMAND} -DTABLE=${out} -DROOT=${PROJECT_SOURCE_DIR} -P ${here}/check_includes.cmake)
  # The check against files that include across the layers on purpose.
  add_test(NAME layering.planted
           COMMAND ${CMAKE_COMMAND} -DTABLE=${out} -DCHECKER=${here}/check_includes.cmake -DFIXTURE=${here}/tests/planted
                   -DWINDOWS=${TV_WINDOWS} -P ${here}/tests/check_includes_test.cmake)
endfunction()
