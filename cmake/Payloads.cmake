# The twelve payloads embedded as RCDATA RECURSO1..RECURSO12.
# With QEV_PAYLOAD_DIR set, the deployer's real files 1..12 are used;
# otherwise we build stand-ins of our own so the project is self-contained.

set(QEV_PAYLOAD_DIR "" CACHE PATH
    "Folder with the real payload files named 1..12; empty builds stand-ins")

# qev_add_payloads(<rc-file-var> <depends-var>)
# Sets <rc-file-var> to the generated .rc, <depends-var> to the payload files,
# and QEV_PAYLOAD_FILES / QEV_PAYLOAD_TARGETS in the caller's scope.
function(qev_add_payloads OUT_RC_FILE OUT_DEPENDS)
  set(files "")
  set(targets "")

  if(QEV_PAYLOAD_DIR)
    get_filename_component(dir "${QEV_PAYLOAD_DIR}" ABSOLUTE BASE_DIR "${CMAKE_BINARY_DIR}")
    foreach(n RANGE 1 12)
      if(NOT EXISTS "${dir}/${n}" OR IS_DIRECTORY "${dir}/${n}")
        message(FATAL_ERROR "QEV_PAYLOAD_DIR: payload file missing: ${dir}/${n}")
      endif()
      list(APPEND files "${dir}/${n}")
    endforeach()
  else()
    set(src "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/standins")
    get_filename_component(src "${src}" ABSOLUTE)
    set(outdir "${CMAKE_BINARY_DIR}/payloads")

    foreach(n RANGE 1 12)
      set(t qev_standin_${n})
      if(n LESS_EQUAL 4)
        set(file "${outdir}/payload${n}.exe")
      else()
        set(file "${outdir}/payload${n}.dll")
      endif()

      # A second call reuses the targets made by the first.
      if(NOT TARGET ${t})
        if(n LESS_EQUAL 4)
          add_executable(${t} WIN32 "${src}/standin_module.cpp" "${src}/standin_version.rc")
          if(n EQUAL 4)
            target_compile_definitions(${t} PRIVATE QEV_STANDIN_BIOMETRIC)
          endif()
        else()
          add_library(${t} SHARED "${src}/standin_library.cpp" "${src}/standin_version.rc")
          set_target_properties(${t} PROPERTIES PREFIX "")
        endif()
        target_compile_definitions(${t} PRIVATE QEV_PAYLOAD_NUMBER=${n})
        # Stripped: they are only carried inside the installer.
        target_link_options(${t} PRIVATE -s)
        # Import libraries are never used; keep them out of the payload folder.
        set_target_properties(${t} PROPERTIES
          OUTPUT_NAME "payload${n}"
          RUNTIME_OUTPUT_DIRECTORY "${outdir}"
          ARCHIVE_OUTPUT_DIRECTORY "${outdir}/implib")
        # The .rc names fixed paths, so no per-config subfolder may be added.
        foreach(cfg IN LISTS CMAKE_CONFIGURATION_TYPES CMAKE_BUILD_TYPE)
          if(cfg)
            string(TOUPPER "${cfg}" cfg)
            set_target_properties(${t} PROPERTIES
              RUNTIME_OUTPUT_DIRECTORY_${cfg} "${outdir}"
              ARCHIVE_OUTPUT_DIRECTORY_${cfg} "${outdir}/implib")
          endif()
        endforeach()
      endif()

      list(APPEND files "${file}")
      list(APPEND targets ${t})
    endforeach()
  endif()

  set(rc "${CMAKE_BINARY_DIR}/generated/payloads.rc")
  set(content "#include <winresrc.h>\nLANGUAGE LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN\n")
  set(n 1)
  foreach(f IN LISTS files)
    string(APPEND content "RECURSO${n} RCDATA \"${f}\"\n")
    math(EXPR n "${n} + 1")
  endforeach()
  # configure-time write that leaves the file alone when unchanged avoids needless rebuilds
  file(CONFIGURE OUTPUT "${rc}" CONTENT "${content}" @ONLY)

  set(${OUT_RC_FILE} "${rc}" PARENT_SCOPE)
  set(${OUT_DEPENDS} "${files}" PARENT_SCOPE)
  set(QEV_PAYLOAD_FILES "${files}" PARENT_SCOPE)
  set(QEV_PAYLOAD_TARGETS "${targets}" PARENT_SCOPE)
endfunction()
