# SPDX-License-Identifier: GPL-3.0-or-later
# Keep generated files out of the source tree.
get_filename_component(_src "${CMAKE_SOURCE_DIR}" REALPATH)
get_filename_component(_bin "${CMAKE_BINARY_DIR}" REALPATH)
if(_src STREQUAL _bin)
  message(FATAL_ERROR "In-source builds are not allowed: use cmake -S . -B build")
endif()
