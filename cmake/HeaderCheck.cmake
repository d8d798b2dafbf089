# Every product header compiled on its own, without the precompiled header or a unity group, so that
# each includes what it uses instead of leaning on what its includers happened to include first.
# Manager headers see Qt Core only (crv_deps_core), which also proves they pull in no widget header;
# window headers (the unit prefixes, ui/) see the window libraries, as crv_add_area splits the sources.
# Not built by default:  ninja -C build crv_header_check

# Window helpers whose names do not carry a window prefix: only window sources include them.
set(CRV_HEADER_CHECK_WINDOW_HELPERS
    reference/CompositeKeyTracker.h reference/GroupColumn.h payroll/UserWorkplaceColumn.h
    fixedassets/FixedAssetScreenColours.h fixedassets/FixedAssetBaseColumn.h)

function(crv_header_check)
  set(core "")
  set(gui "")
  foreach(area framework admin reference ledger documents cash inventory purchasing selling payroll fixedassets ui)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${area}/*.h)
    foreach(header ${headers})
      # One source per header that includes only it; rewritten only when its text changes.
      set(source ${CMAKE_BINARY_DIR}/header_check/${header}.cpp)
      file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
      get_filename_component(n ${header} NAME)
      if(header MATCHES "^ui/" OR n MATCHES "^(Dialog_|Frame_|Form_|Report_|PrintOut_)"
         OR header IN_LIST CRV_HEADER_CHECK_WINDOW_HELPERS)
        list(APPEND gui ${source})
      else()
        list(APPEND core ${source})
      endif()
    endforeach()
  endforeach()
  add_custom_target(crv_header_check)
  foreach(kind core gui)
    add_library(crv_header_check_${kind} OBJECT EXCLUDE_FROM_ALL ${${kind}})
    target_link_libraries(crv_header_check_${kind} PRIVATE crv_deps_${kind})
    set_target_properties(crv_header_check_${kind} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD OFF
                                                              DISABLE_PRECOMPILE_HEADERS ON)
    add_dependencies(crv_header_check crv_header_check_${kind})
  endforeach()
endfunction()

crv_header_check()
