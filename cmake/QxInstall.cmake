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
