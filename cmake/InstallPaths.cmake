# Included by the install scripts (cmake --install), where the prefix is known at last.

# ferlund_install_path(<var>): the directory in <var>, relative to the prefix or absolute, as
# the absolute, normal path it is installed to.
function(ferlund_install_path var)
  set(path "${${var}}")
  if(NOT IS_ABSOLUTE "${path}")
    set(path "${CMAKE_INSTALL_PREFIX}/${path}")
  endif()
  cmake_path(NORMAL_PATH path)
  set(${var} "${path}" PARENT_SCOPE)
endfunction()
