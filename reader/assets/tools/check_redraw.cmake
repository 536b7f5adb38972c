# cmake -DTOOL=<draw program> -DSOURCE=<reader/assets> -DOUTPUT=<scratch folder> -P check_redraw.cmake
# Fails unless the drawing program makes again, byte for byte, every picture kept in the repository.
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(COMMAND "${TOOL}" "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the drawing program failed: ${result}")
endif()
file(GLOB drawn RELATIVE "${OUTPUT}" "${OUTPUT}/*")
foreach(name ${drawn})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}/${name}" "${SOURCE}/${name}"
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${name} differs from what the drawing program makes now")
  endif()
endforeach()
