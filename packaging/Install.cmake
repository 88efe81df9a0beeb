# Installed as Linux audio software is: plug-ins where hosts look for them under the prefix, the tool and
# the Standalone in bin, a desktop entry for the Standalone. `cmake --install build --prefix ~/.local`
# installs for one user; the default prefix is /usr/local.

set(KORVID_VST3_ARTEFACT "$<GENEX_EVAL:$<TARGET_PROPERTY:Korvid_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
set(KORVID_LV2_ARTEFACT "$<GENEX_EVAL:$<TARGET_PROPERTY:Korvid_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>")

install(DIRECTORY "${KORVID_VST3_ARTEFACT}" DESTINATION lib/vst3 USE_SOURCE_PERMISSIONS COMPONENT plugins)
install(DIRECTORY "${KORVID_LV2_ARTEFACT}" DESTINATION lib/lv2 USE_SOURCE_PERMISSIONS COMPONENT plugins)
install(PROGRAMS "$<TARGET_FILE:Korvid_Standalone>" DESTINATION bin COMPONENT plugins)
install(TARGETS korvid_cli RUNTIME DESTINATION bin COMPONENT plugins)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/Korvid.desktop" DESTINATION share/applications COMPONENT plugins)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvid)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Korvid <korvid@korvid.audio>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor and librarian for the Audiothingies MicroMonsta 2 (VST3, LV2, Standalone, command-line tool)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# What the binaries link (ldd), named by their Debian packages; dpkg-shlibdeps would find the same but
# takes many minutes over the binaries of a debug build.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libasound2, libfreetype6, libpng16-16, libjpeg62-turbo, zlib1g")
include(CPack)
