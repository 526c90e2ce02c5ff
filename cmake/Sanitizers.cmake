# SPDX-License-Identifier: GPL-3.0-or-later
# -DSAPIDORA_SANITIZE=ON builds everything with AddressSanitizer and UBSan.
option(SAPIDORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(SAPIDORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
