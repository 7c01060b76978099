# `cmake --install`: the program, the plug-in and the libraries it loads, the samples and the
# documentation, laid out so that the tree can be moved anywhere:
#   bin/qxhost                       lib/qxhost/  plug-in and host libraries
#   share/qxhost/examples/           share/doc/qxhost/  README and docs
# qxhost finds the plug-in and the samples relative to its own folder; the build folder has the
# same shape (bin/ and share/qxhost/examples, a link to the sources' examples/).
set(QX_INSTALL_LIBDIR lib/qxhost)
set(QX_INSTALL_DATADIR share/qxhost)

foreach(target qxhost QxBillGsQuantityInput qxplatform orvane qxmodel vendrel plinthar)
  if(TARGET ${target})
    install(TARGETS ${target} RUNTIME DESTINATION bin LIBRARY DESTINATION ${QX_INSTALL_LIBDIR})
  endif()
endforeach()
install(DIRECTORY ${QX_ROOT}/examples/ DESTINATION ${QX_INSTALL_DATADIR}/examples)
install(DIRECTORY ${QX_ROOT}/docs/ DESTINATION share/doc/qxhost)
install(FILES ${QX_ROOT}/README.md DESTINATION share/doc/qxhost)

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/${QX_INSTALL_DATADIR})
file(CREATE_LINK ${QX_ROOT}/examples ${CMAKE_BINARY_DIR}/${QX_INSTALL_DATADIR}/examples SYMBOLIC)

# As command-line programs are installed: bash completion and a manual page made from the help
# (help2man runs the built program's --help and --version; without it there is no page).
install(FILES ${QX_ROOT}/refhost/qxhost/install/qxhost.bash
        DESTINATION share/bash-completion/completions RENAME qxhost)
find_program(QX_HELP2MAN help2man)
# (The Windows build has no manual page: its program is no Linux command.)
if(TARGET qxhost AND QX_HELP2MAN AND NOT WIN32)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/man/qxhost.1
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${QX_HELP2MAN} --no-info --no-discard-stderr
            --name "the reference host of the QxBillGsQuantityInput plug-in"
            --output ${CMAKE_BINARY_DIR}/man/qxhost.1 $<TARGET_FILE:qxhost>
    DEPENDS qxhost
    COMMENT "Making the manual page of qxhost")
  add_custom_target(qxhost_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/man/qxhost.1)
  install(FILES ${CMAKE_BINARY_DIR}/man/qxhost.1 DESTINATION share/man/man1)
endif()
