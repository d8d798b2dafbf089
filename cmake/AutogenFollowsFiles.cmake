# CMake 3.25 with Ninja runs AUTOMOC again only when a file it already read changes: a header or
# source added to a target of an existing build folder is not moc'ed, and its class does not link
# ("undefined reference to vtable"). When the target's list of files differs from the one of the
# last configure, its autogen stamp is dropped, so the next build runs moc over the new list.
function(crv_autogen_follows_files target)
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
