# The privacy text ships inside the game, made from its file in assets into
# a source of TARGET (the game's library, the fuzzers' copy of the game).
function(hatchpop_privacy_text target)
  set(_root "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..")
  set(_text "${_root}/assets/text/privacy.txt")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_text}")
  file(READ "${_text}" HATCHPOP_PRIVACY_TEXT)
  string(STRIP "${HATCHPOP_PRIVACY_TEXT}" HATCHPOP_PRIVACY_TEXT)
  configure_file("${_root}/src/shell/PrivacyText.cpp.in"
                 "${CMAKE_CURRENT_BINARY_DIR}/generated/PrivacyText.cpp" @ONLY)
  target_sources(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/generated/PrivacyText.cpp")
endfunction()
