# CMake 3.25 with Ninja runs AUTOMOC again only when a file it already read changes: a header or
# source added to a target of an existing build folder is not moc'ed, and its class does not link
# ("undefined reference to vtable"). When the target's list of files differs from the one of the
# last configure, its autogen stamp is dropped, so the next build runs moc over the new list.
function(crv_autogen_follows_files target)
  crv_moc_through_wrapper(${target})
  get_target_property(files ${target} SOURCES)
  string(SHA1 digest "${files}")
  set(known ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}_autogen.dir/files.sha1)
  set(previous "")
  if(EXISTS ${known})
    file(READ ${known} previous)
  endif()
  if(NOT previous STREQUAL digest)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${known} "${digest}")
  endif()
endfunction()

# Every target that goes through the function above runs moc through cmake/Moc.sh.in (see there).
function(crv_moc_through_wrapper target)
  set(wrapper ${CMAKE_BINARY_DIR}/generated/moc.sh)
  get_property(made GLOBAL PROPERTY CRV_MOC_WRAPPER_MADE)
  if(NOT made)
    get_target_property(CRV_QT_MOC Qt6::moc LOCATION)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Moc.sh.in ${wrapper} @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                    WORLD_EXECUTE)
    set_property(GLOBAL PROPERTY CRV_MOC_WRAPPER_MADE TRUE)
  endif()
  set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
endfunction()
