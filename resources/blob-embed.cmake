# The two ways the packed blob goes into an executable, as plain CMake so that the MinGW check of
# tests/windows writes the very same files as the build.
#
# kovena_blob_assembly(<out var> <blob>): blob.S for a GNU assembler, in the object format's
# read-only data section (COFF's .rdata on Windows).
# kovena_blob_resource_script(<out var> <blob>): blob.rc, the blob as one RCDATA resource.
function(kovena_blob_assembly out_var blob)
  if(WIN32)
    set(KOVENA_BLOB_SECTION ".section .rdata,\"dr\"")
    set(KOVENA_BLOB_TRAILER "")
  else()
    set(KOVENA_BLOB_SECTION ".section .rodata")
    set(KOVENA_BLOB_TRAILER ".section .note.GNU-stack,\"\",@progbits")
  endif()
  set(KOVENA_BLOB_PATH ${blob})
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/blob.S)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/blob.S.in ${_out} @ONLY)
  set_source_files_properties(${_out} PROPERTIES OBJECT_DEPENDS ${blob})
  set(${out_var} ${_out} PARENT_SCOPE)
endfunction()

function(kovena_blob_resource_script out_var blob)
  set(KOVENA_BLOB_PATH ${blob})
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/blob.rc)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/blob.rc.in ${_out} @ONLY)
  set(${out_var} ${_out} PARENT_SCOPE)
endfunction()
