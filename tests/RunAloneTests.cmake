# Tests that move the X server's one pointer and press its one keyboard (XTest) run alone: under one
# xvfb-run, a window of a test running beside them takes the keyboard focus or the pointer. So do the tests
# that count paints at rest or read the screen: another test's window opening over theirs has the display
# repaint them or shows in their pixels.
foreach(test IN LISTS korvid_tests_TESTS korvid_plugin_tests_TESTS)
    if(test MATCHES "^(UndoEditor\\.ShortcutKeysFromARealKeyboard|EditorWindow\\.ANameBeingTyped|EditorShell\\.NameFieldCommits|Built/PluginUndoKeys\\.|PluginSetup\\.|EditorWindow\\.AnEditorAtRestPaintsNothing|Rings\\.AnOpenPageAtRestRepaints|Built/PluginAutomation\\.)")
        set_tests_properties("${test}" PROPERTIES RUN_SERIAL TRUE)
    endif()
endforeach()
