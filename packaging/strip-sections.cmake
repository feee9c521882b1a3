# Run by CPack once the package's files are staged: removes the .comment and
# .note sections from the programs (lintian: binary-has-unneeded-section).
find_program(DX_OBJCOPY NAMES objcopy REQUIRED)
file(GLOB dx_programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
if(NOT dx_programs)
  message(FATAL_ERROR "strip-sections: no programs under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
endif()
foreach(program ${dx_programs})
  execute_process(COMMAND ${DX_OBJCOPY} --remove-section=.comment --remove-section=.note ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
