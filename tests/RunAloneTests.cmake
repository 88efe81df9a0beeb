# Tests that run alone under one xvfb-run, since a window of a test running beside them would spoil them:
# - those that move the X server's one pointer and press its one keyboard (XTest): the other window takes
#   the keyboard focus or the pointer;
# - the tooltip test: JUCE shows tips only in the process with the focus;
# - those that count paints at rest or read the screen: a window opening over theirs has the display repaint
#   them or shows in their pixels.
# - those that take the keyboard focus for their window and click or type through its peer: a click into
#   another test's window takes the display's focus away in the middle.
foreach(test IN LISTS korvid_tests_TESTS korvid_plugin_tests_TESTS)
    if(test MATCHES "^(UndoEditor\\.ShortcutKeysFromARealKeyboard|EditorWindow\\.ANameBeingTyped|EditorShell\\.NameFieldCommits|Built/PluginUndoKeys\\.|PluginSetup\\.|EditorWindow\\.AnEditorAtRestPaintsNothing|Rings\\.AnOpenPageAtRestRepaints|Rings\\.DropCirclesLeaveTheScreen|Built/PluginAutomation\\.|AccessKeys\\.|EditorWindow\\.TooltipsComeWithThePointer|ListWidgets\\.RefreshRepaintsOnlyOnChange|AboutCard\\.HoverChangesTheLinkColourAndRepaintsOnlyOnChange|LibrarianPage\\.ASearchTypedInAWindow|LibrarianUndo\\.TheHeaderUndoArrowClickedInAWindow)")
        set_tests_properties("${test}" PROPERTIES RUN_SERIAL TRUE)
    endif()
endforeach()
